/*
 * Checks the grid's model through its own calls, without painting: counts, cell ids, columns and
 * their descriptors, cell texts, and sorting. The grid usually comes from MakeGrid and its rows
 * from FillRows, which leaves texts such as "r4" in column 0 of row 4, so a moved or cut row can
 * be recognised by its text. The sorting fixture adds typed columns on top of that and reads a
 * whole column back as one string. The fake clock and the profile values are set up before the
 * grid is made.
 */
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include "common/config/config_test_support.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/settings/public_data.h"
#include "platform/testing/fake_clock.h"

namespace {

using platform::testing::RunUntilIdle;

class GridModelTest : public GridWindowTest {};

TEST_F(GridModelTest, ANewGridIsEmptyWithTheDefaultStyle) {
    TestGrid grid;
    EXPECT_EQ(0, grid.GetRowCount());
    EXPECT_EQ(0, grid.GetColumnCount());
    // The large font bit is masked out, so the check holds whether or not a new grid carries it.
    EXPECT_EQ(kGridDefaultStyle, grid.GetStyleWord() & ~kGridLargeFont);
    EXPECT_EQ(CCellID(), grid.GetFocusCell());
    EXPECT_FALSE(grid.IsMultiSection());
    EXPECT_FALSE(grid.IsPaged());
}

TEST_F(GridModelTest, CellIdsAreValidOnlyInsideTheCounts) {
    MakeGrid();
    grid->SetRowCount(3);
    grid->SetColumnCount(2);
    struct Case {
        int row, col;
        bool valid;
    } cases[] = {{0, 0, true}, {2, 1, true}, {-1, 0, false}, {3, 0, false}, {0, -1, false}, {0, 2, false}};
    // With 3 rows and 2 columns the last valid id is (2, 1); an index equal to its count is
    // already outside.
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, grid->IsValid(c.row, c.col) != FALSE) << c.row << "," << c.col;
}

TEST_F(GridModelTest, CreatedGridsTakeTheProfileSizesAndRefuseAbsurdOnes) {
    UseTestProgramFolder();
    StandInApp app;
    app.WriteProfileString("system", "表格行高度", "24");
    app.WriteProfileString("system", "表格列宽度", "0");
    app.WriteProfileString("system", "表格头高度", "99999");
    // The profile is written first because the sizes are picked up by a grid made afterwards. Only
    // the row height of 24 is accepted: the width of 0 gives way to 49 and the header height of
    // 99999 to 27.
    MakeGrid();
    grid->SetColumnCount(1);
    grid->SetRowCount(2);
    grid->SetFixedRowCount(1);
    EXPECT_EQ(24, grid->GetRowHeight(1));
    EXPECT_EQ(49, grid->GetColumnWidth(0));
    EXPECT_EQ(27, grid->GetFixedRowHeight(0));
}

TEST_F(GridModelTest, AGridWithoutAnIdTakesTheNextNumberOfTheModule) {
    MakeGrid();
    auto* second = new TestGrid;
    // The id passed is 0, so Create picks one itself and returns it; it must be higher than the
    // first grid's.
    const int id = second->Create(RECT{0, 0, 50, 50}, &host, 0);
    EXPECT_EQ(id, ::GetDlgCtrlID(second->m_hWnd));
    EXPECT_GT(id, ::GetDlgCtrlID(grid->m_hWnd));
}

