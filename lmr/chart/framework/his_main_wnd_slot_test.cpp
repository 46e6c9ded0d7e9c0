/*
 * Checks hiding and destroying through the slot with a real window that logs its messages. The log
 * shows whether a call reached the window at all, which its final state alone could not tell.
 */
#include "lmr/chart/framework/his_main_wnd_slot.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that writes down when it is shown, hidden or destroyed.
class HistoryWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SHOWWINDOW)
            events.push_back(wParam != 0 ? "shown" : "hidden");
        else if (message == WM_DESTROY)
            events.push_back("destroyed");
        // The base class still handles every message after it is noted, so the window behaves
        // normally.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> events;
};

class HisMainWndTest : public platform::testing::WindowTest {
protected:
    void TearDown() override {
        // The slot outlives the fixture, so it must let go of the window member before that is
        // gone.
        SetHisMainWnd(nullptr);
        // The destroying test has already ended its window by now.
        if (::IsWindow(window.m_hWnd))
            window.DestroyWindow();
        WindowTest::TearDown();
    }
    HistoryWindow window;
};

TEST_F(HisMainWndTest, HidingTouchesOnlyAVisibleHistoryWindow) {
    // No history window: nothing to do.
    HideHisMainWnd();
    DestroyHisMainWnd();
    // Created without WS_VISIBLE, so the first hide finds it invisible and must log nothing.
    ASSERT_TRUE(window.CreateEx(0, nullptr, "历史行情", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr));
    SetHisMainWnd(&window);
    HideHisMainWnd();
    EXPECT_TRUE(window.events.empty()) << "a hidden window stays as it is";
    window.ShowWindow(SW_SHOW);
    HideHisMainWnd();
    EXPECT_EQ(window.events, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(window.IsWindowVisible());
}

TEST_F(HisMainWndTest, DestroyingEndsTheWindowAndForgetsIt) {
    ASSERT_TRUE(
        window.CreateEx(0, nullptr, "历史行情", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
    SetHisMainWnd(&window);
    DestroyHisMainWnd();
    EXPECT_FALSE(::IsWindow(window.m_hWnd));
    EXPECT_EQ(GetHisMainWnd(), nullptr);
    // Only the last entry is compared, since a window created visible may log being shown first.
    EXPECT_EQ(window.events.back(), "destroyed");
}

} // namespace
