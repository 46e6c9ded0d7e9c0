// The presses a K-line figure takes from its pane, on a day of the demo market.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/formula/output_line.h"

#include <string>
#include <vector>

using namespace kline_demo;

namespace {

using KLineFigureMouseTest = KLineDemoTest;

// The right presses pass flags without MK_RBUTTON, so OnRButtonDown never enters its tracking loop
// and a plain press goes straight to the bar menu's hint.
TEST_F(KLineFigureMouseTest, OnlyAnArmedPressDragsAndOnlyABarAnswersTheMenuHint) {
    MakePane();
    CDrawTechKLine* main = Main();
    const CPoint at = main->GetGraphics()->GetChartRect().CenterPoint();
    MoveHint pan;
    pan.kind = CDrawTechKLine::kPanHint;
    // The hint is the right one, but panArmed is not set, so the call returns before TrackMouse;
    // the next press fails on the kind of its hint.
    EXPECT_FALSE(main->OnLButtonDown(0, at.x, at.y, &pan)) << "not armed";
    MoveHint none;
    EXPECT_FALSE(main->OnLButtonDown(0, at.x, at.y, &none));

    const int bar = BarCount() - 2;
    MoveHint plain;
    plain.kind = 1;
    EXPECT_TRUE(main->OnRButtonDown(0, static_cast<int>(main->GetBarX(bar)), at.y, &view, &plain));
    EXPECT_EQ(CDrawTechKLine::kBarMenuHint, plain.kind);
    MoveHint outside;
    outside.kind = 1;
    // At x = 2 the point lies on the left value axis, which is asked before the bars, so the same
    // starting hint ends as 14 here.
    EXPECT_TRUE(main->OnRButtonDown(0, 2, at.y, &view, &outside)) << "the value axis takes it for its menu";
    EXPECT_EQ(14, outside.kind);
    EXPECT_FALSE(main->OnRButtonDown(0, static_cast<int>(main->GetBarX(bar)), at.y, &view, &none))
        << "a hint the figure does not expect";
}

TEST_F(KLineFigureMouseTest, TheTitleIsThePanesWhereTheCaptionWasDrawn) {
    MakePane();
    CDrawTechKLine* main = Main();
    // The title's right edge is never less than the chart's left edge, so before the first drawing
    // the rectangle has no width and no point lies in it. DrawTitle is what gives it one.
    EXPECT_EQ(main->GetTitleRect().right, main->GetTitleRect().left) << "nothing drawn yet";
    ChartCanvas canvas(800, 600);
    main->DrawTitle(&canvas.dc, 0);
    const RECT title = main->GetTitleRect();
    ASSERT_LT(title.left, title.right);
    EXPECT_TRUE(main->OnLButtonDown(0, title.left + 1, title.top + 1, &view));
    // Below the title in the chart (beside it lies the value axis, whose press is the axis').
    EXPECT_FALSE(main->OnLButtonDown(0, main->GetPlotRect().CenterPoint().x, title.bottom + 10, &view));
}

// The drag of the bars moves every figure's window; near the oldest bars it asks for earlier ones
// instead, at most once in two seconds.
TEST_F(KLineFigureMouseTest, ADragNearTheOldestBarsAsksForEarlierOnesAtMostEveryTwoSeconds) {
    MakePane();
    CDrawTechKLine* main = Main();
    // Leaves room for the case that starts at bar 40, so that no drag here touches the newest bar.
    ASSERT_GT(BarCount(), main->GetVisibleCount() + 40);
    const int y = main->GetGraphics()->GetChartRect().CenterPoint().y;
    const int x = main->GetGraphics()->GetChartRect().CenterPoint().x;
    const int threeBars = static_cast<int>(3 * main->GetBarWidth());
    std::vector<CDrawTechKLine*> figures;
    for (CUODrawObj* object : pane->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object))
            figures.push_back(figure);
    const auto place = [&](int first) {
        for (CDrawTechKLine* figure : figures)
            figure->SetFirstVisible(&view, first, TRUE);
    };
    // The order matters, as the time of the last request carries over. From bar 3, below the edge
    // of 5, the first drag asks and stays; the second comes too soon to ask and moves to 3 - 3 =
    // 0; after the interval the third asks again. From bar 40 the drag moves to 37 although a
    // request would be due.
    const struct {
        const char* what;
        int first;
        ULONGLONG wait;
        // DragScroll gives 0 when it asked for bars instead of moving, 1 when the window moved.
        int result;
        int firstAfter;
        size_t asks;
    } drags[] = {
        {"three bars from the start: asks, stays", 3, 0, 0, 3, 1},
        {"again at once: moves towards the start", 3, 0, 1, 0, 0},
        {"two seconds later: asks again", 3, CDrawTechKLine::kHistoryAskInterval, 0, 3, 1},
        {"far from the start: moves", 40, CDrawTechKLine::kHistoryAskInterval, 1, 37, 0},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.what);
        place(drag.first);
        clock.Advance(drag.wait);
        const size_t mark = KLineAsks();
        EXPECT_EQ(drag.result, main->DragScroll(POINT{x, y}, POINT{x + threeBars, y}, 0));
        Pump();
        EXPECT_EQ(drag.asks, KLineAsksSince(mark));
        for (CDrawTechKLine* figure : figures)
            EXPECT_EQ(drag.firstAfter, figure->GetFirstVisible());
    }
}

