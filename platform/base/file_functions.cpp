/*
 * Carries out Windows and C run-time file calls with POSIX ones. A typical call rejects null
 * arguments, turns the caller's path into a native one with NativePath, makes the system call and
 * translates errno into the thread's last error; _access, _stat and _fullpath report through errno
 * instead. Paths travel back through WindowsPathFromNative, and code that looks for separators
 * steps over whole GBK characters. Copying and moving share the internal copyFile, which moveFile
 * falls back on when source and target lie on different file systems.
 */
#include "platform/base/file_functions.h"

#include "platform/base/gbk.h"
#include "platform/base/last_error.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Uses stat, so a symbolic link to a folder counts as a folder.
bool folderExists(const std::string& nativePath) {
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives "." because it
// lies in the current folder.
std::string parentOf(const std::string& nativePath) {
    size_t slash = nativePath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}

// Sets the thread's error from errno for a call on nativePath and answers FALSE.
BOOL failWith(int err, const std::string& nativePath) {
    // FileErrorFromErrno may itself call stat and change errno. The code arrives by value, so the
    // translation still uses the original failure.
    SetLastError(FileErrorFromErrno(err, nativePath));
    return FALSE;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Looks at the mode bit instead of asking the system for access, since root may write to a file
// whatever its mode: 0444 is read-only, 0644 is not.
bool isReadOnly(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// Copies text into a caller's buffer with the Windows return convention of the buffer functions.
DWORD copyOut(const std::string& text, DWORD nBufferLength, LPSTR lpBuffer) {
    // The terminator counts towards the space needed. A text of 4 characters fits a buffer of 5
    // and returns 4; with a buffer of 4 it returns 5, so a result not below the buffer length
    // tells the caller that nothing was copied.
    if (!lpBuffer || nBufferLength < text.size() + 1)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

std::string currentNativeFolder() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // Only ERANGE means the buffer was too small, and it is then doubled from 4096 to 8192 and
        // so on. On another failure, such as a current folder that has been removed, the root
        // stands in.
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Copies the bytes of one open descriptor to another; false with errno set on failure.
bool copyContents(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof(buffer));
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than offered. If it takes 40000 of 65536, the next round
        // starts at offset 40000 and offers the remaining 25536.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += w;
        }
    }
}

// Copies to the target through a temporary name beside it, so a failed copy never leaves a half
// file under the target's name.
BOOL copyFile(const std::string& from, const std::string& to, bool failIfExists) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failWith(errno, from);
    struct stat st;
    // Opening a folder for reading succeeds on Linux, so folders have to be refused here, before
    // any data is read.
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return fail(ERROR_ACCESS_DENIED);
    }
    struct stat target;
    // rename needs write permission on the folder, not on the file it replaces, so without this
    // check a read-only target would be overwritten. A folder as target gives ERROR_ACCESS_DENIED
    // even when failIfExists is set.
    if (::stat(to.c_str(), &target) == 0) {
        if (failIfExists || S_ISDIR(target.st_mode) || isReadOnly(target)) {
            ::close(in);
            return fail(failIfExists && !S_ISDIR(target.st_mode) ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        }
    }
    // The temporary file has to share the target's folder because link and rename do not cross
    // file systems. mkostemp replaces the six X characters in place, so temp then holds the real
    // name.
    std::string temp = to + ".lmr-copy-XXXXXX";
    int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return failWith(err, to);
    }
    bool ok = copyContents(in, out);
    // Saved at once, because the close that follows may overwrite errno. It has meaning only when
    // ok is false.
    int err = errno;
    ::close(in);
    if (ok) {
        // mkostemp creates the file with owner rights only, so the source's permission bits are
        // set here; fchmod is not subject to the umask. The times come after the last write, which
        // would otherwise move the modification time again.
        fchmod(out, st.st_mode & 07777);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(out, times);
    }
    // close can report a write error that was held back until now. An earlier failure keeps its
    // own errno, as that is the cause to report.
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // Without replacing, link() refuses an existing target atomically.
    if (ok && (failIfExists ? ::link(temp.c_str(), to.c_str()) : ::rename(temp.c_str(), to.c_str())) != 0) {
        ok = false;
        err = errno;
    }
    // link leaves the file with two names, so the temporary one must go even on success. After a
    // successful rename that name no longer exists.
    if (!ok || failIfExists)
        ::unlink(temp.c_str());
    if (!ok)
        return err == EEXIST ? fail(ERROR_FILE_EXISTS) : failWith(err, to);
    return TRUE;
}

