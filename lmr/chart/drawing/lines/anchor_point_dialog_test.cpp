// A right click on an anchor of the current line opens the registered anchor-point dialog for the
// lines it serves.
#include "lmr/chart/drawing/lines/anchor_point_dialog.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"

#include <utility>
#include <vector>

using line_testing::LevelToolTest;

namespace {

class AnchorPointDialogTest : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        dialog =
            AnchorPointDialog.Fill([this](CUOView* view, CDrawLine* line, POINT point, DrawLineHost* owner) {
                EXPECT_EQ(view, &lineView);
                EXPECT_EQ(owner, host);
                opened.push_back({line, point});
            });
    }
    struct Opened {
        CDrawLine* line;
        POINT point;
    };
    std::vector<Opened> opened;
    ServiceHandle dialog;
};

TEST_F(AnchorPointDialogTest, ARightClickOnAnAnchorOpensTheDialogForTheLinesItServes) {
    const POINT a = At(Bar(30), PriceAt(0.3)), b = At(Bar(50), PriceAt(0.6));
    CDrawLine* line = Draw(30134, a, b);
    ASSERT_NE(line, nullptr);
    host->selLine = line;
    struct Case {
        POINT click;
        bool opens;
    } cases[] = {
        {{b.x + 3, b.y - 3}, true}, {{a.x, a.y}, true}, {{b.x + 4, b.y}, false}, {{(a.x + b.x) / 2, (a.y + b.y) / 2}, false}};
    for (const Case& t : cases) {
        opened.clear();
        EXPECT_EQ(host->EditAnchorAt(&lineView, t.click.x, t.click.y) != 0, t.opens) << t.click.x << "," << t.click.y;
        ASSERT_EQ(opened.size(), t.opens ? 1u : 0u);
        if (t.opens) {
            EXPECT_EQ(opened[0].line, line);
            EXPECT_EQ(opened[0].point.x, t.click.x);
        }
    }
    // Off the anchor's price, a line is missed; the regression bands are found by the anchor's bar.
    for (const auto& [tool, opens] : {std::pair{30134, false}, {30140, false}, {30141, true}, {30142, true}}) {
        CDrawLine* drawn = Draw(tool, a, b);
        ASSERT_NE(drawn, nullptr) << tool;
        host->selLine = drawn;
        const POINT anchor = host->DataToPixel(drawn->anchors.second);
        opened.clear();
        EXPECT_EQ(host->EditAnchorAt(&lineView, anchor.x + 2, anchor.y + 25) != 0, opens) << tool;
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << tool;
    }
    host->selLine = line;
    // Lines set on a bar or a text keep their anchors to themselves.
    for (const char* name : {"文本", "向上箭头", "向下箭头", "斐波拉契线", "周期线", "预警线"}) {
        line->SetToolName(name);
        opened.clear();
        EXPECT_FALSE(host->EditAnchorAt(&lineView, a.x, a.y)) << name;
        EXPECT_TRUE(opened.empty());
    }
    // Without a registered dialog nothing opens.
    line->SetToolName("线段");
    dialog.Reset();
    EXPECT_FALSE(host->EditAnchorAt(&lineView, a.x, a.y));
}

} // namespace
