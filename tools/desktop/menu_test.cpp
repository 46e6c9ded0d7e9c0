// The main menu on a real desktop, opened with the mouse and walked with the keys while the pointer
// rests where it clicked.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using desktop_testing::Market;
using platform::testing::DesktopPicture;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// The open pop-up menu: the one window the window manager leaves alone right below the bar.
std::optional<DesktopWindow> OpenMenu(const DesktopSession& desktop, const RECT& main) {
    for (const DesktopWindow& window : desktop.Windows())
        if (!window.managed && window.rect.top > main.top + 15 && window.rect.top < main.top + 40 &&
            window.rect.bottom - window.rect.top > 100)
            return window;
    return std::nullopt;
}

class MenuOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(MenuOwnProcess, RightMovesTheOpenMenuToTheNextAndEscapeLeavesTheBarAsItWas) {
    // Offline, from the local store: no notice or advert of the market takes the activation while
    // the menu is open.
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kNone));
    const RECT& m = main.rect;
    const POINT formulas{m.left + 248, m.top + 15}; // 公式 on the bar
    const RECT barItem{formulas.x - 30, m.top + 4, formulas.x + 30, m.top + 26};
    const auto bar = desktop.Picture(barItem);

    desktop.Click(formulas);
    std::optional<DesktopWindow> menu;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (menu = OpenMenu(desktop, m)).has_value(); }));
    const LONG first = menu->rect.left;
    desktop.Keys("Right");
    EXPECT_TRUE(desktop.WaitUntil([&] {
        menu = OpenMenu(desktop, m);
        return menu && menu->rect.left > first + 30;
    })) << "the next menu on the bar is open";

    desktop.Keys("Escape");
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitUntil([&] { return !OpenMenu(desktop, m); }));
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(barItem).Differences(bar, barItem) == 0; }))
        << "no highlight is left on the bar";
}

// The ranking page names no instrument, so the caption is short and leaves room beside the menu for
// the title buttons; they keep to that room, and the bar still shows its last item, 帮助.
TEST_F(MenuOwnProcess, TheRankingPageKeepsTheLastMenuItemOnTheBar) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    const RECT& m = main.rect;
    const RECT help{m.left + 735, m.top + 4, m.left + 795, m.top + 26};
    const POINT away{m.left + 900, m.bottom - 10};
    desktop.MoveTo(away);
    const DesktopPicture before = desktop.Picture(help);

    // 报价 > 沪深排名 > 上证A股
    ASSERT_TRUE(desktop_testing::ChooseMenuCommand(desktop, main, POINT{119, 14}, POINT{145, 235}));
    const POINT shanghai{m.left + 307, m.top + 235};
    ASSERT_TRUE(desktop.WaitUntil([&] {
        const std::optional<DesktopWindow> under = desktop.WindowAt(shanghai);
        return under && !under->managed;
    })) << "the ranking menu is open";
    desktop.Click(shanghai);
    ASSERT_TRUE(CaptionLeaves(main.title)) << "the ranking page is up";
    desktop.MoveTo(away);
    // The bar at rest: unchanged for a while once the page is up.
    const RECT bar{m.left, m.top, m.right - 200, m.top + 28};
    bool still = false;
    desktop.PictureAtRest(bar, &still);
    ASSERT_TRUE(still);
    EXPECT_EQ(0, desktop.Picture(help).Differences(before, help)) << "帮助 is where it was, uncovered";
}

} // namespace