BOOL moveFile(LPCSTR from, LPCSTR to, bool replace) {
    if (!from || !to)
        return fail(ERROR_INVALID_PARAMETER);
    std::string source = NativePath(from);
    std::string target = NativePath(to);
    struct stat st;
    // lstat looks at a symbolic link itself, matching rename, which moves the link and not what it
    // points to.
    if (lstat(source.c_str(), &st) != 0)
        return failWith(errno, source);
    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0) {
        // Device and inode together identify a file. When both paths lead to the same one, this
        // refusal is skipped and the rename call below decides. Otherwise replacing works only
        // between non-folders: a folder on either side gives ERROR_ACCESS_DENIED.
        bool sameFile = existing.st_ino == st.st_ino && existing.st_dev == st.st_dev;
        if (!sameFile && (!replace || S_ISDIR(existing.st_mode) || S_ISDIR(st.st_mode)))
            return fail(replace ? ERROR_ACCESS_DENIED : ERROR_ALREADY_EXISTS);
    }
    // renameat2 refuses an existing target atomically; rename never would.
    int moved = replace ? ::rename(source.c_str(), target.c_str())
                        : renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (moved == 0)
        return TRUE;
    if (errno == EEXIST)
        return fail(ERROR_ALREADY_EXISTS);
    // A file moves to another file system as a copy followed by the removal of the original.
    if (errno == EXDEV && S_ISREG(st.st_mode)) {
        if (!copyFile(source, target, !replace))
            return FALSE;
        if (::unlink(source.c_str()) != 0)
            return failWith(errno, source);
        return TRUE;
    }
    return failWith(errno, target);
}

} // namespace

// The scan has to start at the front, since a byte 0x5C seen from the end could be either a
// backslash or the second half of a GBK character.
size_t LastPathSeparator(std::string_view gbkPath) {
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < gbkPath.size(); i += GbkCharLength(gbkPath, i))
        if (isSeparator(gbkPath[i]))
            found = i;
    return found;
}

