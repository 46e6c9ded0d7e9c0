#include "common/config/file_crc32.h"

#include "platform/base/stdio_file.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<DWORD, 256> MakeCrc32Table() {
    std::array<DWORD, 256> table{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<DWORD, 256> kCrc32Table = MakeCrc32Table();

} // namespace

void Crc32Update(const BYTE* bytes, size_t count, DWORD* checksum) {
    DWORD r = *checksum;
    for (size_t i = 0; i < count; ++i)
        r = (r >> 8) ^ kCrc32Table[(bytes[i] ^ r) & 0xFF];
    *checksum = r;
}

DWORD FileCrc32(LPCSTR path, LONG start, LONG end) {
    try {
        CStdioFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
            return 0;
        const ULONGLONG length = file.GetLength();
        const ULONGLONG from = start < 0 || static_cast<ULONGLONG>(start) > length ? 0 : start;
        const ULONGLONG to = end >= 0 && static_cast<ULONGLONG>(end) <= length ? end : length;
        if (from >= to)
            return 0;
        file.Seek(static_cast<LONGLONG>(from), CFile::begin);
        // Read in pieces: the length comes from the file and may be large.
        std::vector<BYTE> buffer(64 * 1024);
        DWORD checksum = 0;
        ULONGLONG left = to - from;
        while (left > 0) {
            const UINT want = static_cast<UINT>(std::min<ULONGLONG>(left, buffer.size()));
            const UINT got = file.Read(buffer.data(), want);
            if (got == 0)
                break;
            Crc32Update(buffer.data(), got, &checksum);
            left -= got;
        }
        return checksum;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}
