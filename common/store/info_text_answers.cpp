#include "common/config/file_name_check.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/config/program_utilities.h"
#include "common/stock/fixed_text.h"
#include "common/store/chart_request.h"
#include "common/store/data_manager_base.h"
#include "common/store/info_answers.h"
#include "common/store/uo_disk.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cstring>

namespace {

// Report texts are always asked of the server.
constexpr char kReportInfoKeyPattern[] = "%s报表资讯路径";

// The file of a text request and the part of it wanted.
struct InfoTextSource {
    CString path;
    // Whole file unless windowed.
    bool windowed = false;
    LONG start = 0;
    LONG end = 0;
};

CString InfoRequestText(const BYTE* request, int length, size_t offset, size_t width) {
    return InfoRecordText(request, length, static_cast<int>(offset), static_cast<int>(width));
}

bool InfoFileExists(const CString& path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Where the request's text lies; false when it cannot be found.
bool FindInfoTextSource(const BYTE* request, int length, InfoTextSource* source) {
    const ChartRequest fields{request, length};
    const WORD type = fields.Type();
    const CString fileName =
        CleanInfoFileName(InfoRequestText(request, length, kInfoPathOffset, kInfoPathWidth));
    if (type == kInfoUserFileRequest) {
        source->path = fileName.IsEmpty() ? CString() : GetUsrDefInfoPath() + fileName;
        return !source->path.IsEmpty();
    }
    CString folder;
    CString pattern;
    if (!ResolveInfoCacheFolder(request, length, static_cast<int>(kInfoDescriptorOffset), &folder,
                                &pattern) ||
        (type != kInfoContentRequest && pattern == kReportInfoKeyPattern))
        return false;
    if (type == kInfoContentRequest) {
        // A copy filed under its title holds the whole item; otherwise the item is a part of its file.
        const CString titled = CleanInfoFileName(GetInfoRequestTitle(request + kRequestHeadSize));
        if (!titled.IsEmpty() && InfoFileExists(folder + titled)) {
            source->path = folder + titled;
            return true;
        }
        source->windowed = true;
        fields.Field(static_cast<int>(kInfoStartOffset), &source->start, sizeof(source->start));
        fields.Field(static_cast<int>(kInfoEndOffset), &source->end, sizeof(source->end));
    }
    if (fileName.IsEmpty())
        return false;
    source->path = folder + fileName;
    return true;
}

} // namespace

CString InfoRecordText(const BYTE* bytes, int length, int offset, int width) {
    if (!bytes || offset < 0 || width <= 0 || offset >= length)
        return CString();
    const auto* text = reinterpret_cast<const char*>(bytes + offset);
    const size_t room = std::min(static_cast<size_t>(width), static_cast<size_t>(length - offset));
    return FixedFieldText(text, room);
}

bool ResolveInfoCacheFolder(const BYTE* record, int length, int descriptorAt, CString* folder,
                            CString* pattern) {
    CString section, key, iniFile;
    ParseInfoPathEntry(InfoRecordText(record, length, descriptorAt, static_cast<int>(kInfoDescriptorWidth)),
                       *pattern, section, key, iniFile);
    CodeInfo code{};
    const ChartRequest fields{record, length};
    fields.Field(8, &code, sizeof(code));
    return ResolveInfoKeyPath(&code, *pattern, nullptr, folder, section, key, iniFile, nullptr, nullptr) != 0;
}

CString CleanInfoFileName(const CString& text) {
    const size_t separator = platform::LastPathSeparator(text.str());
    CString name = separator == std::string::npos ? text : text.Mid(static_cast<int>(separator) + 1);
    MakeValidFileName(name);
    name.Trim();
    return IsSafeFileName(name) && name != "." ? name : CString();
}

CString InfoFiledName(const BYTE* record, int length, int bodyAt) {
    // Past the head the request's fields and the answer's lie alike, up to the end of the path.
    const int pathAt = bodyAt + static_cast<int>(kInfoPathOffset) - kRequestHeadSize;
    if (!record || bodyAt < 0 || length < pathAt + static_cast<int>(kInfoPathWidth))
        return CString();
    if (ChartRequest{record, length}.Type() == kInfoContentRequest)
        return CleanInfoFileName(GetInfoRequestTitle(record + bodyAt));
    return CleanInfoFileName(InfoRecordText(record, length, pathAt, static_cast<int>(kInfoPathWidth)));
}

void AnswerInfoTextRequest(CUODisk& store, const BYTE* request, int length) {
    const ChartRequest fields{request, length};
    const WORD type = fields.Type();
    if (type < kInfoIndexRequest || type > kInfoUserFileRequest ||
        length < static_cast<int>(kInfoRecordSize) ||
        !CDataManagerBase::CheckRequest(request, static_cast<int>(kInfoRecordSize) - kRequestHeadSize, 0))
        return;
    InfoTextSource source;
    if (!FindInfoTextSource(request, length, &source))
        return;
    CFile file;
    if (!file.Open(source.path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return;
    try {
        const ULONGLONG size = file.GetLength();
        if (size == 0 || size > static_cast<ULONGLONG>(0x7FFFFFFF - kInfoAnswerTextAt - 1))
            return;
        const long long fileLength = static_cast<long long>(size);
        long long start = 0;
        long long wanted = fileLength;
        if (source.windowed) {
            start = source.start;
            wanted = static_cast<long long>(source.end) - source.start;
            if (start < 0 || start >= fileLength)
                start = 0;
            if (wanted <= 0 || start + wanted > fileLength)
                wanted = fileLength - start;
        }
        if (wanted <= 0)
            return;
        const int n = static_cast<int>(wanted);
        CHqDataBuffer answer;
        if (!answer.Allocate(kInfoAnswerTextAt + n + 1))
            return;
        file.Seek(start, CFile::begin);
        if (file.Read(answer.Data() + kInfoAnswerTextAt, static_cast<UINT>(n)) != static_cast<UINT>(n))
            return;
        CUODisk::CopyAnswerHead(answer.Data(), request);
        fields.Field(static_cast<int>(kInfoDescriptorOffset), answer.Data() + kInfoAnswerDescriptorAt,
                     kInfoDescriptorWidth);
        fields.Field(static_cast<int>(kInfoTitleOffset), answer.Data() + kInfoAnswerTitleAt, kInfoTitleWidth);
        const LONG n32 = n;
        std::memcpy(answer.Data() + kInfoAnswerLengthAt, &n32, 4);
        store.SendAnswer(answer.Data(), answer.Size());
    } catch (CException* e) {
        e->Delete();
    }
}
