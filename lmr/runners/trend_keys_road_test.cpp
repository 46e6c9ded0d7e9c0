// The keys of the day's trend as a user works them in the running program, offline over the demo
// market's store: F5 turns the start page's K-line into the trend, and each key comes through the
// program's own message loop and the page frame's routing to the pane.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownPage;
using runners_testing::ShownTrend;
using runners_testing::WindowsUnder;

class TrendKeysRoadTest : public runners_testing::DemoTrendRoadTest {};

} // namespace

// F1 and F2 on the trend open the detail page's tick list and price table of the trend's instrument.
TEST_F(TrendKeysRoadTest, F1ListsTheDaysTicksOfTheTrendsInstrument) {
    const std::string code(ShownTrend()->GetStock()->code.code, 6);
    Tap(VK_F1);
    EXPECT_TRUE(RunProgramUntil([this] {
        const std::vector<CGridTrendDetail*> shown = WindowsUnder<CGridTrendDetail>(app->m_pMainWnd);
        return !shown.empty() && shown.front()->GetRowCount() > shown.front()->GetFixedRowCount();
    })) << "F1 lists the day's ticks";
    EXPECT_EQ(code, std::string(ShownPage()->GetPageRecord()->code.code, 6)) << "of the trend's instrument";
}

TEST_F(TrendKeysRoadTest, F2ShowsTheTradedPricesOfTheTrendsInstrument) {
    const std::string code(ShownTrend()->GetStock()->code.code, 6);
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
    ASSERT_NE(0, ShownTrend()->GetCursorMode()) << "Right shows the cross";
    Tap(VK_RIGHT);
    ASSERT_EQ(1, ShownTrend()->cursorIndex);
    const std::string time(ShownTrend()->cursorTimeLabel);
    ASSERT_EQ(11u, time.size()) << time;
    EXPECT_EQ('/', time[2]) << time;
    EXPECT_EQ("-09:31", time.substr(5)) << "the day's second minute";
    EXPECT_FALSE(ShownTrend()->cursorValueLabel.IsEmpty());
    Tap(VK_LEFT);
    EXPECT_EQ(0, ShownTrend()->cursorIndex);
    EXPECT_EQ("-09:30", std::string(ShownTrend()->cursorTimeLabel).substr(5))
        << "the label follows the cross";
}

// The cross reads out its minute in the detail box docked in the price axis column: the date and
// time, the price, and the volume of the minute; Escape takes the box away with the cross.
TEST_F(TrendKeysRoadTest, TheCrossReadsOutItsMinuteInTheDetailBox) {
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    ASSERT_EQ(1, ShownTrend()->cursorIndex);
    const CDrawBox* box = ShownTrend()->m_pInfoBox;
    ASSERT_NE(nullptr, box) << "the cross brings up the detail box";
    EXPECT_TRUE(box->IsVisible());
    RECT area{};
    box->GetRect(&area);
    EXPECT_GT(area.bottom - area.top, 0);
    EXPECT_GT(area.right - area.left, 0);
    const auto value = [box](int row) { return std::string(box->GetCellText(0, row * 2 + 1)); };
    const std::string date = value(0);
    ASSERT_EQ(9u, date.size()) << date;
    EXPECT_EQ('-', date[3]) << date;
    EXPECT_EQ("+09:31", value(1)) << "the day's second minute";
    const StockUserInfo* stock = ShownTrend()->GetStock();
    const double price = std::atof(value(2).substr(1).c_str()) * GetCodePriceUnit(&stock->code);
    const long expected = ShownTrend()->minutes[1].price;
    EXPECT_EQ(expected, std::lround(price)) << value(2);
    const long hands = ShownTrend()->minuteVolume[1] / ShownTrend()->handSize;
    ASSERT_GT(hands, 0) << "the demo's minute trades whole hands";
    EXPECT_EQ(hands, std::atol(value(6).substr(1).c_str())) << "the minute's volume in hands " << value(6);
    Tap(VK_RIGHT);
    EXPECT_EQ("+09:32", value(1)) << "the box follows the cross";
    Tap(VK_ESCAPE);
    EXPECT_EQ(0, ShownTrend()->GetCursorMode());
    EXPECT_FALSE(box->IsVisible()) << "Escape hides the box with the cross";
}

// "叠加股票" on the trend: the chooser's pick is laid over the price line as a figure of its own,
// which asks for its own minutes of the day; Delete takes the overlays away again.
TEST_F(TrendKeysRoadTest, TheChosenInstrumentIsOverlaidOnThePriceLine) {
    StockUserInfo* other = runners_testing::AnotherOfTheMarket(ShownTrend()->GetStock());
    ASSERT_NE(nullptr, other) << "a second instrument of the market";
    OverlayThroughTheChooser(other);
    ASSERT_EQ(1, ShownTrend()->HasOverlays()) << "the pick is overlaid";
    CDrawTStockTrendAdd* overlay = ShownTrend()->FindOverlay(other);
    ASSERT_NE(nullptr, overlay);
    EXPECT_TRUE(RunProgramUntil([overlay] { return ShownTrend()->overlayFilled[overlay] > 0; }))
        << "its minutes of the day";
    ShownPage()->SetFocus();
    Tap(VK_DELETE);
    EXPECT_EQ(0, ShownTrend()->HasOverlays()) << "Delete takes every overlay away";
}
