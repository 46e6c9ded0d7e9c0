// The columns a table fills without quote data: name, code, previous close, row numbers, marks,
// share-capital and finance values, and the kept cells of earlier answers.
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "common/store/market_info_texts.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/table_cell_sources.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/zov_grid_save_data.h"
#include "lmr/settings/value_format.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace {

constexpr WORD kStaticNameColumn = 10047;
constexpr WORD kStaticCodeColumn = 10058;
constexpr WORD kStaticPrevCloseColumn = 10059;
constexpr WORD kStaticSerialColumn = 10073;
constexpr WORD kStaticNoticeColumn = 10075;
constexpr WORD kStaticArrowColumn = 10076;
constexpr WORD kFirstExtraColumn = 10078;
constexpr WORD kLastExtraColumn = 10082;
constexpr WORD kForexClass = 0x8000;
constexpr double kMissingFinanceValue = 2147483647.0;

bool IsFinanceColumn(WORD id) {
    return (id >= 11151 && id <= 11159) || (id >= 11172 && id <= 11199);
}

CString FormatThreeDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}

// A negative finance value is set off by a space, as the number columns show their sign column.
CString FinanceText(double value, bool blankZero) {
    if (blankZero && value == 0)
        return CString();
    CString text = FormatThreeDecimals(value);
    if (text[0] == '-')
        text = " " + text;
    return text;
}

double FinanceValueOf(const StockUserInfo* stock, WORD id) {
    const HisFinanceData* record = FindFinanceData(&stock->code);
    if (record == nullptr)
        return 0;
    const double value = GetFinanceFieldValue(record, id);
    if (value == kInvalidFieldValue || value == kMissingFinanceValue || !std::isfinite(value))
        return 0;
    return value;
}

// The per-instrument text a market keeps for a column, "<code>-<id>"; empty for none.
CString InfoTextOf(const StockUserInfo* stock, WORD id) {
    CString key;
    key.Format("%s-%d", static_cast<LPCSTR>(CodeInfoToText(&stock->code)), id);
    CString text;
    FindStockInfoText(key, stock->code.market, text);
    return text;
}

} // namespace

TableCellSources& GetTableCellSources() {
    static TableCellSources sources;
    return sources;
}

void CUOGridTable::FillCell(int row, int col, CGridCell* cell, StockUserInfo* stock, int listPosition,
                            int redrawMode, CDC* dc, CZovGridSaveData::StockCells* cached) {
    const auto* column = static_cast<hxTableColume*>(GetColumn(col));
    if (column == nullptr)
        return;
    if (cell == nullptr)
        cell = GetCell(row, col);
    if (cell == nullptr)
        return;
    const WORD id = column->GetColumnId();
    if (IsFinanceColumn(id) && stock == nullptr && GetSortState().LastColumnId() != id)
        return;
    EmptyCell(cell, row, col);
    bool redraw = true;
    const CString codeText = stock != nullptr ? CodeInfoToText(&stock->code) : CString();
    switch (id) {
    case kStaticNameColumn:
        if (stock == nullptr)
            break;
        cell->text = stock->GetName();
        cell->text2 = (stock->code.market & 0xF000) == kForexClass ? codeText : cell->text;
        if (CodeExtraValues extra; GetTableCellSources().codeExtra &&
                                   GetTableCellSources().codeExtra(codeText, stock->code.market, &extra) &&
                                   !extra.name.IsEmpty())
            cell->text = extra.name;
        if (const CString info = InfoTextOf(stock, id); !info.IsEmpty())
            cell->text = info;
        cell->data = stock;
        break;
    case kStaticCodeColumn:
        if (stock == nullptr)
            break;
        cell->text = cell->text2 = codeText;
        cell->data = stock;
        break;
    case kStaticPrevCloseColumn: {
        if (stock == nullptr)
            break;
        char text[kFormattedValueSize];
        FormatLongValue(stock->prevClose, stock->prevClose, GetCodePriceUnit(&stock->code),
                        static_cast<short>(GetCodeDecimals(&stock->code)), text, 0);
        const CString info = InfoTextOf(stock, id);
        cell->text = cell->text2 = info.IsEmpty() ? CString(text) : info;
        break;
    }
    case kStaticSerialColumn:
        cell->text.Format("%i", listPosition >= 0 ? listPosition : row - fixedRowCount + 1);
        cell->text2 = cell->text;
        break;
    case kStaticNoticeColumn: {
        const auto& notice = GetTableCellSources().hasInformationNotice;
        cell->text = cell->text2 = stock != nullptr && notice && notice(codeText) ? "*" : " ";
        break;
    }
    case kStaticArrowColumn:
        cell->text = cell->text2 = " ";
        break;
    default:
        if (id >= kFirstExtraColumn && id <= kLastExtraColumn) {
            CodeExtraValues extra;
            if (stock != nullptr && GetTableCellSources().codeExtra &&
                GetTableCellSources().codeExtra(codeText, stock->code.market, &extra)) {
                const float value = extra.values[id - kFirstExtraColumn];
                if (id == kFirstExtraColumn)
                    cell->text.Format("%.0f", value);
                else
                    cell->text = FormatThreeDecimals(value);
                cell->text2 = cell->text;
            }
        } else if (IsFinanceColumn(id)) {
            const bool sorted = GetSortState().LastColumnId() == id;
            cell->text = sorted ? FinanceText(GetSortState().GetValue(listPosition - fixedRowCount, stock), false)
                                : FinanceText(FinanceValueOf(stock, id), true);
            cell->text2 = cell->text;
            redraw = sorted || stock != nullptr;
        } else {
            if (const CGridCell* kept = FindCachedCell(cached, id))
                cell->CopyFrom(*kept);
            redraw = false;
        }
        break;
    }
    if (redrawMode == 2)
        return;
    AdaptColumnWidth(col, TextWithoutSubMarks(cell->text).GetLength());
    if (redrawMode == 1 && redraw)
        RedrawCell(row, col, dc);
}

