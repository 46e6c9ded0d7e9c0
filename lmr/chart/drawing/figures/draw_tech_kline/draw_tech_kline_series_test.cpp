// Where a K-line figure puts its values, on a day of the demo market.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/drag_obj_manager.h"

using namespace kline_demo;

namespace {

using KLineFigureSeriesTest = KLineDemoTest;

TEST_F(KLineFigureSeriesTest, ValuesMapIntoThePlotInsideTheAxes) {
    MakePane();
    // The last figure carries the time axis below its plot.
    auto* last = dynamic_cast<CDrawTechKLine*>(pane->m_arGroups.back()->GetFirstObject());
    ASSERT_NE(nullptr, last);
    const CRect plot = last->GetPlotRect();
    ASSERT_LT(plot.bottom, last->GetDataRect().bottom) << "the axis strip lies below the plot";
    const int low = -200;
    const int high = 800;
    last->valueMin = low;
    last->valueMax = high;
    const struct {
        int value;
        int y;
    } cases[] = {
        {high, plot.top + last->yClampMargin},
        {low, plot.bottom - last->yClampMargin},
        {high + 1000, plot.top + last->yClampMargin},
        {low - 1000, plot.bottom - last->yClampMargin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.y, last->ValueToY(c.value)) << c.value;
    const int middle = last->ValueToY(low + (high - low) / 2);
    EXPECT_NEAR((plot.top + plot.bottom) / 2, middle, 1);
}

} // namespace
