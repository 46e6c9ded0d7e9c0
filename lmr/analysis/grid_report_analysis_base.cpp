/*
 * Stores calculated results per instrument in m_rowData and shows them as rows of the report table
 * it derives from. GetOrAddRowData enters a stock both there and in m_codeList, the row order;
 * LoadPage lets the base class lay out a page and then writes the stored texts into it. A sort by
 * value reads its numbers from m_rowData, refills m_codeList in the new order and loads the page
 * again. Extra columns are listed first by InitOtherColData and put into the table afterwards by
 * UpdateColumnFormats. The first fixedRowCount places of m_codeList belong to the header rows, so
 * whoever refills an emptied list must reserve them first.
 */
#include "lmr/analysis/grid_report_analysis_base.h"

#include "common/formula/formula_keys.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/grid/column_dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The standard quote column whose display settings an extra column of that caption borrows; 0 for
// none. "收盘价" is the previous close, as the bars' close is yesterday's for today's quote.
WORD BorrowedQuoteColumn(const CString& caption) {
    static const struct {
        const char* caption;
        WORD columnId;
    } borrowed[] = {{"开盘价", 10048}, {"收盘价", 10059}, {"最高价", 10053},
                    {"最低价", 10054}, {"成交量", 10051}, {"成交额", 10067}};
    // The comparison is exact: "收盘" or " 收盘价" matches nothing, unlike in FindColumnIdByCaption,
    // which trims.
    for (const auto& entry : borrowed)
        if (caption == entry.caption)
            return entry.columnId;
    return 0;
}

constexpr UINT kDefaultExtraMaskBits = 0x60100;
// UpdateColumnFormats clears this bit from the mask before storing it in a column's record.
constexpr UINT kNotSavedMaskBit = 0x400000;

} // namespace

CGridReportAnalysisBase::CGridReportAnalysisBase() {
    // The host window deletes the grid after destroying its window.
    deleteOnDestroy = 0;
    // Begin date 0, end date -1 to have it worked out, then two market words, which become the two
    // starting ranges; the last value only ends the list.
    SetDefaultJob({0, -1, 0x1101, 0x1201, static_cast<LONG>(kMissingCalcValue)});
}

CGridReportAnalysisBase::~CGridReportAnalysisBase() {
    // A run made from this grid's job must not outlive it, even when nothing asked it to stop.
    CFormulaCalc::StopRunOf(&m_job);
    // The ranges are handed out by address with the job, so they are freed only after the run has
    // been stopped.
    FreeRanges();
    // In a destructor a virtual call does not reach an override of a derived class, so a derived
    // grid has to release its own data itself.
    ClearCalcData(TRUE, -1);
    m_extraColumns.clear();
}

// The new StockArea belongs to m_ranges until FreeRanges deletes it. A range already listed is not
// looked for, so adding it twice lists it twice.
void CGridReportAnalysisBase::AddRange(const CString& name, LONG market) {
    auto* area = new StockArea;
    area->name = name;
    area->code = market;
    m_ranges.Add(area);
}

void CGridReportAnalysisBase::FreeRanges() {
    for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i)
        delete m_ranges[i];
    // CArray does not delete what its pointers point to, hence the loop; emptying the array
    // afterwards leaves no dangling pointers and makes a second call harmless.
    m_ranges.RemoveAll();
}

// A filled slot replaces the shared table entirely: when it returns null, the table is not asked.
CExpression* CGridReportAnalysisBase::FindFormulaByName(const CString& name) {
    return FormulaLookup ? FormulaLookup(name) : SharedFormulaTable().FindFormula(name);
}

void CGridReportAnalysisBase::AddExtraColumn(const CString& caption, const CString& formulaName) {
    auto column = std::make_unique<AnalysisExtraColumn>();
    column->caption = caption;
    column->builtin = GetBuiltinImplementation(formulaName);
    // The name is looked up as a formula only when it has no built-in implementation. A name found
    // in neither place still gets its column, with both pointers null.
    if (column->builtin == nullptr)
        column->formula = FindFormulaByName(formulaName);
    // The id follows from the position: with the base's first id 11525, the third column gets
    // 11525 + 2 = 11527. Taking a column out of the middle would break this, since the next one
    // added could repeat an id still in use.
    column->columnId = FirstExtraColumnId() + static_cast<int>(m_extraColumns.size());
    m_extraColumns.push_back(std::move(column));
}

