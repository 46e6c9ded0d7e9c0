// The news flash on a real desktop: the page the list writes for itself (an XHTML head, a GBK meta,
// loose attributes) is shown by the display's web view as the HTML page it is, not as the engine's
// XML error.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using desktop_testing::Market;
using platform::testing::DesktopPicture;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// The page's background under the dark colour template a fresh program folder starts with.
constexpr COLORREF kFlashBackground = RGB(0x15, 0x1b, 0x1f);
// The fill of the box in which the engine lists a document's XML errors.
constexpr COLORREF kXmlErrorBox = RGB(0xff, 0xdd, 0xdd);

// The mini window: the one window that came up since `before` and is as tall as its quote strip
// and its news pane together.
std::optional<DesktopWindow> MiniWindow(const DesktopSession& desktop,
                                        const std::vector<DesktopWindow>& before) {
    const std::optional<DesktopWindow> window = desktop_testing::NewWindow(desktop, before);
    return window && window->rect.bottom - window->rect.top > 300 ? window : std::nullopt;
}

// The news pane: the mini window's lower part, below the instrument's quote strip.
RECT NewsPane(const RECT& mini) {
    return RECT{mini.left + 4, mini.top + 110, mini.right - 4, mini.bottom - 12};
}

int Area(const RECT& r) {
    return (r.right - r.left) * (r.bottom - r.top);
}

class FlashPageOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(FlashPageOwnProcess, TheMiniWindowsNewsPaneShowsTheFlashPageAsHtml) {
    // Offline, from the local store: the list has no records, and its page is its background.
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    const std::vector<DesktopWindow> before = desktop.Windows();

    // 窗口 > 打开迷你窗口
    ASSERT_TRUE(desktop_testing::ChooseMenuCommand(desktop, main, POINT{695, 14}, POINT{732, 256}));
    std::optional<DesktopWindow> mini;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (mini = MiniWindow(desktop, before)).has_value(); }))
        << "the mini window is up";
    ASSERT_TRUE(desktop.WaitUntil([&] { return !lmr->ReadProgramFile("Setting/quickinfo.htm").empty(); }))
        << "the news flash wrote its page";

    // Once the page is drawn one way or the other: its background, or the engine's error box. The
    // pane is taken from where the window stands now, not where it was first seen.
    RECT pane = NewsPane(mini->rect);
    DesktopPicture picture;
    const auto background = [&] { return picture.Count(pane, kFlashBackground); };
    const auto errorBox = [&] { return picture.Count(pane, kXmlErrorBox); };
    desktop.WaitUntil([&] {
        for (const DesktopWindow& window : desktop.Windows())
            if (window.id == mini->id)
                pane = NewsPane(window.rect);
        picture = desktop.Picture(pane);
        return background() > Area(pane) * 9 / 10 || errorBox() > 0;
    });
    EXPECT_GT(background(), Area(pane) * 9 / 10) << "the page's background fills the pane";
    EXPECT_EQ(errorBox(), 0) << "no XML error is shown";
}

} // namespace
