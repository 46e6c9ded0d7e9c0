// The K-line pane's pass onto the window after the picture reached it: the cross cursor and its two
// labels come back where the pointer stands, a label whose place moved gives its old place back to
// the picture, and nothing of it goes into the picture itself.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include <algorithm>

using namespace kline_demo;

namespace {

constexpr COLORREF kCrossPen = RGB(255, 0, 255);
constexpr COLORREF kLabelFill = RGB(0, 0, 160);

class KLineOverlayTest : public KLineDemoTest {
protected:
    void SetUp() override {
        KLineDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"移动光标线", kCrossPen}}, InkPens::kSolid));
        MakePane();
        // The picture as the view draws it, which also lays out the figures' axes.
        ChartCanvas picture(800, 600);
        right_panel_testing::PaintShownObjects(view, &picture.dc);
        // The cross stood at the middle of the main chart when the picture was drawn again.
        chart = Main()->GetGraphics()->GetChartRect();
        at = CPoint((chart.left + chart.right) / 2, (chart.top + chart.bottom) / 2);
        // Left puts the cross up, as a user does.
        ASSERT_EQ(1, pane->OnKeyDown(VK_LEFT, 1, 0, &view));
        ASSERT_EQ(1, pane->GetCursorMode());
        pane->m_bCursorDirty = 1;
        pane->m_ptCursorMouse = at;
        pane->m_ptCross = at;
        pane->m_tip.horizontal = "2024-01-05";
        pane->m_tip.vertical = "10.55";
    }
    // The pixels of the cross's column between the chart's top and bottom, away from its row.
    int CrossColumn(const ChartCanvas& canvas) const {
        return right_panel_testing::CountColourIn(canvas, RECT{at.x, chart.top + 2, at.x + 1, at.y - 2},
                                                  kCrossPen);
    }
    int LabelPixels(const ChartCanvas& canvas) const {
        return right_panel_testing::CountColourIn(canvas, RECT{0, 0, 800, 600}, kLabelFill);
    }
    bool Repainted(const RECT& area) const {
        return std::any_of(view.repainted.begin(), view.repainted.end(),
                           [&](const RECT& r) { return ::EqualRect(&r, &area); });
    }

    CRect chart;
    CPoint at;
};

TEST_F(KLineOverlayTest, TheCrossAndItsLabelsComeBackOnTheWindowOnly) {
    ChartCanvas picture(800, 600);
    pane->DrawOverlay(&picture.dc, 0);
    EXPECT_TRUE(picture.InkBox().IsRectEmpty()) << "the pass into the picture draws nothing";

    struct Case {
        const char* what;
        BOOL held;
        int limit;
        const char* value;
        bool cross, labels;
    } cases[] = {
        {"the pointer's place", FALSE, 0, "10.55", true, true},
        {"a drawing line holds the cursor", TRUE, 0, "10.55", false, true},
        {"past the tip limit with a value", FALSE, 100, "10.55", true, true},
        {"past the tip limit without a value", FALSE, 100, "", true, false},
    };
    for (const Case& c : cases) {
        if (c.held)
            view.AddCutStyle(CCutTechAnalysis::kCursorHeldStyle, TRUE);
        else
            view.RemoveCutStyle(CCutTechAnalysis::kCursorHeldStyle, TRUE);
        pane->m_ptTipLimit = CPoint(c.limit, at.y);
        pane->m_tip.vertical = c.value;
        ChartCanvas window(800, 600);
        pane->DrawOverlay(&window.dc, 1);
        EXPECT_EQ(c.cross, CrossColumn(window) > 0) << c.what;
        EXPECT_EQ(c.labels, LabelPixels(window) > 0) << c.what;
    }
    view.RemoveCutStyle(CCutTechAnalysis::kCursorHeldStyle, TRUE);
}

TEST_F(KLineOverlayTest, ALabelThatMovedGivesItsOldPlaceBackToThePicture) {
    ChartCanvas window(800, 600);
    const RECT old{at.x - 200, 560, at.x - 150, 580};
    pane->m_rcTimeLabel = old;
    view.repainted.clear();
    pane->DrawOverlay(&window.dc, 1);
    EXPECT_TRUE(Repainted(old));

    // A label that stays where it was measured keeps its place on the window.
    RECT measured{};
    ASSERT_EQ(1, pane->MeasureCursorLabel(&measured, &window.dc, pane->m_ptCross, pane->m_tip.horizontal, 1));
    EXPECT_EQ(0, pane->MeasureCursorLabel(&measured, &window.dc, pane->m_ptCross, CString(), 1));
    pane->m_rcTimeLabel = measured;
    pane->m_bCursorDirty = 0;
    view.repainted.clear();
    pane->DrawOverlay(&window.dc, 1);
    EXPECT_FALSE(Repainted(measured));
}

} // namespace
