/*
 * Exercises the analysis grid base through a fixture that supplies the grid, the stocks and
 * helpers such as MakeGrid, ColumnOf and RowOrder. Only two cases create a window: one for the
 * grid's lifetime, one for the texts in shown rows; the others read columns, masks, kinds and row
 * order straight from the grid. The sort cases chain their clicks, so an expected order depends on
 * the column and direction the click before it left behind.
 */
#include "lmr/analysis/analysis_grid_test_support.h"

namespace {

TEST_F(AnalysisGridTest, StartsWithTheAShareRangesAndKeepsItselfAtDestroy) {
    ASSERT_EQ(2, grid->Ranges().GetSize());
    EXPECT_EQ(0x1101, grid->Ranges()[0]->code);
    EXPECT_EQ(0x1201, grid->Ranges()[1]->code);
    // Names are set here so that the expected text rests only on how GetStockRangeText joins them.
    grid->Ranges()[0]->name = "上证A股";
    grid->Ranges()[1]->name = "深证A股";
    CString text;
    grid->GetStockRangeText(text);
    EXPECT_EQ(CString("股票:上证A股,深证A股"), text);
    EXPECT_EQ(0, LONG{grid->Job().beginDate});
    // The constructor passed -1 as the end date; the job already holds the date worked out from
    // it.
    EXPECT_EQ(20240105, LONG{grid->Job().endDate});
    // The value before a table parameter has named a command.
    EXPECT_EQ(-1, grid->GetCalcCommand());
    EXPECT_FALSE(grid->IsRunning());
    EXPECT_FALSE(grid->CancelSort());

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "analysis", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_NE(0, grid->Create(RECT{0, 0, 300, 200}, &parent, 100));
    // Destroying the parent destroys the grid's window with it. Pending messages are then run, so
    // that a deletion put off until later would have happened before the checks.
    parent.DestroyWindow();
    platform::testing::RunUntilIdle();
    // Still ours to delete: the host window frees it after the window has gone.
    EXPECT_EQ(nullptr, grid->GetSafeHwnd());
    // Reading the ranges once more shows that the object and what it owns outlived the window,
    // which deleteOnDestroy = 0 is for.
    grid->GetStockRangeText(text);
    EXPECT_EQ(CString("股票:上证A股,深证A股"), text);
}

TEST_F(AnalysisGridTest, TableParameterNamesTheCalculationCommand) {
    StockLinkParam param{};
    param.Init();
    LONG words[3] = {1, 0, 29897};
    // Copied after Init so that Init cannot overwrite the words. SetTableParam reads the same
    // three LONGs from the start of the parameter.
    std::memcpy(&param, words, sizeof(words));
    grid->SetTableParam(&param);
    EXPECT_EQ(29897, grid->GetCalcCommand());
}

TEST_F(AnalysisGridTest, DefaultColumnsAreTheBarFieldsWithTheirFormulas) {
    // A made-up address that is only compared, never dereferenced.
    CExpression* const close = reinterpret_cast<CExpression*>(0x10);
    // The replacement lookup answers only for CLOSE, so the other five columns must end up with a
    // null formula. The handle is kept in a variable while InitOtherColData runs.
    ServiceHandle formulaLookup = CGridReportAnalysisBase::FormulaLookup.Fill(
        [close](const CString& name) { return name == "CLOSE" ? close : nullptr; });
    grid->InitOtherColData();
    formulaLookup.Reset();
    std::vector<CString> captions;
    for (const auto& column : grid->ExtraColumns()) {
        captions.push_back(column->caption);
        // The caption has just been added, so size minus 1 is the column's position: 0 for the
        // first, 5 for the last.
        EXPECT_EQ(kFirstExtraId + static_cast<int>(captions.size()) - 1, column->columnId);
        // The lookup is asked only for names without a built-in implementation, so finding this
        // pointer also shows that CLOSE went that way.
        EXPECT_EQ(column->caption == "收盘价" ? close : nullptr, column->formula) << column->caption;
    }
    EXPECT_EQ((std::vector<CString>{"开盘价", "收盘价", "最低价", "最高价", "成交量", "成交额"}), captions);
}

TEST_F(AnalysisGridTest, FixedColumnsThenExtraColumnsWithTheirCaptions) {
    MakeGrid({"3日强度", "收盘价"});
    std::vector<WORD> ids;
    for (INT_PTR i = 0; i < grid->GetColumns().GetSize(); ++i)
        ids.push_back(grid->GetColumns()[i]->GetColumnId());
    // The four fixed columns come in the order ResetColumnIndexMap adds them, then the extra
    // columns by position.
    EXPECT_EQ((std::vector<WORD>{10073, 10075, 10058, 10047, kFirstExtraId, kFirstExtraId + 1}), ids);
    EXPECT_EQ(CString("3日强度"), grid->GetItemText(0, ColumnOf(kFirstExtraId)));
    // Formatting the list again adds no second column of an id.
    grid->UpdateColumnFormats(nullptr);
    // Four fixed and two extra columns, as before the second call.
    EXPECT_EQ(6, grid->GetColumnCount());
}

TEST_F(AnalysisGridTest, CaptionsBorrowTheSettingsOfTheirQuoteColumn) {
    const struct {
        const char* caption;
        WORD borrowed;
    } cases[] = {{"开盘价", 10048}, {"收盘价", 10059}, {"最高价", 10053},
                 {"最低价", 10054}, {"成交量", 10051}, {"成交额", 10067}};
    for (const auto& c : cases) {
        const CZovTableColProperty* record = GetColProperty(c.borrowed);
        ASSERT_NE(nullptr, record) << c.caption;
        // GetCaptionMask returns the record's whole mask plus the magnitude bit; the bit that is
        // not saved is cleared only later, in UpdateColumnFormats.
        EXPECT_EQ(static_cast<DWORD>(record->dataMask) | 0x800000, grid->GetCaptionMask(c.caption)) << c.caption;
        EXPECT_EQ(record->dataFormat, grid->GetCaptionFormat(c.caption)) << c.caption;
    }
    // The close of the bars is yesterday's close for the quote, not the last price.
    ASSERT_NE(nullptr, GetColProperty(10049));
    *GetColPropertyFormatRef(10049) = 0x7777;
    EXPECT_NE(0x7777, grid->GetCaptionFormat("收盘价"));
    // A shortened caption, one with a leading space and an unrelated one: the exact comparison
    // rejects all three, which leaves the default mask and format -1.
    for (const char* other : {"收盘", " 收盘价", "3日强度"}) {
        EXPECT_EQ(static_cast<DWORD>(kColDefaultDataMask) | 0x60100, grid->GetCaptionMask(other)) << other;
        EXPECT_EQ(-1, grid->GetCaptionFormat(other)) << other;
    }
}

TEST_F(AnalysisGridTest, CaptionLookupTrimsAndIgnoresCase) {
    MakeGrid({"Vol5", "收盘价"});
    // This column is only listed, never inserted with UpdateColumnFormats, so just the second loop
    // of the lookup can find it. The spaces are in the stored caption, not in the one asked for.
    auto hidden = std::make_unique<AnalysisExtraColumn>();
    hidden->caption = "  ma20 ";
    hidden->columnId = 11600;
    grid->ExtraColumns().push_back(std::move(hidden));
    const struct {
        const char* caption;
        int id;
    } cases[] = {{"  vol5\t", kFirstExtraId}, {"VOL5", kFirstExtraId}, {"收盘价 ", kFirstExtraId + 1},
                 {"名称", 10047},              {"MA20", 11600},         {"最低价", -1}};
    // The cases cover blanks and a tab around the caption, other case, a fixed column, the listed
    // column, and a caption that is nowhere, which gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(c.id, grid->FindColumnIdByCaption(c.caption)) << c.caption;
}

TEST_F(AnalysisGridTest, ValueKindsOfPriceAndConditionColumns) {
    MakeGrid({"开盘价", "KDJ.K", "成交量", "最高价"});
    grid->ConditionNames().push_back("KDJ");
    // Called after MakeGrid because the price captions are resolved to column ids at this moment.
    grid->InitPriceColumns();
    EXPECT_EQ(CGridReportAnalysisBase::kPrice, grid->GetValueKind(kFirstExtraId));
    // "KDJ.K" contains the condition name "KDJ".
    EXPECT_EQ(CGridReportAnalysisBase::kPercentage, grid->GetValueKind(kFirstExtraId + 1));
    EXPECT_EQ(CGridReportAnalysisBase::kPlainNumber, grid->GetValueKind(kFirstExtraId + 2));
    EXPECT_EQ(CGridReportAnalysisBase::kPrice, grid->GetValueKind(kFirstExtraId + 3));
    // No column has this id, so the kind falls back to a plain number.
    EXPECT_EQ(CGridReportAnalysisBase::kPlainNumber, grid->GetValueKind(11700));
    // A condition name is matched with its case.
    grid->ConditionNames().assign(1, "kdj");
    EXPECT_EQ(CGridReportAnalysisBase::kPlainNumber, grid->GetValueKind(kFirstExtraId + 1));
}

TEST_F(AnalysisGridTest, HeaderClicksSortByStoredValues) {
    MakeGrid({"5日涨跌", "换手"});
    // Ascending, these values give stocks 1, 2, 0, 3: -1, 0, 2.5, 7.
    const double change[] = {2.5, -1, 0, 7};
    for (int i = 0; i < 4; ++i) {
        ZovOneRowData* data = grid->GetOrAddRowData(&stocks[i]);
        data->SetValue(kFirstExtraId, change[i]);
        // The third instrument has no turnover: it sorts as 0.
        if (i != 2)
            data->SetValue(kFirstExtraId + 1, i == 3 ? -5 : i + 1);
    }
    using Order = std::vector<StockUserInfo*>;
    StockUserInfo* s = stocks;
    // Direction -1 leaves the choice to the grid: as the checks below show, a newly clicked column
    // starts ascending and a second click on it reverses the order.
    auto click = [&](WORD id) { grid->OnFixedRowClick(CCellID(0, ColumnOf(id)), -1); };

    click(kFirstExtraId);
    EXPECT_EQ((Order{&s[1], &s[2], &s[0], &s[3]}), RowOrder());
    EXPECT_TRUE(grid->IsSortAscending());
    click(kFirstExtraId);
    EXPECT_EQ((Order{&s[3], &s[0], &s[2], &s[1]}), RowOrder());
    EXPECT_FALSE(grid->IsSortAscending());
    click(kFirstExtraId + 1);
    // Ascending by -5, 0, 1, 2. The missing value takes its place as 0, and the direction is
    // ascending again although the previous click left it descending.
    EXPECT_EQ((Order{&s[3], &s[2], &s[0], &s[1]}), RowOrder());
    EXPECT_TRUE(grid->IsSortAscending());
    // 序 and 雷 never sort and leave the direction.
    for (WORD fixed : {CGridReportAnalysisBase::kSequenceColumn, CGridReportAnalysisBase::kWarningColumn}) {
        // The click is refused before the sort state is touched, so order, direction and sort
        // column all have to stay.
        EXPECT_FALSE(grid->OnFixedRowClick(CCellID(0, ColumnOf(fixed)), -1));
        EXPECT_EQ((Order{&s[3], &s[2], &s[0], &s[1]}), RowOrder());
        EXPECT_TRUE(grid->IsSortAscending());
        EXPECT_EQ(ColumnOf(kFirstExtraId + 1), grid->GetSortColumn());
    }
    // The default order is descending by the last column.
    grid->SortDefault(0);
    // The last column again, now from the top: 2, 1, 0 for the missing value, -5.
    EXPECT_EQ((Order{&s[1], &s[0], &s[2], &s[3]}), RowOrder());
    EXPECT_EQ(ColumnOf(kFirstExtraId + 1), grid->GetSortColumn());
}

TEST_F(AnalysisGridTest, MagnitudeColumnsAndTimesSortByTheirOwnNumbers) {
    MakeGrid({"成交额"});
    auto time = std::make_unique<AnalysisExtraColumn>();
    time->caption = "时间";
    // This id lies outside the block counted up by position, so the column is built by hand and
    // then inserted by formatting the list again.
    time->columnId = CGridReportAnalysisBase::kTimeColumn;
    grid->ExtraColumns().push_back(std::move(time));
    grid->UpdateColumnFormats(nullptr);
    // "9:30:00" has no leading zero, so as text it would come after "14:05:00"; as the number
    // 93000 it comes first.
    const char* times[] = {"14:05:00", "9:30:00", "10:15:30", "13:00:00"};
    const double amounts[] = {-3e8, 2e8, 5e4, -1e3};
    for (int i = 0; i < 4; ++i) {
        ZovOneRowData* data = grid->GetOrAddRowData(&stocks[i]);
        data->SetValue(kFirstExtraId, amounts[i]);
        data->SetItem(CGridReportAnalysisBase::kTimeColumn, times[i], "", ZovDataItem::kNumericText);
    }
    using Order = std::vector<StockUserInfo*>;
    StockUserInfo* s = stocks;
    // The amount borrows the amount column's settings, which sort by size whatever the sign.
    grid->OnFixedRowClick(CCellID(0, ColumnOf(kFirstExtraId)), -1);
    // By size the amounts rise 1e3, 5e4, 2e8, 3e8. With their signs, stock 0 with -3e8 would come
    // first.
    EXPECT_EQ((Order{&s[3], &s[2], &s[1], &s[0]}), RowOrder());
    // A given direction keeps the sort column.
    grid->OnFixedRowClick(CCellID(0, ColumnOf(CGridReportAnalysisBase::kTimeColumn)), 0);
    // Direction 0 on the time header sorts descending, but still by the amount: 3e8, 2e8, 5e4,
    // 1e3.
    EXPECT_EQ((Order{&s[0], &s[1], &s[2], &s[3]}), RowOrder());
    EXPECT_EQ(ColumnOf(kFirstExtraId), grid->GetSortColumn());
    grid->OnFixedRowClick(CCellID(0, ColumnOf(CGridReportAnalysisBase::kTimeColumn)), -1);
    // Now the time column itself, ascending: 93000, 101530, 130000, 140500.
    EXPECT_EQ((Order{&s[1], &s[2], &s[3], &s[0]}), RowOrder());
    EXPECT_DOUBLE_EQ(101530, grid->GetSortValue(grid->GetRowData(&s[2]), CGridReportAnalysisBase::kTimeColumn));
}

TEST_F(AnalysisGridTest, ClearingFreesValuesAndOptionallyRows) {
    MakeGrid({"5日涨跌"});
    grid->GetOrAddRowData(&stocks[0])->SetValue(kFirstExtraId, 1);
    grid->GetOrAddRowData(&stocks[1])->SetValue(kFirstExtraId, 2);
    // One header place and two instruments.
    ASSERT_EQ(3, grid->GetCodeList().GetSize());
    grid->ClearCalcData(FALSE, -1);
    EXPECT_EQ(nullptr, grid->GetRowData(&stocks[0]));
    EXPECT_EQ(3, grid->GetCodeList().GetSize());
    // Nothing stored: a sort leaves the rows.
    grid->SortByColumnId(kFirstExtraId);
    EXPECT_EQ(3, grid->GetCodeList().GetSize());
    grid->ClearCalcData(TRUE, -1);
    // Clearing the rows takes the header place too, so the size is 0 and not 1.
    EXPECT_EQ(0, grid->GetCodeList().GetSize());
    // A null stock is turned away before the map or the list is touched.
    EXPECT_EQ(nullptr, grid->GetOrAddRowData(nullptr));
}

TEST_F(AnalysisGridTest, ShownRowsCarryTheStoredTexts) {
    MakeGrid({"5日涨跌", "当日换手"});
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "analysis", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
    ASSERT_NE(0, grid->Create(RECT{0, 0, 500, 300}, &parent, 100));
    ZovOneRowData* first = grid->GetOrAddRowData(&stocks[0]);
    first->SetItem(kFirstExtraId, "+1.25", "", ZovDataItem::kNumericText);
    first->SetValue(kFirstExtraId + 1, 123456);
    // Stock 1 gets no second value, which the empty cell checked below relies on.
    grid->GetOrAddRowData(&stocks[1])->SetItem(kFirstExtraId, "-0.50", "", ZovDataItem::kNumericText);
    TableUpdateParam rows;
    rows.flags = 0x200000;
    // One row for each of the two instruments entered above.
    rows.rowCount = 2;
    grid->ApplyTableUpdate(&rows);
    // Ascending by the stored numbers, -0.50 comes before 1.25, so stock 1 moves to row 1 and
    // stock 0 to row 2; row 0 is the header.
    grid->OnFixedRowClick(CCellID(0, ColumnOf(kFirstExtraId)), -1);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(CString("-0.50"), grid->GetItemText(1, ColumnOf(kFirstExtraId)));
    EXPECT_EQ(CString("+1.25"), grid->GetItemText(2, ColumnOf(kFirstExtraId)));
    // 123456 / 10000 = 12.3456, shown with two decimals and the unit 万.
    EXPECT_EQ(CString("12.35万"), grid->GetItemText(2, ColumnOf(kFirstExtraId + 1)));
    EXPECT_EQ(CString(""), grid->GetItemText(1, ColumnOf(kFirstExtraId + 1)));
    // The name is not a stored value; it must follow its instrument into row 2 along with the
    // results.
    EXPECT_EQ(stocks[0].name, grid->GetItemText(2, ColumnOf(CGridReportAnalysisBase::kNameColumn)));
    grid->DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
