#include "common/controls/my_tracker.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

namespace {

TEST(MyTrackerTest, MiddleHandlesAppearOnceTheSideHasRoomForThem) {
    struct Case {
        CRect rect;
        UINT mask;
    };
    const Case cases[] = {
        {CRect(0, 0, 14, 14), 0x0F},
        {CRect(0, 0, 17, 14), 0x5F},
        {CRect(0, 0, 14, 17), 0xAF},
        {CRect(17, 17, 0, 0), 0xFF},
    };
    CMyTracker tracker;
    for (const Case& c : cases) {
        tracker.m_rect = c.rect;
        EXPECT_EQ(c.mask, tracker.GetHandleMask()) << c.rect.Width() << " x " << c.rect.Height();
    }
}

TEST(MyTrackerTest, CentredOutsideHandlesGrowByOnePixelInsteadOfThree) {
    CMyTracker tracker;
    tracker.m_rect = CRect(100, 100, 200, 160);
    struct Case {
        UINT style;
        CRect topLeft;
    };
    // The line takes one pixel, then the handles grow by 4 - 2 - 1 or by 4 - 1.
    for (const Case& c : {Case{0x51, CRect(98, 98, 102, 102)}, Case{0x11, CRect(96, 96, 100, 100)}}) {
        tracker.m_nStyle = c.style;
        EXPECT_EQ(c.topLeft, tracker.GetHandleRect(CMyTracker::hitTopLeft)) << std::hex << c.style;
    }
    tracker.m_nStyle = 0x51;
    struct Hit {
        CPoint point;
        int hit;
    };
    const Hit hits[] = {{{99, 99}, CMyTracker::hitTopLeft},  {{200, 160}, CMyTracker::hitBottomRight},
                        {{150, 99}, CMyTracker::hitTop},     {{150, 130}, CMyTracker::hitMiddle},
                        {{150, 105}, CMyTracker::hitMiddle}, {{40, 40}, CMyTracker::hitNothing}};
    for (const Hit& h : hits)
        EXPECT_EQ(h.hit, tracker.HitTest(h.point)) << h.point.x << "," << h.point.y;
}

class TrackingTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "截图", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 400, 300), nullptr, 0));
        tracker.m_nStyle = 0x51;
        tracker.SetColor(RGB(10, 100, 130));
        tracker.m_rect = CRect(100, 100, 200, 160);
    }
    void TearDown() override {
        window.DestroyWindow();
        WindowTest::TearDown();
    }
    // The mouse goes through the client points, then the last message; the tracker then tracks from
    // the press.
    BOOL Track(CPoint press, std::initializer_list<CPoint> moves, UINT last, BOOL allowInvert = FALSE) {
        for (CPoint move : moves) {
            window.ClientToScreen(&move);
            platform::InjectMouse(WM_MOUSEMOVE, move);
        }
        CPoint end = moves.size() > 0 ? *(moves.end() - 1) : press;
        window.ClientToScreen(&end);
        if (last == WM_KEYDOWN) {
            window.SetFocus();
            platform::InjectKey(VK_ESCAPE, true);
        } else {
            platform::InjectMouse(last, end);
        }
        const BOOL changed = tracker.Track(&window, press, allowInvert);
        // The key or the right button lets go again.
        if (last == WM_KEYDOWN)
            platform::InjectKey(VK_ESCAPE, false);
        if (last == WM_RBUTTONDOWN)
            platform::InjectMouse(WM_RBUTTONUP, end);
        platform::testing::RunUntilIdle();
        return changed;
    }
    CWnd window;
    CMyTracker tracker;
};

TEST_F(TrackingTest, ACornerDraggedAcrossTheOppositeEdgeKeepsTheLeastSize) {
    EXPECT_TRUE(Track(CPoint(200, 160), {CPoint(240, 190)}, WM_LBUTTONUP));
    EXPECT_EQ(CRect(100, 100, 240, 190), tracker.m_rect);
    // Dragged past the left and top edges with inverting allowed: the corner becomes the other one.
    EXPECT_TRUE(Track(CPoint(240, 190), {CPoint(60, 50)}, WM_LBUTTONUP, TRUE));
    EXPECT_EQ(CRect(100, 100, 60, 50), tracker.m_rect);
    tracker.m_rect = CRect(100, 100, 200, 160);
    // Without inverting the rectangle stops 8 pixels from the opposite edge.
    EXPECT_TRUE(Track(CPoint(200, 160), {CPoint(103, 102)}, WM_LBUTTONUP));
    EXPECT_EQ(CRect(100, 100, 108, 108), tracker.m_rect);
    // With it, a corner just past the edge is pushed out to 8 pixels the other way.
    tracker.m_rect = CRect(100, 100, 200, 160);
    EXPECT_TRUE(Track(CPoint(200, 160), {CPoint(97, 98)}, WM_LBUTTONUP, TRUE));
    EXPECT_EQ(CRect(100, 100, 92, 92), tracker.m_rect);
}

TEST_F(TrackingTest, EscapeTheRightButtonOrNoMoveLeaveTheRectangleAsItWas) {
    const CRect before = tracker.m_rect;
    struct Case {
        const char* what;
        UINT last;
        std::initializer_list<CPoint> moves;
    };
    const Case cases[] = {{"Esc", WM_KEYDOWN, {CPoint(170, 140)}},
                          {"the right button", WM_RBUTTONDOWN, {CPoint(170, 140)}},
                          {"released where pressed", WM_LBUTTONUP, {}}};
    for (const Case& c : cases) {
        EXPECT_FALSE(Track(CPoint(150, 130), c.moves, c.last)) << c.what;
        EXPECT_EQ(before, tracker.m_rect) << c.what;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.what;
        platform::testing::RunUntilIdle();
    }
    EXPECT_TRUE(Track(CPoint(150, 130), {CPoint(170, 140)}, WM_LBUTTONUP)) << "the middle moves it";
    EXPECT_EQ(CRect(120, 110, 220, 170), tracker.m_rect);
    EXPECT_FALSE(tracker.Track(&window, CPoint(10, 10))) << "outside the rectangle nothing tracks";
}

TEST_F(TrackingTest, TheFrameAndHandlesAreDrawnInTheTrackersColour) {
    CClientDC dc(&window);
    dc.FillSolidRect(0, 0, 400, 300, RGB(255, 255, 255));
    tracker.Draw(&dc);
    EXPECT_EQ(RGB(10, 100, 130), ::GetPixel(dc.m_hDC, 150, 99)) << "the frame line";
    EXPECT_EQ(RGB(10, 100, 130), ::GetPixel(dc.m_hDC, 98, 98)) << "a handle";
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc.m_hDC, 150, 130)) << "inside stays";
}

} // namespace
