// The skin's pictures as files on disk: what counts as a sound picture, where an anchor mode puts
// one, and how the pictures a bar keeps follow the files.
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/skin_bitmaps.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace main_frame_testing;

namespace {

// A 2 x 2 picture's bytes with the given header fields; the rest follows the fields.
std::string Picture(WORD bits, DWORD infoSize = 40, DWORD colours = 0, WORD planes = 1) {
    const int width = 2, height = 2;
    const DWORD table = bits <= 8 ? 4 * (colours != 0 ? std::min<DWORD>(colours, 256) : (1u << bits)) : 0;
    const DWORD row = ((width * bits + 31) / 32) * 4;
    const DWORD pixelsAt = 14 + infoSize + table;
    std::string bytes(std::max<DWORD>(pixelsAt + row * height, 54), '\0');
    auto put = [&](size_t at, DWORD value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<DWORD>(bytes.size()), 4);
    put(10, pixelsAt, 4);
    put(14, infoSize, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, planes, 2);
    put(28, bits, 2);
    put(46, colours, 4);
    return bytes;
}

TEST(SkinBitmapDecodeTest, OnlyHeadersThatAgreeWithTheirBytesMakeAPicture) {
    const struct {
        const char* what;
        std::string bytes;
        bool sound;
    } cases[] = {
        {"24-bit", Picture(24), true},
        {"8-bit with its table", Picture(8), true},
        {"1-bit", Picture(1), true},
        {"extended header", Picture(32, 108), true},
        {"not BM", "XY" + Picture(24).substr(2), false},
        {"core header", Picture(24, 12), false},
        {"bit count 7", Picture(7), false},
        {"300 colours", Picture(8, 40, 300), false},
        {"two planes", Picture(24, 40, 0, 2), false},
        {"rows cut short", Picture(24).substr(0, Picture(24).size() - 4), false},
        {"header only", Picture(24).substr(0, 20), false},
        {"empty", std::string(), false},
    };
    for (const auto& c : cases) {
        platform::ArgbImage image;
        EXPECT_EQ(DecodeSkinBitmap(c.bytes, image), c.sound) << c.what;
    }
    std::string pixelsOutside = Picture(24);
    pixelsOutside[10] = static_cast<char>(0xF0);
    platform::ArgbImage image;
    EXPECT_FALSE(DecodeSkinBitmap(pixelsOutside, image)) << "pixel offset past the end";
}

TEST(SkinBitmapPlacementTest, EachAnchorModePutsThePictureWhereItSays) {
    // A 10 x 8 picture anchored at (100, 50).
    const struct {
        DWORD mode;
        CRect target;
        int sourceTop;
        bool stretched;
    } cases[] = {
        {1, CRect(95, 50, 105, 58), 0, true},                 // stretched by 0
        {(6u << 16) | 1, CRect(92, 50, 108, 58), 0, true},    // 10 + 6 wide, left 100 - 5 - 3
        {(2u << 16) | 2, CRect(100, 50, 110, 58), 4, false},  // the lower half of the picture
        {(30u << 16) | 2, CRect(100, 76, 110, 84), 0, false}, // y + 30 - 4
        {3, CRect(95, 51, 105, 59), 0, false},                // centred below
        {4, CRect(95, 42, 105, 50), 0, false},                // centred above
        {7, CRect(100, 50, 110, 58), 0, false},               // as it is
    };
    for (const auto& c : cases) {
        const AlignedPlacement place = PlaceAligned(c.mode, 100, 50, 10, 8);
        EXPECT_EQ(place.target, c.target) << c.mode;
        EXPECT_EQ(place.sourceTop, c.sourceTop) << c.mode;
        EXPECT_EQ(place.stretched, c.stretched) << c.mode;
    }
    // Odd sizes: the halves truncate.
    EXPECT_EQ(PlaceAligned(3, 0, 0, 7, 5).target.left, -3);
}

class SkinBitmapsTest : public MainFrameTest {};

TEST_F(SkinBitmapsTest, TheSkinIsBlackOnlyForTheBlackClassicTemplate) {
    const struct {
        const char* colourTemplate;
        bool black;
    } cases[] = {{"黑色经典", true}, {"黑色经典2", false}, {"白色经典", false}, {"", false}};
    for (const auto& c : cases) {
        UseColourTemplate(c.colourTemplate);
        EXPECT_EQ(IsBlackSkin(), c.black) << c.colourTemplate;
        EXPECT_EQ(TitleFace(), c.black ? 4 : 2);
        EXPECT_EQ(StripFace(), c.black ? 5 : 3);
    }
    GetPublicData()->ListWindowStyles()->RemoveAll();
}

TEST_F(SkinBitmapsTest, AMissingPictureIsLookedForAgainAndALoadedOneIsKept) {
    SkinBitmapCache cache;
    const CString white = GetSkinImagePath("band白.bmp", 2);
    const CString black = GetSkinImagePath("band黑.bmp", 4);
    EXPECT_EQ(cache.Ensure(white), nullptr);
    WriteProgramBitmap("Face\\2\\images\\band白.bmp", 6, 4, RGB(200, 0, 0));
    WriteProgramBitmap("Face\\4\\images\\band黑.bmp", 3, 5, RGB(0, 0, 200));
    ASSERT_NE(cache.Ensure(white), nullptr) << "the file that appeared is taken";
    EXPECT_EQ(cache.SizeOf(white), CSize(6, 4));
    EXPECT_EQ(cache.SizeOf(black), CSize(3, 5)) << "both skins side by side";
    WriteProgramBitmap("Face\\2\\images\\band白.bmp", 9, 9, RGB(0, 200, 0));
    EXPECT_EQ(cache.SizeOf(white), CSize(6, 4)) << "a loaded picture is not read again";
    std::ofstream(platform::NativePath(std::string(GetAppPath()) + "Face\\4\\images\\bad黑.bmp"),
                  std::ios::binary)
        << "BM and nothing more";
    EXPECT_EQ(cache.Ensure(GetSkinImagePath("bad黑.bmp", 4)), nullptr)
        << "a malformed file is a missing picture";
}

TEST_F(SkinBitmapsTest, TheAlignedAndStretchedDrawersPaintTheFilesPicture) {
    WriteProgramBitmap("Face\\2\\images\\logo.bmp", 4, 6, RGB(10, 120, 230));
    CWindowDC dc(main);
    dc.FillSolidRect(0, 0, 60, 60, RGB(255, 255, 255));
    // Mode 2 with 2: the picture's lower half at (10, 10).
    EXPECT_TRUE(DrawBitmapAligned(&dc, 10, 10, "logo.bmp", 2, (2u << 16) | 2));
    EXPECT_EQ(dc.GetPixel(11, 11), RGB(10, 120, 230));
    EXPECT_TRUE(DrawSkinBitmapStretched(&dc, 30, 30, 20, 10, "logo.bmp", 2));
    EXPECT_EQ(dc.GetPixel(49, 39), RGB(10, 120, 230)) << "stretched to the whole box";
    EXPECT_EQ(dc.GetPixel(51, 41), RGB(255, 255, 255));
    EXPECT_FALSE(DrawBitmapAligned(&dc, 0, 0, "none.bmp", 2, 0));
}

} // namespace
