#include "lmr/grid/grid_table_test_support.h"
#include "lmr/settings/settings_test_support.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

std::vector<WORD> ColumnIds(const CUOGridTable& table) {
    std::vector<WORD> ids;
    for (INT_PTR i = 0; i < table.GetColumns().GetSize(); ++i)
        ids.push_back(table.GetColumns()[i]->GetColumnId());
    return ids;
}

TEST_F(GridTableTest, FixedColumnsKeepTheirOrder) {
    struct Case {
        std::vector<WORD> added;
        std::vector<WORD> order;
        int fixed;
    };
    const Case cases[] = {
        {{10047, 10073, 10075, 10076}, {10073, 10075, 10047, 10076}, 4},
        {{10058, 10047}, {10058, 10047}, 1},
        // 代码 is no fixed column: it is appended, and 名称 follows it.
        {{10049, 10076, 10075, 10058, 10047, 10073}, {10073, 10075, 10076, 10049, 10058, 10047}, 4},
        {{10047, 10047, 10049}, {10047, 10049}, 2}, // a repeated fixed id still counts
        {{10202, 10049}, {10049}, 0},               // an id without a record adds nothing
    };
    for (const Case& c : cases) {
        table->RemoveColumns(-1, -1);
        for (WORD id : c.added)
            table->AddColumn(id);
        table->BuildColumnIndexMap();
        EXPECT_EQ(c.order, ColumnIds(*table));
        EXPECT_EQ(c.fixed, table->GetFixedColumnCount());
    }
    table->AddColumn(10047);
    table->AddColumn(10047);
    table->BuildColumnIndexMap();
    EXPECT_EQ((std::vector<WORD>{10047, 10049}), ColumnIds(*table));
    EXPECT_EQ(1, table->FindColumnIndex(10049));
    EXPECT_EQ(1, table->GetColumnIndexById(10049));
    int index = 7;
    EXPECT_EQ(nullptr, table->GetColumnById(10050, &index));
    EXPECT_EQ(-1, index);
    // Sorting by absolute value for every column but the two change columns.
    table->AddColumn(10057);
    EXPECT_EQ(0x20C75u, static_cast<hxTableColume*>(table->FindColumnById(10057))->GetMask());
    EXPECT_EQ(0x820475u, static_cast<hxTableColume*>(table->FindColumnById(10049))->GetMask());
    EXPECT_EQ(1, table->RemoveColumnAt(1));
    EXPECT_EQ(0, table->RemoveColumnAt(5));
    EXPECT_EQ(1, table->FindColumnIndex(10057));
    EXPECT_EQ(-1, table->FindColumnIndex(10049));
    table->RemoveColumns(-1, -1);
    EXPECT_EQ(-1, table->FindColumnIndex(10047));
}

TEST_F(GridTableTest, ColumnUpdateWritesTheHeaderCells) {
    TableUpdateParam update;
    update.rowCount = 5;
    EXPECT_EQ(0, table->ApplyTableUpdate(&update));
    EXPECT_EQ(0, update.columnCount);
    EXPECT_EQ(0, table->GetColumnCount());

    for (WORD id : {10047, 10058, 10049})
        table->AddColumn(id);
    table->ApplyTableUpdate(&update);
    EXPECT_EQ(3, update.columnCount);
    EXPECT_EQ(3, table->GetColumnCount());
    EXPECT_EQ(5, table->GetRowCount());
    EXPECT_EQ(1, table->GetFixedRowCount());
    EXPECT_EQ(1, table->GetFixedColumnCount());
    EXPECT_EQ(CString("现价"), table->GetItemText(0, 2));
    EXPECT_EQ(table->GetColumns()[2], table->GetColumnDescriptor(2));
    EXPECT_EQ(table->GetColumns()[1], table->GetItemData(0, 1));
}

TEST_F(GridTableTest, AColumnUpdateLeavesEveryColumnRoomForItsWidthInCharacters) {
    ShowTable();
    for (WORD id : {10047, 10058, 10049})
        Table()->AddColumn(id);
    TableUpdateParam update;
    update.rowCount = 3;
    Table()->ApplyTableUpdate(&update);
    const int code = Table()->FindColumnIndex(10058);
    ASSERT_GE(code, 0);
    // Its captions are two characters; a code is six and must not be cut.
    EXPECT_GE(Table()->GetColumnWidth(code), Table()->GetTextExtent(1, code, "600000", nullptr).cx);
    for (int col = 0; col < Table()->GetColumnCount(); ++col)
        EXPECT_GE(Table()->GetColumnWidth(col), Table()->ColumnWidthByChars(col)) << "column " << col;
}

