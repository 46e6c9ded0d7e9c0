// The presses a K-line figure takes from its pane, on a day of the demo market.
#include "lmr/chart/kline_demo_test_support.h"

#include "lmr/chart/graphics.h"
#include "lmr/chart/graphics_test_support.h"

using namespace kline_demo;

namespace {

using KLineFigureMouseTest = KLineDemoTest;

TEST_F(KLineFigureMouseTest, OnlyAnArmedPressDragsAndOnlyABarAnswersTheMenuHint) {
    MakePane();
    CDrawTechKLine* main = Main();
    const CPoint at = main->GetGraphics()->GetChartRect().CenterPoint();
    MoveHint pan;
    pan.kind = CDrawTechKLine::kPanHint;
    // panArmed is still off, so the figure returns before TrackMouse, which would otherwise wait
    // for mouse input.
    EXPECT_FALSE(main->OnLButtonDown(0, at.x, at.y, &pan)) << "not armed";
    MoveHint none;
    EXPECT_FALSE(main->OnLButtonDown(0, at.x, at.y, &none));

    const int bar = BarCount() - 2;
    MoveHint plain;
    plain.kind = 1;
    EXPECT_TRUE(main->OnRButtonDown(0, static_cast<int>(main->GetBarX(bar)), at.y, &view, &plain));
    // The hint carries the answer back: the figure overwrites the kind 1 it was given.
    EXPECT_EQ(CDrawTechKLine::kBarMenuHint, plain.kind);
    MoveHint outside;
    outside.kind = 1;
    EXPECT_TRUE(main->OnRButtonDown(0, 2, at.y, &view, &outside)) << "the value axis takes it for its menu";
    EXPECT_EQ(14, outside.kind);
    // none still has its default kind, which is neither 1 nor kTimeAxisHint.
    EXPECT_FALSE(main->OnRButtonDown(0, static_cast<int>(main->GetBarX(bar)), at.y, &view, &none))
        << "a hint the figure does not expect";
}

TEST_F(KLineFigureMouseTest, TheTitleIsThePanesWhereTheCaptionWasDrawn) {
    MakePane();
    CDrawTechKLine* main = Main();
    // GetTitleRect never puts the right edge left of the chart, so before DrawTitle has recorded a
    // width both edges are equal and the rectangle is empty.
    EXPECT_EQ(main->GetTitleRect().right, main->GetTitleRect().left) << "nothing drawn yet";
    ChartCanvas canvas(800, 600);
    main->DrawTitle(&canvas.dc, 0);
    const RECT title = main->GetTitleRect();
    ASSERT_LT(title.left, title.right);
    EXPECT_TRUE(main->OnLButtonDown(0, title.left + 1, title.top + 1, &view));
    // Ten pixels under the strip is outside the title, so the press is left to the pane.
    EXPECT_FALSE(main->OnLButtonDown(0, title.left + 1, title.bottom + 10, &view));
}

} // namespace
