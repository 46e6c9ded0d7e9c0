// The analysis menu (分析) as a user meets it in the running program, offline over the demo market's
// store: every chart period of 分析周期 switches the K-line of the page in front, the item of the
// period in force carries the menu's mark, and from a market's report the period opens the
// instrument's K-line in it, which 返回 leaves for the report again; 删除所有指标 takes the K-line's
// sub-charts away.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_report.h"

#include "common/config/ini_file.h"

#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

constexpr int kTechAnalysisPane = 4;
// 走势图 and 行情报价表 among the contents a layout's unit can show.
constexpr UINT kTrendContentCommand = 40533;
constexpr UINT kReportContentCommand = 40531;
constexpr int kDailyPeriod = 6;

// The items of 分析周期 with the period each gives the chart.
const std::vector<std::pair<UINT, int>> kPeriodItems = {
    {kOneMinuteCommand, 1},    {kThreeMinutesCommand, 15},  {kFiveMinutesCommand, 2},
    {kTenMinutesCommand, 16},  {kFifteenMinutesCommand, 3}, {kThirtyMinutesCommand, 4},
    {kSixtyMinutesCommand, 5}, {kTwoHoursCommand, 11},      {kFourHoursCommand, 12},
    {kDailyCommand, 6},        {kWeeklyCommand, 7},         {kMonthlyCommand, 8},
    {kQuarterlyCommand, 13},   {kYearlyCommand, 14},
};

// Days since 1970 of a YYYYMMDD date.
int DayNumber(DWORD date) {
    const std::chrono::year_month_day day{std::chrono::year(static_cast<int>(date / 10000)),
                                          std::chrono::month(date / 100 % 100), std::chrono::day(date % 100)};
    return std::chrono::sys_days(day).time_since_epoch().count();
}

int MonthNumber(DWORD date) {
    return static_cast<int>(date / 10000 * 12 + date / 100 % 100);
}

// The gap between two neighbouring bars in the unit of their period: minutes of the same day for
// the minute periods (-1 across sessions), days for days and weeks, months for months.
struct PeriodBars {
    UINT command;
    int period;
    int (*gap)(DWORD earlier, DWORD later);
    int least;
    int most;
};

// Minutes between two bars of one trading session; -1 across days or the midday break.
int MinuteGap(DWORD earlier, DWORD later) {
    const auto minutes = [](DWORD key) { return static_cast<int>(key / 100 % 100 * 60 + key % 100); };
    constexpr int kMorningClose = 11 * 60 + 30;
    if (earlier / 10000 != later / 10000 ||
        (minutes(earlier) <= kMorningClose && minutes(later) > kMorningClose))
        return -1;
    return minutes(later) - minutes(earlier);
}
int DayGap(DWORD earlier, DWORD later) {
    return DayNumber(later) - DayNumber(earlier);
}
int MonthGap(DWORD earlier, DWORD later) {
    return MonthNumber(later) - MonthNumber(earlier);
}

// Every period the local store answers offline. The 15-, 30- and 60-minute bars a store answers
// without a server are not the chart's own, and the chart merges quarters and years from days.
const PeriodBars kStoredPeriods[] = {
    {kOneMinuteCommand, 1, MinuteGap, 1, 1},
    {kThreeMinutesCommand, 15, MinuteGap, 3, 3},
    {kFiveMinutesCommand, 2, MinuteGap, 5, 5},
    {kTenMinutesCommand, 16, MinuteGap, 10, 10},
    {kTwoHoursCommand, 11, MinuteGap, 120, 120},
    {kFourHoursCommand, 12, MinuteGap, 240, 240},
    {kDailyCommand, 6, DayGap, 1, 4},
    {kWeeklyCommand, 7, DayGap, 3, 14},
    {kMonthlyCommand, 8, MonthGap, 1, 1},
};

class AnalysisMenuRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    static CCutTechAnalysis* ShownKLine() {
        CViewCutPage* page = ShownPage();
        return page != nullptr ? dynamic_cast<CCutTechAnalysis*>(page->GetMainCut(kTechAnalysisPane))
                               : nullptr;
    }
    static int PeriodShown() {
        SHORT periodAndCount[2] = {};
        if (CCutTechAnalysis* pane = ShownKLine())
            pane->GetPeriodAndCount(periodAndCount);
        return periodAndCount[1];
    }
    // The K-line's bars once the pane holds bars of the period.
    static std::vector<StockDay> BarsOfPeriod(int period) {
        const auto held = [period] {
            const CCutTechAnalysis* pane = ShownKLine();
            return pane != nullptr && pane->m_nPeriod == period && pane->m_pMainData != nullptr &&
                   pane->m_pMainData->GetCount() > 1;
        };
        if (!frame_testing::RunProgramUntil(held))
            return {};
        const OverlayStockData* bars = ShownKLine()->m_pMainData;
        return {bars->GetBars(), bars->GetBars() + bars->GetCount()};
    }
    // The period items of 分析 > 分析周期 that carry the mark, as the menu loop shows them once the
    // pop-ups opened.
    std::vector<UINT> MarkedPeriodItems() {
        std::vector<UINT> marked;
        const HMENU analysis = OpenSubMenu(::GetMenu(app->m_pMainWnd->m_hWnd), "分析");
        const HMENU periods = analysis != nullptr ? OpenSubMenu(analysis, "分析周期") : nullptr;
        if (periods == nullptr)
            return marked;
        CMenu* menu = CMenu::FromHandle(periods);
        for (const auto& [id, period] : kPeriodItems)
            if (const UINT state = menu->GetMenuState(id, MF_BYCOMMAND);
                state != 0xFFFFFFFF && (state & MF_CHECKED) != 0)
                marked.push_back(id);
        return marked;
    }
};

