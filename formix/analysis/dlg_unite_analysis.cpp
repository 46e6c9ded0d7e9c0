/*
 * Shows a table of companies against chosen fields in a modeless dialog. Opening it reads the
 * company lines and the stored columns from two files, has UniteCellText fill the text cache in
 * m_rows through lookups sent to the host, and copies that cache into the list control. Column
 * commands change m_columns and the cache together, then rebuild the list. Sorting reorders just
 * the list items, whose item data lead back to m_rows. The columns are written back when the
 * dialog is cancelled.
 */
#include "formix/analysis/dlg_unite_analysis.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/quote_snapshot.h"

#include "formix/tree/host_field_dictionary.h"
#include "formix/analysis/host_pages.h"
#include "formix/tree/library_host_window.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

const platform::DialogResource uniteTemplate(TerminalDialogTable(
    CDlgUniteAnalysis::kTemplate, "联动分析",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, 276, 145,
    {
        {CDlgUniteAnalysis::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 276,
         145},
    }));

// The rows being sorted and the column, for the list's comparison.
struct UniteSortState {
    // Borrowed: the texts must stay alive and unchanged while the list sorts.
    const std::vector<std::vector<CString>>* texts = nullptr;
    int column = 0;
    bool ascending = false;
};
UniteSortState& UniteSort() {
    static UniteSortState state;
    return state;
}

// The list passes the item data of two rows, which index the texts; an index out of range compares
// as equal and a missing cell as empty. Cells compare as byte strings, so ascending order puts
// "1234" before "25".
int CALLBACK CompareUniteRows(LPARAM a, LPARAM b, LPARAM) {
    const UniteSortState& state = UniteSort();
    const auto& texts = *state.texts;
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= texts.size() || static_cast<size_t>(b) >= texts.size())
        return 0;
    const size_t c = static_cast<size_t>(state.column);
    const CString empty;
    const CString& x = c < texts[a].size() ? texts[a][c] : empty;
    const CString& y = c < texts[b].size() ? texts[b][c] : empty;
    // Cutting the result to -1, 0 or 1 keeps the negation for descending order from overflowing.
    const int order = std::clamp(std::strcmp(x.GetString(), y.GetString()), -1, 1);
    return state.ascending ? order : -order;
}

// The name the program's field table gives the id, or empty.
CString LinkedFieldCaption(WORD id) {
    void* record = nullptr;
    const CMapWordToPtr* fields = FindFieldGroup("联动分析");
    return fields && fields->Lookup(id, record) && record ? FieldRecordName(record) : CString();
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgUniteAnalysis, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgUniteAnalysis, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgUniteAnalysis::OnCompileData)
ON_COMMAND_RANGE(kUniteFirstColumn, kUniteLastCommand, &CDlgUniteAnalysis::OnColumnCommand)
ON_NOTIFY(LVN_COLUMNCLICK, CDlgUniteAnalysis::kList, &CDlgUniteAnalysis::OnColumnClick)
ON_NOTIFY(NM_DBLCLK, CDlgUniteAnalysis::kList, &CDlgUniteAnalysis::OnDoubleClick)
ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgUniteAnalysis::CDlgUniteAnalysis(CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_stockPath(UniteStockFilePath()),
      m_columnPath(UniteColumnFilePath()) {
    // Runs OnInitDialog before it returns, so the paths and all members must be ready by this
    // point.
    Create(kTemplate, parent);
}

// The window has to go while m_list and m_header, which are attached to its controls, still exist.
// After OnCancel there is no handle left and nothing to do. This way out does not write the column
// file.
CDlgUniteAnalysis::~CDlgUniteAnalysis() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// The order matters: the columns are loaded before BuildRows, which sizes each row by them, and
// the header is built before FillList, which needs the list's columns in place.
BOOL CDlgUniteAnalysis::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(kList, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        m_header.SubclassWindow(header->GetSafeHwnd());
    const BOOL found = LoadUniteLines(
        m_stockPath,
        [this](const CodeInfo& code) {
            // The message takes a writable address, so the host gets a local copy of the const
            // key.
            CodeInfo asked = code;
            return reinterpret_cast<StockUserInfo*>(
                SendCompileDataToHost(compile_code::StockOfCode, reinterpret_cast<LPARAM>(&asked)));
        },
        m_lines);
    // A missing line file is only reported; the dialog still opens, with its columns and no rows.
    if (!found)
        MessageBox("文件" + m_stockPath + "不存在!");
    std::optional<std::vector<UniteColData>> read = LoadUniteColumnFile(m_columnPath);
    // Without a stored file, or with one that holds no columns, the dialog starts with none and
    // waits for a column command.
    if (read && !read->empty()) {
        m_columns.clear();
        for (UniteColData& column : *read)
            m_columns.push_back(std::make_unique<UniteColData>(std::move(column)));
    }
    BuildRows();
    RebuildHeader();
    for (size_t c = 0; c < m_columns.size(); ++c)
        ComputeColumn(c);
    FillList();
    return TRUE;
}

// Each row points into m_lines, which must not change while the rows are in use. The index equals
// the row's place in m_rows, which is never reordered, so it can serve as the item data.
void CDlgUniteAnalysis::BuildRows() {
    m_rows.clear();
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_rows.push_back({std::vector<CString>(m_columns.size()), m_lines[i].get(), static_cast<int>(i)});
}

// Fills one cell per row in the cache; the list shows nothing new until FillList runs. Each row's
// texts must already reach this column. UniteCellText decides from the id which of the two lookups
// is used, if any.
void CDlgUniteAnalysis::ComputeColumn(size_t column) {
    const WORD id = m_columns[column]->id;
    const UniteFinanceLookup finance = [this](const StockUserInfo& share) {
        CodeInfo code = share.code;
        return reinterpret_cast<const HisFinanceData*>(
            SendCompileDataToHost(compile_code::FinanceObject, reinterpret_cast<LPARAM>(&code)));
    };
    const UniteQuoteLookup quote = [this](const StockUserInfo& share) {
        // This request takes the code as text, while the finance and price unit requests take a
        // CodeInfo.
        const CString code = CodeInfoToText(&share.code);
        UniteQuote found;
        found.record = reinterpret_cast<const RealtimeQuoteRecord*>(
            SendCompileDataToHost(compile_code::DataSnapshot, reinterpret_cast<LPARAM>(code.GetString())));
        CodeInfo key = share.code;
        // The divisor is asked for only when there is a record to scale; otherwise it stays 1.
        if (found.record)
            found.divisor = static_cast<int>(SendCompileDataToHost(compile_code::CodePriceUnit, reinterpret_cast<LPARAM>(&key)));
        return found;
    };
    for (DisplayLineData& row : m_rows)
        row.texts[column] = UniteCellText(id, *row.line, finance, quote);
}

// Drops the items too, so FillList has to follow. Column 0 is deleted until the call fails, which
// means none is left.
void CDlgUniteAnalysis::RebuildHeader() {
    m_list.DeleteAllItems();
    while (m_list.DeleteColumn(0)) {
    }
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_list.InsertColumn(static_cast<int>(c), m_columns[c]->caption, LVCFMT_CENTER, kColumnWidth);
}

// Puts the items back in line file order, which undoes an earlier sort.
void CDlgUniteAnalysis::FillList() {
    m_list.DeleteAllItems();
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const DisplayLineData& row = m_rows[r];
        // The insertion sets column 0 and the loop below the others. With no columns the row still
        // goes in, with an empty text.
        const int item = m_list.InsertItem(static_cast<int>(r), row.texts.empty() ? CString() : row.texts[0]);
        m_list.SetItemData(item, static_cast<DWORD_PTR>(row.index));
        for (size_t c = 1; c < row.texts.size(); ++c)
            m_list.SetItemText(item, static_cast<int>(c), row.texts[c]);
    }
}

