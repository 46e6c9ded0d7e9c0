// The help of a property sheet's caption on a real desktop: a click on the "?" beside the close
// button, or on the sheet's own spot further left, brings up the sheet's help text in a tip at the
// pointer, where it stays; a key puts it away.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using desktop_testing::Market;
using desktop_testing::NewWindow;
using platform::testing::DesktopWindow;

class CaptionHelpOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(CaptionHelpOwnProcess, TheSheetsQuestionMarkAndHelpSpotShowItsTipAtThePointerUntilAKey) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kNone));
    DesktopWindow sheet;
    ASSERT_NO_FATAL_FAILURE(
        OpenFromMenu(POINT{55, 15}, POINT{92, 184}, "系统设置", sheet)); // 系统 > 系统设置
    ASSERT_TRUE(desktop.WaitForKeyboard("系统设置"));
    const RECT& d = sheet.rect;

    // The "?" left of the close button, and the sheet's own spot, the 16 pixels that end 58 pixels
    // left of the window's right edge.
    const POINT mark{d.right - 31, d.top + 12};
    const POINT close{d.right - 13, d.top + 12};
    EXPECT_EQ(desktop.Pixel(POINT{mark.x - 6, mark.y - 4}), desktop.Pixel(POINT{close.x - 6, close.y - 4}))
        << "the question mark has a button's face, as the close button has";
    for (const POINT spot : {mark, POINT{d.right - 66, d.top + 10}}) {
        const std::vector<DesktopWindow> before = desktop.Windows();
        desktop.Click(spot);
        std::optional<DesktopWindow> tip;
        ASSERT_TRUE(desktop.WaitUntil([&] { return (tip = NewWindow(desktop, before)).has_value(); }))
            << "the help tip comes up for a click at " << spot.x - d.right << " from the right edge";
        EXPECT_NEAR(tip->rect.left, spot.x, 20) << "at the pointer";
        EXPECT_NEAR(tip->rect.top, spot.y, 20);
        const auto still = desktop.FindWindow("系统设置");
        ASSERT_TRUE(still) << "the click does not close the sheet";
        EXPECT_EQ(still->rect.left, d.left) << "nor move it";

        desktop.MoveTo(POINT{d.left + 100, d.top + 200});
        desktop.Keys("ctrl");
        EXPECT_TRUE(desktop.WaitUntil([&] { return !NewWindow(desktop, before).has_value(); }))
            << "a key puts the pinned tip away, however the pointer moved";
    }
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitForWindowGone("系统设置"));
}

} // namespace
