#pragma once
// Test support of the block files: a block of Shanghai A shares written from the codes' texts, and the
// codes a block file lists.
#include "common/config/block_file.h"

#include <cstring>
#include <string>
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

// The six-character codes the block file of the name lists, in its order.
inline std::vector<std::string> BlockFileCodes(const char* name) {
    std::vector<std::string> codes;
    for (const BlockFileEntry& entry : LoadBlockFile(name).entries)
        codes.emplace_back(entry.code.code, 6);
    return codes;
}
