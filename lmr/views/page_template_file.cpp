/*
 * Fills blank template headers and records and reads a page layout file into memory.
 * ReadTemplateFile reads the header straight into the caller's struct, checks it, works out the
 * record count from the file length and gives the list one owned record per unit. The packed
 * structs are the file's own bytes, so changing a field changes the format.
 */
#include "lmr/views/page_template_file.h"

#include "platform/base/exception.h"
#include "platform/base/file.h"

#include <cstring>

namespace {
constexpr char kTemplateTag[] = "!@#$%^&*()";
constexpr DWORD kNewRecordValue2 = 255;

void SetError(CString* error, LPCSTR text) {
    if (error != nullptr)
        *error = text;
}
} // namespace

CPageBaseInfo::CPageBaseInfo() {
    Init();
}

void CPageBaseInfo::Init() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    value2 = kNewRecordValue2;
    value1 = 0;
}

void InitTemplateHeader(PageTemplateHeader* header) {
    std::memset(header, 0, sizeof *header);
    header->version = kPageTemplateVersion;
    // Copied without the terminator; the zeroed rest of the 32-byte field ends the string.
    std::memcpy(header->tag, kTemplateTag, sizeof kTemplateTag - 1);
    header->recordSize = sizeof(PageTemplateRecord);
}

void InitTemplateRecord(PageTemplateRecord* record) {
    new (&record->page) CPageBaseInfo();
    // Runs after the constructor and clears its 255, so value2 is 0 in a template record.
    std::memset(static_cast<void*>(record), 0, sizeof *record);
}

int ReadTemplateFile(LPCSTR path, PageTemplateHeader* header, std::vector<std::unique_ptr<PageTemplateRecord>>* list,
                     CString* error) {
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary)) {
        SetError(error, "文件打开错误!");
        return 0;
    }
    const ULONGLONG fileLength = file.GetLength();
    if (file.Read(header, sizeof *header) < sizeof *header) {
        SetError(error, "文件头错误!");
        return -1;
    }
    if (header->version != kPageTemplateVersion) {
        SetError(error, "版本错误!");
        return -2;
    }
    if (header->recordSize != sizeof(PageTemplateRecord)) {
        SetError(error, "结构大小错误!");
        return -3;
    }
    // Rounds down, so a partial tail is ignored: (33218 - 136) / 16491 is 2, with 100 bytes left
    // over.
    const ULONGLONG count = (fileLength - sizeof *header) / sizeof(PageTemplateRecord);
    for (ULONGLONG i = 0; i < count; ++i) {
        auto record = std::make_unique<PageTemplateRecord>();
        InitTemplateRecord(record.get());
        // The file may have shrunk since its length was taken.
        if (file.Read(record.get(), sizeof *record) < sizeof *record) {
            SetError(error, "内容已经严重损害!");
            return -4;
        }
        list->push_back(std::move(record));
    }
    return static_cast<int>(list->size());
}
