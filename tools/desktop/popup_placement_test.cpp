// The pop-ups of a live start on a real desktop lie on the screen as the program placed them: a
// window with a web page in it keeps the size it was given, however wide the page would be.
#include "tools/desktop/desktop_fixture.h"

#include "platform/base/win_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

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

// The highest pop-up in the bottom right corner of the work area (the system message), once every
// pop-up has come to rest on the screen.
std::optional<DesktopWindow> CornerPopUp(const DesktopSession& desktop) {
    const SIZE screen = desktop.ScreenSize();
    std::optional<DesktopWindow> highest;
    for (const DesktopWindow& window : desktop.Windows())
        if (!window.managed && window.rect.right > screen.cx - 40 && window.rect.bottom > screen.cy - 200)
            highest = window;
    return OffTheScreen(desktop).empty() ? highest : std::nullopt;
}

class PopupPlacementOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(PopupPlacementOwnProcess, TheStartsPopUpsInTheScreensCornerLieOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The system message comes up in the bottom right corner of the work area, its page in it; a
    // pop-up that slides in from outside the screen is on it once it has come to rest.
    EXPECT_TRUE(desktop.WaitUntil([&] { return CornerPopUp(desktop).has_value(); })) << OffTheScreen(desktop);
}

constexpr LONG kMessageWidth = 305;

// The end of the page's title bar: 16 pixels high, 6 wide, 3 below the window's top.
RECT TitleBarEnd(const RECT& window) {
    return RECT{window.right - 6, window.top + 3, window.right, window.top + 19};
}

// The message pop-up in the corner, once every pop-up has come to rest on the screen and none of the
// others that share the corner covers the end of its title bar.
std::optional<DesktopWindow> UncoveredMessagePopUp(const DesktopSession& desktop) {
    if (!OffTheScreen(desktop).empty())
        return std::nullopt;
    const SIZE screen = desktop.ScreenSize();
    const std::vector<DesktopWindow> windows = desktop.Windows();
    std::optional<DesktopWindow> message;
    for (const DesktopWindow& window : windows) {
        const RECT& r = window.rect;
        if (message) {
            RECT overlap;
            const RECT barEnd = TitleBarEnd(message->rect);
            if (IntersectRect(&overlap, &barEnd, &r))
                message.reset();
        }
        if (!window.managed && r.right > screen.cx - 40 && r.bottom > screen.cy - 200 &&
            r.right - r.left == kMessageWidth)
            message = window;
    }
    return message;
}

// The message's page is laid out as wide as its window: the close link at the right end of its
// title bar ends inside the window, and the bar's last pixels are its plain colour.
TEST_F(PopupPlacementOwnProcess, TheSystemMessagesPageIsLaidOutAsWideAsItsWindow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::optional<DesktopWindow> message;
    // The message pop-up is 305 pixels wide, as the shipped settings give it; the other pop-ups of the
    // start come and go in the same corner at their own times.
    ASSERT_TRUE(desktop.WaitUntil([&] {
        message = UncoveredMessagePopUp(desktop);
        return message.has_value();
    }));
    // The page's bar is 22 pixels high, its white "关闭" 8 pixels clear of the page's right edge; the
    // bar's end is looked at once the pop-up has painted its page, which a loaded machine may delay.
    const RECT barEnd = TitleBarEnd(message->rect);
    bool still = false;
    const platform::testing::DesktopPicture picture = desktop.PictureAtRest(barEnd, &still);
    ASSERT_TRUE(still);
    int light = 0;
    for (int y = barEnd.top; y < barEnd.bottom; ++y)
        for (int x = barEnd.left; x < barEnd.right; ++x) {
            const COLORREF pixel = picture.Pixel(POINT{x, y});
            light += GetRValue(pixel) > 160 && GetGValue(pixel) > 160 && GetBValue(pixel) > 160;
        }
    EXPECT_EQ(light, 0) << "no text runs on past the window's right edge";
}

} // namespace
