// The report table's side of the formula calculator: the formula's drawn outputs become columns
// 11324 and up, and each output's values fill its column, one row a value.
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/zov_table_col_property.h"

#include "common/formula/output_line.h"
#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"

#include <algorithm>

namespace {

constexpr WORD kFirstFormulaColumn = CFinancialCalc::kFirstFormulaColumn;
// With 11324 as the first id this leaves room for 200 outputs; ShowFormulaLines gives later ones
// no column.
constexpr WORD kLastFormulaColumn = 11523;
constexpr WORD kFormulaCodeColumn = 10058;
constexpr WORD kFormulaNameColumn = 10047;
constexpr UINT kFormulaColumnFormat = 0x1000;
constexpr UINT kFirstColumnCleared = 0x60000;
constexpr UINT kFirstColumnSet = 0x80000;
constexpr int kWidestDictionaryWidth = 12;
constexpr LONG kFinancialTableKind = 162;
constexpr LONG kBlockComparisonPage = 30789;

bool IsFormulaColumn(WORD id) {
    return id >= kFirstFormulaColumn && id <= kLastFormulaColumn;
}

} // namespace

void CUOGridTable::ShowFormulaLines(CLinePropertyArray* lines) {
    // The widths are kept by column index, and the indexes change with the new formula's columns.
    WidthMap().clear();
    if (lines == nullptr) {
        if (GetRowCount() > GetFixedRowCount())
            DeleteNonFixedRows();
        ClearCodeList();
        return;
    }
    // The columns of an earlier formula give way to the new formula's.
    for (INT_PTR i = m_columns.GetSize() - 1; i >= 0; --i)
        if (m_columns[i] != nullptr && IsFormulaColumn(m_columns[i]->GetColumnId()))
            RemoveColumnAt(static_cast<int>(i));
    // The id follows the output's place among all lines, drawn or not: if the second of three is
    // not drawn, the columns are 11324 and 11326.
    for (INT_PTR i = 0; i < lines->GetSize() && kFirstFormulaColumn + i <= kLastFormulaColumn; ++i) {
        CLineProperty* line = lines->GetAt(i);
        const auto id = static_cast<WORD>(kFirstFormulaColumn + i);
        if (line == nullptr || !line->TestDrawFlag(CFinancialCalc::kDrawn))
            continue;
        // FillFormulaColumn finds the column by this id, so the lines must pass through here
        // before their values arrive.
        line->lineId = id;
        if (CZovTableColProperty* property = GetColProperty(id)) {
            property->caption = line->name;
            // One more than the caption's length, held to 127 because the field is a signed char.
            property->width = static_cast<signed char>(std::min(line->name.GetLength() + 1, 127));
        }
        if (UINT* format = GetColPropertyFormatRef(id)) {
            *format |= kFormulaColumnFormat;
            if (id == kFirstFormulaColumn)
                *format = (*format & ~kFirstColumnCleared) | kFirstColumnSet;
        }
        AddColumn(id);
    }
    TableUpdateParam update;
    update.flags = kTableUpdateColumns;
    // Rows already there are kept; an empty table gets one row, which is the header.
    update.rowCount = std::max(GetRowCount(), std::max(GetFixedRowCount(), 1));
    update.fixedRowCount = std::max(GetFixedRowCount(), 1);
    ApplyTableUpdate(&update);
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        if (m_columns[i] != nullptr && IsFormulaColumn(m_columns[i]->GetColumnId()))
            if (const CZovTableColProperty* property = GetColProperty(m_columns[i]->GetColumnId()))
                AdaptColumnWidth(static_cast<int>(i), property->width);
}

