// The keys of the day's trend as a user works them in the running program, offline over the demo
// market's store: F5 turns the start page's K-line into the trend, and each key comes through the
// program's own message loop and the page frame's routing to the pane.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/cut_trend.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"

#include "common/stock/stock_user_info.h"

#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;
using runners_testing::WindowsUnder;

class TrendKeysRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        ShownPage()->SetFocus();
        Tap(VK_F5);
        ASSERT_TRUE(RunProgramUntil([] { return Trend() != nullptr && Trend()->GetDataCount() > 10; }))
            << "the day's minutes";
        ShownPage()->SetFocus();
        PumpAsTheProgram();
    }
    static CCutStockTrend* Trend() {
        return ShownPage() != nullptr ? dynamic_cast<CCutStockTrend*>(ShownPage()->GetCurrentCut()) : nullptr;
    }
};

} // namespace

// F1 and F2 on the trend open the detail page's tick list and price table of the trend's instrument.
TEST_F(TrendKeysRoadTest, F1ListsTheDaysTicksOfTheTrendsInstrument) {
    const std::string code(Trend()->GetStock()->code.code, 6);
    Tap(VK_F1);
    EXPECT_TRUE(RunProgramUntil([this] {
        const std::vector<CGridTrendDetail*> shown = WindowsUnder<CGridTrendDetail>(app->m_pMainWnd);
        return !shown.empty() && shown.front()->GetRowCount() > shown.front()->GetFixedRowCount();
    })) << "F1 lists the day's ticks";
    EXPECT_EQ(code, std::string(ShownPage()->GetPageRecord()->code.code, 6)) << "of the trend's instrument";
}

TEST_F(TrendKeysRoadTest, F2ShowsTheTradedPricesOfTheTrendsInstrument) {
    const std::string code(Trend()->GetStock()->code.code, 6);
    Tap(VK_F2);
    EXPECT_TRUE(RunProgramUntil([this] {
        const std::vector<CGridSpread*> shown = WindowsUnder<CGridSpread>(app->m_pMainWnd);
        return !shown.empty() && !shown.front()->GetLevels().Levels().empty();
    })) << "F2 the day's traded prices";
    EXPECT_EQ(code, std::string(ShownPage()->GetPageRecord()->code.code, 6)) << "of the trend's instrument";
}

// The arrow keys bring the cross up on the day's first minute and step it; it carries its minute's
// date and time along the bottom axis and its price along the right-hand one.
TEST_F(TrendKeysRoadTest, TheArrowKeysMoveTheCrossWithItsTimeAndPriceLabels) {
    Tap(VK_RIGHT);
    ASSERT_NE(0, Trend()->GetCursorMode()) << "Right shows the cross";
    Tap(VK_RIGHT);
    ASSERT_EQ(1, Trend()->cursorIndex);
    const std::string time(Trend()->cursorTimeLabel);
    ASSERT_EQ(11u, time.size()) << time;
    EXPECT_EQ('/', time[2]) << time;
    EXPECT_EQ("-09:31", time.substr(5)) << "the day's second minute";
    EXPECT_FALSE(Trend()->cursorValueLabel.IsEmpty());
    Tap(VK_LEFT);
    EXPECT_EQ(0, Trend()->cursorIndex);
    EXPECT_EQ("-09:30", std::string(Trend()->cursorTimeLabel).substr(5)) << "the label follows the cross";
}
