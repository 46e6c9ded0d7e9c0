/*
 * Lays a stdio stream over the descriptor that CFile::Open obtains, so that reads and writes are
 * buffered and, in text mode, translated. Text reads go through NextChar, one character at a time,
 * while text writes are expanded in Write. Once fdopen succeeds the stream owns the descriptor, so
 * Close and Abort clear m_hFile and leave the closing to fclose. The length calls flush the stream
 * before they turn to CFile, which works beneath the buffer.
 */
#include "platform/base/stdio_file.h"

#include "platform/base/last_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr int kCtrlZ = 0x1A;
}

CStdioFile::CStdioFile() : m_pStream(nullptr), m_bText(true) {}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile() {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
    // Abort and not Close, because Close throws when fclose fails and a destructor must not.
    // Buffered data is still written, but a failure goes unreported.
    if (m_pStream)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_pStream)
        Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    UINT access = nOpenFlags & 3;
    // The mode has to suit the access the descriptor was opened with. fdopen does not truncate,
    // even with "w", so creating and emptying the file is up to CFile::Open.
    const char* mode = access == modeRead ? "r" : access == modeWrite ? "w" : "r+";
    int fd = static_cast<int>(reinterpret_cast<intptr_t>(m_hFile));
    m_pStream = fdopen(fd, mode);
    if (!m_pStream) {
        // Read errno before CFile::Abort, whose own calls could overwrite it.
        LONG osError = static_cast<LONG>(ErrnoToWin32Error(errno));
        CFile::Abort();
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_bText = (nOpenFlags & typeBinary) == 0;
    return TRUE;
}

FILE* CStdioFile::Stream() const {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    return m_pStream;
}

void CStdioFile::ThrowStreamError() const {
    // errno is saved first, and the error mark is cleared so that a later read does not take this
    // failure for its own.
    int err = errno;
    clearerr(m_pStream);
    ThrowErrno(err);
}

int CStdioFile::NextChar() {
    FILE* stream = Stream();
    int c = getc(stream);
    if (c == EOF) {
        if (ferror(stream))
            ThrowStreamError();
        return EOF;
    }
    if (!m_bText)
        return c;
    if (c == kCtrlZ) {
        // The Ctrl-Z stays where it is, so every later read also ends there.
        ungetc(c, stream);
        return EOF;
    }
    if (c == '\r') {
        // A lone CR is kept: in "thr\ree" the 'e' goes back to the stream and the CR is returned.
        // One pushed-back character is all that stdio guarantees, and no path here needs more.
        int next = getc(stream);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            ungetc(next, stream);
    }
    return c;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    Stream();
    if (!m_bText) {
        // A short count is normal at the end of the file; ferror tells a real failure apart.
        size_t n = fread(lpBuf, 1, nCount, m_pStream);
        if (n < nCount && ferror(m_pStream))
            ThrowStreamError();
        return static_cast<UINT>(n);
    }
    char* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    // nCount counts characters after translation, so "a\r\nb" fills three bytes from four. The
    // room is tested first, so a full buffer takes no further character from the stream.
    for (int c; done < nCount && (c = NextChar()) != EOF;)
        out[done++] = static_cast<char>(c);
    return done;
}

BOOL CStdioFile::ReadString(CString& rString) {
    std::string line;
    int c = NextChar();
    if (c == EOF) {
        rString.Empty();
        return FALSE;
    }
    // A last line without a line end still returns TRUE, and the call after it FALSE. An empty
    // line also returns TRUE, with an empty string.
    for (; c != EOF && c != '\n'; c = NextChar())
        line.push_back(static_cast<char>(c));
    rString = line;
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT done = 0;
    // One byte stays free for the terminator. With nMax 8, "longer line" gives "longer " and the
    // rest waits for the next call; with nMax 1 nothing is read and the result is null.
    while (done + 1 < nMax) {
        int c = NextChar();
        if (c == EOF)
            break;
        lpsz[done++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[done] = '\0';
    return done == 0 ? nullptr : lpsz;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    FILE* stream = Stream();
    const char* data = static_cast<const char*>(lpBuf);
    if (!m_bText) {
        if (fwrite(data, 1, nCount, stream) != nCount)
            ThrowStreamError();
        return;
    }
    UINT start = 0;
    // Runs up to nCount itself, so the piece after the last '\n' is written too. For "two\nthree"
    // i = 3 writes "two" and CR LF, and i = 9 writes "three".
    for (UINT i = 0; i <= nCount; ++i) {
        if (i < nCount && data[i] != '\n')
            continue;
        if (fwrite(data + start, 1, i - start, stream) != i - start)
            ThrowStreamError();
        if (i < nCount && fwrite("\r\n", 1, 2, stream) != 2)
            ThrowStreamError();
        start = i + 1;
    }
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (lpsz)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    FILE* stream = Stream();
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    // Offsets count bytes in the file, where a text line end takes two. An unknown nFrom becomes
    // -1 and throws like a failed seek.
    if (whence < 0 || fseeko(stream, static_cast<off_t>(lOff), whence) != 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
    off_t position = ftello(Stream());
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile::GetLength() const {
    FILE* stream = Stream();
    if (fflush(stream) != 0)
        ThrowErrno(errno);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
    // Data flushed only after the change of size could make the file grow again.
    if (fflush(Stream()) != 0)
        ThrowStreamError();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    if (m_pStream && fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close() {
    // All members are cleared before fclose can fail, so the object is already closed when the
    // exception leaves and the destructor does not close the stream again. The name is kept aside
    // for that exception.
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    // fclose closes the descriptor too.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (stream && fclose(stream) != 0)
        CFileException::ThrowOsError(static_cast<LONG>(ErrnoToWin32Error(errno)), name);
}

void CStdioFile::Abort() {
    if (m_pStream)
        fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
