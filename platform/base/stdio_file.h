#pragma once
// The class library's buffered stream file. Opened without typeBinary it is a text file as the
// Windows run-time keeps one: '\n' is written as CR LF, CR LF reads back as '\n' (a lone LF is
// accepted too), and a Ctrl-Z byte (0x1A) ends what can be read.
#include "platform/base/file.h"

#include <cstdio>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Opens or throws CFileException.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end; FALSE at the end of the file when nothing was read.
    virtual BOOL ReadString(CString& rString);
    // Up to nMax - 1 bytes, stopping after the line end, which is kept ('\n' in text mode); null at
    // the end of the file when nothing was read.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Writes the text (no line end is added).
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    FILE* m_pStream;

private:
    // The next character as the reader sees it (CR LF joined in text mode), or EOF.
    int NextChar();
    [[noreturn]] void ThrowStreamError() const;
    FILE* Stream() const;

    bool m_bText;
};