// Dragged on past the newest bar the window keeps it and opens blank slots after it, never all of
// the window; a drag back closes them before the window leaves the newest bar.
TEST_F(KLineFigureMouseTest, ADragPastTheNewestBarOpensBlankSlotsThatADragBackCloses) {
    MakePane();
    CDrawTechKLine* main = Main();
    const int visible = main->GetVisibleCount();
    ASSERT_GT(BarCount(), visible + 40);
    std::vector<CDrawTechKLine*> figures;
    for (CUODrawObj* object : pane->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object))
            figures.push_back(figure);
    // The first bar that puts the newest one in the last slot: with 300 bars and 100 visible it is
    // 200.
    const int newest = BarCount() - visible;
    for (CDrawTechKLine* figure : figures)
        figure->SetFirstVisible(&view, newest, TRUE);
    const int y = main->GetGraphics()->GetChartRect().CenterPoint().y;
    const int x = main->GetGraphics()->GetChartRect().CenterPoint().x;
    const int bar = static_cast<int>(main->GetBarWidth());
    const double lastX = main->GetBarX(BarCount() - 1);
    // The first bar stays the same through the whole test; only the blank count changes, and
    // DragScroll has to copy it to the other figures of the pane.
    const auto expectEvery = [&](int blank) {
        for (CDrawTechKLine* figure : figures) {
            EXPECT_EQ(newest, figure->GetFirstVisible());
            EXPECT_EQ(blank, figure->rightBlankBars);
        }
    };

    // Three slots to the left would start the window at newest + 3, past the end, so the drag is
    // turned into three blank slots and the start is put back.
    EXPECT_EQ(1, main->DragScroll(POINT{x, y}, POINT{x - 3 * bar, y}, 0));
    expectEvery(3);
    EXPECT_NEAR(lastX - 3 * main->GetBarWidth(), main->GetBarX(BarCount() - 1), 0.01);
    EXPECT_EQ(1, main->DragScroll(POINT{x, y}, POINT{x + 2 * bar, y}, 0));
    expectEvery(1);
    // One blank slot is left and the drag covers three: the count stops at 0 and the two slots
    // over are dropped, so the window does not leave the newest bar in this drag.
    EXPECT_EQ(1, main->DragScroll(POINT{x, y}, POINT{x + 3 * bar, y}, 0));
    expectEvery(0);

    // The same reckoning as in TakeDragPastEnds: 100 visible slots keep 5, while 15 would give 0
    // and so keep 2.
    const int kept = visible / 20 != 0 ? visible / 20 : 2;
    int blank = 0;
    // With 100 visible slots, 31 drags open 93 blanks; the next would make 96, over the limit of
    // 95, and is refused whole, so the count stays at 93.
    while (main->DragScroll(POINT{x, y}, POINT{x - 3 * bar, y}, 0) == 1) {
        blank += 3;
        // Also ends the loop should a drag never be refused.
        ASSERT_LE(blank, visible - kept);
    }
    EXPECT_GT(blank + 3, visible - kept) << "refused only once the slots would leave too few bars";
    expectEvery(blank);
}

// A page frame that notes the chart-object commands it is handed and says whether it acted.
class ParameterFrame : public CUOBaseMainFrame {
public:
    // Notes the command number and the formula's name, then answers with changed, which decides
    // whether the double click counts as used.
    int OnObjectCommand(UINT command, int, IndicatorLineDef& formula) override {
        asked.push_back(std::to_string(command) + " " + formula.name.GetString());
        return changed;
    }
    HWND GetFrameWindow() override { return window; }
    std::vector<std::string> asked;
    int changed = 1;
    HWND window = nullptr;
};

TEST_F(KLineFigureMouseTest, ADoubleClickOnAnIndicatorsValueAxisOpensItsParameters) {
    MakePane();
    ParameterFrame parameters;
    // Nothing hands this object to the pane; the window it shares with the demo frame is the one
    // link set here.
    parameters.window = frame.window;
    auto* macd = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    ASSERT_NE(nullptr, macd);
    const CPoint axis = macd->GetGraphics()->GetAxisRect(CGraphics::kLeftArea).CenterPoint();
    const CPoint chart = macd->GetGraphics()->GetChartRect().CenterPoint();
    EXPECT_TRUE(macd->OnLButtonDblClk(0, axis.x, axis.y, &view));
    EXPECT_EQ(std::vector<std::string>{"28721 MACD"}, parameters.asked);
    parameters.changed = 0;
    // The parameters are asked for again, but an answer of 0 lets the double click fall through,
    // and as the bars are not panning the figure returns FALSE.
    EXPECT_FALSE(macd->OnLButtonDblClk(0, axis.x, axis.y, &view)) << "nothing changed: the pane's";
    EXPECT_FALSE(macd->OnLButtonDblClk(0, chart.x, chart.y, &view)) << "in the chart: the pane's";
    // Two requests for three double clicks: the one in the chart fails the axis test first, so the
    // parameters are not asked for.
    EXPECT_EQ(2u, parameters.asked.size());
}

} // namespace