void CGridReportAnalysisBase::InitOtherColData() {
    // Starting from an empty list gives the same ids on each call. It also frees the earlier
    // columns, so raw pointers to them must not be kept across this call.
    m_extraColumns.clear();
    AddExtraColumn("开盘价", "OPEN");
    AddExtraColumn("收盘价", "CLOSE");
    AddExtraColumn("最低价", "LOW");
    AddExtraColumn("最高价", "HIGH");
    AddExtraColumn("成交量", "VOL");
    AddExtraColumn("成交额", "AMOUNT");
}

void CGridReportAnalysisBase::UpdateColumnFormats(const std::vector<AnalysisExtraColumn*>* columns) {
    std::vector<AnalysisExtraColumn*> own;
    // Null means the grid's own list, and the value kinds then stay as they are; they are set anew
    // only when a list is given.
    if (columns == nullptr) {
        for (const auto& column : m_extraColumns)
            own.push_back(column.get());
        columns = &own;
    } else {
        InitPriceColumns();
    }
    for (AnalysisExtraColumn* column : *columns) {
        // Column ids are WORDs in the table. Without the range check an id such as 65541 would be
        // cut to 5 and format a different column.
        if (column->caption.IsEmpty() || column->columnId < 0 || column->columnId > 0xFFFF)
            continue;
        const WORD id = static_cast<WORD>(column->columnId);
        // A column already present is only formatted again, so the method can be called
        // repeatedly.
        if (FindColumnById(id) == nullptr)
            InsertColumn(new hxTableColume(id), -1, FALSE, nullptr);
        CZovTableColProperty* record = GetColProperty(id);
        const UINT mask = GetCaptionMask(column->caption) & ~kNotSavedMaskBit;
        const int format = GetCaptionFormat(column->caption);
        // One character wider than the caption: "Vol5" gives 5.
        const int width = column->caption.GetLength() + 1;
        if (record != nullptr) {
            record->caption = column->caption;
            record->dataMask = static_cast<int>(mask);
            record->dataFormat = format;
            record->width = static_cast<signed char>(width);
        }
        // Without a property record the column still gets its caption, but no properties are saved
        // for it.
        if (auto* shown = static_cast<hxTableColume*>(FindColumnById(id))) {
            shown->text = column->caption;
            if (record != nullptr)
                shown->SaveColProperty(width);
        }
        AutoSizeColumnByChars(id);
    }
    // Columns may be set up before the window is created; there is nothing to repaint then.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CGridReportAnalysisBase::GetStockRangeText(CString& out) {
    // Without ranges the prefix stands alone.
    out = "股票:";
    for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) {
        if (i > 0)
            out += ",";
        out += m_ranges[i]->name;
    }
}

void CGridReportAnalysisBase::ClearCalcData(BOOL clearRows, int which) {
    // Only -1 frees the values; another number leaves them. The rows are decided separately, so
    // they can stay listed without values, and FillRowCells then writes nothing for them.
    if (which == -1)
        m_rowData.clear();
    if (clearRows)
        ClearCodeList();
}

ZovOneRowData* CGridReportAnalysisBase::GetRowData(StockUserInfo* stock) {
    // find is used because operator[] would create an empty entry for each stock merely asked
    // about.
    auto found = m_rowData.find(stock);
    return found != m_rowData.end() ? found->second.get() : nullptr;
}

ZovOneRowData* CGridReportAnalysisBase::GetOrAddRowData(StockUserInfo* stock) {
    if (stock == nullptr)
        return nullptr;
    // A stock already known keeps its values. The map owns them, and the pointer returned stays
    // valid until ClearCalcData frees them.
    std::unique_ptr<ZovOneRowData>& data = m_rowData[stock];
    if (!data)
        data = std::make_unique<ZovOneRowData>();
    // The list holds the places of the header rows before the first instrument.
    if (m_codeList.GetSize() == 0 && fixedRowCount > 0)
        m_codeList.SetSize(fixedRowCount);
    AddToCodeList(stock);
    return data.get();
}

void CGridReportAnalysisBase::FillRowCells(StockUserInfo* stock, int row) {
    const ZovOneRowData* data = GetRowData(stock);
    if (data == nullptr)
        return;
    // Only stored items are written, addressed by column id and not by position. A column without
    // an item keeps what the base class put in its cell.
    for (const auto& [columnId, item] : data->Items())
        SetCellText(row, columnId, item->GetDisplayText(), kCellColumnIsId | kCellRedrawNow | kCellWidenToText,
                    nullptr);
}

