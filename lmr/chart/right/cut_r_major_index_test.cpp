#include "lmr/chart/right/cut_r_major_index.h"

#include "lmr/chart/drawing/figures/draw_title.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/tables/command_ids.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace right_panel_testing;

constexpr RECT kIndexPaneRect{0, 0, 200, 600};

// The page frame's window: it records the commands it gets.
using CommandWindow = platform::testing::CommandTakingWindow<CWnd>;

class RightIndexPaneTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        ASSERT_TRUE(frameWindow.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        frame.window = frameWindow.GetSafeHwnd();
        program.m_pMainWnd = &mainWindow;
        index = Stock(0x1100, "1A0001");
        stock = Stock(0x1101, "600000");
        ASSERT_NE(nullptr, index);
        ASSERT_NE(nullptr, stock);
    }
    void TearDown() override {
        program.m_pMainWnd = nullptr;
        mainWindow.DestroyWindow();
        frameWindow.DestroyWindow();
        PanelPaneTest::TearDown();
    }
    template <typename Pane> std::unique_ptr<Pane> Make(StockUserInfo* instrument) {
        auto pane = std::make_unique<Pane>(kIndexPaneRect, instrument, &panelView);
        pane->SetRect(kIndexPaneRect, &panelView);
        return pane;
    }
    // The rows of the member list: name, price, change.
    static void FillRows(CDrawRStockTick& ticks) {
        ticks.AddRows(2);
        ticks.SetCellText(0, 0, "浦发银行");
        ticks.SetCellText(1, 0, " 10.05");
        ticks.SetCellText(2, 0, "+0.05");
        ticks.SetCellText(0, 1, "白云机场");
        ticks.SetCellText(1, 1, " 12.00");
        ticks.SetCellText(2, 1, "-0.10");
        ticks.SetItemCount(2);
    }
    // A point on the text of a cell, where the list's cell hit test finds it; (-1, -1) without one.
    POINT PointOnText(CDrawRStockTick& ticks, int column, int row) {
        RECT cell{};
        if (!ticks.GetCellRect(column, row, &cell))
            return POINT{-1, -1};
        const int y = (cell.top + cell.bottom) / 2;
        for (int x = cell.left; x < cell.right; ++x) {
            if (ticks.HitTestCell(x, y, &panelView, nullptr, nullptr) == ticks.CellIndex(column, row))
                return POINT{x, y};
        }
        return POINT{-1, -1};
    }
    bool TakeOpenPost(CodeInfo* code) {
        MSG msg{};
        if (!PeekMessage(&msg, mainWindow.GetSafeHwnd(), messages::CompileDragDataMessage(),
                         messages::CompileDragDataMessage(), PM_REMOVE))
            return false;
        EXPECT_EQ(0x1000u, msg.wParam);
        *code = reinterpret_cast<const PageOpenParam*>(msg.lParam)->code;
        return true;
    }

    CommandWindow frameWindow;
    CWnd mainWindow;
    CWinApp program{"测试"};
    StockUserInfo* index = nullptr;
    StockUserInfo* stock = nullptr;
};

} // namespace

TEST_F(RightIndexPaneTest, ATitleClickUpToTenPixelsLeftOfTheTitleOpensTheCombinationPage) {
    auto tech = Make<CCutRMajorIndexTech>(index);
    auto trend = Make<CCutRMajorIndexTrend>(index);
    auto adl = Make<CCutRMajorIndexADLBBI>(index);
    const RECT techTitle = RectOf(tech->GetTitle());
    const RECT listTitle = RectOf(adl->GetTitle());
    ASSERT_GT(techTitle.bottom, techTitle.top);
    ASSERT_GT(listTitle.bottom, listTitle.top);
    // The titles span the pane; a title placed 20 pixels in shows the reach to its left.
    tech->GetTitle()->SetRect(RECT{20, techTitle.top, 200, techTitle.bottom}, &panelView);
    adl->GetTitle()->SetRect(RECT{20, listTitle.top, 200, listTitle.bottom}, &panelView);
    trend->GetTitle()->SetRect(RECT{20, listTitle.top, 200, listTitle.bottom}, &panelView);
    const struct {
        CCutBase* pane;
        int x;
        BOOL taken;
        BOOL linkCursor;
    } cases[] = {{tech.get(), 15, TRUE, TRUE}, {tech.get(), 10, TRUE, TRUE}, {tech.get(), 9, FALSE, FALSE},
                 {adl.get(), 15, TRUE, TRUE},  {adl.get(), 9, FALSE, FALSE}, {trend.get(), 15, FALSE, TRUE}};
    size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.taken, c.pane->OnLButtonDown(0, c.x, techTitle.top + 2, &panelView)) << c.x;
        expected += c.taken ? 1 : 0;
        ASSERT_EQ(expected, frameWindow.commands.size()) << c.x;
        EXPECT_EQ(c.linkCursor, c.pane->OnSetCursor(0, c.x, techTitle.top + 2)) << c.x;
    }
    EXPECT_EQ(kMultiStockCommand, frameWindow.commands.front());
}

