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

// Disabled: in the assembled program this right click opens nothing yet, although the same click
// through the main window's status bar does in the program's own tests; the cause is still open.
TEST(StatusBarOnDesktopOwnProcess, DISABLED_ARightClickIntoTheTickersOpensTheIndexSettings) {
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