void CGridReportAnalysisBase::LoadPage(PAGEINFO* page) {
    CUOGridTable::LoadPage(page);
    if (page == nullptr)
        return;
    // page->first counts places in m_codeList, header places included. With one header row and
    // first = 21, table row 1 shows entry 21 and row 2 entry 22.
    int index = page->first;
    for (int row = fixedRowCount; row < rowCount; ++row, ++index)
        if (StockUserInfo* stock = GetCodeListEntry(index))
            FillRowCells(stock, row);
}

void CGridReportAnalysisBase::RefillShownRows() {
    // Stands in when there is no valid current page, and covers the whole list: one header row and
    // three instruments make a list of 4 and a page from 1 to 3.
    PAGEINFO all{fixedRowCount, static_cast<int>(m_codeList.GetSize()) - 1};
    PAGEINFO* page = currentPage >= 0 && currentPage < pages.GetSize() && pageCount > 0 ? pages[currentPage] : &all;
    LoadPage(page);
}

double CGridReportAnalysisBase::GetSortValue(const ZovOneRowData* data, WORD id) {
    const ZovDataItem* item = data != nullptr ? data->GetItem(id) : nullptr;
    // An instrument without a value in this column sorts as 0, between the negative and the
    // positive ones.
    if (item == nullptr)
        return 0;
    if (id == kTimeColumn) {
        CString digits = item->text;
        // atof would stop at the first colon and read only the hour. Without colons "10:15:30"
        // becomes 101530 and "9:30:00" becomes 93000, which sorts before it.
        digits.Remove(':');
        return std::atof(static_cast<const char*>(digits));
    }
    return item->GetNumber();
}

void CGridReportAnalysisBase::GetItemText(CString& out, const ZovOneRowData* data, WORD id) {
    const ZovDataItem* item = data != nullptr ? data->GetItem(id) : nullptr;
    out = item != nullptr ? item->GetDisplayText() : CString();
}

void CGridReportAnalysisBase::SortByColumnId(WORD id) {
    // With no stored values the list has to be left alone, because the refill below draws only on
    // m_rowData and would drop every row.
    if (m_rowData.empty() || id == kSequenceColumn || id == kWarningColumn)
        return;
    if (id == kNameColumn || id == kCodeColumn) {
        // The names and codes sort as the report table sorts them; the request it builds stays unsent.
        int col = -1;
        GetColumnById(id, &col);
        displayParam.sortColumn = static_cast<short>(col);
        MakeRequestPacket(0, 0, nullptr, nullptr);
        return;
    }
    const CZovTableColProperty* record = GetColProperty(id);
    const bool magnitude = record != nullptr && (static_cast<UINT>(record->dataMask) & kSortByMagnitude) != 0;
    std::vector<std::pair<StockUserInfo*, double>> order;
    order.reserve(m_rowData.size());
    // The map is ordered by stock pointer, so instruments with equal values end up in that order,
    // not in the order the rows had before.
    for (const auto& [stock, data] : m_rowData) {
        const double value = GetSortValue(data.get(), id);
        order.emplace_back(stock, magnitude ? std::abs(value) : value);
    }
    const bool ascending = sortAscending != 0;
    std::stable_sort(order.begin(), order.end(), [ascending](const auto& a, const auto& b) {
        // Both comparisons are strict, so equal values compare false either way, as the sort
        // requires.
        return ascending ? a.second < b.second : a.second > b.second;
    });
    ClearCodeList();
    // Clearing the list also removed the header places. Without them the first instrument would
    // land at index 0 and disappear behind the header.
    if (fixedRowCount > 0)
        m_codeList.SetSize(fixedRowCount);
    for (const auto& entry : order)
        AddToCodeList(entry.first);
    RefillShownRows();
}

void CGridReportAnalysisBase::SortDefault(int /*hint*/) {
    // Set before the sort, which reads the direction from here. The sort column is a position,
    // while SortByColumnId wants the id, hence the lookup.
    sortAscending = 0;
    displayParam.sortColumn = static_cast<short>(columnCount - 1);
    if (const GridColumnDescriptor* column = GetColumnDescriptor(displayParam.sortColumn))
        SortByColumnId(column->GetColumnId());
}

