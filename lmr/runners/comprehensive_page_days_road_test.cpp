// The multi-day trend on the comprehensive page of the shipped split layout, as a user meets it in
// the running program offline over the demo market's store: the chart beside the watch list takes
// the days in place, the page staying in its own frame with the instrument the watch list chose.
#include "lmr/runners/comprehensive_page_road_test_support.h"

#include "lmr/tables/command_ids.h"

#include <string>

namespace {

using runners_testing::CodeOf;
using runners_testing::ShownPage;

class ComprehensivePageDaysRoadTest : public runners_testing::ComprehensivePageRoadTest {
protected:
    CCutStockTrend* ChartTrend() const {
        return dynamic_cast<CCutStockTrend*>(owner->m_pMainView->GetCurrentCut());
    }
};

// 最近3日 on the chart, which shows its K-line, makes it the trend of three days there; 当日分时
// brings the day alone back.
TEST_F(ComprehensivePageDaysRoadTest, AMultiDayTrendShowsInTheChartBesideTheWatchList) {
    ClickChart();
    ASSERT_EQ(ShownPage(), owner->m_pMainView) << "the chart is the current page";
    ASSERT_NE(dynamic_cast<CCutTechAnalysis*>(owner->m_pMainView->GetCurrentCut()), nullptr);
    const std::string chosen = CodeOf(owner->m_pMainView->GetCurrentStock(0));
    Command(kThreeDaysCommand);
    EXPECT_EQ(GetActiveChildFrame(), frame) << "the layout's frame stays in front";
    EXPECT_EQ(CodeOf(owner->m_pMainView->GetCurrentStock(0)), chosen);
    ASSERT_NE(ChartTrend(), nullptr) << "the chart shows its trend";
    EXPECT_EQ(2, ChartTrend()->multiDays);
    EXPECT_NE(0, ChartTrend()->HasStyle(CCutStockTrend::TrendStyleMultiDay));
    Command(kDayTrendCommand);
    EXPECT_EQ(GetActiveChildFrame(), frame);
    ASSERT_NE(ChartTrend(), nullptr);
    EXPECT_EQ(0, ChartTrend()->HasStyle(CCutStockTrend::TrendStyleMultiDay));
}

// 技术分析 after 当日分时 brings the chart's K-line back there: the layout's unit that charts the
// technical analysis is the comprehensive page, whose chart shows the trend the days left.
TEST_F(ComprehensivePageDaysRoadTest, TechnicalAnalysisBringsTheChartsKLineBackAfterTheDaysTrend) {
    ClickChart();
    const std::string chosen = CodeOf(owner->m_pMainView->GetCurrentStock(0));
    Command(kDayTrendCommand);
    ASSERT_NE(ChartTrend(), nullptr) << "the chart shows its trend";
    Command(kTechAnalysisCommand);
    EXPECT_EQ(GetActiveChildFrame(), frame) << "the layout's frame stays in front";
    EXPECT_EQ(ShownPage(), owner->m_pMainView) << "the chart is the current page";
    auto* kline = dynamic_cast<CCutTechAnalysis*>(owner->m_pMainView->GetCurrentCut());
    ASSERT_NE(kline, nullptr) << "the chart shows its K-line again";
    EXPECT_EQ(CodeOf(owner->m_pMainView->GetCurrentStock(0)), chosen);
    EXPECT_EQ(owner->m_pMainView->GetPageKind(), CUOView::kViewTypeKLine);
}

} // namespace
