/*
 * Drives a grid window with injected mouse input and reads the effect back through the grid's
 * getters: focus row, sort column, cell text, column widths and row heights. Points are worked out
 * in client coordinates from the cell rectangles and turned into screen coordinates for the drags.
 * The fixture's clock moves on before each click or drag, and the message queue is drained between
 * the steps of a drag. The test of moved columns calls the grid directly instead of using the
 * mouse.
 */
#include "lmr/grid/grid_test_support.h"

#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"

namespace {

using platform::testing::RunUntilIdle;

class GridMouseTest : public GridWindowTest {
protected:
    // Presses a second apart, so two presses at one point are never a double-click.
    platform::testing::FakeClock clock;

    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGrid(400, 300);
        FillRows(6);
        grid->AddColumns({new TestColumn(10073, "序"),
                          new TestColumn(10010, "现价", kDefaultItemMask | kColumnCompareAsNumber),
                          new TestColumn(10047, "名称")});
        const char* prices[] = {"5", "3", "9", "1", "7"};
        // Row 0 is the header, so the data starts at row 1. The prices are out of order so that
        // either sort direction brings a different one to row 1: "1" or "9".
        for (int row = 1; row <= 5; ++row) {
            grid->SetItemText(row, 1, CString(std::to_string(row).c_str()));
            grid->SetItemText(row, 2, prices[row - 1]);
        }
        RunUntilIdle();
    }
    POINT Screen(POINT client) {
        ::ClientToScreen(grid->m_hWnd, &client);
        return client;
    }
    POINT CellPoint(int row, int col, int dx = 5, int dy = 5) {
        RECT rect;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(grid->GetCellRect(row, col, &rect));
        return POINT{rect.left + dx, rect.top + dy};
    }
    void Drag(POINT from, POINT to) {
        platform::testing::AdvanceClock(clock, 1000);
        // The pointer is moved to the start before the press, and every event is handled before
        // the next is injected, so the grid sees hover, press, move and release as separate steps.
        platform::InjectMouse(WM_MOUSEMOVE, Screen(from));
        RunUntilIdle();
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(from));
        RunUntilIdle();
        platform::InjectMouse(WM_MOUSEMOVE, Screen(to));
        RunUntilIdle();
        platform::InjectMouse(WM_LBUTTONUP, Screen(to));
        RunUntilIdle();
    }
    void ClickAt(POINT client) {
        platform::testing::AdvanceClock(clock, 1000);
        platform::testing::Click(grid->m_hWnd, client);
    }
};

TEST_F(GridMouseTest, AClickOnACellMakesItsRowTheFocusRow) {
    ClickAt(CellPoint(3, 2));
    EXPECT_EQ(3, grid->GetFocusCell().row);
    EXPECT_TRUE(grid->GetItemState(3, 2) & kCellInFocusRow);
    ClickAt(CellPoint(4, 3));
    EXPECT_EQ(4, grid->GetFocusCell().row);
    EXPECT_FALSE(grid->GetItemState(3, 2) & kCellInFocusRow);
}

TEST_F(GridMouseTest, HeaderClicksSortExceptOnTheRowNumberColumn) {
    // 15 pixels in keeps the click clear of the divider's grab zone, which reaches past the
    // column's left edge.
    ClickAt(CellPoint(0, 2, 15));
    EXPECT_EQ(2, grid->GetSortColumn());
    // A new sort column starts with flag 1, which puts the smallest number on top; the second
    // click flips the flag to 0 and 9 leads.
    EXPECT_STREQ("1", grid->GetItemText(1, 2));
    ClickAt(CellPoint(0, 2, 15));
    EXPECT_STREQ("9", grid->GetItemText(1, 2));
    ClickAt(CellPoint(0, 1, 15));
    EXPECT_EQ(2, grid->GetSortColumn());
}

TEST_F(GridMouseTest, DraggingAColumnDividerResizesThePreviousColumnDownToNothing) {
    RECT second;
    ASSERT_TRUE(grid->GetCellRect(0, 2, &second));
    RECT first;
    ASSERT_TRUE(grid->GetCellRect(0, 1, &first));
    // Two pixels right of column 2's left divider belongs to column 1's edge.
    Drag(POINT{second.left + 2, 8}, POINT{first.left + 30, 8});
    // The width follows the drop point, not the distance dragged: 30 pixels from the column's left
    // edge gives 30, although the grab was 2 pixels off the divider.
    EXPECT_EQ(30, grid->GetColumnWidth(1));
    Drag(POINT{first.left + 30 + 1, 8}, POINT{first.left, 8});
    EXPECT_EQ(0, grid->GetColumnWidth(1));
}

TEST_F(GridMouseTest, ARowDraggedLowerThanTwentyPixelsStaysTwentyHigh) {
    grid->SetFixedColumnCount(1);
    grid->ModifyStyleFlags(kGridRowResize, FALSE);
    RECT row2;
    ASSERT_TRUE(grid->GetCellRect(2, 0, &row2));
    Drag(POINT{5, row2.bottom - 1}, POINT{5, row2.top + 5});
    EXPECT_EQ(20, grid->GetRowHeight(2));
    EXPECT_EQ(20, grid->GetRowHeight(5));
    // A drag on row 2 sets the other rows' height too. The rectangle measured before the first
    // drag is used again, which counts on that drag leaving row 2 where it was.
    Drag(POINT{5, row2.bottom - 1}, POINT{5, row2.top + 30});
    EXPECT_EQ(30, grid->GetRowHeight(2));
    EXPECT_EQ(30, grid->GetRowHeight(4));
}

TEST_F(GridMouseTest, AMovedColumnKeepsItsSortMark) {
    grid->OnFixedRowClick(CCellID(0, 2), -1);
    ASSERT_EQ(2, grid->GetSortColumn());
    // The target index counts the column itself while it is still in place, so moving 2 to 4 lands
    // at 3. By the same count, the last move, 2 to 3, leaves the order as it is.
    EXPECT_EQ(1, grid->MoveColumn(2, 4));
    EXPECT_EQ(3, grid->GetSortColumn());
    EXPECT_STREQ("现价", grid->GetItemText(0, 3));
    EXPECT_EQ(1, grid->MoveColumn(3, 1));
    EXPECT_EQ(1, grid->GetSortColumn());
    EXPECT_EQ(1, grid->MoveColumn(2, 3));
    EXPECT_EQ(1, grid->GetSortColumn());
    EXPECT_STREQ("现价", grid->GetItemText(0, 1));
}

} // namespace
