// The trend pane's menu commands: day and multi-day trends with the stored day count, the scale
// query, the flipped axis and the indicator sub-chart's settings.
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"

#include <gtest/gtest.h>

#include <string>

namespace trend_testing {

namespace {

// The expected counts below are multiples of this, so they hold only while the pane's pointsPerDay
// is 241 too.
constexpr int kSlotsADay = 241;

class TrendCommandTest : public TrendPaneTest {
protected:
    // The folder has to exist first, because WritePrivateProfileString creates a missing file but
    // not a missing directory. RSI is stored before any pane is made, and the tests then choose
    // other formulas, so a write shows as a change.
    void SetUp() override {
        TrendPaneTest::SetUp();
        CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
        WritePrivateProfileString("分时指标图", "显示", "RSI", SettingsFile());
    }
    static CString SettingsFile() { return GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini"; }
    // A missing key reads as an empty string, which differs from a stored "0".
    static CString Setting(const char* section, const char* key) {
        char text[64] = {};
        GetPrivateProfileString(section, key, "", text, sizeof(text), SettingsFile());
        return text;
    }
    // A multi-day pane holding `days` earlier days and ten minutes of today, slot s priced s.
    std::unique_ptr<CCutStockTrend> HeldDays(int days) {
        auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
        pane->multiDays = days;
        // One day more than the earlier ones makes room for today: 3 earlier days give 964 slots,
        // of which 733 are filled.
        pane->AllocateDaySeries((days + 1) * kSlotsADay);
        for (int d = 0; d < days; ++d) {
            pane->dayHeads.push_back(std::make_unique<TrendHistoryRecord>());
            // Consecutive dates from 20231225 on let a test tell from the first remaining head how
            // many days were dropped.
            pane->dayHeads.back()->head.day.date = 20231225 + d;
        }
        pane->filledCount = days * kSlotsADay + 10;
        for (int s = 0; s < pane->filledCount; ++s) {
            // With price and volume both equal to the slot number, a value found after a cut names
            // the slot it came from.
            pane->minutes[static_cast<size_t>(s)] = TrendMinuteRecord{s, 0, 0};
            pane->minuteVolume[static_cast<size_t>(s)] = s;
        }
        // The average starts at today's first slot, right behind the earlier days.
        pane->averageStart = days * kSlotsADay;
        return pane;
    }
};

} // namespace

// Command 29938 asks for 2 days, so 3 of the 5 held days go, and every index falls by 723.
TEST_F(TrendCommandTest, FewerDaysKeepTheNewestAndStoreTheCount) {
    auto pane = HeldDays(5);
    const int old = pane->filledCount;
    EXPECT_EQ(0, pane->OnMenu(29938, 0));
    EXPECT_EQ(2, pane->multiDays);
    EXPECT_EQ(CString("2"), Setting("多日分时", "多日分时参数"));
    ASSERT_EQ(2u, pane->dayHeads.size());
    // The oldest three, 20231225 to 20231227, are gone.
    EXPECT_EQ(20231228, pane->dayHeads[0]->head.day.date);
    EXPECT_EQ(3 * kSlotsADay, pane->pointCount);
    EXPECT_EQ(old - 3 * kSlotsADay, pane->filledCount);
    EXPECT_EQ(2 * kSlotsADay, pane->averageStart);
    // Counted from the end, these are today's last minute, today's first minute and a minute of
    // the newest earlier day: slots 491, 482 and 248 of the 492 left.
    for (int fromEnd : {1, 10, kSlotsADay + 3}) {
        SCOPED_TRACE(fromEnd);
        EXPECT_EQ(old - fromEnd, Price(*pane, pane->filledCount - fromEnd));
        EXPECT_EQ(old - fromEnd, pane->minuteVolume[static_cast<size_t>(pane->filledCount - fromEnd)]);
    }
    // 29945 stores 9 although only 2 days are held, so the stored count may exceed the held one.
    pane->OnMenu(29945, 0);
    EXPECT_EQ(CString("9"), Setting("多日分时", "多日分时参数"));
    EXPECT_EQ(2u, pane->dayHeads.size()) << "more days asked keep what is held";
}

// Fewer days cut the minutes under the cursor: it stays on its minute, or goes with a dropped day,
// and never points past the minutes kept.
TEST_F(TrendCommandTest, FewerDaysKeepTheCursorOnItsMinuteOrTakeItAway) {
    const struct {
        const char* where;
        int fromEnd; // the cursor's minute counted from the newest, or -1 for the first minute
        int expectedFromEnd;
    } cases[] = {{"on today's last minute", 1, 1},
                 {"on a kept day", kSlotsADay + 3, kSlotsADay + 3},
                 {"on a dropped day", -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto pane = HeldDays(5);
        // With 1215 slots filled, the cases start at slots 1214, 971 and 0. After 723 slots are
        // cut they are expected at 491, 248 and -1.
        const int slot = c.fromEnd < 0 ? 0 : pane->filledCount - c.fromEnd;
        // Both cursor fields are set because DropSurplusDays moves each of them separately.
        pane->cursorIndex = pane->m_nCursorIndex = slot;
        pane->OnMenu(29938, 0);
        const int expected = c.expectedFromEnd == 0 ? -1 : pane->filledCount - c.expectedFromEnd;
        EXPECT_EQ(expected, pane->cursorIndex);
        EXPECT_EQ(expected, pane->m_nCursorIndex);
        if (expected >= 0) {
            // Prices equal the original slot numbers, so this shows that the cursor and the data
            // moved by the same amount.
            EXPECT_EQ(slot, Price(*pane, expected)) << "the same minute's price";
        }
    }
}

// From 3 earlier days and today, 964 slots, the pane has to come down to the 241 of a single day,
// and "0" is stored as the day count.
TEST_F(TrendCommandTest, TheDayTrendDropsTheEarlierDays) {
    auto pane = HeldDays(3);
    pane->OnMenu(29858, 0);
    EXPECT_EQ(0, pane->multiDays);
    EXPECT_TRUE(pane->dayHeads.empty());
    EXPECT_FALSE(pane->HasStyle(CCutStockTrend::TrendStyleMultiDay));
    EXPECT_EQ(kSlotsADay, pane->pointCount);
    EXPECT_EQ(CString("0"), Setting("多日分时", "多日分时参数"));
}

// 29937 is the command that gives multiDays 1. The reload flag is checked because OnMenu sets it
// only on leaving the tick chart.
TEST_F(TrendCommandTest, AMultiDayCommandLeavesTheTickChart) {
    auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleTick);
    pane->OnMenu(29937, 0);
    EXPECT_FALSE(pane->HasStyle(CCutStockTrend::TrendStyleTick));
    EXPECT_EQ(1, pane->multiDayReload);
    EXPECT_EQ(1, pane->multiDays);
}

// The command id doubles as its argument, which makes it a query; both modes are tried so that
// neither answer is a constant.
TEST_F(TrendCommandTest, TheScaleQueryAnswersAndChangesNothing) {
    for (BYTE mode : {BYTE{0}, BYTE{2}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto pane = MakePane();
        pane->scaleMode = mode;
        EXPECT_EQ(mode == 2 ? 1 : 0, pane->OnMenu(29881, 29881));
        EXPECT_EQ(mode, pane->scaleMode);
    }
}

// The first state is read from the pane instead of assumed, so the test holds whichever way the
// axis starts.
TEST_F(TrendCommandTest, TheAxisFlipsBackAndForth) {
    auto pane = MakePane();
    const BYTE before = pane->trendFigure->flipped;
    pane->OnMenu(28736, 0);
    EXPECT_NE(before, pane->trendFigure->flipped);
    pane->OnMenu(28736, 0);
    EXPECT_EQ(before, pane->trendFigure->flipped);
}

// The first read finds no key and stores "1". The two hide commands then write "0" and "1", each
// starting from the state the one before left.
TEST_F(TrendCommandTest, TheIndicatorPopupHidesShowsAndChoosesTheFormula) {
    auto pane = MakePane();
    pane->ReadIndicatorVisibility();
    EXPECT_EQ(1, pane->indicatorShown) << "a missing key is shown";
    EXPECT_EQ(CString("1"), Setting("分时指标图", "显隐"));
    for (const char* expected : {"0", "1"}) {
        pane->OnMenu(28722, 0);
        EXPECT_EQ(CString(expected), Setting("分时指标图", "显隐"));
        // The digit's character code less that of '0' gives the number, so "1" is compared as 1.
        EXPECT_EQ(expected[0] - '0', pane->indicatorShown);
    }
    // 28592 comes after 28591 to show that a command outside the formula table leaves the stored
    // name, here KD, alone.
    const std::pair<UINT, const char*> formulas[] = {{28588, "MACD"}, {28591, "KD"}, {28592, "KD"}};
    for (const auto& [command, name] : formulas) {
        pane->OnMenu(command, 0);
        EXPECT_EQ(CString(name), Setting("分时指标图", "显示")) << command;
    }
}

// Key 40, the down arrow, raises the day count or tick size, and key 38, the up arrow, lowers it.
// At the limits the results differ: a tenth day is refused with 0, while a tick size already at 9
// or 0 still returns 1.
TEST_F(TrendCommandTest, UpAndDownChangeTheDaysOrTheTickSize) {
    struct Case {
        const char* what;
        DWORD style;
        int days;
        int ticks;
        UINT key;
        int handled;
        int daysAfter;
        bool multiDayAfter;
        int ticksAfter;
    };
    const DWORD multi = CCutStockTrend::TrendStyleMultiDay;
    const DWORD tick = CCutStockTrend::TrendStyleTick;
    const Case cases[] = {
        {"eight days and one more", multi, 8, 0, 40, 1, 9, true, 0},
        {"nine days are the most", multi, 9, 0, 40, 0, 9, true, 0},
        {"the day trend gains a day", 0, 0, 0, 40, 1, 1, true, 0},
        {"three days less one", multi, 3, 0, 38, 1, 2, true, 0},
        {"one day less is the day trend", multi, 1, 0, 38, 1, 0, false, 0},
        {"larger ticks", tick, 0, 3, 40, 1, 0, false, 4},
        {"largest ticks", tick, 0, 9, 40, 1, 0, false, 9},
        {"smallest ticks", tick, 0, 0, 38, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows with days get their multi-day style from HeldDays; the style column is used only
        // for rows without days.
        auto pane = c.days > 0 ? HeldDays(c.days) : MakePane(0x3000 | c.style);
        pane->tickSize = c.ticks;
        EXPECT_EQ(c.handled, pane->OnKeyDown(c.key, 0, 0));
        EXPECT_EQ(c.daysAfter, pane->multiDays);
        EXPECT_EQ(c.multiDayAfter, pane->HasStyle(multi) != 0);
        EXPECT_EQ(c.ticksAfter, pane->tickSize);
    }
}

// The key adds the day in both views, but only a page of its own sends a request from the pane.
TEST_F(TrendCommandTest, DownInAMultiChartViewLeavesTheRequestsToTheView) {
    for (const BOOL multiChart : {FALSE, TRUE}) {
        SCOPED_TRACE(multiChart ? "a multi-chart view" : "a page of its own");
        // The page is declared before the pane that is given its address, so it is destroyed after
        // it.
        pane_testing::SplitPageView page;
        page.SetMainFrame(&frame);
        page.multi = multiChart;
        auto pane = std::make_unique<CCutStockTrend>(CRect(0, 0, kWidth, kHeight), &page, stock, 0x3000);
        pane->SetRect(CRect(0, 0, kWidth, kHeight), &page);
        // Requests sent while the pane was made and placed are discarded, so the count below
        // covers the key alone.
        frame.sent.clear();
        EXPECT_EQ(1, pane->OnKeyDown(40, 0, 0));
        EXPECT_EQ(1, pane->multiDays) << "the day is added either way";
        EXPECT_EQ(multiChart ? 0u : 1u, frame.sent.size());
        ExpireWaiting();
    }
}

// Key 18 carries the command id in the repeat argument. The returned 0 is no refusal, as the
// stored formula and the day count show.
TEST_F(TrendCommandTest, CommandsArriveAsKeyEighteen) {
    auto pane = MakePane();
    EXPECT_EQ(0, pane->OnKeyDown(18, 28590, 0));
    EXPECT_EQ(CString("KDJ"), Setting("分时指标图", "显示"));
    // Clearing the flag makes the 1 expected below the work of the next key.
    pane->multiDayReload = 0;
    EXPECT_EQ(0, pane->OnKeyDown(18, 29938, 0));
    EXPECT_EQ(2, pane->multiDays);
    EXPECT_TRUE(pane->HasStyle(CCutStockTrend::TrendStyleMultiDay));
    EXPECT_EQ(1, pane->multiDayReload);
    pane->OnKeyDown(18, 29858, 0);
    EXPECT_EQ(0, pane->multiDays);
    EXPECT_FALSE(pane->HasStyle(CCutStockTrend::TrendStyleMultiDay));
}

// OnMenu clears these sums only for the argument -1, so their values tell whether the key passed
// it: the combined page ends with 0, the other keeps 123456 and 789.
TEST_F(TrendCommandTest, TheCombinedBlocksPageStartsTheAverageAfreshWithEachDayCount) {
    for (const char* page : {"综合板块", "自选商品"}) {
        SCOPED_TRACE(page);
        view.GetPageRecord()->SetName(page);
        auto pane = MakePane();
        pane->priceSum = 123456;
        pane->totalVolume = 789;
        EXPECT_EQ(0, pane->OnKeyDown(18, 29938, 0));
        EXPECT_EQ(2, pane->multiDays);
        const bool combined = std::string(page) == "综合板块";
        EXPECT_EQ(combined ? 0 : 123456, pane->priceSum);
        EXPECT_EQ(combined ? 0.0 : 789.0, pane->totalVolume);
        ExpireWaiting();
    }
    view.GetPageRecord()->SetName("");
}

// Key 34 is Page Down and 33 Page Up. The drawing area is made 40 taller than the pane, so a
// bottom edge at kHeight + 40 proves that the pane was placed anew.
TEST_F(TrendCommandTest, PageDownPlacesThePaneWithItsDetailStripInTheViewAgain) {
    auto pane = MakePane();
    pane->EnsureInfoBox(CCutBase::kBoxStrip);
    view.drawRect = RECT{0, 0, kWidth, kHeight + 40};
    EXPECT_EQ(1, pane->OnKeyDown(34, 0, 0));
    EXPECT_FALSE(pane->GetStock()->code == stock->code) << "the pane moved on";
    EXPECT_EQ(kHeight + 40, RectOf(pane.get()).bottom) << "placed in the view's drawing area";
    // An empty rectangle must not be taken as a size, so the pane keeps the bottom edge from the
    // first move.
    view.drawRect = RECT{};
    EXPECT_EQ(1, pane->OnKeyDown(33, 0, 0));
    EXPECT_EQ(kHeight + 40, RectOf(pane.get()).bottom) << "an empty drawing area leaves the pane where it is";
    ExpireWaiting();
}

// The cross is switched by clicks at the centre of the plot, while a click on the title sends
// command 29878, and only when a figure is active.
TEST_F(TrendCommandTest, ClicksSwitchTheCrossAndTheTitleOpensTheChooser) {
    auto pane = MakePane();
    const CRect plot = pane->trendFigure->GetGraphics()->GetChartRect();
    const CPoint inside = plot.CenterPoint();
    EXPECT_FALSE(pane->OnLButtonDown(0, inside.x, inside.y, &view));
    EXPECT_EQ(1, pane->GetCursorMode()) << "the first click switches the cross on";
    pane->OnLButtonDown(0, inside.x, inside.y, &view);
    EXPECT_EQ(0, pane->GetCursorMode()) << "the second switches it off";

    line_testing::CommandWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // The frame needs a real window handle, because the title's command is caught in this window's
    // list.
    frame.window = window.GetSafeHwnd();
    const CRect title = pane->trendFigure->GetGraphics()->GetTitleRect();
    pane->OnLButtonDown(0, title.left + 5, title.top + 1, &view);
    EXPECT_TRUE(window.commands.empty()) << "without an active figure";
    pane->m_pActiveFigure = pane->trendFigure;
    pane->OnLButtonDown(0, title.left + 5, title.top + 1, &view);
    // The list still covers both title clicks, so a single entry confirms that the first one sent
    // nothing.
    EXPECT_EQ((std::vector<UINT>{29878}), window.commands);
    EXPECT_EQ(0, pane->GetCursorMode()) << "the title is not the chart";
    // The handle is taken from the frame before the window goes, so the frame does not keep a
    // destroyed one.
    frame.window = nullptr;
    window.DestroyWindow();
}

} // namespace trend_testing
