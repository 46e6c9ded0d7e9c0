// The right-bottom panel's tables chosen from a page's menus reach the page's right-side page, and
// the moving-cost table turns the K-line's moving costs on.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/settings/public_data.h"
#include "platform/window/cmd_ui.h"

#include <memory>
#include <vector>

using namespace views_testing;

namespace {

// The right-side page, noting the table commands it is sent.
class SidePage : public CViewCutPage {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CViewCutPage::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

class EnabledCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != FALSE ? 1 : 0; }
    int enabled = -1; // -1: left alone
};

class PageBottomTablesTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = MakeView<CViewCutPage>();
        side = MakeView<SidePage>();
        page->m_pRightView = side;
        CZovCoolTab* bar = CZovCoolTab::CreateCoolTab(side, 0, "");
        ASSERT_NE(bar, nullptr);
        side->SetTabBar(std::unique_ptr<CViewTabBar>(bar));
        side->AddTabItem("明细", 40001, 40001, 0, 0, bar);
        options[0] = GetPublicData()->m_optionBits[0];
        options[1] = GetPublicData()->m_optionBits[1];
    }
    void TearDown() override {
        GetPublicData()->SetOptionWords(options);
        page->m_pRightView = nullptr;
        PageFrameTest::TearDown();
    }
    CViewCutPage* page = nullptr;
    SidePage* side = nullptr;
    DWORD options[2] = {};
};

TEST_F(PageBottomTablesTest, ATableCommandGoesToTheRightSidePage) {
    page->SendMessage(WM_COMMAND, 40002, 0);
    page->SendMessage(WM_COMMAND, 40004, 0);
    EXPECT_EQ(side->commands, (std::vector<UINT>{40002, 40004}));
    // The right-side page itself does not send its own commands round again.
    side->commands.clear();
    side->m_pRightView = side;
    side->SendMessage(WM_COMMAND, 40002, 0);
    EXPECT_EQ(side->commands, std::vector<UINT>{40002});
    side->m_pRightView = nullptr;
}

TEST_F(PageBottomTablesTest, TheMovingCostTableTurnsTheCostsOnAndGoesWhereItHasATab) {
    struct Case {
        bool insideFigure;
        bool sideHasTab;
        std::vector<UINT> sent;
    } cases[] = {
        // The tab, once added, stays for the cases after it.
        {false, false, {}},
        {true, true, {}},
        {false, true, {40008}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.insideFigure) + std::to_string(c.sideHasTab));
        GetPublicData()->ClearOptionBits(kMoveCostShown | kMoveCostInsideFigure, 0);
        if (c.insideFigure)
            GetPublicData()->SetOptionBits(kMoveCostInsideFigure, 0);
        auto* bar = side->GetAnalysisBar();
        if (c.sideHasTab && bar->FindItemByParam(40008) < 0)
            side->AddTabItem("筹码", 40008, 40008, 0, 0, bar);
        side->commands.clear();
        page->SendMessage(WM_COMMAND, 40008, 0);
        EXPECT_EQ(side->commands, c.sent);
        EXPECT_TRUE(GetPublicData()->TestOptionBits(kMoveCostShown, 0));
    }
}

TEST_F(PageBottomTablesTest, AnItemIsOfferedWhereTheRightSidePageHasItsTab) {
    struct Case {
        UINT id;
        DWORD state;
        int enabled;
    } cases[] = {{40001, 0, 1}, {40002, 0, 0}, {40002, 2, -1}};
    for (const Case& c : cases) {
        page->AddState(c.state, FALSE);
        EnabledCmdUI ui;
        ui.m_nID = c.id;
        page->OnUpdateBottomTableCommand(&ui);
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
        page->RemoveState(c.state, FALSE);
    }
}

} // namespace
