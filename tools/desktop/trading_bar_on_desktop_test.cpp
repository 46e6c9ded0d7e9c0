// The trading strip on a real desktop: 窗口 > 模拟交易 starts the simulated-trading program, whose
// window comes up inside the main window's strip as the strip's child, drawn there, not as a window
// of its own that the window manager frames and places, and goes and comes back with the strip.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using desktop_testing::ChooseMenuCommand;
using desktop_testing::Market;
using platform::testing::DesktopPicture;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// 窗口 on the menu bar and its 模拟交易, in the main window's own coordinates.
constexpr POINT kWindowMenu{695, 14};
constexpr POINT kTradingBarItem{720, 205};
// What the strip shows while nothing is in it: the bar's own face.
constexpr COLORREF kEmptyStrip = RGB(0xd4, 0xd0, 0xc8);
// The trading window's own row of tabs and buttons at its top; below it the window's background.
constexpr int kTabRowHeight = 30;
// The middle of the trading window's trade button (92 x 26 at x 400), in that window's coordinates.
constexpr POINT kTradeButton{446, 13};

// The one window shown inside the main window: the trading program's, put there by that program.
std::optional<DesktopWindow> TradingWindow(const DesktopSession& desktop, const DesktopWindow& main) {
    const std::vector<DesktopWindow> inside = desktop.WindowsInside(main);
    return inside.size() == 1 ? std::optional<DesktopWindow>(inside.front()) : std::nullopt;
}

// How many pixels of the picture's area are neither the empty strip's face nor any light colour: the
// trading window draws its dark background with its light texts over it.
int DarkPixels(const DesktopPicture& picture) {
    const RECT& area = picture.Area();
    int dark = 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            const COLORREF c = picture.Pixel(POINT{x, y});
            dark += GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
        }
    return dark;
}

class TradingBarOnDesktopOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(TradingBarOnDesktopOwnProcess, TheTradingProgramChosenFromTheMenuIsDrawnInsideTheStrip) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    const std::vector<DesktopWindow> before = desktop.Windows();
    ASSERT_FALSE(TradingWindow(desktop, main));

    ASSERT_TRUE(ChooseMenuCommand(desktop, main, kWindowMenu, kTradingBarItem));
    std::optional<DesktopWindow> trading;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (trading = TradingWindow(desktop, main)).has_value(); }))
        << "the trading window is shown inside the main window";
    EXPECT_FALSE(desktop_testing::NewWindow(desktop, before)) << "no window of its own on the screen";

    // The strip lies along the bottom of the pages, as wide as they are, above the status bar.
    const RECT& m = main.rect;
    const RECT& t = trading->rect;
    EXPECT_GT(t.top, (m.top + m.bottom) / 2);
    EXPECT_LT(t.bottom, m.bottom);
    EXPECT_GT(t.right - t.left, (m.right - m.left) * 9 / 10);
    EXPECT_GT(t.bottom - t.top, kTabRowHeight * 3);

    // Below its tab row the strip shows the trading window's own drawing, with nothing of the empty
    // strip's face left.
    const RECT body{t.left, t.top + kTabRowHeight, t.right, t.bottom};
    const int area = (body.right - body.left) * (body.bottom - body.top);
    bool still = false;
    const DesktopPicture shown = desktop.PictureAtRest(body, &still);
    ASSERT_TRUE(still);
    EXPECT_EQ(shown.Count(body, kEmptyStrip), 0);
    EXPECT_GT(DarkPixels(shown), area * 9 / 10);

    // Put away with the strip, and back in it when the strip comes again.
    ASSERT_TRUE(ChooseMenuCommand(desktop, main, kWindowMenu, kTradingBarItem));
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.WindowsInside(main).empty(); }))
        << "the trading window goes with the strip";
    ASSERT_TRUE(ChooseMenuCommand(desktop, main, kWindowMenu, kTradingBarItem));
    ASSERT_TRUE(desktop.WaitUntil([&] { return (trading = TradingWindow(desktop, main)).has_value(); }))
        << "the trading window comes back with the strip";
    EXPECT_TRUE(EqualRect(&trading->rect, &t)) << "in the strip's place again";
    const DesktopPicture again = desktop.PictureAtRest(body, &still);
    ASSERT_TRUE(still);
    EXPECT_GT(DarkPixels(again), area * 9 / 10);
}

// A user who has not signed in to the trading service clicks the strip's trade button: the program
// says why no order dialog comes, over the main window, and Enter takes the message away.
TEST_F(TradingBarOnDesktopOwnProcess, TheTradeButtonOfTheSignedOutStripAsksForTheLoginFirst) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    ASSERT_TRUE(ChooseMenuCommand(desktop, main, kWindowMenu, kTradingBarItem));
    std::optional<DesktopWindow> trading;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (trading = TradingWindow(desktop, main)).has_value(); }));
    bool still = false;
    desktop.PictureAtRest(trading->rect, &still);
    ASSERT_TRUE(still);

    const std::vector<DesktopWindow> before = desktop.Windows();
    desktop.Click(POINT{trading->rect.left + kTradeButton.x, trading->rect.top + kTradeButton.y});
    std::optional<DesktopWindow> message;
    ASSERT_TRUE(desktop.WaitUntil([&] {
        return (message = desktop_testing::NewWindow(desktop, before)).has_value();
    })) << "the refusal comes up";
    EXPECT_TRUE(desktop.WaitUntil([&] {
        const auto onTop = desktop.WindowAt(platform::testing::Centre(message->rect));
        return onTop && onTop->id == message->id;
    })) << "the main window does not hide it";
    // The window manager gives another program's box the keyboard when the user clicks it.
    desktop.Click(POINT{(message->rect.left + message->rect.right) / 2, message->rect.top + 30});
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.HasKeyboard(*message); })) << "it has the keyboard";
    desktop.Keys("Return");
    const auto shown = [&] {
        const std::vector<DesktopWindow> now = desktop.Windows();
        return std::any_of(now.begin(), now.end(),
                           [&](const DesktopWindow& w) { return w.id == message->id; });
    };
    EXPECT_TRUE(desktop.WaitUntil([&] { return !shown(); })) << "Enter closes it: " << message->title;
    EXPECT_TRUE(TradingWindow(desktop, main)) << "the trading window stays in the strip";
}

} // namespace
