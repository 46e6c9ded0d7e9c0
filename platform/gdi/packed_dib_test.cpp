/*
 * Exercises the packed DIB coder in both directions. Pictures are encoded and decoded again, and
 * DIBs put together byte by byte with Dib and Bytes check where the decoder finds the rows and
 * which input it refuses.
 */
#include "platform/gdi/packed_dib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

// A packed DIB of the header, what follows it (table or masks) and the rows.
std::string Dib(int width, int height, WORD bits, DWORD compression, DWORD used, const std::string& between,
                const std::string& rows) {
    // biSize covers the plain header only, so for BI_BITFIELDS the masks have to come in
    // `between`, just like a colour table.
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = bits;
    info.biCompression = compression;
    info.biClrUsed = used;
    return std::string(reinterpret_cast<const char*>(&info), sizeof info) + between + rows;
}

// Appending value by value keeps zero bytes, at which a string made from a plain literal would
// end.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST(PackedDib, RoundTripsOpaqueAndTransparentPictures) {
    // The opaque round takes the 24-bit form and the half-transparent one the 32-bit form. With a
    // width of 3, a 24-bit row has 9 bytes of pixels and 3 of padding, so row alignment is tested
    // too.
    for (const uint32_t alpha : {0xFF000000u, 0x80000000u}) {
        ArgbImage image(3, 2);
        image.At(0, 0) = alpha | 0xFF0000;
        image.At(2, 0) = alpha | 0x00FF00;
        image.At(1, 1) = alpha | 0x0000FF;
        image.At(2, 1) = alpha | 0x123456;
        image.At(0, 1) = image.At(1, 0) = alpha | 0xFFFFFF;
        const std::string dib = EncodePackedDib(image);
        ASSERT_FALSE(dib.empty());
        ArgbImage back;
        ASSERT_TRUE(DecodePackedDib(dib, back));
        EXPECT_EQ(back.width, 3);
        EXPECT_EQ(back.height, 2);
        EXPECT_EQ(back.pixels, image.pixels) << std::hex << alpha;
    }
    EXPECT_TRUE(EncodePackedDib(ArgbImage()).empty());
}

// The rows start after the colour table or the masks; a table that a 24-bit header counts is
// skipped too.
TEST(PackedDib, FindsTheRowsBehindTablesAndMasks) {
    struct Case {
        const char* name;
        std::string dib;
        uint32_t left, right;
    };
    const std::string twoColours = Bytes({0, 0, 255, 0, 255, 0, 0, 0}); // red, blue
    // Rows are padded to four bytes. In the 8-bit case the indices 1, 0 pick blue, then red. In
    // the 1-bit case 0x40 is binary 01000000, read from the top bit: 0 is red, 1 is blue. The
    // counted 24-bit table is one 4-byte entry to step over. The 32-bit masks name no alpha, so
    // pixels whose top byte is 0 must still come out opaque.
    const Case cases[] = {
        {"8-bit, two entries", Dib(2, 1, 8, BI_RGB, 2, twoColours, Bytes({1, 0, 0, 0})), 0xFF0000FF,
         0xFFFF0000},
        {"1-bit, full table", Dib(2, 1, 1, BI_RGB, 0, twoColours, Bytes({0x40, 0, 0, 0})), 0xFFFF0000,
         0xFF0000FF},
        {"24-bit with a counted table",
         Dib(2, 1, 24, BI_RGB, 1, Bytes({9, 9, 9, 0}), Bytes({255, 0, 0, 0, 0, 255, 0, 0})), 0xFF0000FF,
         0xFFFF0000},
        {"32-bit masks",
         Dib(2, 1, 32, BI_BITFIELDS, 0, Bytes({0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}),
             Bytes({0, 0, 255, 0, 0, 255, 0, 0})),
         0xFFFF0000, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        ArgbImage image;
        ASSERT_TRUE(DecodePackedDib(c.dib, image)) << c.name;
        EXPECT_EQ(image.At(0, 0), c.left) << c.name;
        EXPECT_EQ(image.At(1, 0), c.right) << c.name;
    }
}

TEST(PackedDib, RefusesShortDamagedOrHugePictures) {
    const std::string rows = Bytes({255, 0, 0, 0, 0, 255, 0, 0});
    const std::string good = Dib(2, 1, 24, BI_RGB, 0, "", rows);
    ArgbImage image;
    ASSERT_TRUE(DecodePackedDib(good, image));
    // The good DIB has 48 bytes, 40 of header and 8 of row. The 8-bit case would need a table of
    // 256 * 4 = 1024 bytes. The count 0xFFFFFFFF is multiplied by 4 in 64 bits, so it cannot wrap
    // round to a small offset that would pass.
    const std::string cases[] = {
        good.substr(0, 20),
        good.substr(0, good.size() - 1),
        Dib(2, 1, 8, BI_RGB, 0, "", rows),           // no room for the table
        Dib(2, 1, 24, BI_RGB, 0xFFFFFFFF, "", rows), // a table far past the end
        Dib(2, 1, 24, 1 /* run-length */, 0, "", rows),
        Dib(2, 1, 12, BI_RGB, 0, "", rows),
        Dib(100000, -100000, 24, BI_RGB, 0, "", rows),
    };
    for (const std::string& dib : cases)
        EXPECT_FALSE(DecodePackedDib(dib, image)) << dib.size();
    std::string longHeader = good;
    const DWORD tooLong = 0x7FFFFFFF;
    // biSize is the first field of the header, so this overwrites it alone. A header size beyond
    // the end of the data is refused before any row offset is worked out.
    std::memcpy(longHeader.data(), &tooLong, sizeof tooLong);
    EXPECT_FALSE(DecodePackedDib(longHeader, image));
}

} // namespace
} // namespace platform
