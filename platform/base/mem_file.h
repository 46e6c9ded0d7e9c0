#pragma once
// The class library's file in memory. Its buffer grows in steps of the grow size; derived classes
// take over the memory through the overridables (a disk-mirroring file points the buffer at its own
// block in GrowFile).
#include "platform/base/file.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // As Attach.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Uses a caller's block, which the file never frees; the handle value is left as it is. With nGrowBytes 0
    // the block is the file's content and the file cannot grow; otherwise the file starts empty and grows
    // through Realloc, so the block must come from malloc.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the block to the caller and leaves the file closed and empty.
    BYTE* Detach();

    // A memory file is not opened by name.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

protected:
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual BYTE* Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    // Makes the buffer hold at least dwNewLen bytes, in steps of the grow size; raises
    // CMemoryException when the file cannot grow.
    virtual void GrowFile(SIZE_T dwNewLen);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;

private:
    // Frees an owned buffer and empties the file; the handle value stays.
    void ReleaseBuffer();
    // Zeroes the bytes between the end of the content and `end`, when the content grows past a gap.
    void FillGap(SIZE_T end);
};
