#pragma once
// A file held in memory that mirrors one disk file. Opening loads the whole disk file; reads, writes
// and growth then work on the memory image, and one background thread of the process writes every
// changed image back once a minute. Closing and destroying the file write a changed image too, and
// at process exit the thread stops after a last pass, so no change is lost.
#include "common/stock/data_buffer.h"
#include "platform/base/file.h"
#include "platform/base/mem_file.h"

#include <mutex>

class CMemDiskFile : public CMemFile {
public:
    CMemDiskFile();
    ~CMemDiskFile() override;
    CMemDiskFile(const CMemDiskFile&) = delete;
    CMemDiskFile& operator=(const CMemDiskFile&) = delete;

    CString GetFilePath() const override;
    // Opens the disk file and, unless creating, loads it into the image. 1 on success, 0 on failure.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // Writes the image back when its checksum changed: all bytes of the buffer, which can exceed the
    // logical length. 1 when it wrote, else 0. The file library's Flush calls it too.
    int FlushImage();
    void Flush() override;
    // An empty image with room for size bytes that counts as unchanged; 0 when size is 0 or less.
    int ResizeImage(int size);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    // Writes a changed image, then closes the image and the disk file.
    void Close() override;

protected:
    void GrowFile(SIZE_T dwNewLen) override;

private:
    static constexpr UINT kGrowStep = 1024;
    static constexpr int kSpare = 360;

    void AttachImage(SIZE_T length);
    DWORD ImageChecksum() const;

    // Shared with the flush thread: the owner and the thread never work on the image at once.
    mutable std::recursive_mutex m_lock;
    CFile m_diskFile;
    DataBuffer m_image;
    DWORD m_checksum = 0;
};
