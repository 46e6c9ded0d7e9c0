/*
 * Keeps a list of column descriptors and a list of instruments, and fills the base grid from them.
 * AddColumn builds the column list, then ApplyTableUpdate carries it into the grid: columns first,
 * then rows, with the fixed cells written by WriteFixedCell. That method also stores the
 * instrument in the cell, which is how GetStockByRow gets from a row back to its instrument. The
 * table owns its column descriptors but not the instruments, which must outlive their use here.
 * Column lookups either scan the live list or use a hash map that has to be rebuilt after the list
 * changes.
 */
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include "common/stock/stock_user_info.h"
#include "common/store/column_dictionary_hook.h"
#include "lmr/grid/column_dictionary.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CUOGridTable, CUOGridCtrl)

namespace {

constexpr WORD kSerialColumn = 10073;
constexpr WORD kFlagColumn = 10075;
constexpr WORD kArrowColumn = 10076;
constexpr WORD kNameColumn = 10047;
constexpr WORD kCodeColumn = 10058;

// Ids that AddColumn places at the front and counts in fixedColumnCount. kCodeColumn is not among
// them, although FixedColumnPosition uses it as a landmark.
bool IsFixedColumnId(WORD id) {
    switch (id) {
    case kNameColumn:
    case kSerialColumn:
    case kFlagColumn:
    case kArrowColumn:
    case 11000:
    case 11020:
    case 11040:
    case 11066:
    case 11082:
        return true;
    default:
        return false;
    }
}

// Change columns keep their sign when sorted; every other column sorts by absolute value.
bool SortsBySignedValue(WORD id) {
    return id == 10057 || id == 10050;
}

constexpr UINT kSortByAbsoluteValue = 0x800000;

} // namespace

CUOGridTable::CUOGridTable() : m_requesterToken(NewAskRequesterToken()) {
    InstallColumnDictionary();
    InitColumnDictionary();
    m_columnIndexMap.InitHashTable(10);
}

// The columns are deleted here, while the code list just lets go of its pointers.
CUOGridTable::~CUOGridTable() {
    EndBackgroundCalc();
    ClearCodeList();
    RemoveColumns(-1, -1);
}

int CUOGridTable::EndBackgroundCalc() {
    BackgroundCalcBusyWord() = 0;
    return 1;
}

// RunBackgroundCalc is called here just when StartBackgroundCalc returns 0.
void CUOGridTable::RunCalc() {
    if (StartBackgroundCalc() == 0)
        RunBackgroundCalc();
}

// Scans the live list, so it also finds columns added since the last map rebuild. The first match
// wins, and index is set to -1 when there is none.
void* CUOGridTable::GetColumnById(WORD columnId, int* index) {
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) {
        if (m_columns[i]->GetColumnId() == columnId) {
            if (index != nullptr)
                *index = static_cast<int>(i);
            return m_columns[i];
        }
    }
    if (index != nullptr)
        *index = -1;
    return nullptr;
}

void* CUOGridTable::FindColumnById(WORD columnId) {
    return GetColumnById(columnId, nullptr);
}

int CUOGridTable::GetColumnIndexById(WORD columnId) {
    int index = -1;
    GetColumnById(columnId, &index);
    return index;
}

// The untyped pointer is an hxTableColume, and callers must cast it back to exactly that type.
void* CUOGridTable::GetColumn(int index) {
    return index >= 0 && index < m_columns.GetSize() ? m_columns[index] : nullptr;
}

// Looks in the hash map, which AddColumn does not update: a column added since the last
// BuildColumnIndexMap gives -1 here, while GetColumnIndexById already finds it.
int CUOGridTable::FindColumnIndex(WORD columnId) {
    int index = -1;
    return m_columnIndexMap.Lookup(columnId, index) ? index : -1;
}

// In row 0 and the fixed rows the data is the column descriptor, in the other rows the cell's own
// data word. A caller must know which kind of row it asks about before casting.
void* CUOGridTable::GetItemData(int row, int col) {
    if (row < fixedRowCount || row == 0)
        return GetColumn(col);
    return CUOGridCtrl::GetItemData(row, col);
}

