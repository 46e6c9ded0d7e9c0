// "叠加股票" on the K-line page as a user meets it in the running program, offline over the demo
// market's store: the instrument picked is laid over the main chart with bars of its own, and a
// new period empties its bars until the period's come, without drawing the emptied ones meanwhile.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownKLine;
using runners_testing::ShownPage;

constexpr int kWeeklyPeriod = 7;
// The first entry of the page's 视图组合 menu.
constexpr UINT kFirstViewCombinationCommand = 28858;

class KLineOverlayRoadTest : public runners_testing::DemoFocusedKLineRoadTest {
protected:
    static const OverlayStockData* OverlayHolder() {
        const CCutTechAnalysis* chart = ShownKLine();
        return chart != nullptr && chart->m_arData.size() == 2 ? chart->m_arData[1] : nullptr;
    }
    // The figure that draws the overlay's bars; looked up afresh, as a period may build new ones.
    static CDrawTechKLine* OverlayFigure() {
        const OverlayStockData* holder = OverlayHolder();
        if (holder == nullptr)
            return nullptr;
        for (CUODrawObj* object : ShownKLine()->m_arFigures)
            if (auto* figure = dynamic_cast<CDrawTechKLine*>(object);
                figure != nullptr && figure->stockData == holder)
                return figure;
        return nullptr;
    }
    static bool OverlayShowsItsBars() {
        const OverlayStockData* holder = OverlayHolder();
        const CDrawTechKLine* figure = OverlayFigure();
        return figure != nullptr && holder->GetCount() > 1 && figure->dataCount == holder->GetCount();
    }
};

TEST_F(KLineOverlayRoadTest, ANewPeriodEmptiesTheOverlaidBarsAndItsFigureDrawsNoneUntilTheyCome) {
    StockUserInfo* other = runners_testing::AnotherOfTheMarket(ShownKLine()->GetStock());
    ASSERT_NE(nullptr, other) << "a second instrument of the market";
    OverlayThroughTheChooser(other);
    ASSERT_NE(nullptr, OverlayHolder()) << "the pick is overlaid";
    EXPECT_TRUE(IsSameCode(&OverlayHolder()->GetCode(), &other->code));
    ASSERT_TRUE(RunProgramUntil(OverlayShowsItsBars)) << "the overlay's day bars";

    // The command as the menu sends it, looked at before any answer can come.
    app->m_pMainWnd->SendMessage(WM_COMMAND, kWeeklyCommand, 0);
    ASSERT_EQ(kWeeklyPeriod, ShownKLine()->m_nPeriod);
    ASSERT_NE(nullptr, OverlayHolder());
    EXPECT_EQ(0, OverlayHolder()->GetCount()) << "the day bars went with the day period";
    ASSERT_NE(nullptr, OverlayFigure());
    EXPECT_EQ(0, OverlayFigure()->dataCount) << "the figure shows none of the emptied bars";

    EXPECT_TRUE(RunProgramUntil(OverlayShowsItsBars)) << "the overlay's week bars";
}

// The page's first indicator combination (视图组合), one the user saved, builds the chart's figures anew; the instrument
// overlaid before is laid over them again.
TEST_F(KLineOverlayRoadTest, AnIndicatorCombinationKeepsTheOverlaidInstrument) {
    StockUserInfo* other = runners_testing::AnotherOfTheMarket(ShownKLine()->GetStock());
    ASSERT_NE(nullptr, other) << "a second instrument of the market";
    OverlayThroughTheChooser(other);
    ASSERT_TRUE(RunProgramUntil(OverlayShowsItsBars)) << "the overlay's day bars";
    const CDrawTechKLine* before = ShownKLine()->m_pMainFigure;

    SaveFavoriteEntry("两图", "KLINE,MA;MACD");
    ShownPage()->SendMessage(WM_COMMAND, kFirstViewCombinationCommand, 0);
    platform::testing::PumpAsTheProgram();
    ASSERT_NE(before, ShownKLine()->m_pMainFigure) << "the combination built the figures anew";
    ASSERT_NE(nullptr, OverlayHolder()) << "the overlay is laid over them again";
    EXPECT_TRUE(IsSameCode(&OverlayHolder()->GetCode(), &other->code));
    EXPECT_TRUE(RunProgramUntil(OverlayShowsItsBars)) << "with its bars";
}

} // namespace
