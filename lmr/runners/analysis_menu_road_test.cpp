// The analysis menu (分析) as a user meets it in the running program, offline over the demo market's
// store: every chart period of 分析周期 switches the K-line of the page in front, the item of the
// period in force carries the menu's mark, and from a market's report the period opens the
// instrument's K-line in it, which 返回 leaves for the report again; 删除所有指标 takes the K-line's
// sub-charts away.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/cut_kline.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

constexpr int kTechAnalysisPane = 4;
constexpr int kDailyPeriod = 6;

// The items of 分析周期 with the period each gives the chart.
const std::vector<std::pair<UINT, int>> kPeriodItems = {
    {kOneMinuteCommand, 1},    {kThreeMinutesCommand, 15},  {kFiveMinutesCommand, 2},
    {kTenMinutesCommand, 16},  {kFifteenMinutesCommand, 3}, {kThirtyMinutesCommand, 4},
    {kSixtyMinutesCommand, 5}, {kTwoHoursCommand, 11},      {kFourHoursCommand, 12},
    {kDailyCommand, 6},        {kWeeklyCommand, 7},         {kMonthlyCommand, 8},
    {kQuarterlyCommand, 13},   {kYearlyCommand, 14},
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

private:
    HMENU OpenSubMenu(HMENU parent, const std::string& name) {
        for (int i = 0; i < ::GetMenuItemCount(parent); ++i) {
            const HMENU popup = ::GetSubMenu(parent, i);
            if (popup == nullptr || platform::MenuItemName(parent, static_cast<UINT>(i)).rfind(name, 0) != 0)
                continue;
            app->m_pMainWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), i);
            PumpAsTheProgram();
            return popup;
        }
        return nullptr;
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

TEST_F(AnalysisMenuRoadTest, RemovingAllIndicatorsLeavesTheKLineWithoutSubCharts) {
    CCutTechAnalysis* pane = ShownKLine();
    ASSERT_NE(pane, nullptr);
    ASSERT_GT(pane->m_arGroups.size(), 1u) << "the start page's K-line has its sub-charts";
    Command(kRemoveAllIndicatorsCommand);
    EXPECT_EQ(ShownKLine()->m_arGroups.size(), 1u);
}

} // namespace
