// The status bar on a real desktop: a right click into its index tickers opens the index settings,
// as a user does it at the foot of the main window, and the dialog goes with its cancel.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using desktop_testing::Market;

// The tickers fill the bar from its left end, the bar lies along the foot of the main window.
POINT OnTheTickers(const RECT& main) {
    return POINT{main.left + 300, main.bottom - 10};
}

class StatusBarOnDesktopOwnProcess : public desktop_testing::DesktopTest {};

// The main window's idle update walks the bar's children as it walks its buttons: the status window
// among them must keep taking the mouse.
TEST_F(StatusBarOnDesktopOwnProcess, ARightClickIntoTheTickersOpensTheIndexSettings) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));

    desktop.RightClick(OnTheTickers(main.rect));
    ASSERT_TRUE(desktop.WaitForWindow("指数条设置")) << "the index settings come up over the main window";
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitForWindowGone("指数条设置")) << "cancelled, the settings go";
    EXPECT_TRUE(lmr->Running());
    EXPECT_EQ(lmr->Stop(), 0);
}

} // namespace
