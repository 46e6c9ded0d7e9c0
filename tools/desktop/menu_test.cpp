// The main menu on a real desktop, opened with the mouse and walked with the keys while the pointer
// rests where it clicked.
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using desktop_testing::DesktopProgram;
using desktop_testing::Market;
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

TEST(MenuOwnProcess, RightMovesTheOpenMenuToTheNextAndEscapeLeavesTheBarAsItWas) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    // Offline, from the local store: no notice or advert of the market takes the activation while
    // the menu is open.
    DesktopProgram lmr(desktop, {.arguments = {}, .market = Market::kNone});
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    ASSERT_TRUE(lmr.SettleStart());
    const RECT main = lmr.MainWindow()->rect;
    const POINT formulas{main.left + 248, main.top + 15}; // 公式 on the bar
    const RECT barItem{formulas.x - 30, main.top + 4, formulas.x + 30, main.top + 26};
    const auto bar = desktop.Picture(barItem);

    desktop.Click(formulas);
    std::optional<DesktopWindow> menu;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (menu = OpenMenu(desktop, main)).has_value(); }));
    const LONG first = menu->rect.left;
    desktop.Keys("Right");
    EXPECT_TRUE(desktop.WaitUntil([&] {
        menu = OpenMenu(desktop, main);
        return menu && menu->rect.left > first + 30;
    })) << "the next menu on the bar is open";

    desktop.Keys("Escape");
    desktop.Keys("Escape");
    EXPECT_TRUE(desktop.WaitUntil([&] { return !OpenMenu(desktop, main); }));
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(barItem).Differences(bar, barItem) == 0; }))
        << "no highlight is left on the bar";
}

} // namespace
