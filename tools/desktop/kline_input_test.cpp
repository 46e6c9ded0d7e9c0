// The K-line chart on a real desktop worked from the keyboard alone, as a user works it after
// typing a code: the bars come up, Up zooms in, Left starts the cross cursor, Tab takes the
// indicators off the bars and brings them back, PageDown shows the next instrument, F8 goes on to
// the next period and F5 switches to the minute chart; and the cross started by a click.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using desktop_testing::Market;
using platform::testing::DesktopPicture;

// The most pixels that changed in one column of the area: the titles' values that follow the cursor
// change a few rows, the cross's line a whole column.
int LongestChangedColumn(const DesktopPicture& now, const DesktopPicture& before, const RECT& area) {
    int longest = 0;
    for (LONG x = area.left; x < area.right; ++x) {
        int changed = 0;
        for (LONG y = area.top; y < area.bottom; ++y)
            changed += now.Pixel(POINT{x, y}) != before.Pixel(POINT{x, y}) ? 1 : 0;
        longest = std::max(longest, changed);
    }
    return longest;
}

// The program offline on its stored instruments and the K-line of a typed code up; the chart, and
// its plot below the titles.
class KLineInputOwnProcess : public desktop_testing::DesktopTest {
protected:
    void ShowInstrument(const char* code) {
        ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
        desktop.Type(code);
        desktop.Keys("Return");
        ASSERT_TRUE(CaptionLeaves(main.title)) << "the instrument is up";
    }
    RECT Chart() const {
        const RECT& m = main.rect;
        return RECT{m.left + 60, m.top + 90, m.right - 320, m.bottom - 60};
    }
    RECT Plot() const {
        const RECT chart = Chart();
        return RECT{chart.left, main.rect.top + 120, chart.right, chart.bottom};
    }
};

TEST_F(KLineInputOwnProcess, KeysTypedOnTheChartZoomDrawTheCrossAndSwitchTheChart) {
    ASSERT_NO_FATAL_FAILURE(ShowInstrument("600000"));
    const RECT chart = Chart();
    const RECT plot = Plot();
    DesktopPicture before = desktop.PictureAtRest(chart);

    desktop.Keys("Up");
    DesktopPicture zoomed = desktop.PictureAtRest(chart);
    EXPECT_GT(zoomed.Differences(before, chart), 1000) << "Up zoomed into the bars";

    desktop.Keys("Left");
    DesktopPicture cursor = desktop.PictureAtRest(chart);
    EXPECT_GT(LongestChangedColumn(cursor, zoomed, plot), (plot.bottom - plot.top) / 2)
        << "Left drew the cross's line down the chart";

    desktop.Keys("Escape");
    const DesktopPicture plain = desktop.PictureAtRest(chart);
    desktop.Keys("Tab");
    const DesktopPicture bare = desktop.PictureAtRest(chart);
    EXPECT_GT(bare.Differences(plain, plot), 1000) << "Tab took the averages off the bars";
    desktop.Keys("Tab");
    const DesktopPicture back = desktop.PictureAtRest(chart);
    EXPECT_GT(back.Differences(bare, plot), 1000) << "the next Tab brought them back";

    const std::string first = lmr->MainWindow()->title;
    desktop.Keys("Page_Down");
    EXPECT_TRUE(CaptionLeaves(first)) << "PageDown showed the next instrument";
    const DesktopPicture next = desktop.PictureAtRest(chart);

    desktop.Keys("F8");
    DesktopPicture weekly = desktop.PictureAtRest(chart);
    EXPECT_GT(weekly.Differences(next, chart), 1000) << "F8 went on to the next period";

    desktop.Keys("F5");
    DesktopPicture trend = desktop.PictureAtRest(chart);
    EXPECT_GT(trend.Differences(weekly, chart), 1000) << "F5 switched to the minute chart";
    EXPECT_EQ(lmr->Stop(), 0);
}

// A click on the bars starts the cross where the pointer is, and the cross follows the pointer.
TEST_F(KLineInputOwnProcess, AClickOnTheBarsStartsTheCrossAndItFollowsThePointer) {
    ASSERT_NO_FATAL_FAILURE(ShowInstrument("600000"));
    const RECT chart = Chart();
    const RECT plot = Plot();
    const POINT middle{(chart.left + chart.right) / 2, main.rect.top + 300};
    desktop.MoveTo(middle);
    const DesktopPicture before = desktop.PictureAtRest(chart);

    desktop.Click(middle);
    const DesktopPicture crossed = desktop.PictureAtRest(chart);
    EXPECT_GT(LongestChangedColumn(crossed, before, plot), (plot.bottom - plot.top) / 2)
        << "the click drew the cross's line down the chart";

    desktop.MoveTo(POINT{middle.x - 200, middle.y});
    const DesktopPicture moved = desktop.PictureAtRest(chart);
    EXPECT_GT(LongestChangedColumn(moved, crossed, plot), (plot.bottom - plot.top) / 2)
        << "the cross followed the pointer";
    EXPECT_EQ(lmr->Stop(), 0);
}

// The cross moved away and back leaves the title showing the bar's values as before, with nothing of
// the values it showed on the way.
TEST_F(KLineInputOwnProcess, TheCrossMovedAwayAndBackLeavesTheTitleAsItWas) {
    ASSERT_NO_FATAL_FAILURE(ShowInstrument("600000"));
    const RECT& m = main.rect;
    const RECT title{m.left + 160, m.top + 90, m.left + 900, m.top + 108};
    desktop.PictureAtRest(title);

    desktop.Keys("Left");
    const DesktopPicture first = desktop.PictureAtRest(title);
    desktop.Keys("Left");
    const DesktopPicture away = desktop.PictureAtRest(title);
    ASSERT_GT(away.Differences(first, title), 0) << "the title shows the next bar's values";
    desktop.Keys("Right");
    const DesktopPicture back = desktop.PictureAtRest(title);
    EXPECT_EQ(back.Differences(first, title), 0);
    EXPECT_EQ(lmr->Stop(), 0);
}

} // namespace
