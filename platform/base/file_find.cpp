/*
 * Finds the files of a folder that match a wildcard, both for the handle-based functions and for
 * CFileFind. findEntries reads the whole folder at once and returns a sorted snapshot, so later
 * changes on disk do not show in a running search. FindFirstFile stores its snapshot in a
 * mutex-guarded table, under a number that serves as the handle until FindClose erases it.
 * CFileFind keeps the snapshot in the object, and its getters yield an entry only once
 * FindNextFile has followed FindFile.
 */
#include "platform/base/file_find.h"

#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/gbk.h"
#include "platform/base/last_error.h"
#include "platform/base/native_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace platform {
namespace {

char foldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares from p and n onward, both of which must lie on character boundaries. Each run of stars
// tries the rest of the pattern at successive places by recursion: "*.t?t" against "a.b.txt" fails
// at the first dot, where t meets b, and succeeds at the second.
bool matchFrom(std::string_view pattern, size_t p, std::string_view name, size_t n) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            while (p < pattern.size() && pattern[p] == '*')
                ++p;
            if (p == pattern.size())
                return true;
            // Steps by whole characters, so the rest is never tried from a trail byte, which can
            // have the value of an ASCII letter.
            for (size_t i = n; i <= name.size(); i += (i < name.size() ? GbkCharLength(name, i) : 1))
                if (matchFrom(pattern, p, name, i))
                    return true;
            return false;
        }
        if (n >= name.size())
            return false;
        size_t nameLen = GbkCharLength(name, n);
        // A question mark takes one character, be it one byte or two.
        if (pattern[p] == '?') {
            ++p;
        } else {
            size_t patLen = GbkCharLength(pattern, p);
            if (patLen != nameLen)
                return false;
            // Only single bytes are compared without case. Folding a trail byte in the letter
            // range would turn it into another character, so two-byte characters must be equal
            // exactly.
            if (patLen == 1 ? foldAscii(pattern[p]) != foldAscii(name[n])
                            : pattern.compare(p, 2, name.substr(n, 2)) != 0)
                return false;
            p += patLen;
        }
        n += nameLen;
    }
    // With the pattern used up, leftover name text means no match: "a?" does not accept "abc".
    return n == name.size();
}

// Folding makes the order ignore ASCII case, so "b" sorts between "A" and "C".
std::string sortKey(const char* name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), foldAscii);
    return key;
}

WIN32_FIND_DATA entryFor(const std::string& gbkName, const struct stat& st) {
    WIN32_FIND_DATA data = {};
    data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0)
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    // A name that begins with a dot is hidden here, as the attribute hides it on Windows.
    if (gbkName.size() > 1 && gbkName[0] == '.' && gbkName != "..")
        data.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    data.ftCreationTime = FileTimeFromTimespec(st.st_ctim);
    data.ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
    data.ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    // Split into 32-bit halves that CFileFind::GetLength joins again: 5368709120 bytes give high 1
    // and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::snprintf(data.cFileName, sizeof(data.cFileName), "%s", gbkName.c_str());
    return data;
}

// The entries of the pattern's folder that match its last component, in name order. The folder
// part (with its separator) goes to *folder. Sets the thread's error and returns nothing when the
// folder is missing or nothing matches.
std::vector<WIN32_FIND_DATA> findEntries(LPCSTR lpFileName, std::string* folder) {
    std::vector<WIN32_FIND_DATA> entries;
    std::string pattern = lpFileName ? lpFileName : "";
    size_t separator = LastPathSeparator(pattern);
    std::string folderPart =
        separator == std::string::npos ? std::string() : pattern.substr(0, separator + 1);
    std::string namePart = pattern.substr(folderPart.size());
    if (folder)
        *folder = folderPart;
    // A path that ends in its separator has no name to match and fails without opening the folder.
    if (namePart.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return entries;
    }
    std::string nativeFolder = folderPart.empty() ? "." : NativePath(folderPart);
    DIR* dir = opendir(nativeFolder.c_str());
    if (!dir) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return entries;
    }
    // A trailing ".*" also accepts names without an extension: "*.*" is tried as "*" too and finds
    // "README", and "read.*" finds "read".
    bool anyExtension = namePart.size() >= 2 && namePart.compare(namePart.size() - 2, 2, ".*") == 0;
    std::string_view withoutExtension(namePart.data(), namePart.size() - (anyExtension ? 2 : 0));
    // readdir also delivers "." and "..", which pass through a pattern such as "*"; callers sort
    // them out with IsDots.
    while (dirent* entry = readdir(dir)) {
        std::string gbkName = GbkNameFromNative(entry->d_name);
        if (!MatchWildcard(namePart, gbkName) && !(anyExtension && MatchWildcard(withoutExtension, gbkName)))
            continue;
        struct stat st;
        // An entry that cannot be examined, such as a dangling link or a file deleted meanwhile,
        // is left out without an error.
        if (::stat((nativeFolder + "/" + entry->d_name).c_str(), &st) != 0)
            continue;
        entries.push_back(entryFor(gbkName, st));
    }
    closedir(dir);
    // readdir promises no order, so the sort is what makes results repeatable.
    std::sort(entries.begin(), entries.end(), [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
        return sortKey(a.cFileName) < sortKey(b.cFileName);
    });
    if (entries.empty())
        SetLastError(ERROR_FILE_NOT_FOUND);
    return entries;
}