TEST_F(AnalysisMenuRoadTest, EveryPeriodSwitchesTheKLineInFrontAndCarriesTheMark) {
    ASSERT_NE(ShownKLine(), nullptr);
    ASSERT_EQ(PeriodShown(), kDailyPeriod);
    EXPECT_EQ(MarkedPeriodItems(), std::vector<UINT>{kDailyCommand});
    for (const auto& [id, period] : kPeriodItems) {
        SCOPED_TRACE(id);
        Command(id);
        ASSERT_NE(ShownKLine(), nullptr) << "the K-line stays in front";
        EXPECT_EQ(PeriodShown(), period);
        EXPECT_EQ(MarkedPeriodItems(), std::vector<UINT>{id});
    }
}

// The period last chosen from the menu is what the user settings keep for the charts that open on
// the user's last period.
TEST_F(AnalysisMenuRoadTest, ThePeriodChosenIsKeptInTheUserSettings) {
    const auto kept = [] {
        return std::string(
            ReadIniStringDefault("k线周期", "period", "", CCutTechAnalysis::UserSettingsFile()));
    };
    ASSERT_EQ(kept(), "") << "nothing kept before a choice";
    Command(kMonthlyCommand);
    ASSERT_EQ(PeriodShown(), 8);
    EXPECT_EQ(kept(), "8");
    Command(kFiveMinutesCommand);
    EXPECT_EQ(kept(), "2");
    Command(kWeeklyCommand);
    EXPECT_EQ(kept(), "7");
}

TEST_F(AnalysisMenuRoadTest, EveryStoredPeriodShowsBarsOfItsLengthAndTheDayComesBack) {
    for (const PeriodBars& row : kStoredPeriods) {
        SCOPED_TRACE(row.period);
        Command(row.command);
        const std::vector<StockDay> bars = BarsOfPeriod(row.period);
        ASSERT_GT(bars.size(), 1u) << "the chart shows bars";
        int gaps = 0;
        for (size_t i = 1; i < bars.size(); ++i) {
            const int gap = row.gap(bars[i - 1].date, bars[i].date);
            if (gap < 0)
                continue;
            ++gaps;
            EXPECT_GE(gap, row.least) << bars[i - 1].date << " to " << bars[i].date;
            EXPECT_LE(gap, row.most) << bars[i - 1].date << " to " << bars[i].date;
        }
        // Two and four hours make at most one bar of a session.
        if (row.least < 120) {
            EXPECT_GT(gaps, 0) << "neighbouring bars of one session";
        }
    }
    Command(kWeeklyCommand);
    ASSERT_GT(BarsOfPeriod(7).size(), 1u);
    Command(kDailyCommand);
    const std::vector<StockDay> days = BarsOfPeriod(6);
    ASSERT_GT(days.size(), 1u) << "back on 日线图 the day bars show again";
    EXPECT_LE(DayGap(days[days.size() - 2].date, days.back().date), 4);
}

TEST_F(AnalysisMenuRoadTest, FromAMarketsReportAPeriodOpensTheInstrumentsKLineInIt) {
    Command(kStockQuotesCommand);
    ASSERT_NE(dynamic_cast<CViewReport*>(ShownPage()), nullptr) << "the market's report is in front";
    Command(kWeeklyCommand);
    ASSERT_NE(ShownKLine(), nullptr) << "a K-line is in front";
    EXPECT_EQ(PeriodShown(), 7);
}

TEST_F(AnalysisMenuRoadTest, BackFromTheKLineOpenedFromAReportShowsTheReportAgain) {
    Command(kStockQuotesCommand);
    CViewCutPage* report = ShownPage();
    ASSERT_NE(dynamic_cast<CViewReport*>(report), nullptr);
    Command(kWeeklyCommand);
    ASSERT_NE(ShownKLine(), nullptr);
    Command(kEscapeCommand);
    EXPECT_EQ(ShownPage(), report);
    EXPECT_EQ(ShownKLine(), nullptr);
}

