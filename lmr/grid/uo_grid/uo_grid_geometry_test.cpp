/*
 * Lays out a 300 by 300 grid and checks cell rectangles, hit tests, visible rows, column
 * stretching and the sizes the setters accept. The section tests set the section count and then
 * paginate for layout only, since the rows per section are read after that step. Expected
 * positions are worked out from the client rectangle and the fixture's row and header heights.
 */
#include "lmr/grid/grid_test_support.h"

namespace {

class GridGeometryTest : public GridWindowTest {
protected:
    // Rows 20 high, a 27-pixel header, columns 49 wide.
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGrid(300, 300);
        FillRows(31, 2);
    }
};

TEST_F(GridGeometryTest, RowsOfSideBySideSectionsLieInTheirOwnSection) {
    grid->SetSectionCount(3);
    // The page area: 300 high, less two headers and 8, less the header at the top: 10 rows.
    grid->Paginate(31, -1, kPaginateLayoutOnly);
    // (300 - 54 - 8 - 27) / 20 = 211 / 20 = 10; the cases below rely on it.
    ASSERT_EQ(10, grid->GetRowsPerSection());
    struct Case {
        int row;
        int section;
        int localRow;
    } cases[] = {{10, 0, 10}, {11, 1, 1}, {25, 2, 5}};
    RECT local;
    RECT client;
    grid->GetClientRect(&client);
    const int sectionWidth = client.right / 3;
    // Rows 10 and 11 lie on the two sides of the first wrap; 25 reaches the third section.
    for (const Case& c : cases) {
        RECT rect;
        ASSERT_TRUE(grid->GetCellRect(c.row, 1, &rect)) << c.row;
        ASSERT_TRUE(grid->GetCellRect(c.localRow, 1, &local));
        EXPECT_EQ(local.top, rect.top) << c.row;
        EXPECT_EQ(local.left + c.section * sectionWidth, rect.left) << c.row;
    }
}

TEST_F(GridGeometryTest, HitsInALaterSectionMapToItsRowsAndItsHeaderToNoCell) {
    grid->SetSectionCount(3);
    grid->Paginate(31, -1, kPaginateLayoutOnly);
    const int rowsPerSection = grid->GetRowsPerSection();
    ASSERT_EQ(10, rowsPerSection);
    RECT third;
    RECT client;
    grid->GetClientRect(&client);
    const int sectionWidth = client.right / 3;
    ASSERT_TRUE(grid->GetCellRect(3, 1, &third));
    EXPECT_EQ(CCellID(3 + rowsPerSection, 1),
              grid->GetCellFromPt(sectionWidth + third.left + 2, third.top + 2));
    // The same spot in the first section does give the header cell, as the next check shows.
    EXPECT_EQ(CCellID(), grid->GetCellFromPt(sectionWidth + 5, 5));
    EXPECT_EQ(CCellID(0, 0), grid->GetCellFromPt(5, 5));
}

TEST_F(GridGeometryTest, OnlyWholeRowsAreVisible) {
    RECT client;
    grid->GetClientRect(&client);
    // At a client height of 300 this is 273 / 20 = 13; row 14 would end at 307.
    const int wholeRows = (client.bottom - 27) / 20;
    EXPECT_TRUE(grid->IsCellVisible(wholeRows, 0));
    EXPECT_FALSE(grid->IsCellVisible(wholeRows + 1, 0));
    const CellRange visible = grid->GetVisibleNonFixedCellRange();
    EXPECT_EQ(1, visible.minRow);
    EXPECT_EQ(0, visible.minCol);
}

TEST_F(GridGeometryTest, StretchingSpreadsTheRemainderOverTheFirstColumns) {
    grid->SetColumnCount(7);
    RECT client;
    grid->GetClientRect(&client);
    const int target = client.right - 2;
    // 3 pixels too wide: the first three columns lose one pixel each.
    const int base = (target + 3) / 7;
    for (int col = 0; col < 7; ++col)
        grid->SetColumnWidth(col, base);
    // The last column takes what the division left, so the total is exactly target + 3.
    grid->SetColumnWidth(6, target + 3 - base * 6);
    // Column 3 is the first that must keep its width.
    const int before[3] = {grid->GetColumnWidth(0), grid->GetColumnWidth(1), grid->GetColumnWidth(3)};
    grid->StretchColumnsToWidth();
    EXPECT_EQ(target, grid->GetVirtualWidth());
    EXPECT_EQ(before[0] - 1, grid->GetColumnWidth(0));
    EXPECT_EQ(before[1] - 1, grid->GetColumnWidth(1));
    EXPECT_EQ(before[2], grid->GetColumnWidth(3));
}

TEST_F(GridGeometryTest, RowHeightsMustBePositiveWhileAColumnMayBeHidden) {
    // Scrolling divides by a row height, whereas a column width of 0 merely adds nothing to the
    // sums.
    EXPECT_FALSE(grid->SetRowHeight(1, 0));
    EXPECT_FALSE(grid->SetRowHeight(99, 10));
    EXPECT_TRUE(grid->SetColumnWidth(1, 0));
    EXPECT_FALSE(grid->SetColumnWidth(1, -1));
    // The grid has two columns, so 5 names none and the answer is -1.
    EXPECT_EQ(-1, grid->GetColumnWidth(5));
}

} // namespace
