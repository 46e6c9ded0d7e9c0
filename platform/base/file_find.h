#pragma once
// Folder searches with the Windows wildcards: '*' any run of characters, '?' one character (a
// two-byte GBK character counts as one), letters matched without regard to case, and a trailing
// ".*" also matching names without an extension ("*.*" is everything). Entries come in name order,
// "." and ".." included as on Windows.
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_time.h"

#include <vector>

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATA WIN32_FIND_DATAA;
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when
// the folder does not exist.
HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override = default;

    // Starts a search (all entries when pstrName is null); TRUE when something matched. Call
    // FindNextFile before reading the first entry.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next entry; FALSE when that entry is the last one (it is still readable).
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    // The folder of the search (absolute, with a trailing backslash) followed by the name.
    CString GetFilePath() const;
    // The name without its extension.
    CString GetFileTitle() const;
    CString GetRoot() const { return m_strRoot; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY_MASK); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY_MASK); }
    BOOL IsDots() const;
    BOOL MatchesMask(DWORD dwMask) const;

private:
    static constexpr DWORD FILE_ATTRIBUTE_DIRECTORY_MASK = 0x10;
    static constexpr DWORD FILE_ATTRIBUTE_READONLY_MASK = 0x01;
    const WIN32_FIND_DATA* Current() const;

    std::vector<WIN32_FIND_DATA> m_entries;
    // Index of the current entry; -1 before the first FindNextFile.
    int m_nCurrent = -1;
    CString m_strRoot;
};

namespace platform {

// Windows wildcard match of one name (both GBK).
bool MatchWildcard(std::string_view pattern, std::string_view name);

} // namespace platform
