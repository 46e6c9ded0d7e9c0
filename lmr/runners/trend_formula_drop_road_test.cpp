// A formula dragged out of the formula library onto the day's trend in the running program, offline
// over the demo market's store: the library hands it to the main window as it does for any chart,
// the page frame passes it to the trend's page, and the figure under the pointer takes it.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include <memory>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;
using runners_testing::ShownTrend;

// What the formula library sends its host window for a formula dropped outside its tree.
constexpr WPARAM kFormulaDroppedOut = 4100;

class TrendFormulaDropRoadTest : public runners_testing::DemoTrendRoadTest {
protected:
    void TearDown() override {
        // The table never deletes what it holds; the formula goes once the program that shows it
        // has closed.
        std::unique_ptr<CValue> stored;
        CValue* value = nullptr;
        if (LookupFormula(GetPublicData()->m_formulaTable, kName, FormulaKindIndicator, value)) {
            RemoveFormulaKey(GetPublicData()->m_formulaTable, kName, FormulaKindIndicator);
            stored.reset(value);
        }
        DemoTrendRoadTest::TearDown();
    }
    // A five-minute average as the library stores it; the table owns it.
    CExpression* Store() {
        auto* formula = new CExpression;
        formula->name = kName;
        formula->kind = FormulaKindIndicator;
        formula->sourceText = CString("A5:MA(CLOSE,5);") + CString('\0', 2);
        EXPECT_NE(AddFormula(GetPublicData()->m_formulaTable, kName, new CExpValue(formula)), nullptr);
        return formula;
    }
    // The pointer over the middle of the figure, and the formula let go there.
    void DropOn(CUOBase* figure, CExpression* formula) {
        RECT area{};
        figure->GetRect(&area);
        POINT at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        ShownPage()->LogicalToDevicePoint(&at);
        ::ClientToScreen(ShownPage()->m_hWnd, &at);
        platform::InjectMouse(WM_MOUSEMOVE, at);
        PumpAsTheProgram();
        app->m_pMainWnd->SendMessage(messages::CompileDragDataMessage(), kFormulaDroppedOut,
                                     reinterpret_cast<LPARAM>(formula));
        PumpAsTheProgram();
    }

    static constexpr const char* kName = "TDROP5";
};

} // namespace

TEST_F(TrendFormulaDropRoadTest, ThePriceChartTakesAFormulaDroppedOnItAndGivesItBackOnTheNext) {
    CCutStockTrend* trend = ShownTrend();
    ASSERT_NE(trend, nullptr);
    CExpression* formula = Store();
    DropOn(trend->trendFigure, formula);
    const CTechAnalysisObj* shown = trend->trendFigure->GetIndicator();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(formula, shown->GetExpression()) << "the price chart shows the dropped formula";
    ASSERT_GT(shown->GetLinePropertyCount(), 0);
    // Its line is the average of the last five minutes' prices, computed at once.
    const int last = trend->filledCount - 1;
    ASSERT_GE(last, 4);
    double sum = 0;
    for (int i = last - 4; i <= last; ++i)
        sum += trend->minutes[static_cast<size_t>(i)].price;
    EXPECT_NEAR(sum / 5, shown->GetLineProperty(0)->series[last].value, 1e-6);
    EXPECT_EQ(nullptr, trend->volumeFigure->GetIndicator()) << "only the figure under the pointer";

    DropOn(trend->trendFigure, formula);
    EXPECT_EQ(nullptr, trend->trendFigure->GetIndicator()) << "the same formula again takes it off";
}