// 最近3日 of 多日分时 on the K-line of an instrument outside the stock markets, whose own page is its
// trend: the trend takes the K-line's place and shows two days before the day; 当日分时 then brings
// back the day alone.
TEST_F(AnalysisMenuRoadTest, ARecentDaysItemOnAHongKongIndexsKLineOpensItsTrendOverThoseDays) {
    StockUserInfo* index = runners_testing::AShareOf(0x2300, {"HKI   "});
    ASSERT_NE(index, nullptr);
    ShownPage()->SetFocus();
    PumpAsTheProgram();
    ASSERT_NO_FATAL_FAILURE(runners_testing::TypeCode(index));
    const auto showsIndex = [&] {
        const StockUserInfo* shown = ShownPage() != nullptr ? ShownPage()->GetCurrentStock(0) : nullptr;
        return shown != nullptr && IsSameCode(&shown->code, &index->code);
    };
    ASSERT_TRUE(frame_testing::RunProgramUntil(showsIndex)) << "the index is in front";
    Command(kDailyCommand);
    ASSERT_TRUE(ShownKLine() != nullptr && showsIndex()) << "the index's K-line";
    Command(kThreeDaysCommand);
    const auto* trend = dynamic_cast<CCutStockTrend*>(ShownPage()->GetCurrentCut());
    ASSERT_NE(trend, nullptr) << "the trend is in front";
    EXPECT_TRUE(showsIndex());
    EXPECT_EQ(2, trend->multiDays);
    EXPECT_NE(0, trend->HasStyle(CCutStockTrend::TrendStyleMultiDay));
    Command(kDayTrendCommand);
    trend = dynamic_cast<CCutStockTrend*>(ShownPage()->GetCurrentCut());
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(0, trend->HasStyle(CCutStockTrend::TrendStyleMultiDay));
}

// Among the units of a layout the first trend takes the days: in a new split page of two units, a
// trend and a report, 最近3日 on the report comes to the trend's chart, in the layout's frame.
TEST_F(AnalysisMenuRoadTest, AMultiDayTrendFromAReportUnitComesToTheLayoutsTrend) {
    Command(kNewSplitPageCommand);
    CPageFrameBase* layout = GetActiveChildFrame();
    ASSERT_NE(layout, nullptr);
    Command(kInsertCellRightCommand);
    std::vector<CUOSplitViewBase*> units;
    for (CUOBaseView* view : *layout->GetViewList())
        if (auto* unit = dynamic_cast<CUOSplitViewBase*>(view))
            units.push_back(unit);
    ASSERT_EQ(units.size(), 2u) << "the new split page's two units";
    CViewCutPage* trendPage = units[0]->InsertContent(kTrendContentCommand, FALSE);
    CViewCutPage* report = units[1]->InsertContent(kReportContentCommand, FALSE);
    ASSERT_TRUE(trendPage != nullptr && report != nullptr);
    // The user types a share into the trend unit (the units start on the code shown last).
    StockUserInfo* share = runners_testing::AShareOf(0x1101, {"600000"});
    ASSERT_NE(share, nullptr);
    layout->ActivatePage(trendPage);
    trendPage->SetFocus();
    PumpAsTheProgram();
    ASSERT_NO_FATAL_FAILURE(runners_testing::TypeCode(share));
    ASSERT_EQ(trendPage->GetViewType(nullptr), 3) << "the unit shows the share's trend";
    CViewCutPage* chart = trendPage->IsComprehensivePage() ? trendPage->m_pMainView : trendPage;
    layout->ActivatePage(report);
    Command(kThreeDaysCommand);
    EXPECT_EQ(GetActiveChildFrame(), layout) << "the layout's frame stays in front";
    const auto* days = dynamic_cast<CCutStockTrend*>(chart->GetCurrentCut());
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(2, days->multiDays);
    EXPECT_NE(0, days->HasStyle(CCutStockTrend::TrendStyleMultiDay));
}

TEST_F(AnalysisMenuRoadTest, RemovingAllIndicatorsLeavesTheKLineWithoutSubCharts) {
    CCutTechAnalysis* pane = ShownKLine();
    ASSERT_NE(pane, nullptr);
    ASSERT_GT(pane->m_arGroups.size(), 1u) << "the start page's K-line has its sub-charts";
    Command(kRemoveAllIndicatorsCommand);
    EXPECT_EQ(ShownKLine()->m_arGroups.size(), 1u);
}

} // namespace

// A line tool picked on the K-line and not used yet is put down when 新建拆分页面 opens a new page:
// back on the K-line, the next click does not draw a line the user no longer meant.
TEST_F(AnalysisMenuRoadTest, ANewSplitPagePutsDownTheLineToolPickedOnThePageInFront) {
    CViewCutPage* page = ShownPage();
    ASSERT_NE(ShownKLine(), nullptr);
    page->SendMessage(WM_COMMAND, kLineToolCommands.first, 0);
    ASSERT_EQ(page->GetCurrentTool(), static_cast<int>(kLineToolCommands.first)) << "the tool is picked";
    Command(kNewSplitPageCommand);
    ASSERT_NE(ShownPage(), page) << "the new split page is in front";
    EXPECT_EQ(page->GetCurrentTool(), 0);
}