int CUOGridTable::GetColumnIndexOf(const hxTableColume* column) {
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        if (m_columns[i] == column)
            return static_cast<int>(i);
    return -1;
}

// Finds where a fixed column goes relative to those already listed, so it must run before the new
// column is inserted. Added one by one, the landmarks settle as serial, flag, code, name, arrow.
// With serial at 0, flag at 1 and no code, the name goes to 2; a flag without a serial takes the
// name's own index and pushes the name right. Other ids go to the front.
int CUOGridTable::FixedColumnPosition(WORD columnId) {
    const int serial = GetColumnIndexById(kSerialColumn);
    const int flag = GetColumnIndexById(kFlagColumn);
    const int code = GetColumnIndexById(kCodeColumn);
    const int name = GetColumnIndexById(kNameColumn);
    const auto after = [](int index) { return index + 1; };
    switch (columnId) {
    case kNameColumn:
        return code >= 0 ? after(code) : flag >= 0 ? after(flag) : serial >= 0 ? after(serial) : 0;
    case kFlagColumn:
        return serial >= 0 ? after(serial) : name >= 0 ? name : code >= 0 ? code : 0;
    case kArrowColumn:
        return name >= 0 ? after(name) : code >= 0 ? code : serial >= 0 ? serial : 0;
    default:
        return 0;
    }
}

// Ids without dictionary properties are ignored. Fixed ids are inserted at their place, others are
// appended; the grid itself stays unchanged until ApplyColumnUpdate.
void CUOGridTable::AddColumn(WORD columnId) {
    if (GetColProperty(columnId) == nullptr)
        return;
    const bool fixed = IsFixedColumnId(columnId);
    if (fixed)
        ++fixedColumnCount;
    if (FindColumnById(columnId) != nullptr)
        return;
    auto* column = new hxTableColume(columnId);
    if (!SortsBySignedValue(columnId))
        *column->mask |= kSortByAbsoluteValue;
    if (fixed)
        m_columns.InsertAt(FixedColumnPosition(columnId), column);
    else
        m_columns.Add(column);
}

int CUOGridTable::RemoveColumnAt(int index) {
    if (index < 0 || index >= m_columns.GetSize())
        return 0;
    hxTableColume* column = m_columns[index];
    m_columns.RemoveAt(index);
    // The columns behind the removed one have moved down by one, so the indexes in the map must be
    // made anew.
    BuildColumnIndexMap();
    delete column;
    return 1;
}

void CUOGridTable::RemoveColumns(int start, int end) {
    const int size = static_cast<int>(m_columns.GetSize());
    if (start == -1)
        start = 0;
    if (end == -1)
        end = size;
    start = std::max(0, start);
    end = std::min(end, size);
    for (int i = start; i < end; ++i)
        delete m_columns[i];
    if (start < size)
        m_columns.RemoveAt(start, size - start);
    // AddColumn counts the fixed columns up again as the next set is added.
    fixedColumnCount = 0;
    BuildColumnIndexMap();
}

void CUOGridTable::BuildColumnIndexMap() {
    // An emptied list must not leave ids pointing at freed columns.
    m_columnIndexMap.RemoveAll();
    const int count = static_cast<int>(m_columns.GetSize());
    if (count == 0)
        return;
    // A fifth more buckets than columns, so 10 columns get 12. The map has to be empty when its
    // table is sized, which the RemoveAll above sees to.
    m_columnIndexMap.InitHashTable(static_cast<UINT>(count + count / 5));
    for (int i = 0; i < count; ++i) {
        int existing = 0;
        // For a repeated id the first index stays, the same answer GetColumnById gives.
        if (!m_columnIndexMap.Lookup(m_columns[i]->GetColumnId(), existing))
            m_columnIndexMap.SetAt(m_columns[i]->GetColumnId(), i);
    }
}

void CUOGridTable::ResetColumnIndexMap(const CString& /*name*/) {
    BuildColumnIndexMap();
}

StockUserInfo* CUOGridTable::GetCodeListEntry(int index) {
    return index >= 0 && index < m_codeList.GetSize() ? m_codeList[index] : nullptr;
}

