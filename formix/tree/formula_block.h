#pragma once
// The formula block: a 272-byte head followed by a zlib stream of the archive it holds. Formula files
// are stored this way, and the import of formula files recognises it. The stated lengths come from
// files that users exchange, so expansion refuses sizes no formula file reaches and never produces
// more than the head states.
#include "platform/base/win_types.h"

#include <cstddef>
#include <memory>
#include <vector>

#pragma pack(push, 1)
struct FormulaBlockHeader {
    static constexpr size_t kTagLength = 28;

    // The tag and its zero padding, the two lengths, the reserved words zero.
    void Init(int compressed, int expanded);

    char tag[256];
    int reserved;
    int compressedLength;
    int expandedLength;
    // Holds the address of the compressed bytes while a block is in memory; 0 in files.
    int compressedBytes;
};
#pragma pack(pop)
static_assert(sizeof(FormulaBlockHeader) == 272);

// The head with its own copy of the compressed bytes.
struct FormulaBlock {
    FormulaBlockHeader head;
    std::vector<BYTE> compressed;
};

// The largest archive a block may expand to, and the most a zlib stream can grow by (deflate's best
// case is about 1032 to 1).
constexpr size_t kMaxFormulaArchiveLength = 64u << 20;
constexpr size_t kMaxFormulaBlockRatio = 1032;

// The first 28 bytes equal the tag; nothing else of the head is looked at.
bool IsFormulaBlock(const void* buffer, size_t length);

// Null when zlib fails or the compressed form would not be shorter than the data (the caller then
// stores the data plainly).
std::unique_ptr<FormulaBlock> CompressFormulaBlock(const BYTE* data, size_t length);

// The expanded bytes, only when exactly the stated length comes out of the head's compressed length
// of bytes; empty otherwise. `compressed` holds the bytes present after the head.
std::vector<BYTE> ExpandFormulaBlock(const FormulaBlockHeader& head, const BYTE* compressed, size_t present);
