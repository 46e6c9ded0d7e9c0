#pragma once
// A file read whole into memory with a ceiling on its size: a file far larger than its reader
// expects is refused rather than loaded, and one that comes back shorter than its length (cut while
// it was read) is not taken for the whole.
#include "platform/base/cstring.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/win_types.h"

// A single read call takes at most this many bytes, so no ceiling lies above it.
constexpr ULONGLONG kLargestWholeRead = 0x7FFFFFFF;

// The file from where it stands (its start, just opened) to its end into `bytes` (a std::string or
// a std::vector<BYTE>); false when it is longer than `most` or cannot be read whole.
template <typename Bytes> bool ReadOpenFileWhole(CFile& file, Bytes& bytes, ULONGLONG most) {
    try {
        const ULONGLONG length = file.GetLength();
        if (length > most || length > kLargestWholeRead)
            return false;
        bytes.resize(static_cast<size_t>(length));
        return length == 0 || file.Read(bytes.data(), static_cast<UINT>(length)) == length;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// The same for the file at `path`, opened to read; false also when it cannot be opened.
template <typename Bytes> bool ReadFileWhole(const CString& path, Bytes& bytes, ULONGLONG most) {
    CFile file;
    return file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary) &&
           ReadOpenFileWhole(file, bytes, most);
}
