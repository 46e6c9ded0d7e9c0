/*
 * Checks the user-defined pane alone and inside the bottom panel: which option yields a figure or
 * a holder, how the rectangle is divided, and when the frame's figure pointers are set and
 * cleared. The fixture builds panes against a shared view and frame, so the tests can read the
 * frame's slots directly after attaching or destroying a pane.
 */
#include "lmr/chart/right/cut_r_user_define.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/right_disp_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace right_panel_testing;

class UserPaneTest : public PanelPaneTest {
protected:
    // The stock is made after the base set-up. A fatal assertion here keeps the test body from
    // running with a null stock.
    void SetUp() override {
        PanelPaneTest::SetUp();
        stock = Stock(0x1101, "600000");
        ASSERT_NE(nullptr, stock);
    }
    // CreateChild puts the figure into list and host as well, and list is not emptied when the
    // pane dies. Its pointers should not be followed after that.
    std::unique_ptr<CCutRUserDefine> Pane(int option, int tab) {
        auto pane = std::make_unique<CCutRUserDefine>(RECT{}, stock, &panelView, option);
        pane->CreateChild(tab, &list, &host);
        return pane;
    }
    StockUserInfo* stock = nullptr;
    std::vector<CUODrawObj*> list;
    CUODrawObj host;
};

TEST_F(UserPaneTest, TheOutputPanesHaveNoFigureAndLayOutNothing) {
    for (const auto& [option, tab] : {std::pair{4, 40056}, std::pair{8, 40055}}) {
        auto pane = Pane(option, tab);
        EXPECT_EQ(nullptr, pane->GetFigure());
        EXPECT_TRUE(list.empty());
        ASSERT_NE(nullptr, pane->GetHolder());
        EXPECT_EQ(0, pane->Layout(RECT{0, 0, 200, 300}, &panelView, 1));
    }
}

TEST_F(UserPaneTest, TheTestFigureTakesTheUpperTwoThirdsWithItsDisplayFlags) {
    auto pane = Pane(2, 40051);
    auto* figure = dynamic_cast<CDrawTechKLine*>(pane->GetFigure());
    ASSERT_NE(nullptr, figure);
    EXPECT_EQ(CCutRUserDefine::kTestFigureFlags, figure->displayFlags);
    EXPECT_EQ(std::vector<CUODrawObj*>{figure}, list);
    EXPECT_EQ(1, host.GetChildCount());
    // The height is 301, so the figure gets 301 / 3 * 2 = 200 and ends at 300.
    pane->SetRect(RECT{0, 100, 200, 401}, &panelView);
    EXPECT_EQ(CRect(0, 100, 200, 100 + 301 / 3 * 2), CRect(RectOf(figure)));
    // Option 1 with the same rectangle keeps the full height, down to 401.
    auto moveCost = Pane(1, 40008);
    moveCost->SetRect(RECT{0, 100, 200, 401}, &panelView);
    EXPECT_EQ(CRect(0, 100, 200, 401), CRect(RectOf(moveCost->GetFigure())));
}

TEST_F(UserPaneTest, DestroyingAPaneTakesItsFigureFromTheFrameItWasHandedTo) {
    auto first = Pane(1, 40008);
    EXPECT_EQ(first->GetFigure(), first->AttachToFrame(1));
    EXPECT_EQ(first.get(), first->AttachToFrame(0));
    EXPECT_EQ(first->GetFigure(), frame.moveCostFigure);
    first.reset();
    EXPECT_EQ(nullptr, frame.moveCostFigure);

    // A frame that has moved on to another pane's figure keeps it.
    auto older = Pane(1, 40008);
    auto newer = Pane(1, 40008);
    older->AttachToFrame(1);
    newer->AttachToFrame(1);
    // By now the slot holds the newer figure, so the older pane's destructor finds no match and
    // leaves it.
    older.reset();
    EXPECT_EQ(newer->GetFigure(), frame.moveCostFigure);
    // The two figure kinds use separate slots: destroying this pane clears testcmFigure and leaves
    // moveCostFigure as it was.
    auto test = Pane(2, 40051);
    test->AttachToFrame(1);
    EXPECT_EQ(test->GetFigure(), frame.testcmFigure);
    test.reset();
    EXPECT_EQ(nullptr, frame.testcmFigure);
    EXPECT_EQ(newer->GetFigure(), frame.moveCostFigure);
}

TEST_F(UserPaneTest, TheBottomPanelMakesThePaneOfEachUserTab) {
    CCutRBottom panel(RECT{0, 0, 240, 700}, stock, &panelView);
    panel.SetMode(3);
    panel.SetRect(RECT{0, 0, 240, 700}, &panelView);
    const struct {
        int tab;
        int option;
        bool figure;
    } tabs[] = {{40008, 1, true}, {40051, 2, true}, {40056, 4, false}, {40055, 8, false}};
    for (const auto& t : tabs) {
        panel.SetTab(t.tab);
        auto* pane = dynamic_cast<CCutRUserDefine*>(panel.GetActivePane());
        ASSERT_NE(nullptr, pane) << t.tab;
        EXPECT_EQ(t.option, pane->GetOption());
        EXPECT_EQ(t.figure, pane->GetFigure() != nullptr) << t.tab;
        EXPECT_TRUE(pane->IsVisible());
    }
    // Returning to the first tab after the others must leave its figure in the frame's slot, with
    // no direct AttachToFrame call from the test.
    panel.SetTab(40008);
    CUOBase* figure = panel.GetTabFigure(40008);
    ASSERT_NE(nullptr, figure);
    EXPECT_EQ(figure, frame.moveCostFigure);
}

TEST_F(UserPaneTest, ThePanelsChipIconsReachThePageFrame) {
    CCutRBottom panel(RECT{0, 0, 240, 700}, stock, &panelView);
    panel.SetMode(3);
    panel.SetRect(RECT{0, 0, 240, 700}, &panelView);
    panel.SetTab(40008);
    auto* figure = dynamic_cast<CDrawTechKLine*>(panel.GetTabFigure(40008));
    ASSERT_NE(nullptr, figure);
    pane_testing::ObjectCommandFrame icons;
    panelView.SetMainFrame(&icons);
    int settingsX = -1;
    // Scans along y = 4 for the first x that hits icon 27, so the test does not depend on a fixed
    // horizontal position.
    for (int x = 0; x < 240 && settingsX < 0; ++x)
        if (figure->MoveCostIconAt(x, 4) == 27)
            settingsX = x;
    ASSERT_GE(settingsX, 0);
    EXPECT_TRUE(panel.OnLButtonDown(0, settingsX, 4, &panelView));
    // Sixteen pixels further left the press must report 59 under the same command, 29858.
    EXPECT_TRUE(panel.OnLButtonDown(0, settingsX - 16, 4, &panelView));
    const std::vector<std::pair<UINT, int>> expected = {{29858u, 27}, {29858u, 59}};
    EXPECT_EQ(icons.commands, expected);
    // icons is local to this test while panelView belongs to the fixture, so the view gets its old
    // frame back before icons goes away.
    panelView.SetMainFrame(&frame);
}

} // namespace