StockUserInfo* CUOGridTable::FillRowStatic(int row, StockUserInfo* stock, BOOL force) {
    if (stock == nullptr)
        stock = GetCodeListEntry(row);
    if (!force && GetStockByRow(row) == stock)
        return stock;
    for (int col = 0; col < columnCount; ++col) {
        CGridCell* cell = GetCell(row, col);
        if (col >= fixedColumnCount)
            EmptyCell(cell, row, col);
        FillCell(row, col, cell, stock, -1, 1, nullptr, nullptr);
    }
    return stock;
}

void CUOGridTable::RefillVisibleRows() {
    const CellRange visible = GetVisibleNonFixedCellRange();
    for (int row = visible.minRow; row >= 0 && row < visible.maxRow; ++row)
        FillRowStatic(row, nullptr, TRUE);
}

void CUOGridTable::OnSortDone() {
    const int col = FindColumnIndex(kStaticSerialColumn);
    if (col < 0)
        return;
    const PAGEINFO* page = IsPaged() ? GetCurPageInfo() : nullptr;
    int number = page != nullptr ? page->first : 1;
    for (int row = fixedRowCount; row < rowCount; ++row, ++number) {
        CString text;
        text.Format("%i", number);
        SetItemText(row, col, text);
    }
}

int CUOGridTable::SetCellText(int row, int column, const CString& text, int flags, const GridItem* colours) {
    const int col = ResolveSetterColumn(column, flags);
    if (col < 0 || col >= columnCount)
        return -1;
    if (GetItemText(row, col) == text)
        return row;
    GridItem copy;
    if (colours != nullptr) {
        copy.background = colours->background;
        copy.foreground = colours->foreground;
    }
    if (!SetItemText(row, col, text, flags, colours != nullptr ? &copy : nullptr))
        return -1;
    if (row < fixedRowCount)
        if (auto* descriptor = static_cast<hxTableColume*>(GetColumn(col)))
            descriptor->text = text;
    AdaptColumnWidth(col, (flags & kCellWidenToText) ? TextWithoutSubMarks(text).GetLength() : 0);
    return row;
}

void CUOGridTable::RefreshInfoMineColumn(int first, int last) {
    SetRowCount(last - first + 1 + fixedRowCount);
    if (!IsValid(GetFocusCell()))
        SetFocusCell(fixedRowCount, fixedColumnCount);
    const int col = FindColumnIndex(kStaticNoticeColumn);
    if (col >= 0) {
        // A server-sorted page holds other instruments than the list; the fill finds them itself.
        const bool fromList = !IsServerSortInForce();
        const int pageRows = std::max<int>(displayParam.sectionCount, 1) * GetRowsPerSection();
        // A grid without pages lays out no sections: every row is on its one page.
        const int end = pageRows > 0 ? std::min(GetRowCount(), fixedRowCount + pageRows) : GetRowCount();
        for (int row = fixedRowCount; row < end; ++row) {
            const int item = first + row - fixedRowCount;
            FillCell(row, col, nullptr, fromList ? GetCodeListEntry(item) : nullptr, item, 0, nullptr, nullptr);
            if (row == GetFocusCell().row)
                SetItemState(row, col, kCellInFocusRow | kCellSelected);
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}
