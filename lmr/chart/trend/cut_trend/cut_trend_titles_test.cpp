// The trend pane's title texts: the kind of trend, the average under the cursor or the last one, and
// the compact price line of the special views.
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/last_trend_average.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// Checks the pane's texts and positions: title items, the date and time of a slot, axis labels,
// and the points where figures draw a value. Title tests go through TrendTitleTexts, which keeps
// the item texts in order so that tests can address them by index. Slot tests set the local clock
// first, because today's date comes from it, while earlier days take their dates from dayHeads.
// Multi-day panes are filled by hand: allocate, add the day heads, then set the filled count.
std::vector<CString> TrendTitleTexts(CCutStockTrend& pane) {
    std::vector<CToptextType> items;
    pane.GetTopTexts(&items);
    std::vector<CString> texts;
    for (const CToptextType& item : items)
        texts.push_back(item.text);
    return texts;
}

// A view in its special mode, outside state 2.
class SpecialView : public RecordingUOView {
public:
    // This alone sends GetTopTexts to the compact line, as the stub otherwise behaves like the
    // recording view.
    BOOL IsSpecialMode() override { return TRUE; }
};

} // namespace

TEST_F(TrendPaneTest, TheTitleNamesTheKindOfTrend) {
    auto day = MakePane();
    std::vector<CString> texts = TrendTitleTexts(*day);
    // The order is name with code, kind, average label, average value, bottom chart. The size is
    // asserted first because index 4 is read below.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(CString("分时"), texts[1]);
    EXPECT_EQ(CString("均线"), texts[2]);
    EXPECT_EQ(CString("买卖力道"), texts[4]) << "the page's bottom chart 49";
    auto multi = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
    multi->multiDays = 4;
    EXPECT_EQ(CString("最近5日分时"), TrendTitleTexts(*multi)[1]);
    auto tick = MakePane(CCutStockTrend::TrendStyleTick);
    EXPECT_EQ(CString("TICK图"), TrendTitleTexts(*tick)[1]);
    // The small style is among those for which GetTopTexts returns before adding an item.
    EXPECT_TRUE(TrendTitleTexts(*MakePane(CCutStockTrend::TrendStyleSmall)).empty()) << "small panes have no title";
}

TEST_F(TrendPaneTest, TheAverageTextFollowsTheCursorOnlyWhileItIsOn) {
    auto pane = MakePane();
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{10000, 100}, {12000, 200}}));
    // The last average is shared between panes, so the test sets its own value instead of relying
    // on what an earlier test left.
    LastTrendAverage::value = 11000;
    pane->cursorIndex = 0;
    pane->SetCursorMode(0);
    EXPECT_EQ(CString(" 11.00"), TrendTitleTexts(*pane)[3]) << "the last average";
    pane->SetCursorMode(1);
    EXPECT_EQ(CString(" 10.00"), TrendTitleTexts(*pane)[3]) << "the cursor's minute";
    // Two minutes are filled, so index 2 is the first one outside the range.
    pane->cursorIndex = 2;
    EXPECT_EQ(CString(" 11.00"), TrendTitleTexts(*pane)[3]) << "a cursor past the filled minutes shows the last average";
}

TEST_F(TrendPaneTest, TheCompactLineOfTheSpecialViews) {
    // Declared before the pane, so the view is destroyed after the pane that points to it.
    SpecialView special;
    special.SetMainFrame(&frame);
    stock->prevClose = 10000;
    auto pane = std::make_unique<CCutStockTrend>(CRect(0, 0, 800, 600), &special, stock, 0x3000);
    std::vector<CString> texts = TrendTitleTexts(*pane);
    // The name and four dashes: change, percent, high and low.
    ASSERT_EQ(5u, texts.size());
    EXPECT_EQ(CString(" -"), texts[1]) << "no price yet";
    EXPECT_EQ(CString(" 高: -"), texts[3]);
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{10000, 100}}, DayQuote{10000, 10100, 9900, 10000, 100}));
    std::vector<CToptextType> items;
    pane->GetTopTexts(&items);
    // With a price there are six items, because the percent sign is an item of its own after the
    // percent value.
    ASSERT_EQ(6u, items.size());
    EXPECT_EQ(CString(" - -"), items[1].text) << "unchanged";
    EXPECT_EQ(CString(""), items[2].text);
    EXPECT_EQ(CString("%"), items[3].text);
    // The high of 10100 divided by the price unit of 1000.
    EXPECT_DOUBLE_EQ(10.1, items[4].value);
    EXPECT_DOUBLE_EQ(9.9, items[5].value);
    EXPECT_EQ(0, items[0].flags) << "a blue box only in the active view";
}