// Open searches of FindFirstFile by handle value.
struct SearchTable {
    std::mutex mutex;
    // Each handle maps to its snapshot and the index of the entry to deliver next.
    std::map<intptr_t, std::pair<std::vector<WIN32_FIND_DATA>, size_t>> searches;
    // Starts at 1 so that the first handle is not null, and only grows, so a closed handle is not
    // mistaken for a newer search.
    intptr_t next = 1;
};

SearchTable& searchTable() {
    static SearchTable table;
    return table;
}

} // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    return matchFrom(pattern, 0, name, 0);
}

} // namespace platform

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData) {
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<WIN32_FIND_DATA> entries = platform::findEntries(lpFileName, nullptr);
    if (entries.empty())
        return INVALID_HANDLE_VALUE;
    *lpFindFileData = entries[0];
    platform::SearchTable& table = platform::searchTable();
    // Taken only after the folder has been read, so a slow disk does not hold up other searches.
    std::lock_guard lock(table.mutex);
    intptr_t id = table.next++;
    // Entry 0 has just been delivered, so the next index is 1.
    table.searches[id] = {std::move(entries), 1};
    return reinterpret_cast<HANDLE>(id);
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData) {
    platform::SearchTable& table = platform::searchTable();
    std::lock_guard lock(table.mutex);
    auto found = table.searches.find(reinterpret_cast<intptr_t>(hFindFile));
    if (found == table.searches.end() || !lpFindFileData) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto& [entries, next] = found->second;
    // With three entries the calls deliver 1 and 2, then fail at 3. The search stays in the table
    // even then, until FindClose.
    if (next >= entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *lpFindFileData = entries[next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
    platform::SearchTable& table = platform::searchTable();
    std::lock_guard lock(table.mutex);
    // Erasing nothing means the handle is unknown or was closed before.
    if (table.searches.erase(reinterpret_cast<intptr_t>(hFindFile)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
    // Drops the previous search first, so a failed one leaves the object empty.
    Close();
    std::string folder;
    m_entries = platform::findEntries(pstrName ? pstrName : "*.*", &folder);
    if (m_entries.empty())
        return FALSE;
    m_strRoot = platform::FullWindowsPath(folder);
    size_t length = static_cast<size_t>(m_strRoot.GetLength());
    // The root must end in a separator because GetFilePath appends the name directly. For C:\a the
    // last separator is at 2, and 2 + 1 differs from the length 4, so one is added. Without a
    // separator, npos + 1 wraps to 0, which differs too.
    if (length == 0 || platform::LastPathSeparator(m_strRoot.GetString()) + 1 != length)
        m_strRoot += '\\';
    return TRUE;
}

// The result tells whether another entry follows, not whether the current one is valid. With two
// matches the first call returns TRUE and the second FALSE, yet the second entry is then current
// and still has to be handled. Further calls stay on it.
BOOL CFileFind::FindNextFile() {
    if (m_nCurrent + 1 >= static_cast<int>(m_entries.size()))
        return FALSE;
    ++m_nCurrent;
    return m_nCurrent + 1 < static_cast<int>(m_entries.size());
}

void CFileFind::Close() {
    m_entries.clear();
    m_nCurrent = -1;
    m_strRoot.Empty();
}

// Null before the first FindNextFile and after Close. The pointer refers into m_entries, so it
// lasts only until the next FindFile or Close.
const WIN32_FIND_DATA* CFileFind::Current() const {
    return m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_entries.size()) ? &m_entries[m_nCurrent]
                                                                              : nullptr;
}

CString CFileFind::GetFileName() const {
    const WIN32_FIND_DATA* entry = Current();
    return entry ? CString(entry->cFileName) : CString();
}

CString CFileFind::GetFilePath() const {
    const WIN32_FIND_DATA* entry = Current();
    return entry ? m_strRoot + entry->cFileName : CString();
}

CString CFileFind::GetFileTitle() const {
    return platform::FileTitleOf(GetFileName());
}

ULONGLONG CFileFind::GetLength() const {
    const WIN32_FIND_DATA* entry = Current();
    // Widened before the shift, since the high half alone has just 32 bits.
    return entry ? (static_cast<ULONGLONG>(entry->nFileSizeHigh) << 32) | entry->nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
    const WIN32_FIND_DATA* entry = Current();
    if (!entry || !pTimeStamp)
        return FALSE;
    *pTimeStamp = entry->ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
    const WIN32_FIND_DATA* entry = Current();
    if (!entry)
        return FALSE;
    // CTime takes whole seconds here; the fraction is dropped.
    refTime = CTime(platform::TimespecFromFileTime(entry->ftLastWriteTime).tv_sec);
    return TRUE;
}

BOOL CFileFind::IsDots() const {
    const WIN32_FIND_DATA* entry = Current();
    return entry && (std::strcmp(entry->cFileName, ".") == 0 || std::strcmp(entry->cFileName, "..") == 0);
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
    const WIN32_FIND_DATA* entry = Current();
    // One shared bit is enough: a mask of several attributes does not require them all.
    return entry && (entry->dwFileAttributes & dwMask) != 0;
}