TEST_F(GridModelTest, ShrinkingKeepsTheCutRowsAliveUntilTheReleaseTimer) {
    platform::testing::FakeClock clock;
    MakeGrid();
    FillRows(100);
    grid->SetRowCount(10);
    EXPECT_EQ(10, grid->GetRowCount());
    const auto& pending = grid->GetPendingRowRelease();
    // The pending range is half open: shrinking from 100 to 10 rows keeps rows 10 to 99. They are
    // indexed by their old row number, not counted from the start of the range, hence rows[57]
    // holds "r57".
    ASSERT_EQ(10, pending.from);
    ASSERT_EQ(100, pending.to);
    EXPECT_STREQ("r57", pending.rows[57]->GetAt(0)->text);
    platform::testing::AdvanceClock(clock, 1000);
    EXPECT_EQ(100, grid->GetPendingRowRelease().to);
    // A second shrink frees the first batch at once and keeps only its own.
    grid->SetRowCount(5);
    EXPECT_EQ(5, grid->GetPendingRowRelease().from);
    EXPECT_EQ(10, grid->GetPendingRowRelease().to);
    // The wait counts for the second batch, rows 5 to 9. After it the pending list is empty, while
    // the rows inside the count keep their texts.
    platform::testing::AdvanceClock(clock, 2000);
    EXPECT_TRUE(grid->GetPendingRowRelease().rows.empty());
    EXPECT_STREQ("r4", grid->GetItemText(4, 0));
}

TEST_F(GridModelTest, CountsBelowTheFixedOnesLowerThemAndDeletingARowClearsTheFocus) {
    MakeGrid();
    FillRows(5);
    grid->SetFixedRowCount(3);
    // Two rows cannot hold three fixed ones, so the fixed count drops to 2 along with the row
    // count.
    grid->SetRowCount(2);
    EXPECT_EQ(2, grid->GetFixedRowCount());
    FillRows(6);
    // The focus sits on row 3, above the deleted row 4, and is cleared all the same. The old row 5
    // moves up into index 4.
    grid->SetFocusCell(3, 0);
    EXPECT_TRUE(grid->DeleteRow(4));
    EXPECT_EQ(CCellID(), grid->GetFocusCell());
    EXPECT_EQ(5, grid->GetRowCount());
    EXPECT_STREQ("r5", grid->GetItemText(4, 0));
}

TEST_F(GridModelTest, ColumnsAreInsertedByIdOnceAndCopiedWithTheirCells) {
    MakeGrid();
    FillRows(3);
    grid->AddColumns({new TestColumn(10001, "名称")});
    // An id that already has a column gives -2 and leaves the count at 2, which sets it apart from
    // the -1 of the refusal below.
    EXPECT_EQ(-2, grid->InsertColumnById(10001));
    EXPECT_EQ(2, grid->GetColumnCount());
    EXPECT_EQ(-1, grid->InsertColumnById(10002, 5));
    grid->SetItemText(2, 1, "x");
    // The copy of column 1 goes in at 0 and pushes the others right: "x" then stands in columns 0
    // and 2, the "r" texts in 1. Deleting column 0 brings the "r" texts back to the front.
    const int copy = grid->InsertColumnCopy(1, 0);
    EXPECT_EQ(0, copy);
    EXPECT_STREQ("x", grid->GetItemText(2, 0));
    EXPECT_STREQ("x", grid->GetItemText(2, 2));
    EXPECT_EQ(grid->GetColumnWidth(2), grid->GetColumnWidth(0));
    grid->DeleteColumn(0);
    EXPECT_STREQ("r2", grid->GetItemText(2, 0));
}

TEST_F(GridModelTest, HeaderTextsComeFromTheDescriptorAndDataTextsFromTheCells) {
    MakeGrid();
    FillRows(2);
    grid->AddColumns({new TestColumn(10047, "名称")});
    grid->SetItemText(1, 1, "浦发银行");
    // Nothing was written to row 0 of this column; its text is the descriptor's name. The second
    // text differs from the first only in the header, as a data cell gives its own text for both.
    EXPECT_STREQ("名称", grid->GetItemText(0, 1));
    EXPECT_STREQ("名称2", grid->GetItemText2(0, 1));
    EXPECT_STREQ("浦发银行", grid->GetItemText2(1, 1));
    EXPECT_EQ(0x25u, *grid->GetItemFormat(1, 1));
    EXPECT_EQ(kDefaultItemFormat, *grid->GetItemFormat(0, 1));
    GridItem item;
    UINT textAndState = kItemText | kItemState;
    // The item holds a pointer to its mask, so the local variable must live until SetItem returns.
    item.mask = &textAndState;
    item.row = 1;
    item.col = 1;
    item.text = "招商银行";
    item.state = kCellMarked;
    EXPECT_TRUE(grid->SetItem(&item));
    EXPECT_STREQ("招商银行", grid->GetItemText(1, 1));
    EXPECT_EQ(kCellMarked, grid->GetItemState(1, 1));
}

