/*
 * Checks the field helpers against six known bytes: unaligned reads and writes first, then both
 * bounded readers over one table of offsets around the end.
 */
#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Six bytes: the little-endian words 0x0201, 0x0403 and 0x0605.
const std::string kBytes("\x01\x02\x03\x04\x05\x06", 6);

TEST(ByteFields, ReadsAndWritesLittleEndianAtAnyOffset) {
    EXPECT_EQ(ReadField<uint16_t>(kBytes.data(), 1), 0x0302u);
    EXPECT_EQ(ReadField<uint32_t>(kBytes.data(), 2), 0x06050403u);
    std::string bytes(6, '\0');
    WriteField<uint32_t>(bytes.data(), 1, 0x0A0B0C0Du);
    EXPECT_EQ(bytes, std::string("\x00\x0D\x0C\x0B\x0A\x00", 6));
}

TEST(ByteFields, BoundedReadsRefuseAFieldThatPassesTheEnd) {
    struct Case {
        size_t offset;
        bool fits;
        uint16_t value;
    };
    // For two-byte fields in six bytes, offset 4 is the last that fits and 5 leaves one byte. For
    // 7 and the largest size_t, size - offset would wrap round to a passing length, so these cases
    // need the reader's offset > size test.
    const Case cases[] = {
        {0, true, 0x0201}, {4, true, 0x0605}, {5, false, 0},
        {6, false, 0},     {7, false, 0},     {static_cast<size_t>(-1), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ReadFieldWithin<uint16_t>(kBytes.data(), kBytes.size(), c.offset),
                  c.fits ? std::optional<uint16_t>(c.value) : std::nullopt);
        // Preset to a value no case expects, so a refused read that wrote zero would show.
        uint16_t into = 0xBEEF;
        EXPECT_EQ(ReadFieldInto(kBytes, c.offset, into), c.fits);
        EXPECT_EQ(into, c.fits ? c.value : 0xBEEF);
    }
}

} // namespace
