/*
 * Keeps memos on disk, with a folder per instrument that holds an index of fixed-size records and
 * a text file for each saved memo. The free functions read and write single fields in a record's
 * raw bytes, while MemoBook turns an instrument code into paths and moves records and texts to and
 * from the files. Index and texts are written by separate calls: WriteContent marks a record saved
 * and SaveIndex leaves out those still new, so the text has to be written first.
 */
#include "lmr/tools/settings/memo_store.h"

#include "common/config/file_name_check.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/gbk_text_cut.h"
#include "platform/base/byte_fields.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kDefaultName[] = "default";
// Byte positions in a record. The title takes 5 to 69, which is 64 bytes of text and a closing
// zero; the date takes 195 to 198 and the creation second starts right after it.
constexpr size_t kStateAt = 2;
constexpr size_t kTitleAt = 5;
constexpr size_t kTitleBytes = 64;
constexpr size_t kDateAt = 195;
constexpr size_t kCreatedAt = 199;
constexpr size_t kCodeLength = 6;

bool Exists(const CString& path) {
    return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

CString MemoRootFolder() {
    return GetUserPath(13, 0);
}

BYTE MemoStateOf(const ZovInfoIndex& record) {
    return record.bytes[kStateAt];
}

void SetMemoState(ZovInfoIndex& record, BYTE state) {
    record.bytes[kStateAt] = state;
}

CString MemoTitle(const ZovInfoIndex& record) {
    const char* title = reinterpret_cast<const char*>(record.bytes + kTitleAt);
    return CString(title, static_cast<int>(strnlen(title, kTitleBytes)));
}

void SetMemoTitle(ZovInfoIndex& record, const CString& title) {
    const std::string kept = CutGbkText(std::string_view(title.GetString(), title.GetLength()), kTitleBytes);
    // Clears one byte more than the title may hold, so a full 64-byte title still ends in zero and
    // no tail of a longer earlier title remains.
    std::memset(record.bytes + kTitleAt, 0, kTitleBytes + 1);
    std::memcpy(record.bytes + kTitleAt, kept.data(), kept.size());
}

int MemoDate(const ZovInfoIndex& record) {
    return ReadFieldWithin<std::int32_t>(record.bytes, sizeof record.bytes, kDateAt).value_or(0);
}

void SetMemoDate(ZovInfoIndex& record, int date) {
    WriteField<std::int32_t>(record.bytes, kDateAt, date);
}

std::int32_t MemoCreated(const ZovInfoIndex& record) {
    return ReadFieldWithin<std::int32_t>(record.bytes, sizeof record.bytes, kCreatedAt).value_or(0);
}

void SetMemoCreated(ZovInfoIndex& record, std::int32_t seconds) {
    WriteField<std::int32_t>(record.bytes, kCreatedAt, seconds);
}

// The text up to the first carriage return, cut to what a record can hold: a text of two lines,
// 第一行 and 第二行, gives 第一行. Text that starts with a carriage return gives an empty title.
CString MemoTitleOfText(const CString& text) {
    const int end = text.Find('\r');
    const CString line = end < 0 ? text : text.Left(end);
    const std::string kept = CutGbkText(std::string_view(line.GetString(), line.GetLength()), kTitleBytes);
    return CString(kept.c_str());
}

MemoRecords ParseMemoIndex(const BYTE* bytes, size_t size) {
    MemoRecords records;
    // The position moves on only when a whole record was left, so size - at cannot wrap below
    // zero. An incomplete record at the end is dropped: with records of 335 bytes, 700 bytes give
    // two.
    for (size_t at = 0; bytes != nullptr && size - at >= sizeof(ZovInfoIndex); at += sizeof(ZovInfoIndex)) {
        auto record = std::make_unique<ZovInfoIndex>();
        std::memcpy(record->bytes, bytes + at, sizeof record->bytes);
        SetMemoState(*record, kMemoSaved);
        records.push_back(std::move(record));
    }
    return records;
}

// Uses the first six characters, trimmed. A blank code selects the default folder; a code unfit as
// a file name leaves stem and folder empty, which is why the other methods ask HasFolder before
// they touch a path.
MemoBook::MemoBook(const CString& code) {
    CString stem = code.Left(static_cast<int>(kCodeLength));
    stem.Trim();
    m_default = stem.IsEmpty();
    if (m_default)
        stem = kDefaultName;
    else if (!IsSafeFileName(stem))
        return;
    m_stem = stem;
    m_folder = MemoRootFolder() + stem + "\\";
}

CString MemoBook::IndexPath() const {
    return HasFolder() ? m_folder + m_stem + ".idx" : CString();
}

CString MemoBook::ContentPath(const ZovInfoIndex& record) const {
    if (!HasFolder())
        return CString();
    CString name;
    name.Format("%d.cnt", MemoCreated(record));
    return m_folder + name;
}

MemoRecords MemoBook::LoadIndex() const {
    if (!HasFolder() || !Exists(m_folder))
        return {};
    try {
        CFile file;
        if (!file.Open(IndexPath(),
                       CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead | CFile::typeBinary))
            return {};
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return ParseMemoIndex(bytes.data(), read);
    } catch (CException* e) {
        e->Delete();
    }
    return {};
}

// Success is judged by whether the folder exists afterwards, not by what CreateDirectories
// returns. The created flag is true only if the folder was absent before this call and is there
// after it.
bool MemoBook::MakeFolder(bool* created) const {
    const bool existed = Exists(m_folder);
    if (!existed)
        CreateDirectories(m_folder, TRUE);
    if (created != nullptr)
        *created = !existed && Exists(m_folder);
    return Exists(m_folder);
}

bool MemoBook::SaveIndex(const std::vector<ZovInfoIndex*>& listed, bool* createdFolder) const {
    if (!HasFolder())
        return false;
    // An instrument without memos keeps no folder, so leftover content files go with it. The
    // default folder stays and gets an empty index.
    if (listed.empty() && !m_default)
        return CUOTools::DeleteDirectoryTree(m_folder) != 0;
    if (!MakeFolder(createdFolder))
        return false;
    try {
        CFile file;
        if (!file.Open(IndexPath(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            return false;
        for (const ZovInfoIndex* record : listed) {
            if (MemoStateOf(*record) == kMemoNew)
                continue;
            ZovInfoIndex stored = *record;
            SetMemoState(stored, kMemoSaved);
            file.Write(stored.bytes, sizeof stored.bytes);
        }
        return true;
    } catch (CException* e) {
        e->Delete();
    }
    return false;
}

CString MemoBook::ReadContent(const ZovInfoIndex& record) const {
    if (!HasFolder())
        return CString();
    try {
        CFile file;
        if (!file.Open(ContentPath(record), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return CString();
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        bytes.resize(read);
        // A memo's text ends at its first zero byte, as the editor would show it.
        return CString(bytes.c_str());
    } catch (CException* e) {
        e->Delete();
    }
    return CString();
}

bool MemoBook::WriteContent(ZovInfoIndex& record, const CString& text, bool* createdFolder) const {
    if (!HasFolder() || !MakeFolder(createdFolder))
        return false;
    try {
        CFile file;
        if (!file.Open(ContentPath(record), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            return false;
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    // Reached only after the write succeeded; on failure the record keeps its state, and SaveIndex
    // still skips a new one.
    SetMemoState(record, kMemoSaved);
    return true;
}

// The creation second names the content file, so it must be unique in the book. Files on disk and
// records in memory are both checked, as an unsaved memo has no file yet: with now at 1000, a file
// 1000.cnt and a record at 1001, the result is 1002.
std::int32_t MemoBook::FreeCreationSecond(std::time_t now, const std::vector<ZovInfoIndex*>& records) const {
    auto second = static_cast<std::int32_t>(now);
    const auto taken = [&](std::int32_t candidate) {
        ZovInfoIndex probe;
        SetMemoCreated(probe, candidate);
        if (HasFolder() && Exists(ContentPath(probe)))
            return true;
        return std::any_of(records.begin(), records.end(),
                           [&](const ZovInfoIndex* record) { return MemoCreated(*record) == candidate; });
    };
    while (taken(second))
        ++second;
    return second;
}