// Called in two ways: with a line it fills that output's column, and with no line and index -1 it
// marks the start or end of the filling. A single evaluation carries both marks in one call, so
// the table is hidden and shown again at once.
int CUOGridTable::OnOutput(int index, CLineProperty* line, FinanceRowRecord* row, int* position, int flags) {
    if (line != nullptr) {
        FillFormulaColumn(index, line, row, position, flags);
        return 0;
    }
    if (index != -1 || m_hWnd == nullptr)
        return 0;
    // The table stays hidden from the first row to the last, so that a half-filled list is not
    // seen.
    if ((flags & (kSingleRow | kFirstRow)) && !IsWorkerRunning())
        ShowWindow(SW_HIDE);
    if (flags & (kSingleRow | kLastRow)) {
        SetFocusCell(GetFixedRowCount(), GetFixedColumnCount());
        Invalidate();
        ShowWindow(SW_SHOW);
    }
    return 0;
}

// The outputs of one evaluation share their rows through position. The first call finds it at 0,
// chooses the start row and writes it back; the following outputs then fill the same rows. In a
// batch with four rows so far, the first output adds row 4 and stores 4, and the second writes
// into row 4 instead of adding row 5.
void CUOGridTable::FillFormulaColumn(int, CLineProperty* line, FinanceRowRecord* row, int* position,
                                     int flags) {
    const int n = static_cast<int>(line->count);
    if (n < 0 || (n > 0 && line->series == nullptr))
        return;
    int start = position != nullptr && *position > 0 ? *position : 0;
    int codeColumn = -1;
    int nameColumn = -1;
    if (start <= 0) {
        if (flags & kBatchRow) {
            start = GetRowCount();
            // Looked up only by the call that opens the batch row, so code and name are written
            // once and the stock joins the code list once, however many outputs follow.
            codeColumn = GetColumnIndexById(kFormulaCodeColumn);
            nameColumn = GetColumnIndexById(kFormulaNameColumn);
        } else if (flags & kSingleRow) {
            start = GetFixedRowCount();
        } else {
            return;
        }
    }
    if (position != nullptr)
        *position = start;
    // For a single evaluation this also cuts off rows left by a longer earlier result.
    if (!SetRowCount(start + n))
        return;
    const int column = GetColumnIndexById(static_cast<WORD>(line->lineId));
    if (column < 0)
        return;
    int width = 0;
    // A width found by an earlier call is the starting point, so the column only grows while rows
    // come in. Without one the caption's width counts up to 12: a caption 20 wide starts at 12.
    if (const auto known = WidthMap().find(column); known != WidthMap().end())
        width = known->second;
    else if (const CZovTableColProperty* property = GetColProperty(static_cast<WORD>(line->lineId)))
        width = std::min<int>(property->width, kWidestDictionaryWidth);
    const bool blockTable =
        GetTableParam().type == kFinancialTableKind && GetTableParam().flags == kBlockComparisonPage;
    for (int i = 0; i < n; ++i) {
        const int r = start + i;
        // A single evaluation lists the newest value first, under the header.
        const int target = (flags & kSingleRow) ? GetRowCount() - 1 - i : r;
        const CString text = line->FormatValue(line->series[i]);
        width = std::max(width, text.GetLength() + 1);
        SetCellText(target, column, text, 0, nullptr);
        if (row == nullptr)
            continue;
        if (codeColumn >= 0)
            SetCellText(target, codeColumn, CodeInfoToText(&row->code), 0, nullptr);
        if (nameColumn < 0)
            continue;
        // The block table takes the name from the record itself. Elsewhere the stock is looked up
        // by its code; one that is not found gets no name and does not enter the code list.
        if (blockTable) {
            SetCellText(target, nameColumn, FixedFieldText(row->name, sizeof row->name), 0, nullptr);
        } else if (StockUserInfo* stock = GetStockUserInfo(&row->code, FALSE)) {
            SetCellText(target, nameColumn, FixedFieldText(stock->name, sizeof stock->name), 0, nullptr);
            AddToCodeList(stock);
        }
    }
    if (CZovTableColProperty* property = GetColProperty(static_cast<WORD>(line->lineId)))
        property->width = static_cast<signed char>(std::min(width, 127));
    // The map keeps the full width, while the property holds at most 127.
    WidthMap()[column] = width;
    AdaptColumnWidth(column, width);
}
