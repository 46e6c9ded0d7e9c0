/*
 * Reads and edits HTML tables through light handles on the engine's nodes. Columns are not stored:
 * a cell's column is the sum of the column spans before it in its row, so lookups and edits walk
 * the row and add up spans. Row spans are not counted in that walk, and BuildGrid rejects tables
 * that have them. Merging cells and deleting a row end in RemoveSpannedColumns, which uses that
 * grid to drop columns in which no cell starts any longer.
 */
#include "lmr/info/editor/html_table.h"

#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <vector>

namespace {
using cHtmlTable = CHtmlEditorTypes::cHtmlTable;
using cHtmlTableRow = CHtmlEditorTypes::cHtmlTableRow;
using cHtmlTableCell = CHtmlEditorTypes::cHtmlTableCell;

// The caps the HTML standard sets for colspan and rowspan.
constexpr int kMaxColSpan = 1000;
constexpr int kMaxRowSpan = 65534;

// A span as HTML reads it: the leading number, 1 when there is none or it is 0, at most the cap.
int SpanOf(const CString& text, int cap) {
    // A missing attribute is empty text, which strtol reads as 0, so it ends up as a span of 1.
    const long value = std::strtol(text.GetString(), nullptr, 10);
    if (value < 1)
        return 1;
    return value > cap ? cap : static_cast<int>(value);
}

// The order must match the kRules constants, which serve as indexes here.
const char* const kRulesWords[] = {"all", "rows", "cols", "none"};

// The part (a row of a table, a cell of a row) at the index of the parts' nodes; none past their ends.
template <class Part>
Part PartAt(platform::HtmlEditEngine* engine, const std::vector<platform::EditNode>& nodes, int index) {
    return index >= 0 && index < static_cast<int>(nodes.size())
               ? Part(CHtmlEditorTypes::cHtmlElement(engine, nodes[index]))
               : Part();
}
} // namespace

// Header cells count as cells. Loops over siblings and cells rely on this test to stop at the end
// of a row.
bool cHtmlTableCell::IsValid() const {
    const CString tag = GetTagName();
    return tag == "TD" || tag == "TH";
}

cHtmlTableRow cHtmlTableCell::GetRow() const {
    return cHtmlTableRow(FindAncestor("TR"));
}

cHtmlTable cHtmlTableCell::GetTable() const {
    return cHtmlTable(FindAncestor("TABLE"));
}

// Adds up the spans of the cells to the left: after cells with spans 2 and 1 this cell is in
// column 3. The first cell of a row is in column 0.
int cHtmlTableCell::GetColumn() const {
    int column = 0;
    for (cHtmlTableCell cell(GetPreviousElement()); cell.IsValid();
         cell = cHtmlTableCell(cell.GetPreviousElement()))
        column += cell.GetColSpan();
    return column;
}

int cHtmlTableCell::GetRowIndex() const {
    return GetRow().GetRowIndex();
}

int cHtmlTableCell::GetColSpan() const {
    return SpanOf(GetAttribute("colSpan"), kMaxColSpan);
}

bool cHtmlTableCell::SetColSpan(int span) {
    CString text;
    text.Format("%d", span);
    return IsValid() && SetAttribute("colSpan", text);
}

int cHtmlTableCell::GetRowSpan() const {
    return SpanOf(GetAttribute("rowSpan"), kMaxRowSpan);
}

void cHtmlTableCell::SetBgColor(const CString& text) {
    if (IsValid())
        SetAttribute("bgColor", text);
}

// Joins this cell with its right neighbour: content, then spans, then removal of the neighbour.
// Its HTML and span must be read before its node goes. Fails without a change when there is no
// cell to the right.
bool cHtmlTableCell::MergeRight() {
    cHtmlTableCell right(GetNextElement());
    if (!right.IsValid())
        return false;
    // The filler at the seam is cut from both sides, so that the single one added below is all
    // that separates the two texts.
    CString left = StripAffix(StripOuterTag(GetInnerHtml(), "P"), "&nbsp;", true);
    CString next = StripAffix(StripOuterTag(right.GetInnerHtml(), "P"), "&nbsp;", false);
    SetParagraphHtml(left + "&nbsp;" + next);
    SetColSpan(GetColSpan() + right.GetColSpan());
    right.RemoveNode();
    // In a table of one row, merging two cells of span 1 gives span 2, but no cell starts in the
    // second column any more. That column is removed and the span falls back to 1.
    GetTable().RemoveSpannedColumns();
    return true;
}

