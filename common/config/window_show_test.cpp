#include "common/config/window_show.h"

#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

namespace {
// Counts the visibility changes the window is told about.
class CShowCountingWnd : public CWnd {
public:
    afx_msg void OnShowWindow(BOOL show, UINT status) {
        ++changes;
        CWnd::OnShowWindow(show, status);
    }
    int changes = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShowCountingWnd, CWnd)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

using WindowShowTest = platform::testing::WindowTest;
} // namespace

TEST_F(WindowShowTest, OnlyChangesReachTheWindow) {
    CShowCountingWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    EXPECT_EQ(SW_HIDE, ShowWindowIfChanged(&window, SW_HIDE));
    EXPECT_EQ(0, window.changes) << "hiding a hidden window calls nothing";

    EXPECT_EQ(FALSE, ShowWindowIfChanged(&window, SW_SHOW)) << "ShowWindow's result: it was hidden";
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(1, window.changes);

    EXPECT_EQ(SW_SHOW, ShowWindowIfChanged(&window, SW_SHOW));
    EXPECT_EQ(1, window.changes);

    EXPECT_NE(0, ShowWindowIfChanged(&window, SW_SHOWNA)) << "other commands always go through";
    EXPECT_NE(0, ShowWindowIfChanged(&window, SW_HIDE));
    EXPECT_FALSE(window.IsWindowVisible());

    window.DestroyWindow();
    EXPECT_EQ(0, ShowWindowIfChanged(&window, SW_SHOW));
    EXPECT_EQ(0, ShowWindowIfChanged(nullptr, SW_SHOW));
}
