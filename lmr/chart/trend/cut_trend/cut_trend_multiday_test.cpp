// The multi-day trend: the series grown and cut by whole days, each day's answer placed among the
// held days, and the setting that counts the earlier days.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/profile.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// Delivers made-up day answers to a pane and reads back its slot count, prices, head dates, axis
// labels and formula line. The fixture sets the clock to a Friday, and one test moves it to a
// Monday; a delivered date counts as today or as an earlier day against that clock. Within a test
// the days start at different thousands, so a single price tells which day sits in a block. kDay
// is the block length, which makes kDay itself the first slot of the second block.
constexpr int kDay = 241;

// A whole day of minutes whose prices count up from first, volumes 100 a minute.
std::vector<HistoryItem> MultiDayWholeDay(LONG first, int count = kDay) {
    std::vector<HistoryItem> items;
    // Volumes go in as a running total, 100, 200, 300, because the pane takes differences to get a
    // minute's own volume.
    for (int i = 0; i < count; ++i)
        items.push_back({first + i, static_cast<DWORD>(100 * (i + 1)), 0});
    return items;
}

class MultiDayTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        // With this clock 20240105 is today, and 20240103 or 20231229 is an earlier day.
        clock.SetLocal(2024, 1, 5, 10, 30, 0);
        // Writing a profile string creates a missing file but not a missing folder.
        CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
    }
    std::unique_ptr<CCutStockTrend> MakeMultiDayPane(int days) {
        auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
        pane->multiDays = days;
        return pane;
    }
    void Day(CCutStockTrend& pane, LONG date, const std::vector<HistoryItem>& items, LONG close = 10000) {
        Deliver(pane, HistoryDayAnswer(0x0304, &pane, stock->code, date, close, items));
    }
    static std::vector<LONG> HeadDates(const CCutStockTrend& pane) {
        std::vector<LONG> dates;
        for (const auto& head : pane.dayHeads)
            dates.push_back(head->head.day.date);
        return dates;
    }
    // A null value deletes the key, which is how the missing setting is made.
    static void WriteCount(const char* file, const char* value) {
        WritePrivateProfileString("多日分时", "多日分时参数", value,
                                  GetUserPath(kUserPathSettings, 0) + file);
    }
};

} // namespace