// The position and span are read before anything changes, since the insertion shifts what a later
// walk would find.
void cHtmlTableCell::SplitCell() {
    const int rowIndex = GetRowIndex();
    const int column = GetColumn();
    const int span = GetColSpan();
    // The column just behind this cell is a cell boundary, so this adds a new cell there and does
    // not widen an existing one.
    cHtmlTableCell added = GetRow().InsertColumn(column + span);
    if (span == 1) {
        cHtmlTable table = GetTable();
        const int rows = table.GetRowCount();
        for (int row = 0; row < rows; ++row) {
            if (row == rowIndex)
                continue;
            // This row is now one column wider than the others, so in each other row the cell
            // lying over the split column is widened to match.
            cHtmlTableCell covering = table.GetCellAt(row, column, true);
            if (covering.IsValid())
                covering.SetColSpan(covering.GetColSpan() + 1);
        }
    } else {
        // The row keeps its width: a span of 5 becomes 2 here and 3 in the new cell.
        SetColSpan(span / 2);
        added.SetColSpan(span - span / 2);
    }
}

bool cHtmlTableRow::IsValid() const {
    return GetTagName() == "TR";
}

// Finds the row by comparing nodes with the table's list. Gives -1 for an empty handle or a row
// outside a table.
int cHtmlTableRow::GetRowIndex() const {
    cHtmlTable table = GetTable();
    if (!IsValid() || !table.IsValid())
        return -1;
    const std::vector<platform::EditNode> rows = m_pEngine->TableRows(table.GetNode());
    for (size_t index = 0; index < rows.size(); ++index)
        if (rows[index] == m_node)
            return static_cast<int>(index);
    return -1;
}

int cHtmlTableRow::GetCellCount() const {
    return IsValid() ? static_cast<int>(m_pEngine->RowCells(m_node).size()) : 0;
}

cHtmlTableCell cHtmlTableRow::GetCell(int index) const {
    return IsValid() ? PartAt<cHtmlTableCell>(m_pEngine, m_pEngine->RowCells(m_node), index)
                     : cHtmlTableCell();
}

// Returns the cell that starts at the column. With covering, a cell that began earlier will do:
// for spans 2 and 1, column 1 gives the first cell. Past the end of the row covering gives the
// last cell.
cHtmlTableCell cHtmlTableRow::GetCellAtColumn(int column, bool covering) const {
    cHtmlTableCell previous;
    int start = 0;
    for (int index = 0;; ++index) {
        cHtmlTableCell cell = GetCell(index);
        if (!cell.IsValid() || start > column)
            break;
        if (start == column)
            return cell;
        previous = cell;
        start += cell.GetColSpan();
    }
    return covering ? previous : cHtmlTableCell();
}

cHtmlTableCell cHtmlTableRow::InsertCell(int index) {
    if (!IsValid())
        return {};
    cHtmlTableCell cell(cHtmlElement(m_pEngine, m_pEngine->InsertCell(m_node, index)));
    // A new cell gets a paragraph with a non-breaking space so that it is not empty; MergeRight
    // strips this filler again.
    if (cell.IsValid())
        cell.SetParagraphHtml("&nbsp;");
    return cell;
}

// At a cell's start a new cell goes in before it; inside a wider cell that cell grows by one; past
// the end a cell is appended. With spans 2 and 1, column 1 widens the first cell to 3, column 2
// inserts between them and column 3 appends. Returns the cell that was added or widened.
cHtmlTableCell cHtmlTableRow::InsertColumn(int column) {
    int start = 0;
    for (int index = 0;; ++index) {
        cHtmlTableCell cell = GetCell(index);
        if (!cell.IsValid())
            return InsertCell(index);
        if (start == column)
            return InsertCell(index);
        const int span = cell.GetColSpan();
        if (column > start && column < start + span) {
            cell.SetColSpan(span + 1);
            return cell;
        }
        start += span;
    }
}