TEST_F(RightIndexPaneTest, TheSameInstrumentTwiceChangesNothingOnTheTechnicalPane) {
    auto tech = Make<CCutRMajorIndexTech>(index);
    CDrawRIndexForm* form = tech->GetForm();
    StockUserInfo same;
    same.CopyFrom(index);
    form->SetCellText(0, 0, "kept");
    tech->ChangeStock(&same);
    EXPECT_EQ(CString("kept"), form->GetCellText(0, 0));
    StockUserInfo* other = Stock(0x1100, "1A0002");
    ASSERT_NE(nullptr, other);
    tech->ChangeStock(other);
    EXPECT_EQ(CString(""), form->GetCellText(0, 0)) << "a new index fills the form afresh";
    EXPECT_TRUE(tech->GetStock()->code == other->code);
    EXPECT_TRUE(form->GetStock()->code == other->code);
}

TEST_F(RightIndexPaneTest, ADoubleClickOnARowOpensTheInstrumentOfItsFirstCell) {
    for (const bool breadth : {false, true}) {
        SCOPED_TRACE(breadth);
        std::unique_ptr<CCutRMajorIndexTrend> pane =
            breadth ? std::unique_ptr<CCutRMajorIndexTrend>(Make<CCutRMajorIndexADLBBI>(index))
                    : Make<CCutRMajorIndexTrend>(index);
        CDrawRStockTick& ticks = *pane->GetTickList();
        ASSERT_EQ(5, ticks.GetColumnSet()) << "the member list of an index";
        FillRows(ticks);
        CodeInfo opened{};
        for (int column : {1, 2}) {
            const POINT at = PointOnText(ticks, column, 0);
            ASSERT_GE(at.x, 0) << column;
            pane->OnLButtonDblClk(0, at.x, at.y, &panelView);
            ASSERT_TRUE(TakeOpenPost(&opened)) << column;
            EXPECT_TRUE(opened == stock->code) << column;
        }
        RECT below{};
        ASSERT_TRUE(ticks.GetCellRect(1, 1, &below));
        pane->OnLButtonDblClk(0, 5, below.bottom + 40, &panelView);
        EXPECT_FALSE(TakeOpenPost(&opened)) << "below the rows";
    }
}

TEST_F(RightIndexPaneTest, AListWithoutColumnsOpensNothing) {
    auto pane = Make<CCutRMajorIndexTrend>(index);
    CDrawRStockTick& ticks = *pane->GetTickList();
    FillRows(ticks);
    const POINT at = PointOnText(ticks, 1, 0);
    ASSERT_GE(at.x, 0);
    ticks.Setup(0xFFFF, 0, 1, 1, "固定文本", TableLinePen{}, {}, {}, &panelView);
    EXPECT_EQ(0, ticks.GetColumnCount());
    EXPECT_FALSE(pane->OnLButtonDblClk(0, at.x, at.y, &panelView));
    CodeInfo opened{};
    EXPECT_FALSE(TakeOpenPost(&opened));
}