TEST_F(TrendPaneTest, SlotsTellTheirDateAndTime) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    // (year - 1990) x 100000000 + MMDDhhmm.
    constexpr long kJan5At0930 = 3401050930L;
    auto day = MakePane();
    auto multi = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
    // Room for two earlier days and today, 723 slots. The allocation comes before the loop because
    // it clears dayHeads.
    multi->AllocateDaySeries(3 * 241);
    for (LONG date : {20240103L, 20240104L}) {
        multi->dayHeads.push_back(std::make_unique<TrendHistoryRecord>());
        multi->dayHeads.back()->head.day.date = date;
    }
    auto tick = MakePane(0x3000 | CCutStockTrend::TrendStyleTick);
    // A tick keeps its time as hhmmss: 93005 is 09:30:05. The packed form ends at the minute, so
    // it yields 0930.
    tick->minutes[0] = TrendMinuteRecord{10000, 93005, 0};
    tick->filledCount = 1;
    struct Case {
        const char* what;
        const CCutStockTrend* pane;
        int slot;
        int found;
        long packed;
    };
    // Multi-day slots split by 241: slot 241 is minute 0 of the second head, and slot 482 falls
    // past both heads and so takes today's date. In a single day slot 240 is 15:00 and not 13:30,
    // since the midday break has no slots.
    const Case cases[] = {
        {"the day's first minute", day.get(), 0, 1, kJan5At0930},
        {"the day's last minute", day.get(), 240, 1, 3401051500L},
        {"no slot before the first", day.get(), -1, 0, 0},
        {"the first earlier day", multi.get(), 0, 1, 3401030930L},
        {"the second earlier day", multi.get(), 241, 1, 3401040930L},
        {"today after the earlier days", multi.get(), 482, 1, kJan5At0930},
        {"a tick at 09:30:05", tick.get(), 0, 1, kJan5At0930},
        {"a tick not yet filled", tick.get(), 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so a refused slot must leave the value at 0 and cannot pass on the
        // previous result.
        long packed = 0;
        EXPECT_EQ(c.found, c.pane->GetSlotDateTime(c.slot, &packed));
        EXPECT_EQ(c.packed, packed);
    }
    EXPECT_EQ(1, multi->HasHistoryDays());
    multi->dayHeads.clear();
    // A multi-day pane reports history through its heads, so it answers 0 without them; the
    // single-day pane answers 1 although it has none.
    EXPECT_EQ(0, multi->HasHistoryDays()) << "a multi-day trend still waiting for its days";
    EXPECT_EQ(1, day->HasHistoryDays());
}

// Adds a builder for multi-day panes whose slots count as filled, so that the tests can ask for
// the time of any slot without delivering answers.
class TrendSlotTextTest : public TrendPaneTest {
protected:
    // A multi-day pane on the instrument holding the earlier days of the dates, and today.
    std::unique_ptr<CCutStockTrend> MultiDayPane(StockUserInfo* on, const std::vector<LONG>& dates) {
        auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay, on);
        // One day more than the dates given, for today: two dates make 3 x 241 = 723 slots.
        // Allocating clears dayHeads and sets filledCount to 0, so the heads and the filled count
        // have to follow it.
        pane->AllocateDaySeries(static_cast<int>(dates.size() + 1) * pane->pointsPerDay);
        for (LONG date : dates) {
            pane->dayHeads.push_back(std::make_unique<TrendHistoryRecord>());
            pane->dayHeads.back()->head.day.date = date;
        }
        pane->filledCount = pane->pointCount;
        return pane;
    }
};

TEST_F(TrendSlotTextTest, SlotTimeTextsOfEachKindAndTheMultiDayAxisNamesTheDaysAtTheirEnds) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    auto day = MakePane();
    // One filled minute is enough: the day pane still names slot 240 below, whereas the tick pane
    // gives an empty text for a slot not yet filled.
    day->filledCount = 1;
    auto small = MakePane(0x3000 | CCutStockTrend::TrendStyleSmall);
    auto multi = MultiDayPane(stock, {20240103L, 20240104L});
    auto tick = MakePane(0x3000 | CCutStockTrend::TrendStyleTick);
    tick->minutes[0] = TrendMinuteRecord{10000, 93005, 0};
    tick->filledCount = 1;
    const int per = multi->pointsPerDay;
    // The text kind used for the time axis, where a multi-day pane returns a date near either end
    // of a day and an empty text between.
    constexpr int kAxis = 3;
    struct Case {
        const char* what;
        const CCutStockTrend* pane;
        int slot;
        int kind;
        const char* text;
    };
    // With 241 slots a day, per + 2 is slot 243 and 2 * per - 2 is slot 480. Both belong to the
    // second earlier day, while slot 361 in its middle stays unlabelled.
    const Case cases[] = {
        {"the day's minute with its date", day.get(), 0, CCutStockTrend::kSlotTextWithDate, "01/05-09:30"},
        {"the day's minute as digits", day.get(), 0, CCutStockTrend::kSlotTextDigits, "01050930"},
        {"the day's clock", day.get(), 240, CCutStockTrend::kSlotTextClock, "15:00"},
        {"no slot before the first", day.get(), -1, CCutStockTrend::kSlotTextClock, ""},
        {"the small pane's clock", small.get(), 1, CCutStockTrend::kSlotTextWithDate, "09:31"},
        {"the small pane's digits", small.get(), 1, CCutStockTrend::kSlotTextDigits, "0931"},
        {"a tick with its date and seconds", tick.get(), 0, CCutStockTrend::kSlotTextWithDate,
         "01/05-09:30:05"},
        {"a tick as digits", tick.get(), 0, CCutStockTrend::kSlotTextDigits, "0105093005"},
        {"a tick's clock", tick.get(), 0, CCutStockTrend::kSlotTextClock, "09:30"},
        {"a tick not yet filled", tick.get(), 1, CCutStockTrend::kSlotTextWithDate, ""},
        {"an earlier day's minute", multi.get(), per + 1, CCutStockTrend::kSlotTextWithDate, "01/04-09:31"},
        {"an earlier day's digits, years from 1990", multi.get(), 0, CCutStockTrend::kSlotTextDigits,
         "3401030930"},
        {"the axis at a day's start", multi.get(), per + 2, kAxis, "01/04"},
        {"the axis at a day's end", multi.get(), 2 * per - 2, kAxis, "01/04"},
        {"the axis amid a day", multi.get(), per + per / 2, kAxis, ""},
        {"the axis at today's start", multi.get(), 2 * per, kAxis, "01/05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CString(c.text), c.pane->GetSlotTimeText(c.slot, c.kind));
    }
    // The coordinate systems ask their panes for the labels under the time axis.
    const struct {
        CCutStockTrend* pane;
        int slot;
        const char* label;
    } axis[] = {{multi.get(), 3, "01/03"}, {multi.get(), per / 2, ""}, {day.get(), 30, "10:00"}};
    for (const auto& a : axis) {
        CString label;
        // The graphics object belongs to the figure, so this checks the path from the axis back to
        // the pane: slot 30 of a single day is 09:30 plus 30 minutes, 10:00.
        a.pane->trendFigure->GetGraphics()->GetScaleTimeText(a.slot, label, 0);
        EXPECT_EQ(CString(a.label), label) << a.slot;
    }
}