// Removes a cell of span 1, or narrows by one the wider cell that covers the column. Fails if the
// row ends before the column.
bool cHtmlTableRow::DeleteColumn(int column) {
    int start = 0;
    for (int index = 0;; ++index) {
        cHtmlTableCell cell = GetCell(index);
        if (!cell.IsValid())
            return false;
        const int span = cell.GetColSpan();
        if (span == 1 && start == column) {
            const bool removed = cell.RemoveNode();
            // The row is still in the table at this point, so the table can be found from it. A
            // row without cells takes the whole table with it.
            if (GetCellCount() == 0)
                GetTable().RemoveNode();
            return removed;
        }
        if (span >= 2 && column >= start && column < start + span)
            return cell.SetColSpan(span - 1);
        start += span;
    }
}

cHtmlTable cHtmlTableRow::GetTable() const {
    return cHtmlTable(FindAncestor("TABLE"));
}

bool cHtmlTable::IsValid() const {
    return GetTagName() == "TABLE";
}

int cHtmlTable::GetRowCount() const {
    return IsValid() ? static_cast<int>(m_pEngine->TableRows(m_node).size()) : 0;
}

cHtmlTableRow cHtmlTable::GetRow(int index) const {
    return IsValid() ? PartAt<cHtmlTableRow>(m_pEngine, m_pEngine->TableRows(m_node), index)
                     : cHtmlTableRow();
}

// The first row alone sets the width. Whether the others agree is checked by BuildGrid, not here.
int cHtmlTable::GetColumnCount() const {
    cHtmlTableRow first = GetRow(0);
    int columns = 0;
    for (int index = 0; index < first.GetCellCount(); ++index)
        columns += first.GetCell(index).GetColSpan();
    return columns;
}

cHtmlTableCell cHtmlTable::GetCellAt(int row, int column, bool covering) const {
    cHtmlTableRow at = GetRow(row);
    return at.IsValid() ? at.GetCellAtColumn(column, covering) : cHtmlTableCell();
}

cHtmlTableRow cHtmlTable::InsertRow(int index, int cells) {
    if (!IsValid())
        return {};
    // A negative count asks for a full row. It must be worked out before the insertion: a new row
    // at index 0 would be the first row, still without cells, and the count would be 0.
    if (cells < 0)
        cells = GetColumnCount();
    cHtmlTableRow row(cHtmlElement(m_pEngine, m_pEngine->InsertRow(m_node, index)));
    for (int n = 0; n < cells && row.IsValid(); ++n)
        row.InsertCell(0);
    return row;
}

bool cHtmlTable::DeleteRow(int index) {
    if (!IsValid())
        return false;
    const bool deleted = m_pEngine->DeleteRow(m_node, index);
    // The deleted row may have held the only cell that started in some column, so the spans are
    // tidied. A table left without rows is removed.
    if (GetRowCount() > 0)
        RemoveSpannedColumns();
    else
        RemoveNode();
    return deleted;
}

bool cHtmlTable::InsertColumn(int column) {
    // The call stands before "&& every" in the loop, so a failure in one row does not keep the
    // remaining rows from being changed. The result is true only if all of them succeeded.
    bool every = true;
    const int rows = GetRowCount();
    for (int row = 0; row < rows; ++row)
        every = GetRow(row).InsertColumn(column).IsValid() && every;
    return every;
}

bool cHtmlTable::DeleteColumn(int column) {
    // The rows are read first: deleting the last cell of a row removes the whole table.
    std::vector<cHtmlTableRow> rows;
    for (int row = 0; row < GetRowCount(); ++row)
        rows.push_back(GetRow(row));
    bool every = true;
    for (cHtmlTableRow& row : rows)
        every = row.DeleteColumn(column) && every;
    return every;
}

void cHtmlTable::showError(const char* text) const {
    HWND owner = m_hMessageOwner;
    // Falls back to the main window so that the message has an owner when none was set.
    if (owner == nullptr && AfxGetMainWnd() != nullptr)
        owner = AfxGetMainWnd()->GetSafeHwnd();
    MessageBox(owner, text, "Error", MB_ICONERROR | MB_OK);
}

