// The formula picker's four tabs over the manager's kind trees, switched by clicks on the tabs.
#include "formix/editor/exp_tab_ctrl.h"
#include "formix/library/formula_edit_test_support.h"
#include "formix/tree/formula_tree_test_support.h"

namespace {

using formula_edit_testing::FormulaEditRoadTest;
using formula_edit_testing::RunUntilIdle;
using formula_tree_testing::FindItemByText;
using formula_tree_testing::TreeOutline;

// Sets up formulas that tell the four views apart: MA carries 1 and sits in the group 均线, MINE
// carries 0x20, and KDJ and TRADE carry no mark. PICK is the one formula of kind 2. The picker
// lives in a popup window of its own, outside the manager.
class ExpTabCtrlTest : public FormulaEditRoadTest {
protected:
    void SetUp() override {
        FormulaEditRoadTest::SetUp();
        AddFormula("MA", 1, "A:CLOSE;", 1);
        AddFormula("MINE", 1, "A:OPEN;", 0x20);
        AddFormula("KDJ", 1, "K:LOW;");
        AddFormula("PICK", 2, "CLOSE>OPEN;", 1);
        AddFormula("TRADE", 4, "ENTERLONG:CLOSE>OPEN;");
        Start();
        CTreeCtrlFormula* indicators = Manager()->GetTree(0);
        indicators->MoveFormulaToGroup(FindItemByText(*indicators, "MA"), indicators->FindOrAddGroup("均线"),
                                       "", 0);
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "picker", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 280), &owner, 1080));
    }
    // The tabs go before the window that holds them, and both go before the base class ends its
    // own set-up.
    void TearDown() override {
        tabs.DestroyWindow();
        owner.DestroyWindow();
        FormulaEditRoadTest::TearDown();
    }
    // Clicks the middle of the tab as a user would, then lets pending messages run so that the
    // view has been rebuilt before the test looks at it.
    void ClickTab(int tab) {
        CRect rect;
        ASSERT_TRUE(tabs.GetItemRect(tab, &rect));
        platform::testing::Click(tabs.GetSafeHwnd(), rect.CenterPoint());
        RunUntilIdle();
    }

    CWnd owner;
    CExpTabCtrl tabs;
};

TEST_F(ExpTabCtrlTest, TheFourTabsShowTheirViewsOfTheKindTrees) {
    CTreeCtrlFormula* tree = tabs.GetTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->m_mode, kTreeModeConditions);
    // The dialog put indicators and trading systems there, and the special roots.
    tree->InsertSpecialRoot(kCurrentPickingKind);
    tree->InsertSpecialRoot(kKindCombinedCondition);
    // Kind 2 is left out on purpose of the expected outlines: PICK carries the mark that tab 2
    // filters by, yet it must not turn up there.
    for (BYTE kind : {1, 4})
        tree->CopyFrom(Manager()->FindTreeByKind(kind), 0, 0);
    struct Case {
        int tab;
        std::string outline;
    };
    // Copied roots are inserted in sorted order among the special ones.
    const Case cases[] = {
        {1, "当前<基本面/行情>选股[3],技术指标[0]{KDJ[7],MA[7],MINE[7]},交易系统[0]{TRADE[4]},组合条件[27]"},
        {2, "当前<基本面/行情>选股[3],技术指标[0]{MA[7]},交易系统[0],组合条件[27]"},
        {3, "当前<基本面/行情>选股[3],技术指标[0]{MINE[7]},交易系统[0],组合条件[27]"},
        {0, "当前<基本面/"
            "行情>选股[3],技术指标[0]{KDJ[7],MINE[7],均线[2]{MA[7]}},交易系统[0]{TRADE[4]},组合条件[27]"},
    };
    // Tab 0 comes last, so clicking it is a real change of tab. It shows MA inside its group,
    // while tab 1 lists the same formulas flat. Tabs 2 and 3 keep the trading-system root although
    // TRADE is filtered out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickTab(c.tab);
        EXPECT_EQ(tabs.GetCurSel(), c.tab);
        EXPECT_EQ(TreeOutline(*tree), c.outline) << "no condition root: the tree had none";
        EXPECT_EQ(tree->GetSelectedItem(), tree->GetRootItem());
    }
    // The tabs stay usable above the tree.
    CRect tabRect;
    CRect treeRect;
    tabs.GetItemRect(0, &tabRect);
    tree->GetWindowRect(&treeRect);
    // The tree's rectangle is in screen coordinates and the tab's in client coordinates, so they
    // must be converted before comparing. One pixel of overlap is allowed.
    tabs.ScreenToClient(&treeRect);
    EXPECT_GE(treeRect.top, tabRect.bottom - 1);
}

// The tree is filled while the manager still exists, because its source is one of the manager's
// trees. After the close, the copied items must remain and the click must neither clear nor refill
// them.
TEST_F(ExpTabCtrlTest, WithoutTheManagerATabChangeDoesNothing) {
    CTreeCtrlFormula* tree = tabs.GetTree();
    tree->CopyFrom(Manager()->FindTreeByKind(2), 0, 0);
    const std::string before = TreeOutline(*tree);
    ZovCloseCompile(0);
    RunUntilIdle();
    ClickTab(1);
    EXPECT_EQ(TreeOutline(*tree), before);
}

} // namespace
