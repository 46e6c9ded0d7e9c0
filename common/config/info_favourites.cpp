/*
 * Keeps favourites as files of fixed-size records and fills such files from a folder search.
 * Adding a single favourite rereads the file to refuse duplicates, while a search reads the result
 * file once into a set of keys and checks its hits against that. Both paths append through
 * writeFavourite, which does no duplicate check itself. The search walks the folders recursively,
 * filters each index file by words or by a range, and looks at a shared state value to know when
 * to stop.
 */
#include "common/config/info_favourites.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "common/config/bounded_file_read.h"
#include "common/config/info_index_records.h"
#include "common/config/info_provider.h"
#include "common/config/run_and_close_file.h"
#include "common/config/user_path.h"
#include "common/stock/fixed_text.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/window/window_api.h"

namespace {

constexpr size_t kFavouriteSize = sizeof(InfoFavouriteRecord);
constexpr const char* kReservedMenuNames[] = {"添加主菜单", "添加资料子菜单", "_系统信息_", "$$$$$$"};

// Two records are the same favourite when both keys and the title agree, with case ignored; other
// fields do not count. FavouriteKeys::KeyOf builds its key from the same three, so a change here
// belongs there too.
bool sameFavourite(const InfoIndex& a, const InfoIndex& b) {
    const CString titleA = FixedFieldText(a.szTitle, sizeof(a.szTitle));
    const CString titleB = FixedFieldText(b.szTitle, sizeof(b.szTitle));
    return a.lGroupKey == b.lGroupKey && a.lSecondKey == b.lSecondKey && titleA.CompareNoCase(titleB) == 0;
}

// The result ends in a backslash, so a file name can be appended directly.
CString createdFolder(CString folder) {
    if (folder.Right(1) != "\\")
        folder += "\\";
    CreateDirectories(folder, TRUE);
    return folder;
}

// Appends the record without looking for it first.
int writeFavourite(const InfoIndex& record, const CodeInfo* pCode, LPCSTR lpszKeyPattern, LPCSTR lpszSection,
                   LPCSTR lpszKey, LPCSTR lpszIniFile, LPCSTR lpszFile) {
    CFile file;
    // modeCreate with modeNoTruncate makes a missing file but keeps the content of an existing
    // one.
    if (!file.Open(lpszFile, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                                 CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    // Zeroed first, so a missing code is stored as zeros and a short descriptor is padded with
    // them.
    InfoFavouriteRecord favourite{};
    favourite.info = record;
    if (pCode)
        favourite.code = *pCode;
    const CString descriptor = JoinFields(lpszKeyPattern, lpszSection, lpszKey, lpszIniFile);
    memcpy(favourite.szDescriptor, descriptor.GetString(),
           std::min(sizeof(favourite.szDescriptor), static_cast<size_t>(descriptor.GetLength())));
    const bool written = RunAndCloseFile(file, [&] {
        // An opened file is positioned at its start, where the write would overwrite the first
        // record.
        file.SeekToEnd();
        file.Write(&favourite, sizeof(favourite));
    });
    return written ? 1 : 0;
}

} // namespace

// Reads the whole file on each call. Through ReadFavouriteRecords it also deletes the file when
// that is empty.
int FavouriteExists(const InfoIndex* pRecord, LPCSTR lpszFile) {
    if (!pRecord)
        return 0;
    int count = 0;
    std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, lpszFile));
    for (int i = 0; i < count; ++i)
        if (sameFavourite(records[i].info, *pRecord))
            return 1;
    return 0;
}

int AppendFavourite(const InfoIndex* pRecord, const CodeInfo* pCode, LPCSTR lpszKeyPattern,
                    LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile, LPCSTR lpszFile) {
    // A duplicate gives 0 just as a failed write does, so the caller cannot tell them apart by the
    // result.
    if (!pRecord || !lpszFile || !*lpszFile || FavouriteExists(pRecord, lpszFile))
        return 0;
    return writeFavourite(*pRecord, pCode, lpszKeyPattern, lpszSection, lpszKey, lpszIniFile, lpszFile);
}