// The rows start from one full day, so a need of 1 goes past the 241 slots and a need of -241 does
// not. Opening at slot 0 with keep 1 carries price 1000 and holding 7 to slot 241; with keep 0 the
// holding still moves but the prices there read 0.
TEST_F(MultiDayTest, GrowingOpensWholeDaysAndRefusesPartDaysBeyondNine) {
    struct Case {
        const char* what;
        int add;
        int need;
        int at;
        int keep;
        int slots;
        LONG priceAt0;
        LONG priceAt241;
        int holdingAt241;
    };
    // A full day of prices 1000 + slot and holdings 7 + slot.
    const Case cases[] = {
        {"earlier day opened in front", kDay, 1, 0, 1, 2 * kDay, 0, 1000, 7},
        {"at the end", kDay, 1, -1, 0, 2 * kDay, 1000, 0, 0},
        {"opened without moving: only holdings move", kDay, 1, 0, 0, 2 * kDay, 0, 0, 7},
        {"room enough", kDay, -kDay, 0, 1, kDay, 1000, 0, 0},
        {"nothing to add", 0, 1, 0, 1, kDay, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pane = MakePane();
        ASSERT_EQ(kDay, pane->pointCount);
        // Values that differ from slot to slot show where a slot ended up after the growth.
        for (int s = 0; s < kDay; ++s) {
            pane->minutes[static_cast<size_t>(s)] = TrendMinuteRecord{1000 + s, 0, 0};
            pane->minuteHolding[static_cast<size_t>(s)] = 7 + s;
        }
        pane->filledCount = kDay;
        pane->GrowSeries(c.add, c.need, c.at, c.keep);
        ASSERT_EQ(c.slots, pane->pointCount);
        ASSERT_EQ(static_cast<size_t>(c.slots), pane->minuteVolume.size());
        EXPECT_EQ(c.priceAt0, Price(*pane, 0));
        if (c.slots > kDay) {
            EXPECT_EQ(c.priceAt241, Price(*pane, kDay));
            EXPECT_EQ(c.holdingAt241, pane->minuteHolding[kDay]);
            EXPECT_EQ(static_cast<size_t>(c.slots), pane->minuteBars.size());
        }
    }
    auto pane = MakePane();
    // With 2410 slots full, one more would make 2411; the call has to leave the count as it was.
    pane->AllocateDaySeries(10 * kDay);
    pane->filledCount = 10 * kDay;
    pane->GrowSeries(1, 1, -1, 0);
    EXPECT_EQ(10 * kDay, pane->pointCount) << "ten days and a slot are refused";
    pane->AllocateDaySeries(-5);
    EXPECT_EQ(0, pane->pointCount);
    EXPECT_TRUE(pane->minutes.empty());
}

// Today's two minutes arrive first, then 3 January goes in front of them and 4 January between the
// two blocks. The slots grow from 241 to 482 to 723.
TEST_F(MultiDayTest, EarlierDaysGoInFrontOfTodayOldestFirst) {
    auto pane = MakeMultiDayPane(3);
    Day(*pane, 20240105, MultiDayWholeDay(5000, 2));
    Day(*pane, 20240103, MultiDayWholeDay(3000), 9000);
    Day(*pane, 20240104, MultiDayWholeDay(4000), 9500);
    EXPECT_EQ((std::vector<LONG>{20240103, 20240104}), HeadDates(*pane));
    ASSERT_EQ(3 * kDay, pane->pointCount);
    // Two full days and today's two minutes: 241 + 241 + 2 = 484.
    EXPECT_EQ(2 * kDay + 2, pane->filledCount);
    EXPECT_EQ(3000, Price(*pane, 0));
    EXPECT_EQ(3240, Price(*pane, kDay - 1));
    EXPECT_EQ(4000, Price(*pane, kDay));
    EXPECT_EQ(5000, Price(*pane, 2 * kDay));
    EXPECT_EQ(5001, Price(*pane, 2 * kDay + 1));
    // The sixth minute of the second day has a running total of 600, less the 500 before it.
    EXPECT_EQ(100, pane->minuteVolume[kDay + 5]);
    EXPECT_EQ(2 * kDay, pane->averageStart) << "today's averages start after the earlier days";
    // Amount over volume, rounded: prices 3000..3002 with 100 each average 3001.
    EXPECT_EQ(3001, pane->minuteAvgPrice[2]);
    // The answer for a held day refreshes its head only.
    Day(*pane, 20240103, MultiDayWholeDay(7000), 8888);
    EXPECT_EQ(8888, pane->dayHeads[0]->head.day.prevClose);
    EXPECT_EQ(3000, Price(*pane, 0));
    EXPECT_EQ(3 * kDay, pane->pointCount);
}

// The time axis of a multi-day trend has a column a day, each named by the date of its day.
TEST_F(MultiDayTest, TheTimeAxisNamesEveryDayAtItsColumn) {
    auto pane = MakeMultiDayPane(3);
    Day(*pane, 20240105, MultiDayWholeDay(5000, 2));
    Day(*pane, 20240103, MultiDayWholeDay(3000), 9000);
    Day(*pane, 20240104, MultiDayWholeDay(4000), 9500);
    pane->SetRect(CRect(0, 0, 800, 500), &view);
    CGraphics* axis = pane->trendFigure->GetGraphics();
    EXPECT_EQ(3, axis->GetXDivisions());
    std::vector<std::string> labels;
    for (int column = 0; column < 3; ++column) {
        CString text;
        // Asks at slots 0, 241 and 482, the first of each block, where the label is that day's
        // month and day.
        axis->GetScaleTimeText(column * kDay, text, 0);
        labels.emplace_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"01/03", "01/04", "01/05"}), labels);
}

TEST_F(MultiDayTest, ANewerEarlierDayBeyondTheCountShiftsTheOldestOut) {
    auto pane = MakeMultiDayPane(3);
    Day(*pane, 20240105, MultiDayWholeDay(5000, 2));
    // Three earlier days use up the count of 3; with today they make four blocks, 964 slots.
    Day(*pane, 20231229, MultiDayWholeDay(1000));
    Day(*pane, 20240102, MultiDayWholeDay(2000));
    Day(*pane, 20240103, MultiDayWholeDay(3000));
    ASSERT_EQ((std::vector<LONG>{20231229, 20240102, 20240103}), HeadDates(*pane));
    ASSERT_EQ(4 * kDay, pane->pointCount);
    // No room is left for a fourth earlier day: 29 December goes, 2 and 3 January move down to
    // slots 0 and 241, and 4 January takes slots 482 to 722.
    Day(*pane, 20240104, MultiDayWholeDay(4000));
    EXPECT_EQ((std::vector<LONG>{20240102, 20240103, 20240104}), HeadDates(*pane));
    EXPECT_EQ(4 * kDay, pane->pointCount) << "no slots are added";
    EXPECT_EQ(2000, Price(*pane, 0));
    EXPECT_EQ(3000, Price(*pane, kDay));
    EXPECT_EQ(4000, Price(*pane, 2 * kDay));
    EXPECT_EQ(5000, Price(*pane, 3 * kDay)) << "today stays last";
}

TEST_F(MultiDayTest, TodayWithoutAnyQuoteLeavesTheEmptyPane) {
    // The closing 0 leaves the quote fields empty. With no earlier day held, MergeHistoryDay stops
    // before filling, so the three minutes delivered are not counted.
    auto pane = MakeMultiDayPane(2);
    Deliver(*pane,
            HistoryDayAnswer(0x0304, pane.get(), stock->code, 20240105, 10000, MultiDayWholeDay(5000, 3), 0));
    EXPECT_EQ(0, pane->filledCount);
}

