/*
 * Tests the picture class and the codecs beneath it by writing pictures out, reading them back and
 * comparing pixels. Samples are built as raw frames, turned into a CxImage through a PNG in
 * memory, and then saved, loaded or drawn. Where the exact file layout matters, as with BMP
 * headers, colour tables and masks, the bytes are built or inspected by hand. Other cases feed in
 * damaged or oversized data, which has to be refused and leave no frames behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/bitmap_file.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/testing/test_environment.h"

using platform::ArgbImage;
using platform::DecodedImage;
using namespace platform::testing;

namespace {

// A small picture with distinct colours in every pixel and, when asked, a transparent corner.
ArgbImage Sample(int w, int h, bool transparentCorner, uint32_t seed = 0) {
    // Colours follow from the position: pixel (2, 1) with seed 0 has red 80, green 50 and blue 2 *
    // 1 * 7 + 3 = 17, so 0xFF503211. A swapped axis or channel therefore shows up as a mismatch.
    // The seed shifts red and green, which makes frames differ from each other.
    ArgbImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.At(x, y) = 0xFF000000u | ((x * 40 + seed) & 0xFF) << 16 | ((y * 50 + seed) & 0xFF) << 8 |
                             ((x * y * 7 + 3) & 0xFF);
    // The top right corner, so that a picture mirrored or flipped on the way would be caught too.
    if (transparentCorner)
        image.At(w - 1, 0) = 0;
    return image;
}

// Goes through PNG because the class takes pixels in memory only as encoded data. Only the first
// frame survives, so tests of animation encode their frames directly.
CxImage FromFrames(DecodedImage frames) {
    std::string bytes;
    EXPECT_TRUE(platform::EncodePng(frames.frames.front(), bytes));
    CxImage image;
    image.Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                 CXIMAGE_FORMAT_PNG);
    return image;
}

// Same picture; fully transparent pixels only have to stay transparent.
void ExpectSamePixels(const ArgbImage& want, const ArgbImage& got, const char* what) {
    // The sizes have to match before the loop, which uses one index for both pixel arrays. A
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(want.width, got.width) << what;
    ASSERT_EQ(want.height, got.height) << what;
    for (size_t i = 0; i < want.pixels.size(); ++i) {
        // A format may drop the colour under a fully transparent pixel, so only its alpha is
        // compared.
        if (platform::Alpha(want.pixels[i]) == 0)
            EXPECT_EQ(0u, platform::Alpha(got.pixels[i])) << what << " pixel " << i;
        else
            EXPECT_EQ(want.pixels[i], got.pixels[i]) << what << " pixel " << i;
    }
}

TEST(CxImage, EveryLosslessFormatRoundTripsThroughAFile) {
    struct Case {
        DWORD type;
        const char* file;
    };
    const Case cases[] = {{CXIMAGE_FORMAT_BMP, "a.bmp"}, {CXIMAGE_FORMAT_PNG, "a.png"},
                          {CXIMAGE_FORMAT_GIF, "a.gif"}, {CXIMAGE_FORMAT_ICO, "a.ico"},
                          {CXIMAGE_FORMAT_CUR, "a.cur"}, {CXIMAGE_FORMAT_TIF, "a.tif"},
                          {CXIMAGE_FORMAT_JP2, "a.jp2"}};
    DecodedImage frames;
    // Twenty pixels cannot exceed a GIF palette, so even that format can keep every colour
    // exactly.
    frames.frames.push_back(Sample(5, 4, true));
    const CxImage source = FromFrames(frames);
    ASSERT_TRUE(source.IsValid());
    for (const Case& c : cases) {
        // Save is not const, as it records errors, so each round writes from a fresh copy of the
        // const source.
        CxImage writer = source;
        const std::string path = InProgramFolder(c.file);
        ASSERT_TRUE(writer.Save(path.c_str(), c.type)) << c.file;
        CxImage reader;
        // No type is given, so the format must be recognised from the bytes; the GetType check
        // below depends on that, including telling a cursor from an icon.
        ASSERT_TRUE(reader.Load(path.c_str())) << c.file << ": " << reader.GetLastError();
        EXPECT_EQ(c.type, reader.GetType()) << c.file;
        EXPECT_EQ(5u, reader.GetWidth());
        EXPECT_EQ(4u, reader.GetHeight());
        EXPECT_TRUE(reader.AlphaIsValid()) << c.file;
        ExpectSamePixels(source.Current(), reader.Current(), c.file);
    }
}

TEST(CxImage, JpegKeepsThePictureCloseAndOpaque) {
    // Two flat halves on the 16-pixel blocks whose colour is sampled at half resolution.
    ArgbImage blocks(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            blocks.At(x, y) = x < 16 ? 0xFFC02010u : 0xFF2080F0u;
    DecodedImage frames;
    frames.frames.push_back(blocks);
    CxImage image = FromFrames(frames);
    const std::string path = InProgramFolder("photo.jpg");
    ASSERT_TRUE(image.Save(path.c_str(), CXIMAGE_FORMAT_JPG));
    // The three bytes that open a JPEG file, proving that the format was obeyed and not just the
    // file name.
    EXPECT_EQ(0, ReadTestFile(path).compare(0, 3, "\xFF\xD8\xFF"));
    CxImage back(path.c_str(), CXIMAGE_FORMAT_UNKNOWN);
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(static_cast<DWORD>(CXIMAGE_FORMAT_JPG), back.GetType());
    // JPEG stores no alpha, so every pixel must come back opaque.
    EXPECT_FALSE(back.AlphaIsValid());
    // Colour is smoothed across the edge between the halves; away from it each half keeps its colour.
    for (int y = 0; y < 16; ++y)
        for (int x : {0, 5, 12, 20, 27, 31})
            for (int shift : {0, 8, 16})
                EXPECT_NEAR((blocks.At(x, y) >> shift) & 0xFF, (back.Current().At(x, y) >> shift) & 0xFF, 12);
}

TEST(CxImage, GifKeepsEveryFrameAndItsDelay) {
    DecodedImage frames;
    for (uint32_t f = 0; f < 3; ++f) {
        // Only the middle frame has a transparent corner. The last one must be opaque there again,
        // so a decoder that carried pixels or transparency over wrongly would fail.
        frames.frames.push_back(Sample(6, 3, f == 1, f * 17));
        // Delays of 100, 150 and 200 ms. GIF counts in hundredths of a second, so multiples of ten
        // survive exactly.
        frames.delays.push_back(100 + 50 * static_cast<int>(f));
    }
    std::string bytes;
    ASSERT_TRUE(platform::EncodeGif(frames, bytes));
    const std::string path = WriteTestFile("anim.gif", bytes);

    CxImage image;
    ASSERT_TRUE(image.Load(path.c_str(), CXIMAGE_FORMAT_GIF));
    ASSERT_EQ(3, image.GetNumFrames());
    for (long f = 0; f < 3; ++f) {
        ASSERT_TRUE(image.SetFrame(f));
        EXPECT_EQ(static_cast<DWORD>(100 + 50 * f), image.GetFrameDelay());
        ExpectSamePixels(frames.frames[f], image.Current(), "frame");
    }
    // Valid indices are 0 to 2. The refusal leaves frame 2 current, and the save below must still
    // write all three.
    EXPECT_FALSE(image.SetFrame(3));

    // Saving again writes all frames.
    const std::string again = InProgramFolder("again.gif");
    ASSERT_TRUE(image.Save(again.c_str(), CXIMAGE_FORMAT_GIF));
    CxImage reread(again.c_str(), CXIMAGE_FORMAT_UNKNOWN);
    EXPECT_EQ(3, reread.GetNumFrames());
}

TEST(CxImage, GifWithManyColoursFallsBackToAColourCube) {
    // Makes 32 * 32 = 1024 different colours, while a GIF palette holds at most 256, so an exact
    // round trip is impossible and a tolerance is used.
    ArgbImage rich(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            rich.At(x, y) = 0xFF000000u | (x * 8) << 16 | (y * 8) << 8 | 0x80;
    DecodedImage frames;
    frames.frames.push_back(rich);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeGif(frames, bytes));
    DecodedImage back;
    ASSERT_TRUE(platform::DecodeGif(bytes, back));
    for (size_t i = 0; i < rich.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((rich.pixels[i] >> shift) & 0xFF, (back.frames[0].pixels[i] >> shift) & 0xFF, 26);
}

TEST(CxImage, GifWhoseFramesWouldFillTooLargeACanvasIsRefused) {
    // An 8192 x 8192 canvas is acceptable for one picture, but every frame is decoded at the
    // canvas's size: eight one-pixel frames would take 2 GiB.
    std::string bytes = std::string("GIF89a") + std::string("\x00\x20\x00\x20\x00\x00\x00", 7);
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    const std::string onePixelFrame("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4C\x01\x00", 15);
    for (int frame = 0; frame < 8; ++frame)
        bytes += onePixelFrame;
    bytes += '\x3B';
    DecodedImage out;
    // At four bytes a pixel each frame takes 256 MiB once decoded, though only a few bytes in the
    // file. The refusal has to come from the decoded total, not from the input size.
    EXPECT_FALSE(platform::DecodeGif(bytes, out));
    EXPECT_TRUE(out.frames.empty());
}

TEST(CxImage, CursorKeepsItsHotSpot) {
    DecodedImage cursor;
    cursor.frames.push_back(Sample(8, 8, true));
    // The two coordinates differ, so swapping them would be noticed.
    cursor.hotspots.push_back(POINT{3, 5});
    std::string bytes;
    // The true argument asks for a cursor rather than an icon.
    ASSERT_TRUE(platform::EncodeIco(cursor, true, bytes));
    DecodedImage back;
    ASSERT_TRUE(platform::DecodeIco(bytes, back));
    ASSERT_EQ(1u, back.hotspots.size());
    EXPECT_EQ(3, back.hotspots[0].x);
    EXPECT_EQ(5, back.hotspots[0].y);
}

TEST(CxImage, DamagedFilesAreRefused) {
    DecodedImage frames;
    frames.frames.push_back(Sample(9, 7, true));
    const CxImage source = FromFrames(frames);
    for (DWORD type : {CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_ICO,
                       CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_JP2, CXIMAGE_FORMAT_JPG}) {
        std::string bytes;
        // Encoding must succeed first, so that a later refusal is due to the cut alone.
        ASSERT_TRUE(source.Encode(bytes, type)) << type;
        // Cuts to nothing, to within the first bytes, and to half the file. Length 0 is turned
        // away before any decoder runs.
        for (size_t keep : {size_t{0}, size_t{20}, bytes.size() / 2}) {
            if (type == CXIMAGE_FORMAT_JPG && keep > 20)
                continue; // a cut JPEG still shows its top rows, as viewers do
            CxImage image;
            // Passing the type skips format detection as a reason to fail, so the decoder itself
            // must notice the missing data.
            EXPECT_FALSE(
                image.Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(keep), type))
                << type << " cut to " << keep;
            EXPECT_FALSE(image.IsValid());
        }
    }
    CxImage image;
    EXPECT_FALSE(image.Load(InProgramFolder("absent.png").c_str()));
    const std::string text = WriteTestFile("text.bmp", "hello, not a picture");
    // The extension is ignored and the contents match no known format.
    EXPECT_FALSE(image.Load(text.c_str()));
    EXPECT_STRNE("", image.GetLastError());
}

TEST(CxImage, BmpFileHasTheStandardHeaders) {
    DecodedImage frames;
    frames.frames.push_back(Sample(3, 2, false));
    CxImage image = FromFrames(frames);
    const std::string path = InProgramFolder("plain.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), CXIMAGE_FORMAT_BMP));
    const std::string bytes = ReadTestFile(path);
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    ASSERT_GE(bytes.size(), sizeof file + sizeof info);
    // Copied out instead of cast in place: the second header starts at byte 14, which is not
    // aligned for its four-byte fields.
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    // The letters BM, low byte first. The unary plus turns each field into a plain value, since
    // the test macros take references and a packed field cannot safely be bound to one.
    EXPECT_EQ(0x4D42, +file.bfType);
    EXPECT_EQ(bytes.size(), +file.bfSize);
    // 14 bytes of file header plus 40 of info header.
    EXPECT_EQ(54u, +file.bfOffBits);
    EXPECT_EQ(40u, +info.biSize);
    EXPECT_EQ(3, +info.biWidth);
    EXPECT_EQ(2, +info.biHeight); // bottom-up
    EXPECT_EQ(24, +info.biBitCount);
    EXPECT_EQ(54u + 2 * 12, bytes.size()); // rows of 9 bytes padded to 12
    // The first stored row is the bottom one: blue, green, red bytes.
    const uint32_t bottomLeft = frames.frames[0].At(0, 1);
    // Pixel (0, 1) of the sample has blue 3, green 50 and red 0, stored from byte 54 in that
    // order; byte 56 is therefore the red one.
    EXPECT_EQ(static_cast<char>(bottomLeft & 0xFF), bytes[54]);
    EXPECT_EQ(static_cast<char>((bottomLeft >> 16) & 0xFF), bytes[56]);
}

TEST(CxImage, IndexedBmpIsReadThroughItsColourTable) {
    // A 2x2 top-down 8-bit BMP with three table entries.
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, 14 + 40 + 12};
    // The negative height marks rows stored from the top down, and the 3 near the end limits the
    // colour table to three entries.
    BITMAPINFOHEADER info{40, 2, -2, 1, 8, BI_RGB, 0, 0, 0, 3, 0};
    // An RGBQUAD lists blue, green, red, so the entries are red, green and blue in turn.
    const RGBQUAD table[3] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(table), sizeof table);
    // Each row is two one-byte indices padded to four bytes.
    bytes += std::string("\x00\x01\x00\x00\x02\x02\x00\x00", 8);
    CxImage image;
    ASSERT_TRUE(image.Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                             CXIMAGE_FORMAT_BMP));
    EXPECT_EQ(0xFFFF0000u, image.Current().At(0, 0));
    EXPECT_EQ(0xFF00FF00u, image.Current().At(1, 0));
    EXPECT_EQ(0xFF0000FFu, image.Current().At(0, 1));

    // An index past the table is outside input: it reads as black, not past the buffer.
    bytes[bytes.size() - 4] = 7;
    // The byte changed, fourth from the end, is the first index of the second row, that is pixel
    // (0, 1). Only three entries exist, so 7 lies outside the table.
    ASSERT_TRUE(image.Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                             CXIMAGE_FORMAT_BMP));
    EXPECT_EQ(0xFF000000u, image.Current().At(0, 1));
}

// A top-down BMP one row high: its header, the bit-field masks when given (else the depth's own
// colours), then the pixels, each stored in bits / 8 bytes, low byte first.
std::string OneRowBmp(WORD bits, const std::vector<DWORD>& masks, const std::vector<uint32_t>& pixels) {
    // The pixels start after the masks: 54 without any, 14 + 40 + 12 = 66 with three.
    const DWORD offBits = static_cast<DWORD>(14 + 40 + masks.size() * sizeof(DWORD));
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, offBits};
    const DWORD compression = masks.empty() ? BI_RGB : BI_BITFIELDS;
    BITMAPINFOHEADER info{40, static_cast<LONG>(pixels.size()), -1, 1, bits, compression, 0, 0, 0, 0, 0};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(masks.data()), masks.size() * sizeof(DWORD));
    // Takes the low bytes of each value as they lie in memory, which relies on a little-endian
    // machine. No row padding is added, so the row must fill whole groups of four bytes: 16-bit
    // rows need an even number of pixels.
    for (uint32_t pixel : pixels)
        bytes.append(reinterpret_cast<const char*>(&pixel), bits / 8);
    return bytes;
}

TEST(CxImage, BmpPixelsAreReadThroughTheirDepthAndMasks) {
    struct Case {
        const char* name;
        WORD bits;
        std::vector<DWORD> masks;
        // The stored values are pixels as they sit in the file, the read ones the expected ARGB.
        // Full five-bit fields widen to 255, so 0x7C00 reads as 0xFFFF0000. In a 32-bit file
        // without masks the fourth byte counts as alpha once a pixel uses it: next to 0x80332211,
        // 0xFF0000 reads as fully transparent, while with no such pixel it is opaque.
        std::vector<uint32_t> stored, read;
    } cases[] = {
        {"16-bit, five bits a channel", 16, {}, {0x7C00, 0x001F}, {0xFFFF0000, 0xFF0000FF}},
        {"16-bit, 5-6-5 fields", 16, {0xF800, 0x07E0, 0x001F}, {0x07E0, 0xF800}, {0xFF00FF00, 0xFFFF0000}},
        {"32-bit, fourth byte unused", 32, {}, {0x332211, 0xFF0000}, {0xFF332211, 0xFFFF0000}},
        {"32-bit with alpha", 32, {}, {0x80332211, 0xFF0000}, {0x80332211, 0x00FF0000}},
        {"32-bit BGR fields", 32, {0xFF, 0xFF00, 0xFF0000}, {0x332211, 0xFF0000}, {0xFF112233, 0xFF0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = OneRowBmp(c.bits, c.masks, c.stored);
        CxImage image;
        ASSERT_TRUE(image.Decode(reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size()), CXIMAGE_FORMAT_BMP));
        EXPECT_EQ(c.read, (std::vector<uint32_t>{image.Current().At(0, 0), image.Current().At(1, 0)}));
    }
    // Fields promised by the header but cut off with the file are outside input, refused.
    std::string cut = OneRowBmp(16, {0xF800, 0x07E0, 0x001F}, {});
    // Keeps just the two headers, dropping the twelve bytes of masks they announce.
    cut.resize(14 + 40);
    CxImage image;
    EXPECT_FALSE(image.Decode(reinterpret_cast<const BYTE*>(cut.data()), static_cast<DWORD>(cut.size()),
                              CXIMAGE_FORMAT_BMP));
}

TEST(CxImage, DrawsWithTransparentColourAndStretches) {
    ArgbImage picture(2, 1);
    picture.At(0, 0) = 0xFFFF0000u;
    picture.At(1, 0) = 0xFFFFFFFFu;
    DecodedImage frames;
    frames.frames.push_back(picture);
    CxImage image = FromFrames(frames);
    image.SetTransColor(RGBQUAD{255, 255, 255, 0});
    Canvas canvas(4, 2, RGB(0, 0, 255));
    // Stretching 2 x 1 to 4 x 2 makes each source pixel a 2 x 2 block: red in columns 0 and 1,
    // white in columns 2 and 3.
    EXPECT_TRUE(image.Draw(canvas.dc, 0, 0, 4, 2));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 1, 1));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(canvas.dc, 2, 0)); // white is see-through
    image.SetTransIndex(-1);
    // Right and bottom are exclusive, so only columns 0 to 2 of row 0 may change. Pixel (2, 0)
    // turns white now that the colour key is off.
    RECT clip{0, 0, 3, 1};
    EXPECT_TRUE(image.Draw(canvas.dc, RECT{0, 0, 4, 2}, &clip));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 2, 0));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(canvas.dc, 3, 0)); // outside the clip rectangle
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(canvas.dc, 2, 1));

    CxImage empty;
    EXPECT_FALSE(empty.IsValid());
    // Without frames Draw returns 0 before it looks for a current one.
    EXPECT_EQ(0, empty.Draw(canvas.dc, 0, 0));
}

} // namespace