// The caller owns the returned array and frees it with delete[]. A missing, empty or unreadable
// file gives null and a count of 0, and so does one whose length is not a whole number of records.
InfoFavouriteRecord* ReadFavouriteRecords(int& nCount, LPCSTR lpszFile) {
    nCount = 0;
    CFile file;
    if (!lpszFile || !file.Open(lpszFile, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return nullptr;
    std::unique_ptr<InfoFavouriteRecord[]> records;
    bool empty = false;
    const bool read = RunAndCloseFile(file, [&] {
        const ULONGLONG length = file.GetLength();
        empty = length == 0;
        if (length > 0 && length % kFavouriteSize == 0 &&
            length / kFavouriteSize <= 0x7FFFFFFF / kFavouriteSize) {
            const size_t count = static_cast<size_t>(length / kFavouriteSize);
            records.reset(new InfoFavouriteRecord[count]);
            if (file.Read(records.get(), static_cast<UINT>(length)) == length)
                nCount = static_cast<int>(count);
            else
                records.reset();
        }
    });
    // Records read before a failure are not handed out.
    if (!read) {
        records.reset();
        nCount = 0;
    }
    // The delete waits until RunAndCloseFile has returned. The flag stays false when the length
    // could not be read, so only a file known to be empty is removed.
    if (empty)
        DeleteFile(lpszFile);
    return records.release();
}

// With bRemove the file is deleted, and the 1 does not say whether it existed. Without it the file
// is created or cut to zero length, and the next ReadFavouriteRecords then deletes it.
int RemoveFileSafe(LPCSTR lpszFile, BOOL bRemove) {
    if (!lpszFile || !*lpszFile)
        return 0;
    if (bRemove) {
        DeleteFile(lpszFile);
        return 1;
    }
    CFile file;
    if (!file.Open(lpszFile, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
        return 0;
    file.Close();
    return 1;
}

// Each line becomes a key with an empty value, so repeated lines fall together. The text ends at
// nLength or at the first zero byte, whichever comes first. The old content is cleared only once
// the arguments have been accepted.
int FillStringSet(LPCSTR lpszText, int nLength, CMapStringToString* pSet) {
    if (!lpszText || nLength < 1 || !pSet)
        return 0;
    pSet->RemoveAll();
    const std::string_view text(lpszText, strnlen(lpszText, static_cast<size_t>(nLength)));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        pSet->SetAt(CString(text.data() + start, static_cast<int>(end - start)), "");
        // After the last line end is the text size, so this steps past it and ends the loop.
        // "a\r\nb\r\n" gives two keys, with none for the empty rest.
        start = end + 2;
    }
    return 1;
}

// Compares only the length of each reserved name, so a text that merely begins with one is
// reserved as well.
int IsReservedMenuName(LPCSTR lpszText) {
    if (!lpszText)
        return 0;
    for (const char* name : kReservedMenuNames)
        if (strncmp(lpszText, name, strlen(name)) == 0)
            return 1;
    return 0;
}

CString GetFavoritesPath(LPCSTR lpszFolder) {
    const CString name = (lpszFolder && *lpszFolder) ? CString(lpszFolder) : CString("Favorites\\");
    return createdFolder(GetUserPath(kUserPathInfoData, 0) + name);
}

CString GetSearchPath() {
    return createdFolder(GetUserPath(kUserPathInfoData, 0) + "Search\\");
}

namespace {

constexpr ULONGLONG kMaxIndexFileSize = 256ull << 20;
constexpr const char* kSearchKeyPattern = "%s特色资讯路径";

// The records a result file holds, known once per search so that each hit is not checked by
// reading the file again.
class FavouriteKeys {
public:
    // A result file that is missing or empty leaves the set empty, and every hit is then new.
    explicit FavouriteKeys(LPCSTR lpszFile) {
        int count = 0;
        std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, lpszFile));
        for (int i = 0; i < count; ++i)
            Add(records[i].info);
    }
    bool Contains(const InfoIndex& record) const { return keys_.count(KeyOf(record)) > 0; }
    void Add(const InfoIndex& record) { keys_.insert(KeyOf(record)); }

private:
    using Key = std::tuple<int32_t, int32_t, std::string>;
    static Key KeyOf(const InfoIndex& record) {
        CString title = FixedFieldText(record.szTitle, sizeof(record.szTitle));
        title.MakeLower();
        // Packed fields are copied out: a reference to them may be misaligned.
        const int32_t groupKey = record.lGroupKey;
        const int32_t secondKey = record.lSecondKey;
        return {groupKey, secondKey, title.str()};
    }
    std::set<Key> keys_;
};

// Borrows the arguments of SearchInfoFolder by reference and pointer, so it must not outlive that
// call. Only the set of known keys changes during the search.
struct FolderSearch {
    const CStringArray& words;
    int32_t low;
    int32_t high;
    LPCSTR section;
    LPCSTR key;
    LPCSTR iniFile;
    LPCSTR resultFile;
    CString extension;
    HWND statusWindow;
    const std::atomic<int>* state;
    FavouriteKeys known;

    // Without a state the search cannot be stopped. The value is atomic because it may be changed
    // by another thread while the search runs.
    bool Stopped() const {
        if (!state)
            return false;
        const int value = state->load();
        return value == kInfoSearchStopped || value == kInfoSearchClosed;
    }
};

// lstat looks at the link itself where stat would follow it. Skipping links keeps the walk inside
// the chosen folder and out of endless loops, such as a link to a parent folder.
bool isLink(const CString& path) {
    struct stat st;
    return ::lstat(platform::NativePath(path.str()).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void searchFile(const CString& path, FolderSearch& search) {
    if (search.statusWindow)
        SetWindowText(search.statusWindow, path);
    std::string data;
    if (!ReadFileWhole(path, data, kMaxIndexFileSize))
        return;
    int count = 0;
    const InfoIndex* records = GetInfoRecords(reinterpret_cast<const BYTE*>(data.data()), data.size(), count);
    if (!records)
        return;
    CPtrArray hits;
    // Words take precedence: when there are any, the range is ignored.
    if (search.words.GetSize() > 0)
        FilterInfoByWords(records, count, hits, search.words, search.statusWindow, search.state);
    else
        FilterInfoByRange(records, count, hits, search.low, search.high, search.statusWindow, search.state);
    // The hits are bare pointers, so they are used up here while the file data is still in scope.
    for (INT_PTR i = 0; i < hits.GetSize(); ++i) {
        const InfoIndex& hit = *static_cast<const InfoIndex*>(hits[i]);
        if (search.known.Contains(hit))
            continue;
        // The key is added only after a successful write, so a record whose write failed gets
        // another chance if a later file holds it too.
        if (writeFavourite(hit, nullptr, kSearchKeyPattern, search.section, search.key, search.iniFile,
                           search.resultFile))
            search.known.Add(hit);
    }
}

void searchFolder(const CString& folderPath, FolderSearch& search) {
    CString folder(folderPath);
    folder.Replace('/', '\\');
    folder.TrimRight('\\');
    folder += "\\";
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.*");
    while (more && !search.Stopped()) {
        // FindNextFile makes the next entry current and tells whether more follow, so the body
        // must still run for the last entry, when it returns FALSE.
        more = finder.FindNextFile();
        // Entering "." or ".." would make the recursion endless.
        if (finder.IsDots())
            continue;
        const CString path = finder.GetFilePath();
        if (isLink(path))
            continue;
        // Folders are entered whatever their names; the extension counts for files only.
        if (finder.IsDirectory()) {
            searchFolder(path, search);
            continue;
        }
        const CString name = finder.GetFileName();
        // The compared part includes the dot, so ".idx" matches "A.IDX", while an empty extension
        // matches no file.
        const int dot = name.ReverseFind('.');
        if (dot >= 0 && name.Mid(dot).CompareNoCase(search.extension) == 0)
            searchFile(path, search);
    }
}

} // namespace

// Returns nothing and gives no sign of why it stopped; the hits are found in the result file,
// added to what it already held.
void SearchInfoFolder(LPCSTR lpszFolder, const CStringArray& arrWords, int32_t lLow, int32_t lHigh,
                      LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile, LPCSTR lpszResultFile,
                      LPCSTR lpszExtension, HWND hStatusWindow, const std::atomic<int>* pState) {
    if (!lpszFolder || !*lpszFolder || !lpszResultFile || !*lpszResultFile)
        return;
    // No words and a range of 0 to 0 mean that nothing was asked for, so the search ends before
    // touching the disk.
    if (arrWords.GetSize() == 0 && lLow == 0 && lHigh == 0)
        return;
    if (pState && (pState->load() == kInfoSearchStopped || pState->load() == kInfoSearchClosed))
        return;
    const DWORD attributes = GetFileAttributes(lpszFolder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    // The members are filled in the order of their declaration. The last one reads the result
    // file, so records from earlier searches are not added again.
    FolderSearch search{arrWords,
                        lLow,
                        lHigh,
                        lpszSection,
                        lpszKey,
                        lpszIniFile,
                        lpszResultFile,
                        lpszExtension ? lpszExtension : "",
                        hStatusWindow,
                        pState,
                        FavouriteKeys(lpszResultFile)};
    searchFolder(lpszFolder, search);
}