BOOL CGridReportAnalysisBase::OnFixedRowClick(CCellID cell, int direction) {
    const GridColumnDescriptor* clicked = GetColumnDescriptor(cell.col);
    // Returns before TakeSortClick, so a click on these two columns changes neither the sort
    // column nor the direction.
    if (clicked == nullptr || clicked->GetColumnId() == kSequenceColumn || clicked->GetColumnId() == kWarningColumn)
        return FALSE;
    BeginWaitCursor();
    TakeSortClick(cell.col, direction);
    InvalidateGrid();
    // The column is read back from displayParam because it need not be the clicked one: a click
    // with a given direction can keep the earlier sort column.
    if (const GridColumnDescriptor* sorted = GetColumnDescriptor(displayParam.sortColumn))
        SortByColumnId(sorted->GetColumnId());
    EndWaitCursor();
    return TRUE;
}

int CGridReportAnalysisBase::FindColumnIdByCaption(CString caption) {
    caption.Trim();
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        if (m_columns[i] != nullptr && m_columns[i]->GetCaption().CompareNoCase(caption) == 0)
            return m_columns[i]->GetColumnId();
    // Reached for columns that are listed but not yet inserted in the table. Their stored captions
    // are trimmed as well, so "  ma20 " is found as "MA20".
    for (const auto& column : m_extraColumns) {
        CString own = column->caption;
        own.Trim();
        if (own.CompareNoCase(caption) == 0)
            return column->columnId;
    }
    return -1;
}

int CGridReportAnalysisBase::GetValueKind(WORD id) {
    auto known = m_valueKinds.find(id);
    // A kind set explicitly wins over the condition names below.
    if (known != m_valueKinds.end())
        return known->second;
    auto* column = static_cast<hxTableColume*>(FindColumnById(id));
    if (column == nullptr)
        return kPlainNumber;
    const CString caption = column->GetCaption();
    for (const CString& name : m_conditionNames)
        if (!name.IsEmpty() && caption.Find(name) >= 0)
            return kPercentage;
    return kPlainNumber;
}

void CGridReportAnalysisBase::InitPriceColumns() {
    // Drops all kinds, not just prices, so other kinds have to be set after this call. Captions
    // are turned into ids here, so the columns must exist by then.
    m_valueKinds.clear();
    SetColumnsValueKind({"开盘价", "收盘价", "最低价", "最高价"}, kPrice);
}

void CGridReportAnalysisBase::SetColumnsValueKind(std::initializer_list<const char*> captions, int kind) {
    for (const char* caption : captions) {
        const int id = FindColumnIdByCaption(caption);
        // A caption without a column gives -1, which as a WORD would become the id 65535.
        if (id >= 0)
            m_valueKinds[static_cast<WORD>(id)] = kind;
    }
}

DWORD CGridReportAnalysisBase::GetCaptionMask(CString caption) {
    const WORD borrowed = BorrowedQuoteColumn(caption);
    const CZovTableColProperty* record = borrowed != 0 ? GetColProperty(borrowed) : nullptr;
    if (record == nullptr)
        return static_cast<DWORD>(kColDefaultDataMask) | kDefaultExtraMaskBits;
    // All six borrowing captions therefore sort by absolute value: an amount of -3e8 ranks above
    // 2e8.
    return static_cast<DWORD>(record->dataMask) | kSortByMagnitude;
}

int CGridReportAnalysisBase::GetCaptionFormat(CString caption) {
    const WORD borrowed = BorrowedQuoteColumn(caption);
    const CZovTableColProperty* record = borrowed != 0 ? GetColProperty(borrowed) : nullptr;
    return record != nullptr ? record->dataFormat : -1;
}

void CGridReportAnalysisBase::ResetColumnIndexMap(const CString& name) {
    // This removes the extra columns from the table too, but not from m_extraColumns, so
    // UpdateColumnFormats(nullptr) can insert them again.
    RemoveColumns(0, -1);
    for (WORD id : {kSequenceColumn, kWarningColumn, kCodeColumn, kNameColumn})
        AddColumn(id);
    CUOGridTable::ResetColumnIndexMap(name);
}

void CGridReportAnalysisBase::SetTableParam(const StockLinkParam* param) {
    CUOGridTable::SetTableParam(param);
    if (param != nullptr) {
        // The third word of the parameter names the analysis command posted to start a run.
        LONG words[3];
        // Words {1, 0, 29897} set the command to 29897. A null parameter keeps the earlier
        // command.
        std::memcpy(words, param, sizeof(words));
        m_calcCommand = words[2];
    }
}
