/*
 * Sends key, wheel and scroll messages to a real grid window and then checks the focus, top row,
 * texts and styles. Most tests share a fixture of a header and 40 data rows with the focus on row
 * 1. Its keys go through SendMessage, so a key is handled before the next expectation. The wheel
 * tests also run the message loop until idle before they look. The Tab test builds its own small
 * grid, which remembers the group name it is given.
 */
#include "lmr/grid/grid_test_support.h"
#include "lmr/grid/keeping_windows_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

class GroupSwitchingGrid : public TestGrid {
public:
    // Empty at first, which is not the stock group, so the first Tab chooses that one.
    CString group;
    CString GetColumnGroupName() override { return group; }
    int SetColumnGroup(const CString& name) override {
        group = name;
        return 1;
    }
};

class GridKeysTest : public GridWindowTest {
protected:
    // 40 rows in a 300-pixel window: 13 whole rows visible below the header.
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGrid(300, 300);
        FillRows(41, 3);
        grid->ResetScrollBars();
        grid->SetFocusCell(1, 0);
    }
    // 1 means not scrolled, as row 0 is the header.
    int Top() { return grid->GetTopleftNonFixedCell().row; }
    void Key(UINT vk) { grid->SendMessage(WM_KEYDOWN, vk, 0); }
};

TEST_F(GridKeysTest, DownAndUpMoveTheHighlightedFocusRow) {
    Key(VK_DOWN);
    EXPECT_EQ(2, grid->GetFocusCell().row);
    EXPECT_TRUE(grid->GetItemState(2, 1) & kCellInFocusRow);
    EXPECT_FALSE(grid->GetItemState(1, 1) & kCellInFocusRow);
    Key(VK_UP);
    // The second Up meets the first data row and is ignored: Up does not wrap.
    Key(VK_UP);
    EXPECT_EQ(1, grid->GetFocusCell().row);
}

TEST_F(GridKeysTest, PageDownOnTheLastRowWrapsToTheTopAndPageUpAtTheTopToTheEnd) {
    grid->SetFocusCell(40, 0);
    Key(VK_NEXT);
    EXPECT_EQ(1, grid->GetFocusCell().row);
    EXPECT_EQ(1, Top());
    // The view is at the top and cannot page up, so the key runs as End.
    Key(VK_PRIOR);
    EXPECT_EQ(40, grid->GetFocusCell().row);
    EXPECT_GT(Top(), 1);
}

TEST_F(GridKeysTest, PageDownScrollsTheViewAndTheFocusAlongWithIt) {
    Key(VK_NEXT);
    const int top = Top();
    EXPECT_GT(top, 1);
    // The focus began on the top row and moves by the same distance, so the two stay equal.
    EXPECT_EQ(top, grid->GetFocusCell().row);
    EXPECT_GE(grid->pageRequests, 1);
}

TEST_F(GridKeysTest, EscapeClearsASortFirstAndThenGoesBack) {
    // A page frame that keeps the commands the grid sends it.
    CommandKeepingWindow frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    grid->childFrame = &frame;
    grid->GetDisplayParam().sortColumn = 1;
    Key(VK_ESCAPE);
    EXPECT_EQ(-1, grid->GetSortColumn());
    EXPECT_TRUE(frame.kept.empty());
    Key(VK_ESCAPE);
    ASSERT_EQ(1u, frame.kept.size());
    EXPECT_EQ(30009u, frame.kept[0]);
    // The frame is a local object; the grid must not keep a pointer to it past this test.
    grid->childFrame = nullptr;
    frame.DestroyWindow();
}

TEST_F(GridKeysTest, TheWheelMovesOneRowPerNotchAndHalfANotchNothing) {
    grid->SetFocusCell(5, 0);
    grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
    RunUntilIdle();
    EXPECT_EQ(4, grid->GetFocusCell().row);
    grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(60)), 0);
    RunUntilIdle();
    EXPECT_EQ(4, grid->GetFocusCell().row);
    // Two notches down lead from 4 to 6. Had the half notch been carried over, 60 - 240 = -180
    // would hold one whole notch and end on row 5.
    grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    RunUntilIdle();
    EXPECT_EQ(6, grid->GetFocusCell().row);
}

TEST_F(GridKeysTest, DraggingTheThumbDoesNotMoveAPlainGridUntilItIsLetGo) {
    grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 200), 0);
    EXPECT_EQ(1, Top());
    grid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_GT(Top(), 1);
}

TEST_F(GridKeysTest, DeleteEmptiesOnlyAnEditableCell) {
    // The same key on the same cell is tried before and after the grid becomes editable, so the
    // style alone makes the difference.
    grid->SetFocusCell(3, 0);
    Key(VK_DELETE);
    EXPECT_STREQ("r3", grid->GetItemText(3, 0));
    grid->ModifyStyleFlags(kGridEditable, FALSE);
    Key(VK_DELETE);
    EXPECT_STREQ("", grid->GetItemText(3, 0));
    EXPECT_TRUE(grid->HasStyle(kGridModified));
}

TEST(GridTabKeyTest, TabAlternatesTheColumnGroupsOfAShareLists) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    auto* grid = new GroupSwitchingGrid;
    ASSERT_NE(0, grid->Create(RECT{0, 0, 200, 200}, &parent, 0));
    grid->SetColumnCount(3);
    grid->SetRowCount(3);
    grid->SetFixedColumnCount(1);
    // Column 2 is not the first scrolling column, so the last check can see Tab bring the focus
    // back to column 1.
    grid->SetFocusCell(1, 2);
    grid->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_STREQ("股票", grid->group);
    grid->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_STREQ("财务", grid->group);
    EXPECT_EQ(CCellID(1, 1), grid->GetFocusCell());
    parent.DestroyWindow();
    RunUntilIdle();
}

TEST_F(GridKeysTest, TheDialogKeepsItsTabUnlessTheGridTakesIt) {
    ASSERT_TRUE(grid->HasStyle(kGridTakesTab));
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS),
              grid->SendMessage(WM_GETDLGCODE));
    grid->ClearStyleFlags(kGridTakesTab);
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS), grid->SendMessage(WM_GETDLGCODE));
}

} // namespace