TEST_F(TrendSlotTextTest, ANightSessionFallsOnItsOwnCalendarDay) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    StockUserInfo* copper = Stock(0x4000, "CU2501");
    ASSERT_NE(nullptr, copper);
    auto multi = MultiDayPane(copper, {20240103L});
    // The night session runs 21:00 to 02:30 (slots 0 to 330); the day session follows at 09:01.
    const struct {
        int slot;
        const char* text;
    } cases[] = {{0, "01/03-21:00"}, {300, "01/04-02:00"}, {331, "01/04-09:01"}};
    // Slot 300 is five hours after 21:00, so it crosses midnight and shows 01/04 although its head
    // is dated 01/03. The day session from slot 331 also falls on the 4th.
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), multi->GetSlotTimeText(c.slot, CCutStockTrend::kSlotTextWithDate))
            << c.slot;
    // The second argument is minutes since midnight. 1260 keeps the head's date because the night
    // session opens the trading day, while 540 moves to the next calendar day.
    EXPECT_EQ(CString("01/03-21:00"), multi->AdjustSlotTime(20240103, 21 * 60).Format("%m/%d-%H:%M"));
    EXPECT_EQ(CString("01/04-09:00"), multi->AdjustSlotTime(20240103, 9 * 60).Format("%m/%d-%H:%M"));
    auto shares = MakePane();
    EXPECT_EQ(CString("01/05-09:25"), shares->AdjustSlotTime(20240105, 9 * 60 + 25).Format("%m/%d-%H:%M"))
        << "a market without a night session keeps its date";
}

TEST_F(TrendPaneTest, ValuePointsStandWhereTheFiguresDrawThem) {
    auto pane = MakePane();
    // The volumes are running totals, so the minutes traded 100, 300 and 100, and slot 1 has both
    // the highest price and the tallest bar.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{10000, 100}, {10200, 400}, {9900, 500}},
                             DayQuote{10000, 10200, 9900, 9900, 500}));
    ASSERT_EQ(3, pane->filledCount);
    POINT low{};
    POINT high{};
    ASSERT_EQ(1, pane->GetValuePoint(2, &low, pane->trendFigure));
    ASSERT_EQ(1, pane->GetValuePoint(1, &high, pane->trendFigure));
    // Screen y grows downwards, so the higher price has the smaller y.
    EXPECT_LT(high.y, low.y) << "a higher price stands higher";
    EXPECT_LT(high.x, low.x) << "a later minute stands to the right";
    POINT bars{};
    ASSERT_EQ(1, pane->GetValuePoint(1, &bars, pane->volumeFigure));
    const CRect plot = pane->volumeFigure->GetGraphics()->GetChartRect();
    // The same slot is asked through the volume figure, so the point must lie within that figure's
    // own chart area.
    EXPECT_TRUE(bars.y >= plot.top && bars.y <= plot.bottom) << bars.y;
    EXPECT_EQ(0, pane->GetValuePoint(1, &bars, nullptr));
    // The series now has 482 slots, so slot 242 exists in the arrays and is still refused on a
    // single-day pane.
    pane->AllocateDaySeries(2 * 241);
    EXPECT_EQ(0, pane->GetValuePoint(242, &bars, pane->trendFigure)) << "beyond the day's slots";
}

} // namespace trend_testing