// Builds a row-by-row array with a cell's span at the column where it starts and 0 where it merely
// extends: spans 2 and 1 give 2, 0, 1. The outputs are written only on success. Row spans and
// uneven rows show a message; an empty or oversized table fails silently.
bool cHtmlTable::BuildGrid(int& rows, int& columns, std::unique_ptr<int[]>& grid) const {
    const int rowCount = GetRowCount();
    const int columnCount = GetColumnCount();
    if (rowCount == 0 || columnCount == 0 || rowCount > kMaxGridSide || columnCount > kMaxGridSide)
        return false;
    std::unique_ptr<int[]> cells(new int[static_cast<size_t>(rowCount) * columnCount]());
    for (int row = 0; row < rowCount; ++row) {
        cHtmlTableRow at = GetRow(row);
        int start = 0;
        bool overrun = false;
        for (int index = 0; index < at.GetCellCount() && !overrun; ++index) {
            cHtmlTableCell cell = at.GetCell(index);
            if (cell.GetRowSpan() > 1) {
                showError("Cells which span over multiple rows are NOT supported !");
                return false;
            }
            const int span = cell.GetColSpan();
            // Tested before the write, so a row that is too long cannot write into the next row's
            // part of the array or past its end.
            overrun = start + span > columnCount;
            if (!overrun)
                cells[static_cast<size_t>(row) * columnCount + start] = span;
            start += span;
        }
        // Catches rows that are too long as well as those that are too short.
        if (overrun || start != columnCount) {
            showError("All rows must contain the same amount of columns!");
            return false;
        }
    }
    rows = rowCount;
    columns = columnCount;
    grid = std::move(cells);
    return true;
}

// Deletes the columns in which no row starts a cell. If two rows each hold one cell of span 2, the
// grid is 2, 0 in both; column 1 has no start, and deleting it narrows both cells to 1. Does
// nothing if no grid can be built.
void cHtmlTable::RemoveSpannedColumns() {
    int rows = 0;
    int columns = 0;
    std::unique_ptr<int[]> grid;
    if (!BuildGrid(rows, columns, grid))
        return;
    // The grid is not rebuilt between deletions. Going from right to left keeps the columns still
    // to be checked at their old positions.
    for (int column = columns - 1; column >= 0; --column) {
        bool starts = false;
        for (int row = 0; row < rows && !starts; ++row)
            starts = grid[static_cast<size_t>(row) * columns + column] != 0;
        if (!starts)
            DeleteColumn(column);
    }
}

// Gives the fallback for a missing or empty attribute, so the border, spacing and padding getters
// do not return empty text.
CString cHtmlTable::attributeOr(const char* name, const char* empty) const {
    const CString value = GetAttribute(name);
    return value.IsEmpty() ? CString(empty) : value;
}

CString cHtmlTable::GetBgColor() const {
    return GetAttribute("bgColor");
}

void cHtmlTable::SetBgColor(const CString& text) {
    if (IsValid())
        SetAttribute("bgColor", text);
}

CString cHtmlTable::GetBorder() const {
    return attributeOr("border", "0");
}

bool cHtmlTable::SetBorder(const CString& text) {
    return IsValid() && SetAttribute("border", text);
}

CString cHtmlTable::GetCellSpacing() const {
    return attributeOr("cellSpacing", "2");
}

bool cHtmlTable::SetCellSpacing(const CString& text) {
    return IsValid() && SetAttribute("cellSpacing", text);
}

CString cHtmlTable::GetCellPadding() const {
    return attributeOr("cellPadding", "1");
}

bool cHtmlTable::SetCellPadding(const CString& text) {
    return IsValid() && SetAttribute("cellPadding", text);
}

CString cHtmlTable::GetBorderColor() const {
    CString color = GetAttribute("borderColor");
    // Colour names and hexadecimal digits have no case in HTML; one fixed form lets callers
    // compare them directly.
    color.MakeUpper();
    return color;
}

bool cHtmlTable::SetBorderColor(const CString& text) {
    return IsValid() && SetAttribute("borderColor", text);
}

bool cHtmlTable::SetRules(int kind) {
    // The range is checked before the kind is used as an index.
    return kind >= kRulesAll && kind <= kRulesNone && IsValid() && SetAttribute("rules", kRulesWords[kind]);
}

int cHtmlTable::GetRules() const {
    const CString rules = GetAttribute("rules");
    // "all" is not searched for, because a missing or unknown word gives the same answer.
    for (int kind = kRulesRows; kind <= kRulesNone; ++kind)
        if (rules.CompareNoCase(kRulesWords[kind]) == 0)
            return kind;
    return kRulesAll;
}
