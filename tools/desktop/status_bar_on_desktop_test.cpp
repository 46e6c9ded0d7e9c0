// The status bar on a real desktop: a right click into its index tickers opens the index settings,
// as a user does it at the foot of the main window, and the dialog goes with its cancel.
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using desktop_testing::DesktopProgram;
using desktop_testing::Market;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// The tickers fill the bar from its left end, the bar lies along the foot of the main window.
POINT OnTheTickers(const RECT& main) {
    return POINT{main.left + 300, main.bottom - 10};
}

// The main window's idle update walks the bar's children as it walks its buttons: the status window
// among them must keep taking the mouse.
TEST(StatusBarOnDesktopOwnProcess, ARightClickIntoTheTickersOpensTheIndexSettings) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    DesktopProgram lmr(desktop, {.arguments = {}, .market = Market::kStored});
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    ASSERT_TRUE(lmr.SettleStart());
    const DesktopWindow main = *lmr.MainWindow();

    desktop.RightClick(OnTheTickers(main.rect));
    ASSERT_TRUE(desktop.WaitForWindow("指数条设置")) << "the index settings come up over the main window";
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitForWindowGone("指数条设置")) << "cancelled, the settings go";
    EXPECT_TRUE(lmr.Running());
    EXPECT_EQ(lmr.Stop(), 0);
}

} // namespace
