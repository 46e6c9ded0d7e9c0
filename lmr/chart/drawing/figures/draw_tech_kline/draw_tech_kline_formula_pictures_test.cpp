// An indicator of drawing functions on a sub-chart of the K-line pane, on a day of the demo market,
// painted and read back.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/settings/tool_images.h"

#include "platform/testing/test_environment.h"

#include <fstream>
#include <iterator>

using namespace kline_demo;

namespace {

constexpr COLORREF kPicturesPaper = RGB(0, 0, 0);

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
        canvas.dc.FillSolidRect(0, 0, 800, 600, kPicturesPaper);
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
    ChartCanvas canvas{800, 600, kPicturesPaper};
};

TEST_F(KLineFormulaPicturesTest, PicturesAppearOnTheBarsWhoseConditionHolds) {
    // Each formula once with its condition true on every bar and once false; the plain line Z
    // shows in both.
    struct Case {
        const char* drawn;
        const char* none;
        // The share of the plot the pictures cover at least, in percent.
        int leastCover;
    };
    const Case cases[] = {
        {"S:STICKLINE(CLOSE>0,0,10,1000,0);Z:10;", "S:STICKLINE(CLOSE<0,0,10,1000,0);Z:10;", 50},
        {"T:DRAWTEXT(CLOSE>0,5,'a\\nbb');Z:10;U:0;", "T:DRAWTEXT(CLOSE<0,5,'a\\nbb');Z:10;U:0;", 1},
    };
    for (const Case& c : cases) {
        const std::string drawnName = "DRAWN" + std::to_string(&c - cases);
        const std::string noneName = "NONE" + std::to_string(&c - cases);
        ASSERT_NE(nullptr, engine.Register(drawnName.c_str(), c.drawn));
        ASSERT_NE(nullptr, engine.Register(noneName.c_str(), c.none));
        MakePane();
        ASSERT_GT(pane->m_arGroups.size(), 1u);
        const CRect plot = ShowAndPaint(drawnName.c_str());
        ASSERT_FALSE(plot.IsRectEmpty());
        const int drawn = InkIn(plot);
        ShowAndPaint(noneName.c_str());
        const int none = InkIn(plot);
        EXPECT_GT(drawn - none, plot.Width() * plot.Height() * c.leastCover / 100) << c.drawn;
    }
}

TEST_F(KLineFormulaPicturesTest, TheShippedPicturesGiveTheFormulasIconsAndOnlyWhereTheConditionHolds) {
    std::ifstream shipped(LMR_RUNTIME_DIR "/res/28601.bmp", std::ios::binary);
    ASSERT_TRUE(shipped.good());
    platform::testing::WriteTestFile("res/28601.bmp", std::string((std::istreambuf_iterator<char>(shipped)),
                                                                  std::istreambuf_iterator<char>()));
    ScopedChartIcons icons;
    GetPublicData()->m_toolImages = MakeToolImageList();
    ASSERT_GT(icons.List().GetImageCount(), 133);
    ASSERT_NE(nullptr, engine.Register("ICONS", "I:DRAWICON(CLOSE>0,5,1);Z:10;U:0;"));
    ASSERT_NE(nullptr, engine.Register("NOICONS", "I:DRAWICON(CLOSE<0,5,1);Z:10;U:0;"));
    MakePane();
    ASSERT_GT(pane->m_arGroups.size(), 1u);
    const CRect plot = ShowAndPaint("ICONS");
    ASSERT_FALSE(plot.IsRectEmpty());
    const int drawn = InkIn(plot);
    // Icon 1 is a red arrow.
    int red = 0;
    for (int y = plot.top; y < plot.bottom; ++y)
        for (int x = plot.left; x < plot.right; ++x)
            red += canvas.At(x, y) == RGB(200, 0, 0);
    ShowAndPaint("NOICONS");
    EXPECT_GT(drawn - InkIn(plot), 100);
    EXPECT_GT(red, 100);
}

} // namespace
