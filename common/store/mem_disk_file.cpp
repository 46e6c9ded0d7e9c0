/*
 * Keeps the content of a disk file in one memory block that the base memory file borrows, so
 * reads, writes and seeks never wait for the disk. A checksum over the block tells a flush whether
 * there is anything to write. One flusher for the process lists the open files and writes them
 * from its own thread. The flusher's lock is taken before a file's lock, so a file must not call
 * the flusher while holding its own.
 */
#include "common/store/mem_disk_file.h"

#include "platform/base/clock.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t kFlushIntervalMs = 60000;

// The files of the process and the one thread that writes their changed images each minute on the
// program's clock, while any file is open. It stops after a last pass when the last file goes, and
// at exit after a last pass over the files still registered.
class MemDiskFlusher {
public:
    // Never destroyed, so files that outlive the exit handlers can still leave the list.
    static MemDiskFlusher& Instance() {
        static MemDiskFlusher* flusher = new MemDiskFlusher;
        return *flusher;
    }

    void Register(CMemDiskFile* file) {
        std::lock_guard<std::mutex> guard(m_lock);
        // A file opened again is already listed and must not appear twice. Slots emptied by
        // Unregister are used up before the list grows.
        if (std::find(m_files.begin(), m_files.end(), file) == m_files.end()) {
            auto slot = std::find(m_files.begin(), m_files.end(), nullptr);
            if (slot != m_files.end())
                *slot = file;
            else
                m_files.push_back(file);
        }
        StartLocked();
    }

    // Afterwards the thread no longer touches the file.
    void Unregister(CMemDiskFile* file) {
        std::unique_lock<std::mutex> lock(m_lock);
        // The slot is emptied, not erased, and a later Register fills it. Flush passes run under
        // this lock, so a pass in progress has ended before the file goes.
        std::replace(m_files.begin(), m_files.end(), file, static_cast<CMemDiskFile*>(nullptr));
        if (std::any_of(m_files.begin(), m_files.end(), [](CMemDiskFile* f) { return f != nullptr; }))
            return;
        m_files.clear();
        StopLocked(lock);
        StartLocked(); // a file opened while the thread was ending
    }

private:
    MemDiskFlusher() = default;

    void StartLocked() {
        // m_stop is set while an old thread is ending and for good after Stop. In the first case
        // Unregister calls this again once the old thread is joined.
        if (m_thread.joinable() || m_stop || m_files.empty())
            return;
        // The first minute counts from the first open, whenever the thread gets to run.
        m_due = platform::Clock().MonotonicMillis() + kFlushIntervalMs;
        // The wait in Run counts real time, so a clock that is moved by other means has to wake
        // the thread to look again.
        m_listener = platform::AddClockListener([this] {
            // Taking the lock orders the wake-up after the thread's look at the clock.
            { std::lock_guard<std::mutex> wakeGuard(m_lock); }
            m_wake.notify_all();
        });
        m_thread = std::thread([this] { Run(); });
        // The static runs its initialiser once, so restarting the thread does not add further exit
        // handlers.
        static const int atExit = std::atexit([] { Instance().Stop(); });
        (void)atExit;
    }

    // Ends the thread after its last pass; the lock is released while it finishes.
    void StopLocked(std::unique_lock<std::mutex>& lock) {
        if (!m_thread.joinable())
            return;
        m_stop = true;
        // Moving the thread out makes m_thread unjoinable, so a second caller returns at once
        // instead of joining the same thread.
        std::thread ending = std::move(m_thread);
        const int listener = m_listener;
        // The thread needs this lock for its last pass, so joining while holding it would
        // deadlock. The listener is also removed unlocked, because its callback takes the lock.
        lock.unlock();
        m_wake.notify_all();
        ending.join();
        platform::RemoveClockListener(listener);
        lock.lock();
        m_stop = false;
    }

    void Stop() {
        std::unique_lock<std::mutex> lock(m_lock);
        StopLocked(lock);
        // StopLocked leaves m_stop false, so it is set again here: a file opened during exit is
        // listed but starts no thread.
        m_stop = true;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_stop) {
            const uint64_t now = platform::Clock().MonotonicMillis();
            if (now < m_due) {
                // Waits only for the rest of the minute, then reads the clock again, so an early
                // or spurious wake-up writes nothing.
                m_wake.wait_for(lock, std::chrono::milliseconds(m_due - now));
                continue;
            }
            FlushAllLocked();
            // Counts from this pass, not from the old due time: a pass at 75000 makes the next one
            // due at 135000, and missed minutes are not made up.
            m_due = now + kFlushIntervalMs;
        }
        FlushAllLocked();
    }

    void FlushAllLocked() {
        for (CMemDiskFile* file : m_files) {
            if (!file)
                continue;
            // A failed write must not keep the files behind it from their turn, nor end the
            // thread.
            try {
                file->FlushImage();
            } catch (CException* e) {
                e->Delete();
            }
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<CMemDiskFile*> m_files;
    std::thread m_thread;
    uint64_t m_due = 0;
    int m_listener = 0;
    bool m_stop = false;
};

} // namespace

// The image block is the file's own; the memory file only borrows it.
CMemDiskFile::CMemDiskFile() : CMemFile(kGrowStep) {
    m_bAutoDelete = FALSE;
}

