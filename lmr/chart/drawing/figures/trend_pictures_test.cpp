// Pictures drawn with a transparent colour from the process-wide cache: missing and foreign files,
// wrapped files, the first transparent colour kept, and where a centred picture lands.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/trend_pictures.h"

#include "platform/base/byte_fields.h"
#include "platform/base/file_functions.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reading this colour back means nothing was drawn on that pixel.
constexpr COLORREF kPicturePaper = RGB(0, 0, 0);
constexpr uint32_t kPictureInk = 0xFF3060A0;
// The ink again in COLORREF byte order, blue highest, for comparing with canvas pixels; the image
// constants have red above blue.
constexpr COLORREF kPictureInkRef = RGB(0x30, 0x60, 0xA0);
// The opaque form of RGB(255, 0, 255), which the tests pass as the transparent colour.
constexpr uint32_t kPictureHole = 0xFFFF00FF;

// A picture of the size, its left column in the hole colour; its path.
CString WritePicture(const std::string& name, int width, int height, const std::string& wrapping = {},
                     int storedLength = -1) {
    platform::ArgbImage image(width, height, kPictureInk);
    for (int y = 0; y < height; ++y)
        image.At(0, y) = kPictureHole;
    std::string bytes;
    platform::EncodeBmp(image, bytes);
    if (!wrapping.empty()) {
        // The zero fill supplies the zero byte that must follow the marker, and the size of 71
        // puts the picture where the loader looks for it.
        std::string wrapped(71, '\0');
        std::memcpy(wrapped.data(), wrapping.c_str(), wrapping.size());
        // A negative storedLength writes the true size; any other value is stored as given, so a
        // test can make it disagree with the file.
        WriteField<DWORD>(wrapped.data(), 64, static_cast<DWORD>(storedLength < 0 ? bytes.size() : storedLength));
        bytes = wrapped + bytes;
    }
    platform::testing::WriteTestFile(name, bytes);
    return CString(platform::testing::InProgramFolder(name).c_str());
}

// The picture cache outlives each test, so every test writes files under names of its own; a
// reused name would return the earlier picture.
class TrendPictureTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    ChartCanvas canvas{200, 100, kPicturePaper};
};

} // namespace

TEST_F(TrendPictureTest, ACentredPictureLandsByItsMode) {
    const CString path = WritePicture("centred.bmp", 30, 10);
    // The 30 columns run from 100 - 15 - 5 + 1 = 81 to 110, and 81 is the hole column.
    EXPECT_EQ(10, DrawPictureCentered(path, &canvas.dc, 100, 20, RGB(255, 0, 255), 0));
    EXPECT_EQ(kPicturePaper, canvas.At(81, 25)) << "the hole column is left out";
    EXPECT_EQ(kPictureInkRef, canvas.At(82, 25));
    EXPECT_EQ(kPictureInkRef, canvas.At(110, 25));
    EXPECT_EQ(kPicturePaper, canvas.At(111, 25));
    // The hole column falls on 150 itself, so the first ink is at 151.
    EXPECT_EQ(10, DrawPictureCentered(path, &canvas.dc, 150, 60, RGB(255, 0, 255), 1));
    EXPECT_EQ(kPictureInkRef, canvas.At(151, 65)) << "mode 1 puts the left edge at x";
    // The asked size of 99 by 99 has no effect: the 30 columns run from 10 to 39.
    EXPECT_EQ(10, DrawPictureAt(path, &canvas.dc, 10, 80, 99, 99, RGB(255, 0, 255)));
    EXPECT_EQ(kPictureInkRef, canvas.At(39, 85)) << "its own size";
    EXPECT_EQ(kPicturePaper, canvas.At(40, 85));
}

TEST_F(TrendPictureTest, TheFirstTransparentColourIsKept) {
    const CString path = WritePicture("kept.bmp", 8, 8);
    const CDrawImageData* first = LoadCachedPicture(path, RGB(255, 0, 255));
    ASSERT_NE(first, nullptr);
    // The path alone is the key, so asking with another colour returns the same record.
    EXPECT_EQ(first, LoadCachedPicture(path, RGB(1, 2, 3)));
    EXPECT_EQ(RGB(255, 0, 255), first->transparent);
    // A cached picture whose file is gone is not drawn.
    ASSERT_EQ(0, std::remove(platform::testing::InProgramFolder("kept.bmp").c_str()));
    // The record is still in the map; the 0 comes from the file check made ahead of the lookup.
    EXPECT_EQ(0, DrawPictureAt(path, &canvas.dc, 0, 0, 8, 8, RGB(255, 0, 255)));
}

TEST_F(TrendPictureTest, WrappedAndForeignFiles) {
    const std::string marker = "!@#$%^&*()-2011-03-30";
    struct Case {
        const char* name;
        std::string wrapping;
        int storedLength;
        int height;
    };
    // The first case stores the true length and draws all 12 rows. The second claims 1 << 20
    // bytes, far more than follow the header, so unwrapping fails and the height is 0.
    const Case cases[] = {
        {"wrapped.bmp", marker, -1, 12},
        {"overlong.bmp", marker, 1 << 20, 0},
        {"missing.bmp", "", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case only lends its name to the trace: its path is none.bmp, which this test
        // does not write.
        CString path = std::string(c.name) == "missing.bmp" ? CString(platform::testing::InProgramFolder("none.bmp").c_str())
                                                             : WritePicture(c.name, 6, 12, c.wrapping, c.storedLength);
        EXPECT_EQ(c.height, DrawPictureCentered(path, &canvas.dc, 50, 0, kNoTransparentColour, 1));
    }
    // Long enough to be compared with the marker, the text does not match it, passes on unchanged
    // and is refused by the decoder.
    platform::testing::WriteTestFile("text.bmp", "not a picture at all, not even wrapped");
    const CString text(platform::testing::InProgramFolder("text.bmp").c_str());
    EXPECT_EQ(0, DrawPictureCentered(text, &canvas.dc, 50, 0, kNoTransparentColour, 0));
    EXPECT_EQ(0, DrawPictureAt(text, &canvas.dc, 50, 0, 5, 5, kNoTransparentColour));
}
