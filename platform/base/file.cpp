/*
 * Implements a binary file straight over a POSIX descriptor, turning paths, errno values and file
 * status into their Windows forms. Open or the handle constructor supplies the descriptor in
 * m_hFile; reading, writing, seeking and sizing fetch it through Descriptor(), which throws when
 * no file is open. Their system errors go through ThrowErrno and leave as a heap-allocated
 * CFileException, while Open fills the caller's exception object and sets the thread's last error.
 * Close and Abort both return the object to its unopened state, but only Close reports a failed
 * close.
 */
#include "platform/base/file.h"

#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The descriptor number itself is the handle value. Descriptor 0 therefore becomes a null handle,
// and an unopened file must be recognised by hFileNull, not by null.
HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
}

// Only the owner's write bit decides readOnly, the same bit Open tests. A regular file with mode
// 0444 gives archive | readOnly, 0x21.
BYTE attributesOf(const struct stat& st) {
    BYTE attributes = S_ISDIR(st.st_mode) ? CFile::directory : CFile::archive;
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= CFile::readOnly;
    return attributes;
}

void fillStatus(const struct stat& st, const std::string& fullName, CFileStatus& rStatus) {
    // st_ctim is the time the inode last changed, so a chmod moves m_ctime too.
    rStatus.m_ctime = CTime(st.st_ctim.tv_sec);
    rStatus.m_mtime = CTime(st.st_mtim.tv_sec);
    rStatus.m_atime = CTime(st.st_atim.tv_sec);
    rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
    rStatus.m_attribute = attributesOf(st);
    std::snprintf(rStatus.m_szFullName, sizeof(rStatus.m_szFullName), "%s", fullName.c_str());
}

} // namespace

// --- CFileException ---

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName ? lpszFileName : "") {}

// Several system codes share one cause, and a code without a case becomes genericException;
// m_lOsError keeps the exact code for callers that need it.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    // Indexed by the cause, so the order must follow the enum from none (0) to endOfFile (14). A
    // new cause needs its text at the same position.
    static const char* const kTexts[] = {
        "没有错误",
        "访问文件 %s 时出错",
        "找不到文件 %s",
        "路径 %s 无效",
        "打开的文件太多",
        "拒绝访问文件 %s",
        "文件句柄无效",
        "不能删除当前目录",
        "目录已满",
        "在文件 %s 中定位出错",
        "读写文件 %s 时硬件出错",
        "共享冲突: %s",
        "锁定冲突: %s",
        "磁盘已满",
        "读到文件 %s 的末尾",
    };
    const char* text = m_cause >= 0 && m_cause <= endOfFile ? kTexts[m_cause] : kTexts[genericException];
    CString message;
    message.Format(text, m_strFileName.GetString());
    return CopyErrorMessage(message, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

// --- CFile ---

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The FALSE flag only keeps the destructor from closing the descriptor; an explicit Close or Abort
// closes it all the same.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
    // This local object only collects the details. What gets thrown is a separate heap object,
    // which the catcher can release with Delete().
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    // Abort rather than Close, because Close can throw and an exception leaving a destructor ends
    // the program.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto failed = [&](LONG osError) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = lpszFileName ? lpszFileName : "";
        }
        SetLastError(static_cast<DWORD>(osError));
        return FALSE;
    };
    // The two low bits hold the access mode, and 3 names none. Testing before the Abort below
    // means a bad argument leaves a file that is already open untouched; any later failure leaves
    // the object closed.
    if (!lpszFileName || (nOpenFlags & 3) == 3)
        return failed(ERROR_INVALID_PARAMETER);
    if (m_hFile != hFileNull)
        Abort();

    std::string path = platform::NativePath(lpszFileName);
    UINT access = nOpenFlags & 3;
    int flags = O_CLOEXEC | (access == modeRead ? O_RDONLY : access == modeWrite ? O_WRONLY : O_RDWR);
    // modeCreate | modeWrite (0x1001) yields O_WRONLY | O_CREAT | O_TRUNC; adding modeNoTruncate
    // keeps the contents of an existing file.
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);

    // A read-only file cannot be written or recreated, whoever runs the program.
    struct stat st;
    if (access != modeRead || (nOpenFlags & modeCreate)) {
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
            return failed(ERROR_ACCESS_DENIED);
    }

    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return failed(static_cast<LONG>(platform::FileErrorFromErrno(errno, path)));
    // open() accepts a directory for reading, so the type is checked on the descriptor, which must
    // be closed again before failing.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return failed(ERROR_ACCESS_DENIED);
    }
    m_hFile = handleOf(fd);
    m_bCloseOnDelete = TRUE;
    m_strFileName = platform::FullWindowsPath(lpszFileName);
    return TRUE;
}