TEST_F(GridModelTest, ACellLessGridRefusesCellWrites) {
    MakeGrid();
    grid->GetDisplayParam().noCellStorage = TRUE;
    grid->SetColumnCount(2);
    grid->SetRowCount(3);
    // Cell (1, 1) lies inside the counts, so the refusal comes from the missing cell storage and
    // not from an invalid id.
    EXPECT_FALSE(grid->SetItemText(1, 1, "x"));
    GridItem item;
    item.row = 1;
    item.col = 1;
    EXPECT_FALSE(grid->SetItem(&item));
    EXPECT_STREQ("", grid->GetItemText(1, 1));
    EXPECT_EQ(nullptr, grid->GetCell(1, 1));
}

// Gives a header row and three data rows: column 1 compares as numbers (10, 9, 100), column 2 as
// text (B, A, C), and column 3 refuses to be sorted. The values are out of order both ways, so a
// sort that does nothing fails.
class GridSortTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGrid();
        FillRows(4);
        grid->AddColumns({new TestColumn(10010, "现价", kDefaultItemMask | kColumnCompareAsNumber),
                          new TestColumn(10047, "名称"),
                          new TestColumn(10011, "不排", kDefaultItemMask | kColumnNotSortable)});
        const char* numbers[] = {"10", "9", "100"};
        const char* names[] = {"B", "A", "C"};
        for (int i = 0; i < 3; ++i) {
            grid->SetItemText(i + 1, 1, numbers[i]);
            grid->SetItemText(i + 1, 2, names[i]);
            grid->SetItemText(i + 1, 3, names[i]);
        }
    }
    // Joins the data rows' texts from row 1 down, each followed by a space, so the unsorted column
    // 1 reads "10 9 100 ".
    std::string Column(int col) {
        std::string out;
        for (int row = 1; row < grid->GetRowCount(); ++row)
            out += std::string(grid->GetItemText(row, col)) + " ";
        return out;
    }
};

TEST_F(GridSortTest, NumbersSortLargestFirstWithTheFlagClearAndTextsInByteOrder) {
    EXPECT_TRUE(grid->SortByColumn(1, FALSE, FALSE));
    EXPECT_EQ("100 10 9 ", Column(1));
    EXPECT_TRUE(grid->SortByColumn(1, TRUE, FALSE));
    EXPECT_EQ("9 10 100 ", Column(1));
    // The same cleared flag that puts the largest number first puts the smallest text first, so
    // its meaning depends on the column's kind.
    EXPECT_TRUE(grid->SortByColumn(2, FALSE, FALSE));
    EXPECT_EQ("A B C ", Column(2));
    EXPECT_FALSE(grid->SortByColumn(3, FALSE, FALSE));
}

// A negative result places the first item ahead when the direction flag is clear. Numbers
// therefore give -1 for 10 against 9, and texts 1 for B against A. As text, "10" comes before "9"
// because the byte of 1 is lower. With the absolute flag -5 counts as 5 and goes ahead of 3. "nan"
// is read as 0, since a real NaN has no order and would upset a sort.
TEST_F(GridSortTest, ItemsCompareAsTheirColumnsKind) {
    const UINT number = kColumnCompareAsNumber;
    const UINT absolute = kColumnCompareAsNumber2 | kColumnCompareAbsolute;
    struct Case {
        UINT mask;
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {number, "10", "9", -1},
        {number, "9", "100", 1},
        {number, "100", "100.0", 0},
        {number, "-5", "3", 1},
        {absolute, "-5", "3", -1},
        {absolute, "-3", "3", 0},
        {number, "abc", "0", 0},
        {number, "nan", "-1", -1},
        {0, "10", "9", -1},
        {0, "B", "A", 1},
        {0, "A", "A", 0},
        // Numbers are read as strtod reads them: signs, spaces, hexadecimal, trailing units.
        {number, "+1.5", "1.4", -1},
        {number, " 2", "1", -1},
        {number, "0x10", "15", -1},
        {number, "+-5", "0", 0},
        {number, "1.5%", "1.5", 0},
    };
    for (const Case& c : cases) {
        // CompareItems takes the column kind from this field, so the comparison can be tested
        // without sorting.
        grid->GetDisplayParam().sortColumnMask = c.mask;
        const int result = grid->CompareItems(c.a, c.b);
        // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a << " vs " << c.b << " mask " << c.mask;
    }
}