TEST_F(RightIndexPaneTest, TheTechnicalPaneSharesItsHeightAndShowsItsTrendAloneOnADoubleClick) {
    auto tech = Make<CCutRMajorIndexTech>(index);
    const RECT title = RectOf(tech->GetTitle());
    const int below = title.bottom;
    const int height = kIndexPaneRect.bottom - below;
    const auto trendFollowsForm = [&](int bottom) {
        const RECT form = RectOf(tech->GetForm());
        EXPECT_EQ(below, form.top);
        EXPECT_LE(form.bottom - form.top, height / 2) << "half the area, as the form's rows fit it";
        EXPECT_GT(form.bottom - form.top, height / 2 - 30);
        EXPECT_EQ(CRect(0, form.bottom + 10, 200, bottom - 3), CRect(RectOf(tech->GetTrendPane())));
    };
    trendFollowsForm(600);
    tech->OnLButtonDblClk(0, 100, 400, &panelView);
    EXPECT_TRUE(tech->IsTrendShownAlone());
    EXPECT_EQ(CRect(0, below, 200, 597), CRect(RectOf(tech->GetTrendPane())));
    EXPECT_FALSE(tech->GetForm()->IsVisible());
    tech->OnLButtonDblClk(0, 100, 400, &panelView);
    EXPECT_FALSE(tech->IsTrendShownAlone());
    EXPECT_TRUE(tech->GetForm()->IsVisible());
    trendFollowsForm(600);
    // Proportional: the form keeps its share of the area below the title.
    const RECT before = RectOf(tech->GetForm());
    const RECT trendBefore = RectOf(tech->GetTrendPane());
    tech->Layout(RECT{0, 0, 200, 900}, &panelView, 1);
    const RECT form = RectOf(tech->GetForm());
    const int share = static_cast<int>(static_cast<double>(900 - below) * (before.bottom - before.top) /
                                       (trendBefore.bottom - before.top));
    EXPECT_LE(form.bottom - form.top, share);
    EXPECT_GT(form.bottom - form.top, share - 30);
    EXPECT_EQ(tech->GetTrendPane()->GetHelpText(), tech->GetHelpTextAt(100, 880));
    EXPECT_EQ(tech->GetForm()->GetHelpText(), tech->GetHelpTextAt(100, form.top + 2));
}

TEST_F(RightIndexPaneTest, TheListPanesStackTitleFormAndList) {
    auto trend = Make<CCutRMajorIndexTrend>(index);
    const int titleHeight = trend->GetTitleHeight();
    ASSERT_GT(titleHeight, 2);
    EXPECT_EQ(CRect(0, 0, 200, titleHeight), CRect(RectOf(trend->GetTitle())));
    const RECT form = RectOf(trend->GetForm());
    EXPECT_EQ(titleHeight, form.top);
    EXPECT_GT(form.bottom, form.top);
    const RECT list = RectOf(trend->GetTickList());
    EXPECT_EQ(form.bottom, list.top);
    EXPECT_GT(list.bottom, 600 - 30) << "to the bottom, as the list's rows fit it";
    EXPECT_EQ(CString("[大盘-右小图明]"), trend->GetHelpTextAt(100, 590));
    EXPECT_EQ(index->GetName(), trend->GetTitle()->GetText());
    trend->ChangeStock(Stock(0x1100, "1A0002"));
    EXPECT_EQ(Stock(0x1100, "1A0002")->GetName(), trend->GetTitle()->GetText());
}

TEST_F(RightIndexPaneTest, APaneWithoutAnInstrumentHasNoChildrenAndDoesNothing) {
    CCutRMajorIndexTech tech(kIndexPaneRect, nullptr, &panelView);
    CCutRMajorIndexADLBBI adl(kIndexPaneRect, nullptr, &panelView);
    EXPECT_TRUE(tech.m_arFigures.empty());
    EXPECT_TRUE(adl.m_arFigures.empty());
    EXPECT_EQ(0, tech.Layout(kIndexPaneRect, &panelView, 0));
    EXPECT_EQ(0, adl.Layout(kIndexPaneRect, &panelView, 0));
    int length = 5;
    EXPECT_EQ(nullptr, adl.MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, length);
    EXPECT_EQ(nullptr, tech.MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
    EXPECT_FALSE(tech.OnLButtonDblClk(0, 10, 10, &panelView));
    EXPECT_FALSE(adl.OnLButtonDblClk(0, 10, 10, &panelView));
    EXPECT_FALSE(adl.OnLButtonDown(0, 10, 10, &panelView));
    EXPECT_FALSE(adl.OnKeyDown(VK_DOWN, 1, 0, &panelView));
    EXPECT_TRUE(frameWindow.commands.empty());
}

TEST_F(RightIndexPaneTest, ThePanelManagerMakesTheIndexPanesByMode) {
    for (const auto& [mode, isTech] : {std::pair{5, true}, std::pair{6, false}, std::pair{7, false}}) {
        CCutRMainManager manager(mode, index, &panelView);
        CCutBase* shown = manager.GetCurrentPane();
        ASSERT_NE(nullptr, shown) << mode;
        EXPECT_EQ(isTech, dynamic_cast<CCutRMajorIndexTech*>(shown) != nullptr) << mode;
        EXPECT_EQ(mode == 7, dynamic_cast<CCutRMajorIndexADLBBI*>(shown) != nullptr) << mode;
    }
}
