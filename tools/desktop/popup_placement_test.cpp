// The pop-ups of a live start on a real desktop lie on the screen as the program placed them: a
// window with a web page in it keeps the size it was given, however wide the page would be.
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using desktop_testing::DesktopProgram;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// The windows that reach past an edge of the screen, as "title at x,y wxh" lines; the window
// manager's own one-pixel window off the screen is not one of them.
std::string OffTheScreen(const DesktopSession& desktop) {
    const SIZE screen = desktop.ScreenSize();
    std::string off;
    for (const DesktopWindow& window : desktop.Windows()) {
        const RECT& r = window.rect;
        if (r.right - r.left <= 1 && r.bottom - r.top <= 1)
            continue;
        if (r.left < 0 || r.top < 0 || r.right > screen.cx || r.bottom > screen.cy)
            off += window.title + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                   std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "\n";
    }
    return off;
}

TEST(PopupPlacementOwnProcess, TheStartsPopUpsInTheScreensCornerLieOnTheScreen) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    DesktopProgram lmr(desktop);
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    ASSERT_TRUE(lmr.MainWindow()) << lmr.Output();
    const SIZE screen = desktop.ScreenSize();
    // The system message comes up in the bottom right corner of the work area, its page in it; a
    // pop-up that slides in from outside the screen is on it once it has come to rest.
    const auto cornerPopUp = [&] {
        for (const DesktopWindow& window : desktop.Windows())
            if (!window.managed && window.rect.right > screen.cx - 40 && window.rect.bottom > screen.cy - 200)
                return true;
        return false;
    };
    EXPECT_TRUE(desktop.WaitUntil([&] { return cornerPopUp() && OffTheScreen(desktop).empty(); }))
        << OffTheScreen(desktop);
}

} // namespace