TEST_F(GridSortTest, RowsMoveWholeAndUnreadableNumbersSortAsZero) {
    grid->SetRowCount(6);
    const char* numbers[] = {"10", "nan", "-20", "9", "x"};
    for (int i = 0; i < 5; ++i) {
        grid->SetItemText(i + 1, 1, numbers[i]);
        grid->SetItemText(i + 1, 2, CString("n") + numbers[i]);
    }
    // Row 3 holds "-20", the smallest value, so its height must turn up in row 5 after the sort.
    grid->SetRowHeight(3, 33);
    EXPECT_TRUE(grid->SortByColumn(1, FALSE, FALSE));
    EXPECT_EQ("10 9 ", Column(1).substr(0, 5));
    EXPECT_STREQ("-20", grid->GetItemText(5, 1));
    // The zero readings sit between 9 and -20 in either order.
    const std::string middle = Column(1).substr(5, 6);
    EXPECT_TRUE(middle == "nan x " || middle == "x nan ") << middle;
    // The second column and the height went with their rows.
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(CString("n") + grid->GetItemText(row, 1), grid->GetItemText(row, 2));
    EXPECT_EQ(33, grid->GetRowHeight(5));
}

TEST_F(GridSortTest, HeaderClicksStartAscendingAndFlipOnTheSameColumn) {
    grid->OnFixedRowClick(CCellID(0, 1), -1);
    EXPECT_EQ(1, grid->GetSortColumn());
    EXPECT_TRUE(grid->IsSortAscending());
    EXPECT_EQ("9 10 100 ", Column(1));
    grid->OnFixedRowClick(CCellID(0, 1), -1);
    EXPECT_FALSE(grid->IsSortAscending());
    EXPECT_EQ("100 10 9 ", Column(1));
    // A click on another column starts ascending again, although the previous sort was descending.
    grid->OnFixedRowClick(CCellID(0, 2), -1);
    EXPECT_EQ(2, grid->GetSortColumn());
    EXPECT_TRUE(grid->IsSortAscending());
}

TEST_F(GridSortTest, SortingByIdKeepsTheRequestedColumnAndDirection) {
    EXPECT_TRUE(grid->SortByColumnId(10010, FALSE));
    EXPECT_EQ(1, grid->GetSortColumn());
    EXPECT_EQ("100 10 9 ", Column(1));
    EXPECT_FALSE(grid->SortByColumnId(9999, TRUE));
}

TEST_F(GridSortTest, TheFocusFollowsItsRowThroughASort) {
    grid->SetFocusCell(3, 1); // "100"
    grid->SortByColumn(1, FALSE, TRUE);
    EXPECT_EQ(1, grid->GetFocusCell().row);
    EXPECT_STREQ("100", grid->GetItemText(grid->GetFocusCell().row, 1));
}

// Input already in order is the worst case for a quicksort that takes its pivot from an end: it
// would recurse about once per row, here 20000 levels deep. The count is one higher because of the
// header row.
TEST_F(GridSortTest, ALongSortedListSortsWithoutDeepRecursion) {
    grid->SetRowCount(20001);
    for (int row = 1; row < 20001; ++row)
        grid->SetItemText(row, 1, CString(std::to_string(row).c_str()));
    EXPECT_TRUE(grid->SortByColumn(1, TRUE, FALSE));
    EXPECT_STREQ("1", grid->GetItemText(1, 1));
    EXPECT_STREQ("20000", grid->GetItemText(20000, 1));
}

} // namespace
