// The report's context menu on a real desktop: F1 on the chart shows the instrument's trades, and a
// right click on their table brings up the report's menu, the whole list of its commands, where the
// pointer is; Esc puts it away.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using desktop_testing::Market;
using desktop_testing::NewWindow;
using platform::testing::DesktopWindow;

class ReportMenuOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(ReportMenuOwnProcess, ARightClickOnTheTradesBringsUpTheReportsMenuAtThePointer) {
    // Offline, from the still local store: nothing but the menu comes up.
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    const RECT& m = main.rect;
    const RECT page{m.left + 10, m.top + 100, m.right - 10, m.bottom - 60};
    const auto chart = desktop.Picture(page);
    desktop.Keys("F1");
    // The table of trades takes the chart's place: its rows of figures change a good part of the page.
    ASSERT_TRUE(desktop.WaitUntil([&] {
        return desktop.Picture(page).Differences(chart, page) >
               (page.right - page.left) * (page.bottom - page.top) / 20;
    })) << "the trades are shown";
    // On the rows, in the first columns.
    const POINT over{m.left + 200, m.top + 200};
    const std::vector<DesktopWindow> before = desktop.Windows();
    std::optional<DesktopWindow> menu;
    // The table fills in from the store after the page is up; the first click may come before it.
    ASSERT_TRUE(desktop.WaitUntil([&] {
        desktop.RightClick(over);
        if (desktop.WaitUntil([&] { return (menu = NewWindow(desktop, before, true)).has_value(); }) &&
            menu->rect.bottom - menu->rect.top > 150)
            return true;
        desktop.Keys("Escape");
        return false;
    })) << "the report's menu, with all its items, comes up";
    EXPECT_LE(std::abs(menu->rect.left - over.x), 4) << "at the pointer";
    EXPECT_LE(std::abs(menu->rect.top - over.y), 4);
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitUntil([&] { return !NewWindow(desktop, before, true).has_value(); }))
        << "Esc puts it away";
}

} // namespace
