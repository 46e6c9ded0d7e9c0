// The skinned scroll bar over a plain window's own bar: what attaching accepts, and a bar whose
// content fits, which shows no thumb and gets nothing painted.
#include "common/controls/scroll_bar_ex.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

constexpr COLORREF kTrack = RGB(10, 20, 30);
constexpr COLORREF kThumb = RGB(200, 100, 50);

// Every name but the track's gives the thumb colour, so a wrong name would show up as the thumb's
// colour.
COLORREF ReadColour(const char* name) {
    return std::string(name) == CScrollBarEx::kTrackColour ? kTrack : kThumb;
}

class ScrollBarExTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        // The host is a child window because the overlay is created under the host's parent.
        ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 200,
                                  parent.m_hWnd, nullptr));
        overlay.SetColourReader(&ReadColour);
    }
    void TearDown() override {
        // The overlay goes first, while the host it points to and the parent that contains it
        // still exist.
        overlay.DestroyWindow();
        host.DestroyWindow();
        parent.DestroyWindow();
        WindowTest::TearDown();
    }
    // The host's content: a range of 100 of which a page shows the given part.
    void ShowContent(UINT page) {
        // The range 0 to 99 holds 100 units: a page of 10 leaves a thumb, a page of 100 covers
        // everything and leaves none.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, page, 0, 0};
        host.SetScrollInfo(SB_VERT, &info, TRUE);
    }
    SCROLLBARINFO RealBar() {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(::GetScrollBarInfo(host.m_hWnd, OBJID_VSCROLL, &info));
        return info;
    }
    // Lays the overlay out again and forces a paint before reading, so the pixel reflects the
    // host's latest scroll data. The coordinates are relative to the overlay.
    COLORREF Painted(int x, int y) {
        overlay.UpdatePosition();
        overlay.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        platform::testing::RunUntilIdle();
        return platform::WindowPixel(overlay.m_hWnd, POINT{x, y});
    }
    CWnd parent;
    CWnd host;
    CScrollBarEx overlay;
};

TEST_F(ScrollBarExTest, AttachingTakesOneHostAndOneOfTheTwoOrientations) {
    EXPECT_FALSE(overlay.AttachToHost(nullptr, SB_VERT));
    EXPECT_EQ(overlay.GetSafeHwnd(), nullptr);
    // The bad orientation is tried on a separate overlay, which leaves the fixture's one free for
    // the attachment that has to succeed.
    CScrollBarEx sideways;
    EXPECT_FALSE(sideways.AttachToHost(&host, 2));
    EXPECT_EQ(sideways.GetSafeHwnd(), nullptr) << "a refused attachment leaves no window";
    ASSERT_TRUE(overlay.AttachToHost(&host, SB_VERT));
    EXPECT_NE(host.GetStyle() & WS_CLIPSIBLINGS, 0u);
    EXPECT_EQ(overlay.GetDlgCtrlID(), 0xFFFF);
    EXPECT_FALSE(overlay.AttachToHost(&host, SB_VERT)) << "a second attachment";
}

TEST_F(ScrollBarExTest, TheOverlayCoversTheRealBarAndPaintsNothingWhileTheContentFits) {
    ShowContent(10);
    ASSERT_TRUE(overlay.AttachToHost(&host, SB_VERT));
    const SCROLLBARINFO shown = RealBar();
    // One row below the thumb's top stays clear of the grip lines around its middle.
    EXPECT_EQ(kThumb, Painted(shown.dxyLineButton / 2, shown.xyThumbTop + 1));
    CRect covered;
    overlay.GetWindowRect(&covered);
    EXPECT_EQ(CRect(shown.rcScrollBar), covered);

    ShowContent(100);
    const SCROLLBARINFO fits = RealBar();
    // Checks the premise first: if the system reported a thumb here, the next check would prove
    // nothing about Paint's early return.
    ASSERT_FALSE(fits.xyThumbTop < fits.xyThumbBottom && fits.rcScrollBar.bottom > fits.rcScrollBar.top)
        << "the system shows no thumb for content that fits";
    // Paint returns before filling the track, so the track colour cannot appear at this pixel.
    EXPECT_NE(kTrack, Painted(1, 1));
}

} // namespace
