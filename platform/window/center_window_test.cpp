/*
 * Checks where centring puts a window over a visible owner, over the work area once that owner is
 * hidden, inside a parent's client area, and beside a corner where clamping takes effect.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

namespace {

class CenterWindowTest : public platform::testing::WindowTest {
protected:
    // The centred window goes first, because destroying an owner or parent also destroys the
    // windows that belong to it. The handle check skips windows the test did not create or has
    // already destroyed.
    void TearDown() override {
        for (CWnd* window : {&centred, &owner})
            if (window->m_hWnd)
                window->DestroyWindow();
        platform::testing::RunUntilIdle();
    }
    CRect WindowRectOf(const CWnd& window) const {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }
    CWnd owner, centred;
};

TEST_F(CenterWindowTest, APopupGoesToTheMiddleOfItsVisibleOwnerElseOfTheWorkArea) {
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(centred.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 200, 100, owner.m_hWnd, nullptr));
    centred.CenterWindow();
    // The owner spans 100..500 by 100..400, so x = (100 + 500 - 200) / 2 = 200 and y = (100 + 400
    // - 100) / 2 = 200.
    EXPECT_EQ(WindowRectOf(centred), CRect(200, 200, 400, 300));

    owner.ShowWindow(SW_HIDE);
    centred.CenterWindow();
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(WindowRectOf(centred).CenterPoint(),
              CPoint((work.left + work.right) / 2, (work.top + work.bottom) / 2));
}

TEST_F(CenterWindowTest, AChildGoesToTheMiddleOfItsParentsClientAreaAndAPopupStaysOnTheWorkArea) {
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(
        centred.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, owner.m_hWnd, nullptr));
    centred.CenterWindow();
    // In client coordinates the child goes to ((300 - 100) / 2, (200 - 50) / 2) = (100, 75); the
    // borderless parent's corner at (50, 50) makes that (150, 125) on the screen.
    EXPECT_EQ(WindowRectOf(centred), CRect(150, 125, 250, 175));
    centred.DestroyWindow();

    // An owner near the screen's corner would put the popup partly off the work area.
    owner.MoveWindow(0, 0, 40, 40);
    ASSERT_TRUE(centred.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 200, 100, owner.m_hWnd, nullptr));
    centred.CenterWindow();
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    // The 40 by 40 owner alone would give x = (40 - 200) / 2 = -80 and y = (40 - 100) / 2 = -30.
    EXPECT_EQ(WindowRectOf(centred).TopLeft(), CPoint(work.left, work.top));
}

} // namespace
