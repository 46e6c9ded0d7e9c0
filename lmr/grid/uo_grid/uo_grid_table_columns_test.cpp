/*
 * Checks that inserting, copying, deleting and replacing columns keeps headings, id lookup and
 * cell texts together, and that a column width survives the way from characters to pixels and
 * back. The text "+10.50" is the marker that shows whether cells went along with their heading.
 * The steps of a test build on one another, so a column index counts the columns as the lines
 * before left them.
 */
#include "lmr/grid/grid_table_test_support.h"

namespace {

std::vector<WORD> HeaderIds(CUOGridTable& table) {
    std::vector<WORD> ids;
    for (int col = 0; col < table.GetColumnCount(); ++col) {
        const GridColumnDescriptor* column = table.GetColumnDescriptor(col);
        // A column without a descriptor is listed as 0, so a gap shows up as a mismatch in the
        // comparison.
        ids.push_back(column != nullptr ? column->GetColumnId() : 0);
    }
    return ids;
}

TEST_F(GridTableTest, GridColumnOperationsKeepTheDescriptorsInStep) {
    MakeColumns({10047, 10049, 10057}, 2);
    table->SetItemText(1, 1, "+10.50");
    EXPECT_EQ(1, table->InsertColumnById(10050, 1));
    EXPECT_EQ((std::vector<WORD>{10047, 10050, 10049, 10057}), HeaderIds(*table));
    EXPECT_EQ(2, table->FindColumnIndex(10049));
    EXPECT_EQ(CString("+10.50"), table->GetItemText(1, 2));
    table->DeleteColumn(1);
    EXPECT_EQ((std::vector<WORD>{10047, 10049, 10057}), HeaderIds(*table));
    EXPECT_EQ(1, table->FindColumnIndex(10049));
    EXPECT_EQ(-1, table->FindColumnIndex(10050));
    EXPECT_EQ(3, table->InsertColumnCopy(1));
    EXPECT_EQ((std::vector<WORD>{10047, 10049, 10057, 10049}), HeaderIds(*table));
    EXPECT_EQ(1, table->FindColumnIndex(10049)) << "the first column of an id wins";
    EXPECT_EQ(CString("+10.50"), table->GetItemText(1, 3));
}

TEST_F(GridTableTest, InsertedColumnsTakeTheirCellsFromTheColumnTheyHead) {
    MakeColumns({10047, 10049}, 2);
    table->SetItemText(2, 1, "+10.50");
    auto* change = new hxTableColume(10057);
    // Two columns are shown, so 5 is refused, and the same descriptor can be inserted by the next
    // call.
    EXPECT_EQ(-1, table->InsertColumn(change, 5, FALSE, nullptr));
    EXPECT_EQ(2, table->InsertColumn(change, -1, FALSE, nullptr));
    EXPECT_EQ((std::vector<WORD>{10047, 10049, 10057}), HeaderIds(*table));
    EXPECT_EQ(CString(""), table->GetItemText(2, 2));
    // A descriptor already shown lends its column's cells.
    auto* price = static_cast<hxTableColume*>(table->GetColumn(1));
    EXPECT_EQ(0, table->InsertColumn(price, 0, FALSE, nullptr));
    EXPECT_EQ((std::vector<WORD>{10049, 10047, 10049, 10057}), HeaderIds(*table));
    EXPECT_EQ(CString("+10.50"), table->GetItemText(2, 0));
    EXPECT_NE(table->GetColumn(0), table->GetColumn(2));

    // Column 10057 stands at 3 and is taken out before it goes in at 0, so the count stays at
    // four.
    table->ReplaceColumn(0, 10057);
    EXPECT_EQ(0, table->FindColumnIndex(10057));
    EXPECT_EQ(4u, static_cast<size_t>(table->GetColumns().GetSize()));
}

TEST_F(GridTableTest, AWidthWrittenBackKeepsItsCharacters) {
    MakeColumns({10047, 10049, 10057}, 1);
    ShowTable();
    auto* price = static_cast<hxTableColume*>(Table()->GetColumn(1));
    ASSERT_NE(nullptr, price);
    price->SaveColProperty(8);
    // Several rounds, because a rounding error of one character would add up.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Table()->SetColumnWidth(1, Table()->ColumnWidthByChars(1)));
        EXPECT_EQ(8, price->GetWidthChars()) << "round " << round;
    }
    // A width in pixels is the characters times perChar plus one, so 8 * perChar + 2 is one pixel
    // too wide for eight.
    const int perChar = (Table()->ColumnWidthByChars(1) - 1) / 8;
    ASSERT_TRUE(Table()->SetColumnWidth(1, 8 * perChar + 2));
    EXPECT_EQ(9, price->GetWidthChars()) << "a width past whole characters takes one more";
    ASSERT_TRUE(Table()->SetColumnWidth(1, 0));
    EXPECT_EQ(0, price->GetWidthChars());
}

} // namespace