TEST_F(GridTableTest, CodeListRowsAndTheirInstruments) {
    for (WORD id : {10047, 10058, 10049})
        table->AddColumn(id);
    TableUpdateParam update;
    table->ApplyTableUpdate(&update);
    StockLinkParam param{};
    param.type = 130;
    param.flags = 0x100;
    param.code = stocks[2].code;
    table->SetTableParam(&param);
    StockUserInfo* list[] = {&stocks[0], &stocks[1], &stocks[2], &stocks[3]};
    table->SetCodeList(list, 4);
    EXPECT_EQ(3, table->GetInitialFocusRow());
    EXPECT_EQ(5, table->GetCodeList().GetSize());
    EXPECT_EQ(nullptr, table->GetCodeListEntry(0));
    EXPECT_EQ(&stocks[0], table->GetCodeListEntry(1));
    table->SetCodeList(list, 0);
    EXPECT_EQ(5, table->GetCodeList().GetSize());

    // Appending takes the list without placeholders.
    table->ClearCodeList();
    for (StockUserInfo* stock : list)
        table->AddToCodeList(stock);
    update.flags = kTableUpdateAppendCodes;
    table->SetFixedColumnCount(2);
    table->ApplyTableUpdate(&update);
    EXPECT_EQ(5, table->GetRowCount());
    EXPECT_EQ(CString("股票1"), table->GetItemText(2, 0));
    EXPECT_EQ(CString("600003"), table->GetItemText(4, 1));
    EXPECT_EQ(nullptr, table->GetStockByRow(0));
    EXPECT_EQ(&stocks[2], table->GetStockByRow(3));
    // A row whose name cell holds no instrument is traced through its code cell.
    GridItem item;
    item.row = 3;
    item.col = 0;
    item.data = nullptr;
    table->SetItem(&item);
    EXPECT_EQ(&stocks[2], table->GetStockByRow(3));
    table->SetFocusCell(4, 2);
    EXPECT_EQ(&stocks[3], table->GetFocusStock());

    StockLinkParam other = param;
    other.code = stocks[0].code;
    EXPECT_TRUE(table->IsSameTableParam(&other));
    other.flags = 0x200;
    EXPECT_FALSE(table->IsSameTableParam(&other));

    update.flags = 0x80000;
    update.rowCount = 2;
    table->ApplyTableUpdate(&update);
    EXPECT_EQ(3, table->GetRowCount());
    EXPECT_EQ(CString(), table->GetItemText(1, 0));
}

} // namespace

namespace {

TEST_F(GridTableTest, TypedSettersSkipUnchangedTextsAndWidenColumns) {
    for (WORD id : {10047, 10049, 10057})
        table->AddColumn(id);
    TableUpdateParam update;
    update.rowCount = 3;
    table->ApplyTableUpdate(&update);
    EXPECT_EQ(1,
              table->SetCellLong(1, 10049, 1001, 1000, 100, 2, kCellColumnIsId | kCellWidenToText, nullptr));
    const CString first = table->GetItemText(1, 1);
    EXPECT_FALSE(first.IsEmpty());
    EXPECT_EQ(first.GetLength() + 1, table->GetColumns()[1]->wantedWidth);
    // Unchanged: nothing is written, whatever else the cell holds meanwhile.
    table->GetCell(1, 1)->text2 = "kept";
    EXPECT_EQ(1, table->SetCellLong(1, 10049, 1001, 1000, 100, 2, kCellColumnIsId, nullptr));
    EXPECT_EQ(CString("kept"), table->GetCell(1, 1)->text2);
    // Index 1 with the index bit; out of range and no columns.
    EXPECT_EQ(1, table->SetCellDouble(2, 1, 10.5, 10, 1, 2, kCellColumnIsId | kCellColumnIsIndex, nullptr));
    EXPECT_EQ(0, table->SetCellLong(1, 7, 1, 0, 1, 0, 0, nullptr));
    EXPECT_EQ(0, table->SetCellLong(1, 10050, 1, 0, 1, 0, kCellColumnIsId, nullptr));
    const float value = 1.5f;
    EXPECT_EQ(1, table->SetCellFloat(2, 2, &value, 0, 1, 1, 0, nullptr));
    EXPECT_FALSE(table->GetItemText(2, 2).IsEmpty());
    table->RemoveColumns(-1, -1);
    EXPECT_EQ(-1, table->SetCellLong(1, 1, 1, 0, 1, 0, 0, nullptr));
}

TEST(ChangeColoursTest, PriceComparedWithoutItsSign) {
    UseBuiltInSettingsOnce();
    const COLORREF* rise = &GetPublicData()->m_colors[9].colour;
    const COLORREF* fall = &GetPublicData()->m_colors[10].colour;
    COLORREF own = RGB(1, 2, 3);
    struct Case {
        WORD id;
        const char* before;
        const char* after;
        const COLORREF* colour;
    };
    const Case cases[] = {
        {10049, "10.00", "10.01", rise},   {10049, "10.01", "10.00", fall},  {10049, "10.01", "10.01", fall},
        {10049, "+10.00", "+10.01", rise}, {10049, "+10.02", "10.01", fall}, {10057, "-1.00", "+0.50", rise},
        {10050, "+0.50", "-0.10", fall},   {10048, "1", "2", &own},
    };
    for (const Case& c : cases) {
        GridItem colours;
        colours.foreground = &own;
        ChooseChangeColours(c.id, c.before, c.after, colours);
        EXPECT_EQ(c.colour, colours.foreground) << c.id << " " << c.before << " " << c.after;
    }
}

TEST_F(GridTableTest, RunCalcRunsTheTablesOwnCalculationAndEndClearsTheBusyWord) {
    struct Calculating : CUOGridTable {
        void RunBackgroundCalc() override { ++runs; }
        int runs = 0;
    };
    struct Refusing : Calculating {
        int StartBackgroundCalc() override { return 1; }
    };
    Calculating calculating;
    calculating.RunCalc();
    EXPECT_EQ(1, calculating.runs);
    Refusing refusing;
    refusing.RunCalc();
    EXPECT_EQ(0, refusing.runs);
    BackgroundCalcBusyWord() = 5;
    EXPECT_EQ(1, calculating.EndBackgroundCalc());
    EXPECT_EQ(0, BackgroundCalcBusyWord());
    EXPECT_FALSE(calculating.Stop()) << "no worker runs until formula columns bring one";
}

} // namespace