LRESULT CDlgUniteAnalysis::OnCompileData(WPARAM code, LPARAM argument) {
    // Stored unchecked; OnColumnCommand tests the range when it uses the number.
    if (code == CHeaderCtrlEx::kClickedColumnCode)
        m_current = static_cast<int>(argument);
    return 0;
}

// Deletes the current column, replaces it, or appends a new one when the current number names no
// column. With one column, current 0 replaces it, while current 5 adds a second.
void CDlgUniteAnalysis::OnColumnCommand(UINT id) {
    const bool current = m_current >= 0 && static_cast<size_t>(m_current) < m_columns.size();
    if (id == kUniteDeleteColumn) {
        if (!current)
            return;
        // The columns and the texts of each row are parallel, so both lose the same position.
        m_columns.erase(m_columns.begin() + m_current);
        for (DisplayLineData& row : m_rows)
            row.texts.erase(row.texts.begin() + m_current);
    } else {
        auto column = std::make_unique<UniteColData>();
        column->id = static_cast<WORD>(id);
        column->caption = LinkedFieldCaption(static_cast<WORD>(id));
        if (current) {
            m_columns[m_current] = std::move(column);
            ComputeColumn(static_cast<size_t>(m_current));
        } else {
            m_columns.push_back(std::move(column));
            // The placeholder makes room for the cell that ComputeColumn then overwrites.
            for (DisplayLineData& row : m_rows)
                row.texts.push_back("0");
            ComputeColumn(m_columns.size() - 1);
        }
    }
    RebuildHeader();
    FillList();
}

void CDlgUniteAnalysis::OnColumnClick(NMHDR* header, LRESULT* result) {
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    *result = 0;
    // A repeated click on a column flips the direction; another column starts descending.
    m_ascending = column == m_sortColumn ? !m_ascending : false;
    m_sortColumn = column;
    // Static because UniteSort keeps the pointer after this handler returns. The copy has the
    // order of m_rows, so the item data index it directly.
    static std::vector<std::vector<CString>> texts;
    texts.clear();
    for (const DisplayLineData& row : m_rows)
        texts.push_back(row.texts);
    UniteSort() = {&texts, column, m_ascending};
    m_list.SortItems(CompareUniteRows, 0);
}

void CDlgUniteAnalysis::OnDoubleClick(NMHDR* header, LRESULT* result) {
    const int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    *result = 0;
    if (item < 0)
        return;
    // The item data survives sorting and names the company's row.
    const auto index = static_cast<size_t>(m_list.GetItemData(item));
    if (index >= m_rows.size())
        return;
    const CUniteLineData& line = *m_rows[index].line;
    // The page opens for the first listing present in the order A, B, H, and the others follow as
    // further listings, H before B. With all three, A's page opens, then H and B are sent; with B
    // and H, B's page opens and only H is sent.
    const StockUserInfo* opened = line.a ? line.a : line.b ? line.b : line.h;
    if (!opened)
        return;
    OpenInstrumentPage(opened->code);
    if (line.h && opened != line.h)
        SendCompileDataToHost(kFurtherListing, reinterpret_cast<LPARAM>(line.h));
    if (opened == line.a && line.b)
        SendCompileDataToHost(kFurtherListing, reinterpret_cast<LPARAM>(line.b));
}

void CDlgUniteAnalysis::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    // A size message can come before OnInitDialog has attached the list.
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy);
}

// Saves the columns while closing. A modeless dialog must be destroyed, since EndDialog would only
// hide it.
void CDlgUniteAnalysis::OnCancel() {
    WriteUniteColumnFile(m_columnPath, m_columns);
    DestroyWindow();
}