// Tries the name cell, then the code cell, and returns the first instrument found, or null. The
// columns come from the hash map, so it must be current.
StockUserInfo* CUOGridTable::GetStockByRow(int row) {
    if (row < 1)
        return nullptr;
    for (WORD columnId : {kNameColumn, kCodeColumn}) {
        const int col = FindColumnIndex(columnId);
        if (col < 0)
            continue;
        // The base version is called by name because this class's override returns column
        // descriptors for fixed rows, and the cast would then take one for an instrument.
        if (auto* stock = static_cast<StockUserInfo*>(CUOGridCtrl::GetItemData(row, col)))
            return stock;
    }
    return nullptr;
}

// A valid focus decides alone, even when its row has no instrument; the selection start counts
// just when the focus is not valid.
StockUserInfo* CUOGridTable::GetFocusStock() {
    if (IsValid(focusCell))
        return GetStockByRow(focusCell.row);
    if (IsValid(selectionStartCell))
        return GetStockByRow(selectionStartCell.row);
    return nullptr;
}

void CUOGridTable::ClearCodeList() {
    m_codeList.RemoveAll();
}

void CUOGridTable::AddToCodeList(StockUserInfo* stock) {
    m_codeList.Add(stock);
}

// Stores the pointers, not copies of the instruments. A null or empty input leaves the previous
// list and focus row in place. SetTableParam has to come first, since the initial focus is found
// by comparing with m_tableParam.code.
void CUOGridTable::SetCodeList(StockUserInfo* const* stocks, int count) {
    if (stocks == nullptr || count < 1)
        return;
    ClearCodeList();
    m_codeList.SetSize(fixedRowCount);
    m_initialFocusRow = -1;
    for (int i = 0; i < count; ++i) {
        AddToCodeList(stocks[i]);
        // The first match wins and is counted from 1, so stocks[0] gives row 1; without a match
        // the value stays -1.
        if (m_initialFocusRow == -1 && stocks[i] != nullptr && stocks[i]->code == m_tableParam.code)
            m_initialFocusRow = i + 1;
    }
}

// The list ends up pointing into records, so that array must outlive it; the vector is just a
// carrier for the call.
void CUOGridTable::SetCodeListFromRecords(StockUserInfo* records, int count) {
    if (records == nullptr || count < 1)
        return;
    std::vector<StockUserInfo*> stocks;
    for (int i = 0; i < count; ++i)
        stocks.push_back(&records[i]);
    SetCodeList(stocks.data(), count);
}

void CUOGridTable::SetTableParam(const StockLinkParam* param) {
    if (param != nullptr)
        m_tableParam = *param;
}

// Compares type, flags and market but not the code itself, so two instruments of one market can
// count as the same.
BOOL CUOGridTable::IsSameTableParam(const StockLinkParam* param) {
    return param != nullptr && param->type == m_tableParam.type && param->flags == m_tableParam.flags &&
           param->code.market == m_tableParam.code.market;
}

// The flags select the steps, and their order matters: the columns must stand before rows are
// filled through them. A failed column or append step ends the update.
int CUOGridTable::ApplyTableUpdate(TableUpdateParam* update) {
    if (update == nullptr)
        return 0;
    if ((update->flags & kTableUpdateColumns) && !ApplyColumnUpdate(update))
        return 0;
    if (update->flags & kTableUpdateRowsFromCodes)
        ApplyRowsFromCodes(update->flags);
    if ((update->flags & kTableUpdateAppendCodes) && !AppendCodeRows())
        return 0;
    if (update->flags & kTableUpdateRowCounts) {
        if (update->rowCount < 0)
            return 0;
        // Here rowCount means data rows: with 1 fixed row, 20 gives a grid of 21.
        if (IsPaged())
            Paginate(fixedRowCount + update->rowCount, -1, static_cast<DWORD>(update->flags));
        else
            SetDataRowCount(update->rowCount);
    }
    return 0;
}

// The sort column is kept as an index, which would point at another column once the columns are
// rebuilt.
void CUOGridTable::ResetSortState() {
    m_requestedRowCount = 0;
    m_visibleFirst = 0;
    m_visibleEnd = 0;
    displayParam.sortColumn = -1;
    m_quickSortField = -1;
    sortState.Reset();
}

