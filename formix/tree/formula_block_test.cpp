/*
 * Checks that compressing and expanding a formula block undo each other, and that a head whose
 * lengths do not fit its bytes is refused. The helpers build streams and heads separately, so a
 * test can pair a genuine stream with lengths that misstate it. The stream helper uses the same
 * zlib call and level as the code under test, which lets the first test compare compressed bytes
 * exactly.
 */
#include "formix/tree/formula_block.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

std::vector<BYTE> ZlibStream(const std::vector<BYTE>& data) {
    // compressBound gives the most room compress2 can need, so the call cannot fail for want of
    // space; the resize below drops the unused tail.
    std::vector<BYTE> out(compressBound(static_cast<uLong>(data.size())));
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(
        compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION),
        Z_OK);
    out.resize(length);
    return out;
}

FormulaBlockHeader Head(int compressed, int expanded) {
    // Init zeroes the whole struct before filling it, so no byte of this uninitialised local stays
    // unset.
    FormulaBlockHeader head;
    head.Init(compressed, expanded);
    return head;
}

TEST(FormulaBlockTest, CompressedBlockCarriesTheTagAndLengthsAndExpandsBack) {
    const std::vector<BYTE> data = Bytes(std::string(600, 'M') + "A:MA(C,5);");
    std::unique_ptr<FormulaBlock> block = CompressFormulaBlock(data.data(), data.size());
    ASSERT_NE(block, nullptr);
    const auto* raw = reinterpret_cast<const char*>(&block->head);
    EXPECT_EQ(std::string(raw, 28), ")(*&^%$#@!QWERTYUIASDFG-2019");
    // The 28 tag bytes and these 228 zeros fill the 256-byte tag field.
    EXPECT_EQ(std::string(raw + 28, 228), std::string(228, '\0'));
    EXPECT_EQ(block->head.reserved, 0);
    EXPECT_EQ(block->head.compressedBytes, 0);
    // 600 letters and the 10 characters of "A:MA(C,5);" make 610.
    EXPECT_EQ(block->head.expandedLength, 610);
    EXPECT_EQ(block->compressed, ZlibStream(data)); // zlib's default level, nothing else
    EXPECT_EQ(block->head.compressedLength, static_cast<int>(block->compressed.size()));
    EXPECT_TRUE(IsFormulaBlock(&block->head, sizeof block->head));
    EXPECT_EQ(ExpandFormulaBlock(block->head, block->compressed.data(), block->compressed.size()), data);
}

TEST(FormulaBlockTest, DataThatDoesNotShrinkGetsNoBlock) {
    const std::vector<BYTE> shortData = Bytes("\x02\x00\x00\x00\xe9\x1d\xf5\x05");
    EXPECT_EQ(CompressFormulaBlock(shortData.data(), shortData.size()), nullptr);
    EXPECT_EQ(CompressFormulaBlock(nullptr, 0), nullptr);
}

TEST(FormulaBlockTest, OnlyTheTagMakesABlock) {
    const std::string tag = ")(*&^%$#@!QWERTYUIASDFG-2019";
    EXPECT_TRUE(IsFormulaBlock(tag.data(), tag.size()));
    // One byte short of the tag, so the length test refuses it before any comparison.
    EXPECT_FALSE(IsFormulaBlock(tag.data(), 27));
    std::string other = tag;
    // Only the last of the 28 characters differs, so a comparison that stopped earlier would
    // wrongly accept it.
    other[27] = '8';
    EXPECT_FALSE(IsFormulaBlock(other.data(), other.size()));
}

// Every stated length is outside input: the block expands only to exactly what it states, and never
// allocates more than a formula file can hold or its compressed bytes can give.
TEST(FormulaBlockTest, StatedLengthsAreCheckedBeforeUse) {
    const std::vector<BYTE> data = Bytes(std::string(300, 'x'));
    const std::vector<BYTE> stream = ZlibStream(data);
    const int present = static_cast<int>(stream.size());
    const std::vector<BYTE> zeros(1 << 20, 0);
    const std::vector<BYTE> bomb = ZlibStream(zeros);
    // An expectedSize of 0 means refusal, since expansion answers a failure with an empty vector.
    // With 301 stated, the stream ends after 300 bytes and the count differs; with 299, the buffer
    // is full before the stream ends, so inflate does not report Z_STREAM_END. One compressed byte
    // allows at most 1032, so 1033 is refused before zlib runs.
    struct Case {
        const char* what;
        int compressed;
        int expanded;
        const std::vector<BYTE>& bytes;
        size_t expectedSize;
    } cases[] = {
        {"as stated", present, 300, stream, 300},
        {"expands to less than stated", present, 301, stream, 0},
        {"would give more than stated", present, 299, stream, 0},
        {"compressed length beyond the bytes present", present + 1, 300, stream, 0},
        {"compressed length cut short", present - 1, 300, stream, 0},
        {"zero expanded length", present, 0, stream, 0},
        {"negative compressed length", -1, 300, stream, 0},
        {"two gigabytes from one field", present, 0x7FFFFFFF, stream, 0},
        {"beyond the ratio zlib can reach", 1, 1033, stream, 0},
        {"a megabyte of zeros within the ratio", static_cast<int>(bomb.size()), 1 << 20, bomb, 1u << 20},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> out =
            ExpandFormulaBlock(Head(c.compressed, c.expanded), c.bytes.data(), c.bytes.size());
        EXPECT_EQ(out.size(), c.expectedSize) << c.what;
    }
}

TEST(FormulaBlockTest, NoStatedSizeAbove64MiBIsAllocated) {
    // 65 MiB of zeros compress to about 64 KiB, well within the ratio: only the cap refuses it.
    const std::vector<BYTE> zeros((65u << 20), 0);
    const std::vector<BYTE> stream = ZlibStream(zeros);
    // 65 << 20 is 68,157,440, above the cap of 67,108,864.
    EXPECT_TRUE(
        ExpandFormulaBlock(Head(static_cast<int>(stream.size()), 65 << 20), stream.data(), stream.size())
            .empty());
    // Compression applies the same cap before calling zlib, so null here does not mean that the
    // zeros failed to shrink.
    EXPECT_EQ(CompressFormulaBlock(zeros.data(), zeros.size()), nullptr);
}

} // namespace
