/*
 * Checks scrolling by painting a pattern in which the colour of each pixel encodes its own
 * coordinates, then reading pixels back after a move. The fixture prepares a 100 by 100 window,
 * and the tests compare pixels, the reported update rectangle and the window's own pending update.
 * The last test follows a child window instead of pixels.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_window.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::WindowPixel;
using platform::testing::WindowTest;

class ScrollWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        hwnd = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {10, 10, 110, 110});
        // Lets the first paint finish, so it can neither overwrite the pattern nor leave an update
        // pending that the tests would see.
        platform::testing::RunUntilIdle();
        // Each row, and each column, has its own colour, so a pixel tells where it came from.
        HDC dc = GetDC(hwnd);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                SetPixel(dc, x, y, RGB(x, y, 0));
        ReleaseDC(hwnd, dc);
    }
    HWND hwnd = nullptr;
};

TEST_F(ScrollWindowTest, MovesThePixelsAndReportsTheUncoveredStrip) {
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT updateRect{};
    EXPECT_EQ(ScrollWindowEx(hwnd, 0, -10, nullptr, nullptr, update, &updateRect, 0), SIMPLEREGION);
    // Moving up by 10 puts row 10 on row 0 and row 99 on row 89; rows 90 to 100 have no source and
    // form the strip.
    EXPECT_EQ(WindowPixel(hwnd, {5, 0}), RGB(5, 10, 0));
    EXPECT_EQ(WindowPixel(hwnd, {7, 89}), RGB(7, 99, 0));
    EXPECT_EQ(updateRect.top, 90);
    EXPECT_EQ(updateRect.bottom, 100);
    EXPECT_EQ(updateRect.left, 0);
    EXPECT_EQ(updateRect.right, 100);
    RECT box{};
    EXPECT_EQ(GetRgnBox(update, &box), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&box, &updateRect));
    // Without SW_INVALIDATE nothing waits to be painted.
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    DeleteObject(update);
}

TEST_F(ScrollWindowTest, InvalidatesTheStripWhenAsked) {
    RECT updateRect{};
    ScrollWindowEx(hwnd, 20, 0, nullptr, nullptr, nullptr, &updateRect, SW_INVALIDATE | SW_ERASE);
    // Moving right by 20 puts column 0 on column 20 and column 79 on column 99, which leaves
    // columns 0 to 20 to repaint.
    EXPECT_EQ(WindowPixel(hwnd, {20, 3}), RGB(0, 3, 0));
    EXPECT_EQ(WindowPixel(hwnd, {99, 3}), RGB(79, 3, 0));
    RECT pending{};
    ASSERT_TRUE(GetUpdateRect(hwnd, &pending, FALSE));
    EXPECT_EQ(pending.left, 0);
    EXPECT_EQ(pending.right, 20);
    EXPECT_EQ(pending.bottom, 100);
}

TEST_F(ScrollWindowTest, OnlyTheScrollAndClipRectanglesChange) {
    // The same rectangle scrolls and clips. Row 20 receives row 15, while row 47 would land on row
    // 52 and is cut off by the clip.
    const RECT area{10, 10, 50, 50};
    RECT updateRect{};
    ScrollWindowEx(hwnd, 0, 5, &area, &area, nullptr, &updateRect, SW_INVALIDATE);
    EXPECT_EQ(WindowPixel(hwnd, {20, 20}), RGB(20, 15, 0));
    EXPECT_EQ(WindowPixel(hwnd, {20, 52}), RGB(20, 52, 0)); // below the clip rectangle: untouched
    EXPECT_EQ(WindowPixel(hwnd, {60, 20}), RGB(60, 20, 0));
    EXPECT_EQ(updateRect.top, 10);
    EXPECT_EQ(updateRect.bottom, 15);
    EXPECT_EQ(updateRect.left, 10);
    EXPECT_EQ(updateRect.right, 50);
}

TEST_F(ScrollWindowTest, ScrollWindowMovesChildrenToo) {
    // The child starts at (30, 30) in its parent, so a move by (-5, -7) must leave it at (25, 23).
    HWND child = platform::testing::CreateTestWindow(nullptr, WS_CHILD | WS_VISIBLE, {30, 30, 40, 40}, hwnd);
    ScrollWindow(hwnd, -5, -7, nullptr, nullptr);
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&r), 2);
    EXPECT_EQ(r.left, 25);
    EXPECT_EQ(r.top, 23);
    // With a scroll rectangle the children stay.
    const RECT area{0, 0, 100, 100};
    // The rectangle covers the child, yet a non-null one makes ScrollWindow leave out
    // SW_SCROLLCHILDREN, so left stays 25.
    ScrollWindow(hwnd, -5, 0, &area, nullptr);
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&r), 2);
    EXPECT_EQ(r.left, 25);
}

} // namespace