int CUOGridTable::ApplyColumnUpdate(TableUpdateParam* update) {
    ResetSortState();
    ResetColumnIndexMap(update->caption);
    update->columnCount = static_cast<int>(m_columns.GetSize());
    // A header rebuilt without any column leaves the grid without columns too: columns the list no
    // longer heads would shift every column inserted after them off its descriptor.
    if (update->columnCount == 0) {
        SetColumnCount(0);
        return 0;
    }
    // Taken before SetColumnCount, which may lower the member. The minimum below keeps it within
    // the columns: 5 counted as fixed with 3 listed gives 3.
    const int fixedColumns = fixedColumnCount;
    // Totals come before the fixed counts, because shrinking a total may cut its fixed count,
    // which the later calls then set again.
    if (!SetRowCount(update->rowCount) || !SetColumnCount(update->columnCount) ||
        !SetFixedColumnCount(std::min(fixedColumns, update->columnCount)) ||
        !SetFixedRowCount(update->fixedRowCount))
        return 0;
    for (int row = 0; row < fixedRowCount; ++row) {
        for (int col = 0; col < columnCount; ++col) {
            const int index = row * col + col;
            if (index >= m_columns.GetSize())
                return 0;
            hxTableColume* column = m_columns[index];
            column->row = row;
            column->col = col;
            SetItem(column);
        }
    }
    AutoSizeColumns(FALSE);
    // Sized to their captions alone, the columns would cut their values ("600000" under 代码): a
    // column is never narrower than its width in characters.
    for (int col = 0; col < columnCount; ++col)
        if (const int byChars = ColumnWidthByChars(col); byChars > GetColumnWidth(col))
            columnWidths[col] = static_cast<UINT>(byChars);
    return 1;
}

int CUOGridTable::AppendCodeRows() {
    if (IsPaged()) {
        Paginate(static_cast<int>(m_codeList.GetSize()), -1, 0);
        return 1;
    }
    if (m_codeList.IsEmpty())
        return 1;
    const int oldRows = rowCount;
    if (!SetRowCount(fixedRowCount + static_cast<int>(m_codeList.GetSize())))
        return 0;
    // Rows that were there before keep their contents; just the added ones are filled.
    for (int row = oldRows; row < rowCount; ++row) {
        StockUserInfo* stock = GetCodeListEntry(row - fixedRowCount);
        if (stock == nullptr)
            return 0;
        for (int col = 0; col < fixedColumnCount; ++col) {
            const hxTableColume* column = static_cast<hxTableColume*>(GetColumn(col));
            // Column 0 takes the name whatever its id; the code is written just where its column
            // lies among the fixed ones after column 0.
            if (col == 0)
                WriteFixedCell(row, col, stock->GetName(), stock);
            else if (column != nullptr && column->GetColumnId() == kCodeColumn)
                WriteFixedCell(row, col, CodeInfoToText(&stock->code), stock);
        }
    }
    return 1;
}

// Blanks the fixed cells of all data rows, old ones included, and clears their instrument links,
// so GetStockByRow finds nothing through these cells until they are written again.
int CUOGridTable::SetDataRowCount(int dataRows) {
    if (!SetRowCount(fixedRowCount + dataRows))
        return 0;
    for (int row = fixedRowCount; row < rowCount; ++row)
        for (int col = 0; col < fixedColumnCount; ++col)
            WriteFixedCell(row, col, CString(), nullptr);
    return 1;
}

// The instrument goes into the cell's data word too, so the row can be traced back to it.
void CUOGridTable::WriteFixedCell(int row, int col, const CString& text, StockUserInfo* stock) {
    hxTableColume* column = static_cast<hxTableColume*>(GetColumn(col));
    GridItem item;
    item.row = row;
    item.col = col;
    // The item borrows the column's mask and format by pointer; without a descriptor both are
    // null.
    item.mask = column != nullptr ? column->GetMaskRef() : nullptr;
    item.format = column != nullptr ? column->GetFormatRef() : nullptr;
    item.text = text;
    item.data = stock;
    SetItem(&item);
}
