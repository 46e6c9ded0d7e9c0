#include "lmr/ui/picture_ex.h"

#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::testing::ServeUntil;

constexpr COLORREF kFirstFrameRed = RGB(200, 40, 40);
constexpr COLORREF kGreen = RGB(40, 160, 60);
constexpr COLORREF kBlue = RGB(40, 60, 200);

class PictureExTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(picture.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, CRect(2, 5, 60, 30),
                                   &parent, 0xFFFF));
    }
    void TearDown() override {
        picture.DestroyWindow();
        parent.DestroyWindow();
        platform::testing::RunUntilIdle();
        WindowTest::TearDown();
    }
    bool CanvasShows(int x, int y, COLORREF colour) {
        return ServeUntil([&] { return picture.CanvasPixel(x, y) == colour; }, 10000);
    }
    // Moves the clock a millisecond at a time until the canvas shows the colour; the milliseconds
    // it took. The worker starts each wait a moment after drawing, so the clock may move past.
    uint64_t AdvanceUntilShown(int x, int y, COLORREF colour) {
        uint64_t moved = 0;
        while (moved < 5000 && picture.CanvasPixel(x, y) != colour) {
            clock.Advance(1);
            ++moved;
            ServeUntil([&] { return picture.CanvasPixel(x, y) == colour; }, 20);
        }
        return moved;
    }
    platform::testing::FakeClock clock;
    CWnd parent;
    CPictureEx picture;
};

TEST(PictureExWaits, ShortDelaysWaitATenthOfASecond) {
    const struct {
        int delay;
        DWORD millis;
    } cases[] = {{-1, 100}, {0, 100}, {4, 100}, {5, 50}, {10, 100}, {50, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(c.millis, CPictureEx::FrameWaitMillis(c.delay)) << c.delay;
}

TEST_F(PictureExTest, AThreeFrameGifPlaysEachFrameForItsDelayWithItsDisposal) {
    ASSERT_TRUE(picture.LoadFromFile(LMR_UI_TESTDATA "/three_frames.gif"));
    ASSERT_EQ(3u, picture.GetFrames().size());
    CRect window;
    picture.GetWindowRect(&window);
    EXPECT_EQ(8, window.Width());
    EXPECT_EQ(8, window.Height());
    ASSERT_TRUE(picture.Show());
    const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_TRUE(CanvasShows(0, 0, kFirstFrameRed));
    // A delay of 10 waits 100 ms; then the second frame lies over the first.
    EXPECT_GE(AdvanceUntilShown(3, 3, kGreen), 100u);
    EXPECT_EQ(kFirstFrameRed, picture.CanvasPixel(0, 0));
    // A delay of 50 waits 500 ms; disposal 2 leaves the background where the frame was.
    EXPECT_GE(AdvanceUntilShown(0, 0, kBlue), 500u);
    ASSERT_TRUE(CanvasShows(3, 3, background));
    EXPECT_EQ(kFirstFrameRed, picture.CanvasPixel(7, 7));
    // After the last frame (delay 3: 100 ms) the canvas is cleared before the first is drawn again.
    EXPECT_GE(AdvanceUntilShown(3, 3, kFirstFrameRed), 100u);
    picture.StopAnimation();
    EXPECT_FALSE(picture.IsAnimating());
    // What the window shows is the canvas.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(kFirstFrameRed, platform::WindowPixel(picture.m_hWnd, {4, 4}));
}

TEST_F(PictureExTest, OneFrameAndOtherPicturesAreShownStill) {
    std::ifstream file(LMR_UI_TESTDATA "/three_frames.gif", std::ios::binary);
    std::string gif(std::istreambuf_iterator<char>(file), {});
    // The first frame alone: its graphic control and image end where the second frame begins.
    const size_t second = gif.find("\x21\xF9", 13 + 12 + 19 + 8);
    ASSERT_NE(std::string::npos, second);
    const std::string single = gif.substr(0, second) + "\x3B";
    ASSERT_TRUE(picture.LoadFromMemory(reinterpret_cast<const BYTE*>(single.data()), single.size()));
    EXPECT_TRUE(picture.GetFrames().empty());
    ASSERT_TRUE(picture.Show());
    EXPECT_FALSE(picture.IsAnimating());
    EXPECT_EQ(kFirstFrameRed, picture.CanvasPixel(5, 5));
    // Anything the image loader cannot read leaves the control empty.
    const std::string junk = "GIF89a not really";
    EXPECT_FALSE(picture.LoadFromMemory(reinterpret_cast<const BYTE*>(junk.data()), junk.size()));
    EXPECT_FALSE(picture.Show());
    EXPECT_EQ(RGB(255, 255, 255), picture.GetBackground());
}

} // namespace
