/*
 * Turns index records and favourites into fixed-size list entries, and reads and writes whole
 * files of them. Reading copies the file's bytes straight over an array of entries, so the packed
 * struct is the file format and a changed field size would misread existing files. Both writers go
 * through ReplaceFileWith, which fills a second file and then moves it over the target. The
 * published-item functions read a head at fixed offsets and build on each other: AttachmentCount
 * asks HasPage, which asks IsPublished.
 */
#include "common/config/info_list_entry.h"

#include "common/config/run_and_close_file.h"
#include "common/stock/fixed_text.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <cstring>

namespace {

constexpr size_t kEntrySize = sizeof(InfoListEntry);
// Offsets of the published-item reading.
constexpr size_t kFlagsOffset = 207;
constexpr size_t kAttachmentsOffset = 211;
constexpr size_t kFormOffset = 255;
constexpr char kWritingSuffix[] = ".new";

// The bytes go to a file beside the target first; only a whole file replaces the old one.
BOOL ReplaceFileWith(LPCSTR path, const void* bytes, size_t length) {
    if (path == nullptr || *path == 0)
        return FALSE;
    const CString writing = CString(path) + kWritingSuffix;
    CFile file;
    if (!file.Open(writing, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    const bool written = RunAndCloseFile(file, [&] { file.Write(bytes, static_cast<UINT>(length)); });
    // The move waits for a successful write; if either step fails, the second file is deleted and
    // the target stays untouched.
    if (written && MoveFileEx(writing, path, MOVEFILE_REPLACE_EXISTING))
        return TRUE;
    DeleteFile(writing);
    return FALSE;
}

} // namespace

InfoIndex InfoListEntry::AsIndex() const {
    InfoIndex index{};
    std::memcpy(&index, head, kHeadSize);
    return index;
}

CString InfoListEntry::GetLocation() const {
    return FixedFieldText(location, kLocationSize);
}

InfoListEntry MakeInfoListEntry(const InfoIndex& item, const CodeInfo* code, const CString& location) {
    InfoListEntry entry{};
    std::memcpy(entry.head, &item, InfoListEntry::kHeadSize);
    if (code != nullptr)
        entry.code = *code;
    // At most 255 bytes go into the zeroed entry, so the last byte stays zero and ends the text.
    std::strncpy(entry.location, location, InfoListEntry::kLocationSize - 1);
    return entry;
}

InfoListEntry InfoListEntryFromFavourite(const InfoFavouriteRecord& record) {
    InfoListEntry entry{};
    std::memcpy(entry.head, &record.info, InfoListEntry::kHeadSize);
    entry.code = record.code;
    std::memcpy(entry.location, record.szDescriptor, InfoListEntry::kLocationSize);
    return entry;
}

std::vector<InfoListEntry> ReadInfoListFile(LPCSTR path) {
    std::string bytes;
    std::vector<InfoListEntry> entries;
    // A null path, an unreadable file, a bad length and an empty file all give an empty list. 2985
    // bytes, for example, leave 5 over after two entries of 1490.
    if (path == nullptr || !platform::ReadWholeFile(platform::NativePath(path), bytes) ||
        bytes.size() % kEntrySize != 0)
        return entries;
    entries.resize(bytes.size() / kEntrySize);
    if (!entries.empty())
        std::memcpy(entries.data(), bytes.data(), bytes.size());
    return entries;
}

BOOL WriteInfoListFile(LPCSTR path, const std::vector<InfoListEntry>& entries) {
    return ReplaceFileWith(path, entries.data(), entries.size() * kEntrySize);
}

BOOL WriteFavouriteFile(LPCSTR path, const std::vector<InfoFavouriteRecord>& records) {
    return ReplaceFileWith(path, records.data(), records.size() * sizeof(InfoFavouriteRecord));
}

namespace published_item {

bool IsPublished(const BYTE* head) {
    return head != nullptr && head[0] == kKind;
}

bool HasPage(const BYTE* head) {
    return IsPublished(head) && (head[kFormOffset] == kFormHtml || head[kFormOffset] == kFormWebArchive);
}

bool IsWebArchive(const BYTE* head) {
    return IsPublished(head) && head[kFormOffset] == kFormWebArchive;
}

int AttachmentCount(const BYTE* head) {
    // HasPage also turns away a null head, so this check has to come before the bytes are read.
    if (!HasPage(head))
        return 0;
    const BoundedBytes bytes(head, InfoListEntry::kHeadSize);
    int count = 0;
    // An empty slot is skipped and does not end the count: 7, 0, 9, 0, 0 gives 2. The last slot
    // starts at 211 + 16 = 227.
    for (int slot = 0; slot < kAttachmentSlots; ++slot)
        if (bytes.Field<int32_t>(kAttachmentsOffset + slot * sizeof(int32_t)) != 0)
            ++count;
    return count;
}

DWORD FlagWord(const BYTE* head) {
    return head != nullptr ? BoundedBytes(head, InfoListEntry::kHeadSize).Field<DWORD>(kFlagsOffset) : 0;
}

} // namespace published_item
