#pragma once
// The C run-time and Windows file functions the ported code calls. Every path goes through
// platform::NativePath, so backslashes, drive letters, GBK names and letter case behave as on
// Windows. Paths that the layer hands back (current folder, temporary folder, module path, full
// paths) use backslashes, the form the ported code splits at its last '\' and joins with "%s\%s";
// every function here accepts both separators.
#include "platform/base/win_time.h"
#include "platform/base/win_types.h"

#include <sys/stat.h>

#include <string>
#include <string_view>

// _access modes: 0 exists, 2 writable, 4 readable, 6 both. The read-only attribute (no owner
// write permission) is what makes a file unwritable, as on Windows, whoever runs the program.
int _access(const char* path, int mode);

#define _S_IFMT S_IFMT
#define _S_IFDIR S_IFDIR
#define _S_IFREG S_IFREG
#define _S_IREAD S_IRUSR
#define _S_IWRITE S_IWUSR

// The fields of the run-time's status record. The times are kept as the system's timespecs so
// st_mtime and friends read the seconds whichever headers a caller includes.
struct _stat {
    unsigned int st_dev;
    unsigned short st_ino;
    unsigned short st_mode;
    short st_nlink;
    short st_uid;
    short st_gid;
    unsigned int st_rdev;
    int64_t st_size;
    struct timespec st_atim;
    struct timespec st_mtim;
    struct timespec st_ctim;
};
int _stat(const char* path, struct _stat* buffer);

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
// Fails with ERROR_ALREADY_EXISTS when the target exists.
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
// A read-only file or a folder is refused with ERROR_ACCESS_DENIED.
BOOL DeleteFile(LPCSTR lpFileName);
// One level only: the parent must exist. The security record is accepted and ignored.
BOOL CreateDirectory(LPCSTR lpPathName, LPVOID lpSecurityAttributes);
BOOL RemoveDirectory(LPCSTR lpPathName);

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
DWORD GetFileAttributes(LPCSTR lpFileName);
// Only the read-only bit of a file has an effect: it removes or restores write permission.
BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes);

// A file handle of this layer (CFile::m_hFile) is the descriptor of the open file. The creation
// time reported is the status-change time, the closest the system keeps.
BOOL GetFileTime(HANDLE hFile, FILETIME* lpCreationTime, FILETIME* lpLastAccessTime,
                 FILETIME* lpLastWriteTime);
BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime);

// The buffer functions return the length copied without the terminator, or, when the buffer is
// too small, the size needed including it (nothing copied); 0 on failure.
DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectory(LPCSTR lpPathName);
// The temporary folder with a trailing backslash.
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
// The path of the running program (null module; it lies in the program folder) or of a loaded
// library. A short buffer gets the text cut and terminated, the result is nSize and the error
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
inline DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    return GetModuleFileName(hModule, lpFilename, nSize);
}

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
// Splits at the last separator and the last dot after it; a byte 0x5C that is the second byte of a
// GBK character is not a separator. Null outputs are skipped.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
// The absolute form of a path with "." and ".." resolved; a null buffer gets a malloc'ed one.
// Null when the result does not fit maxLength.
char* _fullpath(char* absPath, const char* relPath, size_t maxLength);

namespace platform {

// Position of the last '\' or '/' that is a separator (not a GBK trail byte), or npos.
size_t LastPathSeparator(std::string_view gbkPath);
// A native path in the form handed back to the ported code: GBK with backslashes.
std::string WindowsPathFromNative(std::string_view nativePath);
// The absolute Windows form of a path, relative ones taken from the current folder.
std::string FullWindowsPath(std::string_view gbkPath);
// The Windows error for a failed file call on nativePath: a missing file in an existing folder is
// ERROR_FILE_NOT_FOUND, a missing folder ERROR_PATH_NOT_FOUND, a folder where a file is wanted
// ERROR_ACCESS_DENIED.
DWORD FileErrorFromErrno(int err, const std::string& nativePath);
// FILETIME ticks (100 ns since 1601-01-01 UTC) from and to the system's time.
FILETIME FileTimeFromTimespec(const struct timespec& ts);
struct timespec TimespecFromFileTime(const FILETIME& ft);

} // namespace platform