// 11 is past the limit of 10 and ends like 0 or a missing key, with count 0 and the style off. The
// tick row keeps its count of 3 but gets neither the style nor the reload.
TEST_F(MultiDayTest, TheSettingCountsTheEarlierDays) {
    struct Case {
        const char* value;
        DWORD style;
        int days;
        bool multiDay;
        BYTE reload;
    };
    const Case cases[] = {
        {"3", 0, 3, true, 1},
        {"11", 0, 0, false, 0},
        {"0", 0, 0, false, 0},
        {nullptr, 0, 0, false, 0},
        {"3", CCutStockTrend::TrendStyleTick, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "missing");
        WriteCount("UserSeting\\UserSeting.ini", c.value);
        auto pane = MakePane(0x3000 | c.style);
        // Cleared first, so that a 1 found afterwards comes from ReadMultiDaySetting.
        pane->multiDayReload = 0;
        pane->ReadMultiDaySetting();
        EXPECT_EQ(c.days, pane->multiDays);
        EXPECT_EQ(c.multiDay, pane->HasStyle(CCutStockTrend::TrendStyleMultiDay) != 0);
        EXPECT_EQ(c.reload, pane->multiDayReload);
    }
}

TEST_F(MultiDayTest, AnOlderSettingsFileHandsOverItsCount) {
    // The -1 is what sends MultiDaySettingChanged to the older file; a missing key reads as 0 and
    // would not.
    WriteCount("UserSeting\\UserSeting.ini", "-1");
    WriteCount("Quillmere.ini", "4");
    auto pane = MakeMultiDayPane(4);
    EXPECT_EQ(1, pane->MultiDaySettingChanged()) << "four days asked, none held";
    EXPECT_EQ(4u, GetPrivateProfileInt("多日分时", "多日分时参数", 0,
                                       GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini"));
    // Blank heads are enough, as their number is compared and not their dates.
    for (int i = 0; i < 4; ++i)
        pane->dayHeads.push_back(std::make_unique<TrendHistoryRecord>());
    EXPECT_EQ(0, pane->MultiDaySettingChanged());
}

// The minute bars the formulas read date each earlier day by its own trading date: the days before
// a Monday are the Friday and the Thursday, not the weekend. The strip under the volume shows its
// formula over every day held, the earlier days' answers coming after today's.
TEST_F(MultiDayTest, TheMinuteBarsOfEarlierDaysCarryTheirOwnTradingDates) {
    kline_testing::FormulaEngine engine;
    // Whatever its name, this formula returns the close, so the values of the line can be compared
    // directly with the minute prices.
    ASSERT_NE(engine.Register("RSI", "C1:CLOSE;"), nullptr) << engine.lastError;
    // Monday 8 January replaces the fixture's Friday, which puts a weekend between today and the
    // nearest earlier day.
    clock.SetLocal(2024, 1, 8, 10, 30, 0);
    auto pane = MakeMultiDayPane(3);
    Day(*pane, 20240108, MultiDayWholeDay(5000, 2));
    Day(*pane, 20240104, MultiDayWholeDay(3000), 9000);
    Day(*pane, 20240105, MultiDayWholeDay(4000), 9500);
    ASSERT_EQ(3 * kDay, pane->pointCount);
    ASSERT_EQ(static_cast<size_t>(3 * kDay), pane->minuteBars.size());
    // A minute stamp is (year - 1990), month, day, hour, minute.
    const auto dayOf = [&](int slot) { return pane->minuteBars[static_cast<size_t>(slot)].date / 10000; };
    // 2024 - 1990 = 34, so 09:31 on 4 January is stamped 3401040931, and dividing by 10000 leaves
    // 340104.
    EXPECT_EQ(340104u, dayOf(0));
    EXPECT_EQ(340104u, dayOf(kDay - 1));
    EXPECT_EQ(340105u, dayOf(kDay));
    EXPECT_EQ(340108u, dayOf(2 * kDay));

    const CTechAnalysisObj* strip = pane->indicatorFigure->GetIndicator();
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(strip->GetLinePropertyCount(), 0);
    const CLineProperty& line = *strip->GetLineProperty(0);
    // The last value read below is at slot 483, so 484 are needed.
    ASSERT_GE(line.count, 2 * kDay + 2);
    EXPECT_EQ(3000, line.series[0].value) << "the Thursday";
    // Line positions match pane slots: 241 + 7 = 248 is the eighth minute of the second block,
    // priced 4007.
    EXPECT_EQ(4000 + 7, line.series[kDay + 7].value) << "the Friday";
    EXPECT_EQ(5001, line.series[2 * kDay + 1].value) << "today";
}

} // namespace trend_testing
