// Loads "hkstatic.dat" from the fuzzer's bytes and reads every record its index names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/config/hk_static_table.h"

// Writes the input to disk because the table loads by path, then cuts lookup codes from the same
// bytes so that they can match loaded records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/tmp/hk_static_fuzz.dat";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    CUOHKStaticTable table;
    if (table.LoadHKStatic(path.c_str()) != 1)
        return 0;
    // Skips the first 16 bytes and visits at most 64 whole steps: 48 bytes of input give offsets
    // 16 and 32.
    for (size_t offset = 16; offset + 16 <= size && offset < 16 + 16 * 64; offset += 16) {
        CodeInfo code{};
        for (size_t i = 0; i < sizeof(code.code); ++i)
            code.code[i] = static_cast<char>(data[offset + 2 + i]);
        table.GetHKStaticRecord(&code);
        table.GetHKHandSize(&code);
    }
    return 0;
}