std::string WindowsPathFromNative(std::string_view nativePath) {
    std::string path = GbkNameFromNative(nativePath);
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// The drive letter is dropped, so "C:\a\.\b\..\c" becomes "\a\c", and "C:a" is taken from the
// current folder just like "a".
std::string FullWindowsPath(std::string_view gbkPath) {
    std::string_view path = gbkPath;
    if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z'))
        path.remove_prefix(2);
    std::string combined;
    if (path.empty() || !isSeparator(path[0]))
        combined = WindowsPathFromNative(currentNativeFolder()) + "\\";
    combined += path;

    // Resolve "." and ".." component by component, stepping over GBK characters.
    std::vector<std::string> parts;
    size_t start = 0;
    // The index runs one past the last character so that a final part without a separator behind
    // it is stored too. In that round ++i moves beyond the size and ends the loop.
    for (size_t i = 0; i <= combined.size();) {
        if (i == combined.size() || isSeparator(combined[i])) {
            std::string part = combined.substr(start, i - start);
            if (part == "..") {
                // A ".." at the root has nothing to remove and is ignored, so "\..\a" gives "\a".
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = ++i;
        } else {
            i += GbkCharLength(combined, i);
        }
    }
    std::string result;
    for (const std::string& part : parts)
        result += "\\" + part;
    if (result.empty() || (!combined.empty() && isSeparator(combined.back()) && !parts.empty()))
        result += "\\";
    return result;
}

DWORD FileErrorFromErrno(int err, const std::string& nativePath) {
    // ENOENT does not tell whether the file or a folder on the way is missing, so the parent is
    // looked up: for "a/b/c.txt" the answer depends on whether "a/b" is a folder.
    if (err == ENOENT)
        return folderExists(parentOf(nativePath)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    if (err == EISDIR)
        return ERROR_ACCESS_DENIED;
    return ErrnoToWin32Error(err);
}

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifferenceSeconds = 11644473600LL;

FILETIME FileTimeFromTimespec(const struct timespec& ts) {
    // One tick is 100 ns, hence 10000000 per second and tv_nsec / 100. The Unix epoch itself gives
    // 11644473600 * 10000000 = 116444736000000000 ticks, which are then split into two 32-bit
    // halves.
    uint64_t ticks =
        static_cast<uint64_t>((ts.tv_sec + kEpochDifferenceSeconds) * 10000000LL + ts.tv_nsec / 100);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

// The inverse of FileTimeFromTimespec. Nanoseconds come back as multiples of 100, so 123456789 ns
// returns as 123456700 after a round trip.
struct timespec TimespecFromFileTime(const FILETIME& ft) {
    int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
    struct timespec ts;
    ts.tv_sec = ticks / 10000000LL - kEpochDifferenceSeconds;
    ts.tv_nsec = (ticks % 10000000LL) * 100;
    return ts;
}

} // namespace platform

using platform::fail;
using platform::failWith;
using platform::NativePath;

int _access(const char* path, int mode) {
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0)
        return -1;
    // Beyond existence only the write bit is examined: modes 0 and 4 succeed for whatever stat can
    // reach, modes 2 and 6 also need the owner write bit.
    if ((mode & 2) && platform::isReadOnly(st)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int _stat(const char* path, struct _stat* buffer) {
    if (!path || !buffer) {
        errno = EINVAL;
        return -1;
    }
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0)
        return -1;
    *buffer = {};
    buffer->st_dev = static_cast<unsigned int>(st.st_dev);
    buffer->st_ino = static_cast<unsigned short>(st.st_ino);
    buffer->st_mode = static_cast<unsigned short>(st.st_mode);
    buffer->st_nlink = static_cast<short>(st.st_nlink);
    buffer->st_rdev = static_cast<unsigned int>(st.st_rdev);
    buffer->st_size = st.st_size;
    buffer->st_atim = st.st_atim;
    buffer->st_mtim = st.st_mtim;
    buffer->st_ctim = st.st_ctim;
    return 0;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
    if (!lpExistingFileName || !lpNewFileName)
        return fail(ERROR_INVALID_PARAMETER);
    return platform::copyFile(NativePath(lpExistingFileName), NativePath(lpNewFileName),
                              bFailIfExists != FALSE);
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
    return platform::moveFile(lpExistingFileName, lpNewFileName, false);
}

// Only the replace flag is consulted. A move to another file system falls back to copying whether
// or not MOVEFILE_COPY_ALLOWED is given.
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    return platform::moveFile(lpExistingFileName, lpNewFileName, (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0);
}

BOOL DeleteFile(LPCSTR lpFileName) {
    if (!lpFileName)
        return fail(ERROR_INVALID_PARAMETER);
    std::string path = NativePath(lpFileName);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return failWith(errno, path);
    // unlink asks for write permission on the folder, not on the file, so it would remove a
    // read-only file; the refusal has to be made here. A symbolic link is neither case and is
    // itself removed, not its target.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && platform::isReadOnly(st)))
        return fail(ERROR_ACCESS_DENIED);
    if (::unlink(path.c_str()) != 0)
        return failWith(errno, path);
    return TRUE;
}

BOOL CreateDirectory(LPCSTR lpPathName, LPVOID) {
    if (!lpPathName)
        return fail(ERROR_INVALID_PARAMETER);
    std::string path = NativePath(lpPathName);
    // The length test keeps the root "/" from being reduced to an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (::mkdir(path.c_str(), 0777) != 0)
        return errno == ENOENT ? fail(ERROR_PATH_NOT_FOUND) : failWith(errno, path);
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName) {
    if (!lpPathName)
        return fail(ERROR_INVALID_PARAMETER);
    std::string path = NativePath(lpPathName);
    // rmdir removes empty folders only, so a folder with contents fails and stays as it is.
    if (::rmdir(path.c_str()) != 0)
        return errno == ENOTDIR ? fail(ERROR_DIRECTORY) : failWith(errno, path);
    return TRUE;
}

DWORD GetFileAttributes(LPCSTR lpFileName) {
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string path = NativePath(lpFileName);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        platform::failWith(errno, path);
        return INVALID_FILE_ATTRIBUTES;
    }
    // A writable file gives 0x20 and a read-only one 0x21; a folder without owner write permission
    // gives 0x11.
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (platform::isReadOnly(st))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes) {
    if (!lpFileName)
        return fail(ERROR_INVALID_PARAMETER);
    std::string path = NativePath(lpFileName);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return failWith(errno, path);
    // A folder's read-only mark never stopped files being made in it, so folders keep their rights.
    if (S_ISDIR(st.st_mode))
        return TRUE;
    mode_t mode = st.st_mode & 07777;
    // Setting the mark clears write permission for everyone, 0644 becoming 0444. Clearing it gives
    // write permission back to the owner alone, so 0444 becomes 0644.
    mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    if (::chmod(path.c_str(), mode) != 0)
        return failWith(errno, path);
    return TRUE;
}

// The handle holds the descriptor number itself, not an address to follow. Callers rule out
// INVALID_HANDLE_VALUE first.
static int descriptorOf(HANDLE hFile) {
    return static_cast<int>(reinterpret_cast<intptr_t>(hFile));
}

BOOL GetFileTime(HANDLE hFile, FILETIME* lpCreationTime, FILETIME* lpLastAccessTime,
                 FILETIME* lpLastWriteTime) {
    struct stat st;
    if (hFile == INVALID_HANDLE_VALUE || fstat(descriptorOf(hFile), &st) != 0)
        return fail(ERROR_INVALID_HANDLE);
    if (lpCreationTime)
        *lpCreationTime = platform::FileTimeFromTimespec(st.st_ctim);
    if (lpLastAccessTime)
        *lpLastAccessTime = platform::FileTimeFromTimespec(st.st_atim);
    if (lpLastWriteTime)
        *lpLastWriteTime = platform::FileTimeFromTimespec(st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime) {
    if (hFile == INVALID_HANDLE_VALUE)
        return fail(ERROR_INVALID_HANDLE);
    // The system keeps no settable creation time; a null time leaves that time as it is.
    struct timespec times[2];
    // futimens expects the access time first and the modification time second. UTIME_OMIT in the
    // nanosecond field makes it ignore that entry, including its seconds.
    times[0] = lpLastAccessTime ? platform::TimespecFromFileTime(*lpLastAccessTime) : timespec{0, UTIME_OMIT};
    times[1] = lpLastWriteTime ? platform::TimespecFromFileTime(*lpLastWriteTime) : timespec{0, UTIME_OMIT};
    if (futimens(descriptorOf(hFile), times) != 0)
        return fail(errno == EBADF ? ERROR_INVALID_HANDLE : ErrnoToWin32Error(errno));
    return TRUE;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer) {
    return platform::copyOut(platform::WindowsPathFromNative(platform::currentNativeFolder()), nBufferLength,
                             lpBuffer);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName) {
    if (!lpPathName)
        return fail(ERROR_INVALID_PARAMETER);
    std::string path = NativePath(lpPathName);
    // The current folder belongs to the whole process, so a change affects relative paths in every
    // thread. A missing folder is ERROR_FILE_NOT_FOUND here, whether or not its parent exists.
    if (::chdir(path.c_str()) != 0)
        return errno == ENOENT ? fail(ERROR_FILE_NOT_FOUND) : failWith(errno, path);
    return TRUE;
}

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which also guarantees that back() below has a character to
    // look at. The default comes out as "\tmp\".
    std::string folder = (tmp && *tmp) ? tmp : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return platform::copyOut(platform::WindowsPathFromNative(folder), nBufferLength, lpBuffer);
}

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    std::string native;
    if (!hModule || hModule == GetModuleHandle(nullptr)) {
        // The program as it lies in the program folder, which tests point elsewhere.
        std::string executable = platform::ProgramPath();
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
        // used as the name. The folder is joined as it stands and must bring its own trailing
        // slash.
        native = platform::ProgramFolder() + executable.substr(executable.find_last_of('/') + 1);
    } else {
        native = platform::ModulePath(hModule);
    }
    if (native.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string path = platform::WindowsPathFromNative(native);
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A path of 10 characters with nSize 10 is cut to 9 plus the terminator and returns 10. A full
    // copy returns less than nSize, so the result alone tells the two apart.
    if (path.size() + 1 > nSize) {
        std::memcpy(lpFilename, path.data(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

static void copyPart(char* out, size_t capacity, std::string_view part) {
    if (!out)
        return;
    // The capacity includes the terminator and must be at least 1; longer text is cut. The length
    // test below keeps memcpy from being handed the null pointer of an empty view.
    size_t n = std::min(part.size(), capacity - 1);
    if (n > 0)
        std::memcpy(out, part.data(), n);
    out[n] = '\0';
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    std::string_view rest = path ? path : "";
    std::string_view drivepart;
    if (rest.size() >= 2 && rest[1] == ':') {
        drivepart = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    size_t separator = platform::LastPathSeparator(rest);
    std::string_view dirpart =
        separator == std::string_view::npos ? std::string_view() : rest.substr(0, separator + 1);
    std::string_view name = rest.substr(dirpart.size());
    // '.' is never the second byte of a GBK character, so a plain search is safe.
    size_t dot = name.rfind('.');
    copyPart(drive, _MAX_DRIVE, drivepart);
    copyPart(dir, _MAX_DIR, dirpart);
    copyPart(fname, _MAX_FNAME, name.substr(0, dot == std::string_view::npos ? name.size() : dot));
    copyPart(ext, _MAX_EXT, dot == std::string_view::npos ? std::string_view() : name.substr(dot));
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    if (!path)
        return;
    std::string result;
    if (drive && *drive) {
        // Only the first character of the drive is used, so "C" and "C:" both give "C:".
        result += drive[0];
        result += ':';
    }
    if (dir && *dir) {
        result += dir;
        // The separator is added unless the text already ends with one (a trail byte 0x5C is not one).
        size_t last = platform::LastPathSeparator(result);
        if (last == std::string::npos || last + 1 != result.size())
            result += '\\';
    }
    if (fname)
        result += fname;
    if (ext && *ext) {
        if (*ext != '.')
            result += '.';
        result += ext;
    }
    // The caller's buffer must hold _MAX_PATH bytes, as no size is passed in; a longer result is
    // cut to 259 characters.
    copyPart(path, _MAX_PATH, result);
}

char* _fullpath(char* absPath, const char* relPath, size_t maxLength) {
    std::string full = platform::FullWindowsPath(relPath ? relPath : "");
    // Without a buffer the given maxLength is replaced by the exact size needed, so the ERANGE
    // test below cannot fail. The caller owns the memory and releases it with free.
    if (!absPath) {
        absPath = static_cast<char*>(std::malloc(full.size() + 1));
        if (!absPath) {
            errno = ENOMEM;
            return nullptr;
        }
        maxLength = full.size() + 1;
    }
    if (full.size() + 1 > maxLength) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(absPath, full.c_str(), full.size() + 1);
    return absPath;
}
