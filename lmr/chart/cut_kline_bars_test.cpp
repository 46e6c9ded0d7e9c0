// The K-line pane's bar intake on a day of the demo market: the first answer for the main instrument
// arrives after the page laid the pane out, as it does in the program.
#include "lmr/chart/kline_demo_test_support.h"

using namespace kline_demo;

namespace {

class KLineBarIntakeTest : public KLineDemoTest {};

TEST_F(KLineBarIntakeTest, TheFirstBarsShowTheNewestAndEveryFigureTakesItsRange) {
    // Bars several pixels wide: the first answer holds more bars than the window shows.
    app->WriteProfileString("k线缩放比例", "比例", "10");
    const RECT rect{0, 0, 800, 600};
    pane = std::make_unique<CCutTechAnalysis>(rect, &view, stock, 3, 6, 0, 0, nullptr);
    pane->SetRect(rect, &view);
    view.SetCurrentCut(pane.get());
    pane->SendAsk();
    Pump();
    Serve();
    ASSERT_GT(BarCount(), Main()->GetVisibleCount()) << "the answer holds more than the window";
    for (const DWORD id : {CCutTechAnalysis::kMainFigureId, CCutTechAnalysis::kVolumeFigureId,
                           CCutTechAnalysis::kMacdFigureId}) {
        const CDrawTechKLine* figure = pane->FindFigureByID(id);
        ASSERT_NE(nullptr, figure) << std::hex << id;
        EXPECT_EQ(BarCount(), figure->GetVisibleEnd()) << std::hex << id << ": the newest bar is in view";
        EXPECT_EQ(Main()->GetFirstVisible(), figure->GetFirstVisible()) << std::hex << id;
        EXPECT_LE(figure->valueMin, figure->valueMax) << std::hex << id << ": a range to draw in";
    }
}

} // namespace