int CFile::Descriptor() const {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    return static_cast<int>(reinterpret_cast<intptr_t>(m_hFile));
}

void CFile::ThrowErrno(int err) const {
    // A descriptor opened for one direction refuses the other with EBADF; Windows calls that access denied.
    LONG osError = err == EBADF ? ERROR_ACCESS_DENIED : static_cast<LONG>(ErrnoToWin32Error(err));
    // lseek answers a position before the start with EINVAL, hence badSeek instead of the cause
    // the Windows code would give.
    if (err == EINVAL)
        AfxThrowFileException(CFileException::badSeek, osError, m_strFileName);
    CFileException::ThrowOsError(osError, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    int fd = Descriptor();
    UINT done = 0;
    // read() may deliver less than asked, so the loop goes on until the count is met or a read
    // returns 0. Asking for 100 bytes with 60 left returns 60. An error after some bytes throws
    // without telling the count, though the position has moved.
    while (done < nCount) {
        ssize_t n = ::read(fd, static_cast<char*>(lpBuf) + done, nCount - done);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    int fd = Descriptor();
    UINT done = 0;
    // A short write resumes at done, so a normal return means the whole buffer was handed to the
    // system. When an exception leaves the loop, the first part may already be in the file.
    while (done < nCount) {
        ssize_t n = ::write(fd, static_cast<const char*>(lpBuf) + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    int fd = Descriptor();
    // An unknown nFrom becomes -1 and is refused here, before it can reach lseek.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    off_t position = ::lseek(fd, static_cast<off_t>(lOff), whence);
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const {
    off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    // Asks the system on each call, so growth through another descriptor shows up.
    if (fstat(Descriptor(), &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    if (ftruncate(Descriptor(), static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
    // ftruncate leaves the offset where it was; this seek puts it at the new end.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
}

void CFile::Flush() {
    if (m_hFile == hFileNull)
        return;
    // EINVAL and EROFS mean the descriptor's target, such as a pipe, has no synchronising to do,
    // so they do not count as failures.
    if (fdatasync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close() {
    int result = 0;
    int err = 0;
    if (m_hFile != hFileNull) {
        result = ::close(static_cast<int>(reinterpret_cast<intptr_t>(m_hFile)));
        // Saved at once, because the string work below may change errno.
        err = errno;
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // The name is copied before it is cleared because the exception needs it. The members are
    // reset before the throw, so the object counts as closed even when closing fails.
    CString name = m_strFileName;
    m_strFileName.Empty();
    // On Linux the descriptor is released even when close() reports EINTR, so that is no failure
    // and the call must not be repeated.
    if (result != 0 && err != EINTR)
        CFileException::ThrowOsError(static_cast<LONG>(ErrnoToWin32Error(err)), name);
}

void CFile::Abort() {
    if (m_hFile != hFileNull)
        ::close(static_cast<int>(reinterpret_cast<intptr_t>(m_hFile)));
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFilePath() const {
    return m_strFileName;
}

CString CFile::GetFileName() const {
    // For C:\docs\a.txt the last separator is at 7, so the name starts at 8: a.txt.
    size_t separator = platform::LastPathSeparator(m_strFileName.GetString());
    return separator == std::string::npos ? m_strFileName
                                          : m_strFileName.Mid(static_cast<int>(separator) + 1);
}

CString CFile::GetFileTitle() const {
    return platform::FileTitleOf(GetFileName());
}

CString platform::FileTitleOf(const CString& name) {
    // The dot cannot be half of a GBK character, as trail bytes start at 0x40. "a.tar.gz" gives
    // "a.tar", and ".profile" gives an empty title.
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// Changes only the recorded name, which the path getters, GetStatus and later exceptions use; the
// open descriptor and the file on disk stay as they are.
void CFile::SetFilePath(LPCTSTR lpszNewName) {
    m_strFileName = lpszNewName ? lpszNewName : "";
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    struct stat st;
    // An unopened file gives FALSE here, not the exception Descriptor() would raise.
    if (m_hFile == hFileNull || fstat(static_cast<int>(reinterpret_cast<intptr_t>(m_hFile)), &st) != 0)
        return FALSE;
    fillStatus(st, std::string(m_strFileName), rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    struct stat st;
    // stat follows symbolic links, so the status is that of the target, and a dangling link gives
    // FALSE.
    if (!lpszFileName || ::stat(platform::NativePath(lpszFileName).c_str(), &st) != 0)
        return FALSE;
    fillStatus(st, platform::FullWindowsPath(lpszFileName), rStatus);
    return TRUE;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    if (!MoveFile(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
    if (!DeleteFile(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}
