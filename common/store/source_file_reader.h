#pragma once
// Reads an outside data file through a window of its bytes, so that walking it in small steps does
// not cost one read each. Only reads: nothing is ever created or changed.
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/base/win_types.h"

#include <vector>

class SourceFileReader {
public:
    SourceFileReader() = default;
    SourceFileReader(const SourceFileReader&) = delete;
    SourceFileReader& operator=(const SourceFileReader&) = delete;

    // Opens the file for reading; false when it cannot be.
    bool Open(const CString& path);
    void Close();
    bool IsOpen() const { return m_open; }
    ULONGLONG Length() const { return m_length; }
    // The n bytes at offset; false when the file does not hold them all or cannot be read.
    bool ReadAt(ULONGLONG offset, void* out, size_t n);
    template <typename T> bool ValueAt(ULONGLONG offset, T& value) {
        return ReadAt(offset, &value, sizeof(T));
    }

private:
    bool Fill(ULONGLONG offset);

    CFile m_file;
    bool m_open = false;
    ULONGLONG m_length = 0;
    std::vector<BYTE> m_window;
    ULONGLONG m_windowStart = 0;
    size_t m_windowSize = 0;
};
