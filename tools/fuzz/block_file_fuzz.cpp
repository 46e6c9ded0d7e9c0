// Parses arbitrary bytes as a block file, and takes a key out of them as removing instruments does:
// what the removal writes must read back as a current block without that key.
#include "common/config/block_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ParsedBlockFile parsed = ParseBlockFile(input);
    if (parsed.entries.empty())
        return 0;
    const CodeInfo removed = parsed.entries.front().code;
    std::string bytes(input);
    if (!RemoveBlockCodes(bytes, {removed}))
        return 0;
    const ParsedBlockFile after = ParseBlockFile(bytes);
    if (after.format != BlockFileFormat::Current || after.entries.size() >= parsed.entries.size() ||
        std::any_of(after.entries.begin(), after.entries.end(),
                    [&](const BlockFileEntry& entry) { return entry.code == removed; }))
        std::abort();
    return 0;
}
