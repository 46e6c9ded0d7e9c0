/*
 * Creates the level-2 panels on a real main frame and checks the hosted view, its tabs, the shown
 * option, the drawn edge and the stored sizes. Each test makes its panels through Make, drives
 * them by the calls a page change or a toggle would use, and destroys their windows at the end.
 * The option bits live in settings shared with the panels, so tests set them to a known state
 * before they check them.
 */
#include "lmr/ui/lvl2_panels.h"

#include "lmr/tables/command_ids.h"
#include "lmr/ui/floating_test_support.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/view_right.h"
#include "lmr/ui/tab_right.h"

#include "common/formula/stock_link_param.h"

#include "platform/window/paint_api.h"

namespace {

// Docked on the right, hence sized on the left edge, which the pixel and rectangle checks below
// rely on.
constexpr UINT kRightSide = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_HIDE_INPLACE;

class Lvl2PanelsTest : public floating_testing::FloatingTest {
protected:
    // The caller gets a bare pointer and ends the panel with DestroyWindow rather than delete.
    template <typename Panel> Panel* Make(UINT style = kRightSide) {
        auto* panel = new Panel;
        EXPECT_TRUE(panel->Create(main, CDlgToolBarBase::kBarTemplateId, style, CLvl2Panel::kViewId + 1));
        // The layout and the idle run let the docked size reach the panel and its view before a
        // test measures them.
        main->RecalcLayout();
        platform::testing::RunUntilIdle();
        return panel;
    }
    static bool PanelShown() {
        return GetPublicData()->TestOptionBits(CLvl2Panel::kPanelShownOption, 0) != 0;
    }
};

TEST_F(Lvl2PanelsTest, HostingPanelsFillTheirClientWithTheRightViewOfTheirKind) {
    auto* right = Make<CLvl2Right>();
    EXPECT_EQ(226, right->SizedDimension()) << "the default width";
    ASSERT_NE(nullptr, right->GetView());
    EXPECT_EQ(static_cast<int>(CLvl2Panel::kViewId), right->GetView()->GetDlgCtrlID());
    EXPECT_EQ(18, right->GetView()->GetViewType(nullptr));
    CRect client;
    right->GetClientRect(&client);
    CRect view;
    right->GetView()->GetWindowRect(&view);
    right->ScreenToClient(&view);
    // The view starts one pixel in on the left and reaches the client's right edge, so the whole
    // inset is on the sizing side.
    EXPECT_EQ(client.left + 1, view.left) << "one pixel kept on the sizing side";
    EXPECT_EQ(client.right, view.right);

    auto* simple = Make<CLvl2Simple>();
    ASSERT_NE(nullptr, simple->GetView());
    EXPECT_EQ(19, simple->GetView()->GetViewType(nullptr));
    auto* bottom = Make<CLvl2Bottom>();
    // The bottom panel is built with kind 0, for which no view is created.
    EXPECT_EQ(nullptr, bottom->GetView());
    for (CWnd* bar : {static_cast<CWnd*>(right), static_cast<CWnd*>(simple), static_cast<CWnd*>(bottom)})
        bar->DestroyWindow();
}

std::vector<int> TabPages(CTabRight& bar) {
    std::vector<int> pages;
    for (int i = 0; i < bar.GetItemCount(); ++i) {
        TabItemRecord item{};
        // The mask asks for the param field, which carries the command id of the tab's page.
        item.mask = TabItemRecord::kMaskParam;
        bar.GetItem(i, &item);
        pages.push_back(static_cast<int>(item.param));
    }
    return pages;
}

TEST_F(Lvl2PanelsTest, TheSimplePanelLeadsWithTheLevel2TicksAndTheDragonTigerInPlaceOfThePlainTicks) {
    auto* simple = Make<CLvl2Simple>();
    auto* bar = dynamic_cast<CTabRight*>(simple->GetView()->GetTabBar());
    ASSERT_NE(nullptr, bar);
    // The ids must appear in this order: the two tabs added at positions 0 and 1, then what the
    // bar already had, without the plain ticks.
    EXPECT_EQ(TabPages(*bar), (std::vector<int>{40054, 40035, 40002}));
    EXPECT_EQ(bar->GetCurSel(), 0);
    EXPECT_EQ(simple->GetView()->GetCurrentItem(), kBottomLevel2TicksCommand);
    EXPECT_EQ(bar->AddPageTab("逐", kBottomLevel2TicksCommand, 0), 1) << "an existing tab is left";

    // The plain right panel is the control case: its bar is not given the extra tabs.
    auto* right = Make<CLvl2Right>();
    auto* plain = dynamic_cast<CTabRight*>(right->GetView()->GetTabBar());
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(plain->FindPageTab(kBottomLevel2TicksCommand), -1) << "only the simple panel";
    right->DestroyWindow();
    simple->DestroyWindow();
}

TEST_F(Lvl2PanelsTest, APageChangeOfFlagTwoTellsTheTabBarTheInstrumentsMarketAndChangesNoOption) {
    auto* simple = Make<CLvl2Simple>();
    auto* bar = dynamic_cast<CTabRight*>(simple->GetView()->GetTabBar());
    ASSERT_NE(nullptr, bar);
    // Cleared first, so that the last check shows neither call with flag 2 has set it.
    GetPublicData()->ClearOptionBits(CLvl2Panel::kPanelShownOption, 0);
    StockLinkParam page{};
    page.code.market = 0x1101;
    simple->ShowForPage(2, 4, &page);
    EXPECT_EQ(bar->GetLastMarket(), 0x1101);
    EXPECT_EQ(bar->GetLastValue(), 4) << "the page kind";
    // With no record the market falls back to 0x1000, while the page kind is still passed on.
    simple->ShowForPage(2, 3, nullptr);
    EXPECT_EQ(bar->GetLastMarket(), 0x1000) << "no record";
    EXPECT_EQ(bar->GetLastValue(), 3);
    EXPECT_FALSE(PanelShown());
    simple->DestroyWindow();
}

TEST_F(Lvl2PanelsTest, ChartPagesSetTheShownOptionAndOtherPagesClearItUnlessKept) {
    auto* simple = Make<CLvl2Simple>();
    GetPublicData()->ClearOptionBits(CLvl2Panel::kPanelShownOption, 0);
    struct Case {
        int flag;
        int kind;
        bool keep;
        bool shown;
    };
    // Flag 1 sets the option on kinds 3 and 15 without the keep bit. Kind 4 with flag 0 and kind 8
    // with flag 1 clear it, and the last two cases show the keep bit turning the same paths into a
    // set.
    for (const Case& c : {Case{1, 3, false, true}, Case{0, 4, false, false}, Case{1, 15, false, true},
                          Case{1, 8, false, false}, Case{0, 3, true, true}, Case{1, 8, true, true}}) {
        // Each case starts from a cleared option, so a true result comes from its own call.
        GetPublicData()->ClearOptionBits(CLvl2Panel::kPanelShownOption, 0);
        if (c.keep)
            GetPublicData()->SetOptionBits(0x20000000, 0);
        else
            GetPublicData()->ClearOptionBits(0x20000000, 0);
        simple->ShowForPage(c.flag, c.kind, nullptr);
        EXPECT_EQ(c.shown, PanelShown()) << c.flag << " " << c.kind << " " << c.keep;
    }
    // The keep bit is put back to clear, as the settings are not owned by the panel.
    GetPublicData()->ClearOptionBits(0x20000000, 0);
    simple->DestroyWindow();
}

TEST_F(Lvl2PanelsTest, OffTheChartPagesAndTheReportTheViewsSideWindowsAreHidden) {
    auto* simple = Make<CLvl2Simple>();
    CWnd* dragon = simple->GetView()->GetChildWindow(kBottomStatisticsCommand, nullptr);
    ASSERT_NE(nullptr, dragon);
    for (int kind : {3, 4, 15, 8}) {
        // Shown anew for each kind, so every pass tests its own page change.
        dragon->ShowWindow(SW_SHOW);
        simple->ShowForPage(1, kind, nullptr);
        EXPECT_TRUE(dragon->IsWindowVisible()) << "page kind " << kind;
    }
    // Kind 2 is neither a chart page nor the report, so the range of side windows is hidden; this
    // window's id, 40035, lies within 40029 to 40048.
    simple->ShowForPage(1, 2, nullptr);
    EXPECT_FALSE(dragon->IsWindowVisible());
    EXPECT_FALSE(dragon->IsWindowEnabled());
    simple->DestroyWindow();
}

TEST_F(Lvl2PanelsTest, TheSimplePanelDrawsOneLineAlongItsSizingSide) {
    auto* simple = Make<CLvl2Simple>();
    // The view covers all but one pixel column of the panel, so it is hidden to let the panel's
    // own drawing be read.
    simple->GetView()->ShowWindow(SW_HIDE);
    simple->Invalidate();
    platform::testing::RunUntilIdle();
    CRect client;
    simple->GetClientRect(&client);
    const COLORREF background = ChartColor("资讯背景颜色");
    // The expected line is the background inverted channel by channel: a channel of 40 gives 215.
    const COLORREF line =
        RGB(255 - GetRValue(background), 255 - GetGValue(background), 255 - GetBValue(background));
    EXPECT_EQ(line, platform::WindowPixel(simple->m_hWnd, CPoint(0, client.Height() / 2)))
        << "a right-hand panel is sized on its left edge";
    // Half way up, the right edge lies above the corner strip of a docked panel, and no line
    // belongs there.
    EXPECT_NE(line, platform::WindowPixel(simple->m_hWnd, CPoint(client.right - 1, client.Height() / 2)));
    simple->DestroyWindow();
}

TEST_F(Lvl2PanelsTest, APanelPulledToItsLineCountsAsClosed) {
    auto* simple = Make<CLvl2Simple>();
    // Set beforehand, so the check after the first toggle proves that closing clears it.
    GetPublicData()->SetOptionBits(CLvl2Panel::kPanelShownOption, 0);
    simple->ToggleBar(0);
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(PanelShown());
    // Mode 5 brings the panel back, and the option must follow without a page change.
    simple->ToggleBar(5);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(PanelShown());
    simple->DestroyWindow();
}

TEST_F(Lvl2PanelsTest, EachMarketClassReopensAtItsOwnSize) {
    auto* simple = Make<CLvl2Simple>();
    // The market 0x1101 belongs to class 0x1000, the key looked up at the end.
    simple->StoreSize(0x1101);
    EXPECT_EQ(226, simple->QuerySize(0x1101).cx);
    simple->OnStockChanged(0x1101);
    simple->DestroyWindow();
    // The sizes are written by the panel's destructor, so pending messages are run before the
    // profile is read.
    platform::testing::RunUntilIdle();
    // A fresh object sees only what is in the file, not the panel's own map.
    PanelSizesByMarketClass stored;
    stored.Load();
    ASSERT_EQ(1u, stored.Records().count(0x1000)) << "written back when the panel goes";
    const LONG width = stored.Records().at(0x1000).width;
    EXPECT_EQ(226, width);
}

} // namespace
