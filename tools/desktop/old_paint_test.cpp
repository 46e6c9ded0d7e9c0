// The program on a real desktop leaves no old paint: a cross cursor that moves and the values at
// the cursor leave nothing of themselves on the chart the X server shows, nor does a page opened
// over the chart and put away again.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using desktop_testing::DesktopProgram;
using platform::testing::DesktopPicture;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

class OldPaintOwnProcess : public desktop_testing::StillStoreTest {
protected:
    void Started() override { Rest(); }
    // The screen rectangle of a part of the main window, given in the window's own points.
    RECT Part(const RECT& r) const {
        return RECT{main.rect.left + r.left, main.rect.top + r.top, main.rect.left + r.right,
                    main.rect.top + r.bottom};
    }
    // The pointer where it is put (on the status bar, away from every pane, unless told), and the
    // window above the bar still for a while (the bar's clock goes on): two equal pictures in a row
    // can come from a program that a loaded machine has not yet let handle the move.
    void Rest(std::optional<POINT> pointer = std::nullopt) {
        desktop.MoveTo(pointer ? *pointer : POINT{main.rect.left + 900, main.rect.bottom - 10});
        const RECT above{main.rect.left, main.rect.top, main.rect.right, main.rect.bottom - 30};
        bool still = false;
        desktop.PictureAtRest(above, &still);
        ASSERT_TRUE(still);
    }
    bool Shows(const RECT& part, const DesktopPicture& picture) {
        return desktop.WaitUntil([&] { return desktop.Picture(part).Differences(picture, part) == 0; });
    }
};

// Clicked, the K-line pane shows its cross at the pointer and the indicators' values at the bar
// under it. The cross moved away by the mouse and past a context menu, and back, is the one cross
// it was; the values moved by the arrow keys and back are the values they were.
TEST_F(OldPaintOwnProcess, TheCrossAndTheValuesAtTheCursorLeaveNothingBehind) {
    const RECT plot = Part(RECT{175, 112, 1565, 650});
    const RECT titles = Part(RECT{165, 92, 1475, 108});
    // An empty place of the pane, above the bars: the click selects no line.
    const POINT empty{main.rect.left + 920, main.rect.top + 150};
    desktop.Click(empty);
    const POINT at{main.rect.left + 700, main.rect.top + 300};
    desktop.MoveTo(at);
    Rest(at);
    const DesktopPicture once = desktop.Picture(plot);
    for (const POINT& to : std::vector<POINT>{{at.x + 300, at.y + 100}, {at.x - 200, at.y - 120}})
        desktop.MoveTo(to);
    // The menu is put away with Esc once it is up, as a user who sees it does.
    const POINT menuAt{at.x + 150, at.y + 200};
    const POINT inMenu{menuAt.x + 20, menuAt.y + 20};
    const auto menuUp = [&] {
        const std::optional<DesktopWindow> under = desktop.WindowAt(inMenu);
        return under && !under->managed;
    };
    desktop.RightClick(menuAt);
    ASSERT_TRUE(desktop.WaitUntil(menuUp)) << "the chart's menu is up";
    desktop.Keys("Escape");
    ASSERT_TRUE(desktop.WaitUntil([&] { return !menuUp(); })) << "Esc put the menu away";
    desktop.MoveTo(at);
    EXPECT_TRUE(Shows(plot, once)) << "one cross, at the pointer";

    for (const char* key : {"Left", "Left"})
        desktop.Keys(key);
    Rest(at);
    const DesktopPicture values = desktop.Picture(titles);
    for (const char* key : {"Left", "Right"})
        desktop.Keys(key);
    EXPECT_TRUE(Shows(titles, values)) << "the values at the bar, over nothing older";
}

// F2 and F1 open the price table and the daily details over the chart, each with its title across
// the top; Esc brings the chart back. The strip above its panes, where the page buttons sit, is the
// strip it was, with nothing of either title left in it.
TEST_F(OldPaintOwnProcess, APageOpenedOverTheChartLeavesNothingInTheStripAboveItsPanes) {
    // The strip right of the page buttons, up to the chart's right edge, over the middle where
    // both titles lie.
    const RECT strip = Part(RECT{320, 73, 1650, 91});
    const DesktopPicture before = desktop.Picture(strip);
    for (const char* key : {"F2", "F1"}) {
        desktop.Keys(key);
        ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(strip).Differences(before, strip) > 0; }))
            << key << " opens its page over the chart";
        Rest();
        desktop.Keys("Escape");
        EXPECT_TRUE(Shows(strip, before)) << "the strip after " << key << " and Esc";
        Rest();
    }
}

// F1's daily details fill the chart's place: their table starts under their title, and the band
// between the two keeps nothing of the chart that was there before.
TEST_F(OldPaintOwnProcess, TheDailyDetailsKeepNothingOfTheChartUnderTheirTitle) {
    const RECT band = Part(RECT{60, 112, 1900, 145});
    const DesktopPicture chart = desktop.Picture(band);
    int drawn = 0;
    for (LONG y = band.top; y < band.bottom; ++y)
        for (LONG x = band.left; x < band.right; ++x)
            drawn += chart.Pixel(POINT{x, y}) != RGB(0, 0, 0) ? 1 : 0;
    ASSERT_GT(drawn, 500) << "the chart draws in the band: its axis labels, grid and quote panel";

    desktop.Keys("F1");
    const RECT strip = Part(RECT{320, 73, 1650, 91});
    const DesktopPicture before = desktop.Picture(strip);
    ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.Picture(strip).Differences(before, strip) > 0; }))
        << "the daily details come up with their title";
    Rest();
    const DesktopPicture details = desktop.Picture(band);
    int kept = 0;
    for (LONG y = band.top; y < band.bottom; ++y)
        for (LONG x = band.left; x < band.right; ++x) {
            const POINT at{x, y};
            kept += chart.Pixel(at) != RGB(0, 0, 0) && details.Pixel(at) == chart.Pixel(at) ? 1 : 0;
        }
    // The table's own texts can meet a pixel of the chart's colour here and there; the chart's
    // picture left standing keeps nearly all of them.
    EXPECT_LT(kept, drawn / 10) << kept << " of the chart's " << drawn << " drawn pixels stay";
}

} // namespace
