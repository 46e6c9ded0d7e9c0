#include "common/store/finance_tables.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/table_cell_sources.h"
#include "lmr/settings/value_format.h"

namespace {

constexpr short kRise = 9;
constexpr short kFall = 10;

TEST_F(GridTableTest, PushedRiseAndFallColoursReachThePaintedCell) {
    MakeColumns({10047, 10049}, 2);
    ShowTable();
    CUOGridTable* grid = Table();
    // An answer: no colours of its own, the sign paints it.
    ASSERT_EQ(1, grid->SetCellLong(1, 10049, 1050, 1000, 100, 2, kCellColumnIsId, nullptr));
    Paint();
    EXPECT_GT(CountInCell(1, 1, SettingsColour(kRise)), 0);
    // A push that falls while still above the previous close is painted in the fall colour.
    COLORREF none = kNoItemColour;
    GridItem highlight;
    highlight.foreground = &none;
    ASSERT_EQ(1, grid->SetCellLong(1, 10049, 1040, 1000, 100, 2, kCellColumnIsId | kCellRedrawNow, &highlight));
    EXPECT_EQ(CString("+10.40"), grid->GetItemText(1, 1));
    Paint();
    EXPECT_GT(CountInCell(1, 1, SettingsColour(kFall)), 0);
    EXPECT_EQ(0, CountInCell(1, 1, SettingsColour(kRise)));
    // The next answer paints by its sign again.
    grid->SetCellLong(1, 10049, 1041, 1000, 100, 2, kCellColumnIsId, nullptr);
    Paint();
    EXPECT_GT(CountInCell(1, 1, SettingsColour(kRise)), 0);
    EXPECT_EQ(0, CountInCell(1, 1, SettingsColour(kFall)));
}

TEST_F(GridTableTest, StaticCellsByColumnId) {
    const WORD ids[] = {10047, 10058, 10059, 10073, 10075, 10076, 11151, 11152, 10049, 10050};
    for (WORD id : ids)
        table->AddColumn(id);
    TableUpdateParam update;
    update.rowCount = 4;
    table->ApplyTableUpdate(&update);
    ASSERT_EQ(10, table->GetColumnCount());

    StockUserInfo& stock = stocks[1];
    stock.prevClose = 1234;
    auto* finance = new HisFinanceData{};
    finance->valid = 1;
    finance->figures[2] = -0.5f; // 11151
    ASSERT_TRUE(AddFinanceEntry(&stock.code, finance));
    CZovGridSaveData cache;
    CGridCell kept;
    kept.text = "+10.00";
    kept.state = 34;
    kept.data = &stock;
    cache.Save(&stock, 10049, kept);

    const auto col = [this](WORD id) { return table->FindColumnIndex(id); };
    table->GetCell(2, col(10050))->text = "stale";
    for (int c = 0; c < 10; ++c)
        table->FillCell(2, c, nullptr, &stock, -1, 0, nullptr, cache.Find(&stock));
    // The previous close in the code's own price unit, level with itself.
    char close[kFormattedValueSize];
    FormatLongValue(1234, 1234, GetCodePriceUnit(&stock.code), static_cast<short>(GetCodeDecimals(&stock.code)),
                    close, 0);
    const char* expected[] = {"股票1", "600001", close, "2", " ", " ", " -0.500", "", "+10.00", ""};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CString(expected[i]), table->GetItemText(2, col(ids[i]))) << ids[i];
    EXPECT_EQ(&stock, table->GetStockByRow(2));
    EXPECT_EQ(0u, table->GetItemState(2, col(10049))) << "a kept cell comes back without its old state";
    EXPECT_EQ(&stock, table->GetItemData(2, col(10049)));

    // A list position numbers the row; finance columns without an instrument keep their text.
    table->FillCell(3, col(10073), nullptr, nullptr, 41, 0, nullptr, nullptr);
    EXPECT_EQ(CString("41"), table->GetItemText(3, col(10073)));
    table->GetCell(3, col(11151))->text = "kept";
    table->FillCell(3, col(11151), nullptr, nullptr, -1, 1, nullptr, nullptr);
    EXPECT_EQ(CString("kept"), table->GetItemText(3, col(11151)));
    ReleaseFinanceData(1);
}

TEST_F(GridTableTest, TextSetterAndRowNumbers) {
    MakeColumns({10073, 10047, 10049}, 3);
    EXPECT_EQ(2, table->SetCellText(2, 2, "停牌", kCellWidenToText, nullptr));
    EXPECT_EQ(2, table->SetCellText(2, 2, "停牌", 0, nullptr));
    EXPECT_EQ(CString("停牌"), table->GetItemText(2, 2));
    EXPECT_EQ(-1, table->SetCellText(2, 3, "x", 0, nullptr));
    EXPECT_EQ(0, table->SetCellText(0, 10049, "最新", kCellColumnIsId, nullptr));
    EXPECT_EQ(CString("最新"), table->GetColumns()[2]->text);
    table->OnSortDone();
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(CString(std::to_string(row).c_str()), table->GetItemText(row, 0));
}

TEST_F(GridTableTest, InformationMarksAreRefilledOverTheRowsOfTheItems) {
    struct Case {
        std::initializer_list<WORD> columns;
        bool focused;
    };
    // The second instrument has news; a table without the mark column only sizes its rows.
    GetTableCellSources().hasInformationNotice = [this](const CString& code) {
        return code == CodeInfoToText(&stocks[1].code);
    };
    for (const Case& c : {Case{{10047, 10075, 10058}, false}, Case{{10047, 10075, 10058}, true},
                          Case{{10047, 10058}, false}}) {
        window.DestroyWindow();
        shown = nullptr;
        table = std::make_unique<CUOGridTable>();
        MakeColumns(c.columns, 1);
        ShowTable();
        StockUserInfo* list[] = {&stocks[0], &stocks[1], &stocks[2], &stocks[3]};
        Table()->SetCodeList(list, 4);
        if (c.focused)
            Table()->SetFocusCell(3, Table()->GetFixedColumnCount());
        else
            Table()->SetFocusCell(-1, -1);
        Table()->RefreshInfoMineColumn(1, 3);
        EXPECT_EQ(4, Table()->GetRowCount());
        const CCellID focus = Table()->GetFocusCell();
        EXPECT_EQ(c.focused ? 3 : 1, focus.row);
        EXPECT_EQ(Table()->GetFixedColumnCount(), focus.col);
        const int mark = Table()->FindColumnIndex(10075);
        if (mark < 0) {
            for (int row = 1; row < 4; ++row)
                EXPECT_EQ(CString(""), Table()->GetItemText(row, 0));
            continue;
        }
        // Rows 1 to 3 show the list items 1 to 3: the mark is on the second instrument's row.
        EXPECT_EQ(CString("*"), Table()->GetItemText(2, mark));
        EXPECT_EQ(CString(" "), Table()->GetItemText(1, mark));
        EXPECT_EQ(CString(" "), Table()->GetItemText(3, mark));
        EXPECT_EQ(kCellInFocusRow | kCellSelected, Table()->GetItemState(focus.row, mark));
    }
    GetTableCellSources() = TableCellSources{};
}

} // namespace
