/*
 * Serves small reads of a file from a 1 MiB window held in memory. ReadAt checks the range against
 * the length taken at Open, refills the window through Fill when the range is not wholly inside
 * it, and copies from there. Larger reads go straight to the file and leave the window as it was.
 */
#include "common/store/source_file_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kSourceWindowBytes = 1 << 20;

} // namespace

bool SourceFileReader::Open(const CString& path) {
    Close();
    if (!m_file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    try {
        m_length = m_file.GetLength();
    } catch (CException* e) {
        e->Delete();
        m_file.Abort();
        return false;
    }
    m_open = true;
    return true;
}

void SourceFileReader::Close() {
    if (m_open)
        m_file.Abort();
    m_open = false;
    m_length = 0;
    m_windowSize = 0;
    m_windowStart = 0;
}

bool SourceFileReader::Fill(ULONGLONG offset) {
    // Emptied before the read, so that a failure leaves no window that later reads could match.
    m_windowSize = 0;
    m_window.resize(kSourceWindowBytes);
    const size_t wanted = static_cast<size_t>(std::min<ULONGLONG>(kSourceWindowBytes, m_length - offset));
    try {
        m_file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        m_windowSize = m_file.Read(m_window.data(), static_cast<UINT>(wanted));
    } catch (CException* e) {
        e->Delete();
        m_windowSize = 0;
        return false;
    }
    m_windowStart = offset;
    return m_windowSize == wanted;
}

bool SourceFileReader::ReadAt(ULONGLONG offset, void* out, size_t n) {
    // The offset is compared first, because m_length - offset would wrap if offset were larger.
    // With a length of 100 and an offset of 90, n may be at most 10.
    if (!m_open || offset > m_length || n > m_length - offset)
        return false;
    if (n == 0)
        return true;
    if (n > kSourceWindowBytes) {
        try {
            m_file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
            return m_file.Read(out, static_cast<UINT>(n)) == n;
        } catch (CException* e) {
            e->Delete();
            return false;
        }
    }
    if (offset < m_windowStart || offset + n > m_windowStart + m_windowSize) {
        if (!Fill(offset))
            return false;
    }
    std::memcpy(out, m_window.data() + (offset - m_windowStart), n);
    return true;
}
