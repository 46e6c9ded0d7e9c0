// An indicator of drawing functions on a sub-chart of the K-line pane, on a day of the demo market,
// painted and read back.
#include "lmr/chart/kline_demo_test_support.h"

#include "lmr/chart/drag_obj_manager.h"
#include "lmr/chart/graphics.h"
#include "lmr/chart/graphics_test_support.h"

using namespace kline_demo;

namespace {

constexpr COLORREF kPaper = RGB(0, 0, 0);

class KLineFormulaPicturesTest : public KLineDemoTest {
protected:
    // The first sub-chart shows the formula of the name; its plot painted on a dark canvas.
    CRect ShowAndPaint(const char* name) {
        auto* sub = dynamic_cast<CDrawTechKLine*>(pane->m_arGroups[1]->GetFirstObject());
        if (sub == nullptr)
            return CRect();
        CTechAnalysisObj* object = CreateTechAnalysisObj(name, 0);
        object->BuildLines(name, 1);
        pane->SetFigureIndicator(object, &view, sub);
        canvas.dc.FillSolidRect(0, 0, 800, 600, kPaper);
        sub->Draw(&canvas.dc, &view);
        return sub->GetGraphics()->GetChartRect();
    }
    int InkIn(const CRect& area) const {
        int n = 0;
        for (int y = area.top + 1; y < area.bottom - 1; ++y)
            for (int x = area.left + 1; x < area.right - 1; ++x)
                n += !canvas.IsPaper(x, y);
        return n;
    }

    // The chart's own dark paper: the palette's first line colour is white.
    ChartCanvas canvas{800, 600, kPaper};
};

TEST_F(KLineFormulaPicturesTest, SticksOfEveryBarFillTheSubChartAndNoneLeaveItEmpty) {
    ASSERT_NE(nullptr, engine.Register("STICKS", "S:STICKLINE(CLOSE>0,0,10,1000,0);Z:10;"));
    ASSERT_NE(nullptr, engine.Register("NOSTICKS", "S:STICKLINE(CLOSE<0,0,10,1000,0);Z:10;"));
    MakePane();
    ASSERT_GT(pane->m_arGroups.size(), 1u);
    const CRect plot = ShowAndPaint("STICKS");
    ASSERT_FALSE(plot.IsRectEmpty());
    const int filled = InkIn(plot);
    ShowAndPaint("NOSTICKS");
    const int empty = InkIn(plot);
    EXPECT_GT(filled, plot.Width() * plot.Height() / 2) << "the widest sticks join into one area";
    EXPECT_LT(empty, filled / 4);
}

TEST_F(KLineFormulaPicturesTest, TextsAreWrittenOverTheirBars) {
    ASSERT_NE(nullptr, engine.Register("TEXTS", "T:DRAWTEXT(CLOSE>0,5,'a\\nbb');Z:10;U:0;"));
    ASSERT_NE(nullptr, engine.Register("NOTEXTS", "T:DRAWTEXT(CLOSE<0,5,'a\\nbb');Z:10;U:0;"));
    MakePane();
    ASSERT_GT(pane->m_arGroups.size(), 1u);
    const CRect plot = ShowAndPaint("TEXTS");
    ASSERT_FALSE(plot.IsRectEmpty());
    const int written = InkIn(plot);
    ShowAndPaint("NOTEXTS");
    EXPECT_GT(written, InkIn(plot) + 100);
}

} // namespace
