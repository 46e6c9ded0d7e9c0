#pragma once
// Test support of the block files: a block of Shanghai A shares written from the codes' texts.
#include "common/config/block_file.h"

#include <cstring>
#include <vector>

// Writes the block of the name with the six-character codes as Shanghai A shares; false when the
// file was not written.
inline bool WriteShanghaiBlock(const char* name, const std::vector<const char*>& codes) {
    std::vector<CodeInfo> keys;
    for (const char* text : codes) {
        CodeInfo code{};
        code.market = 0x1101;
        std::memcpy(code.code, text, 6);
        keys.push_back(code);
    }
    return WriteBlockFile(name, keys);
}