CMemDiskFile::~CMemDiskFile() {
    // Must come first, and without the file's lock: afterwards the flush thread can no longer
    // reach an object that is being taken apart.
    MemDiskFlusher::Instance().Unregister(this);
    try {
        FlushImage();
    } catch (CException* e) {
        e->Delete();
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Lets go of the borrowed block before m_image frees it.
    CMemFile::Abort();
    m_image.Free();
}

CString CMemDiskFile::GetFilePath() const {
    return m_diskFile.GetFilePath();
}

BOOL CMemDiskFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_diskFile.m_hFile != CFile::hFileNull)
            m_diskFile.Close();
        BOOL opened = m_diskFile.Open(lpszFileName, nOpenFlags, pError);
        m_hFile = m_diskFile.m_hFile;
        if (!opened)
            return FALSE;
        if (!(nOpenFlags & CFile::modeCreate)) {
            const ULONGLONG length = m_diskFile.GetLength();
            // The image lives in a block addressed by int, with room for its spare bytes.
            if (length > 0 && length < static_cast<ULONGLONG>(std::numeric_limits<int>::max() - kSpare) &&
                m_image.Alloc(static_cast<int>(length), kSpare)) {
                const UINT got = m_diskFile.Read(m_image.m_pData, static_cast<UINT>(length));
                if (got == length) {
                    AttachImage(static_cast<SIZE_T>(length));
                    // Taken straight after loading, so an image nobody has changed is not written
                    // back.
                    m_checksum = ImageChecksum();
                }
            }
        }
    }
    // Called after the block above has released the file's lock. A flush pass takes the two locks
    // in the opposite order, so holding both here could deadlock.
    MemDiskFlusher::Instance().Register(this);
    return TRUE;
}

void CMemDiskFile::AttachImage(SIZE_T length) {
    CMemFile::Attach(m_image.m_pData, static_cast<UINT>(m_image.m_nSize), kGrowStep);
    // The logical length is separate from the block size. After loading they are equal; after
    // ResizeImage(100) the block has 100 bytes and the length is 0.
    m_nFileSize = length;
    m_nPosition = 0;
    m_hFile = m_diskFile.m_hFile;
}

DWORD CMemDiskFile::ImageChecksum() const {
    if (!m_image.HasData())
        return 0;
    // Covers the whole block, as the write in FlushImage does, not just the logical length.
    return static_cast<DWORD>(crc32(0, m_image.m_pData, static_cast<uInt>(m_image.m_nSize)));
}

int CMemDiskFile::FlushImage() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_diskFile.m_hFile == CFile::hFileNull || !m_image.HasData())
        return 0;
    const DWORD checksum = ImageChecksum();
    if (checksum == m_checksum)
        return 0;
    // Writes from the start without shortening the disk file, so bytes beyond a smaller image stay
    // as they were.
    m_diskFile.Seek(0, CFile::begin);
    m_diskFile.Write(m_image.m_pData, static_cast<UINT>(m_image.m_nSize));
    // Stored only after the write has returned. If it throws, the image still counts as changed
    // and the next flush tries again.
    m_checksum = checksum;
    return 1;
}

void CMemDiskFile::Flush() {
    FlushImage();
}

int CMemDiskFile::ResizeImage(int size) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (size <= 0 || !m_image.Alloc(size, kSpare))
        return 0;
    AttachImage(0);
    m_checksum = ImageChecksum();
    return 1;
}

void CMemDiskFile::GrowFile(SIZE_T dwNewLen) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (dwNewLen <= m_nBufferSize)
        return;
    // Grows in whole steps from the present size: 5000 bytes that need 5001 become 6024.
    SIZE_T size = m_nBufferSize;
    while (size < dwNewLen)
        size += kGrowStep;
    if (size > static_cast<SIZE_T>(std::numeric_limits<int>::max() - kSpare))
        AfxThrowMemoryException();
    if (m_image.HasData()) {
        // The old bytes are copied out and back, so growing does not depend on Alloc keeping them.
        std::vector<BYTE> saved(m_image.m_pData, m_image.m_pData + m_image.m_nSize);
        if (!m_image.Alloc(static_cast<int>(size), kSpare))
            AfxThrowMemoryException();
        std::memcpy(m_image.m_pData, saved.data(), saved.size());
    } else if (!m_image.Alloc(static_cast<int>(size), kSpare)) {
        AfxThrowMemoryException();
    }
    // The block may have moved, so the base class must be given the new address and size before it
    // writes.
    m_lpBuffer = m_image.m_pData;
    m_nBufferSize = size;
}

UINT CMemDiskFile::Read(void* lpBuf, UINT nCount) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return CMemFile::Read(lpBuf, nCount);
}

// The base Write can call GrowFile, which locks again; this is why the mutex is recursive.
void CMemDiskFile::Write(const void* lpBuf, UINT nCount) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CMemFile::Write(lpBuf, nCount);
}

ULONGLONG CMemDiskFile::Seek(LONGLONG lOff, UINT nFrom) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return CMemFile::Seek(lOff, nFrom);
}

ULONGLONG CMemDiskFile::GetPosition() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return CMemFile::GetPosition();
}

ULONGLONG CMemDiskFile::GetLength() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return CMemFile::GetLength();
}

void CMemDiskFile::SetLength(ULONGLONG dwNewLen) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CMemFile::SetLength(dwNewLen);
}

// The file stays on the flusher's list until it is destroyed. Passes in between find no disk
// handle and write nothing.
void CMemDiskFile::Close() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    FlushImage();
    CMemFile::Abort();
    m_image.Free();
    m_checksum = 0;
    if (m_diskFile.m_hFile != CFile::hFileNull)
        m_diskFile.Close();
}
