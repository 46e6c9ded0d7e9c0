/*
 * Shows block groups as tabs and their item columns in a list, in a modeless dialog that relies on
 * the host window for its data. Requests go out through SendCompileDataToHost, and answers come
 * back to OnCompileData as a code with a tab or pointer. The groups belong to the host and are
 * only borrowed, while the result rows and code tables are kept here per tab. Changing the columns
 * makes earlier results invalid until the next calculation.
 */
#include "formix/analysis/dlg_block_analysis.h"

#include "formix/analysis/dlg_add_project_to_block.h"
#include "formix/analysis/dlg_block_pic_analysis.h"
#include "formix/analysis/host_pages.h"
#include "formix/tree/library_host_window.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_file_dialog_base.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

#include "platform/base/file.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr int kTabHeight = 25;
constexpr int kOuterMargin = 10;
constexpr int kButtonGap = 5;
// Leaves 5 pixels below the tabs, which end at 10 + 25 = 35.
constexpr int kListTop = 40;

const platform::DialogResource blockAnalysisTemplate(TerminalDialogTable(
    CDlgBlockAnalysis::kTemplate, "板块分析 ", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 344, 188,
    {
        {CDlgBlockAnalysis::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 7, 7, 330, 15},
        {CDlgBlockAnalysis::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 25, 330,
         135},
        {CDlgBlockAnalysis::kHint, "Static", "双击表或右键单击表头！", 0, 7, 170, 100, 10},
        {CDlgBlockAnalysis::kStartButton, "Button", "开始分析", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
         130, 167, 50, 14},
        {CDlgBlockAnalysis::kAddButton, "Button", "增加项目", WS_VISIBLE | WS_TABSTOP, 183, 167, 50, 14},
        {CDlgBlockAnalysis::kSaveButton, "Button", "保存结果", WS_VISIBLE | WS_TABSTOP, 236, 167, 50, 14},
        {CDlgBlockAnalysis::kCloseButton, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 289, 167, 50, 14},
    }));

// The rows of the tab being sorted and the column, for the list's comparison.
struct BlockSortState {
    // Borrowed from the dialog's tables and set anew by OnColumnClick right before each sort.
    const ListDrowData* table = nullptr;
    int column = 0;
};
BlockSortState& SortState() {
    static BlockSortState state;
    return state;
}

// The two parameters are the item data set by FillRows, that is, indexes into the table's rows.
// Sorting moves only the list's items and never the rows, so these indexes stay right however
// often the list is sorted. An index out of range compares as equal.
int CALLBACK CompareBlockItems(LPARAM a, LPARAM b, LPARAM) {
    const BlockSortState& state = SortState();
    const auto& rows = state.table->rows;
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= rows.size() || static_cast<size_t>(b) >= rows.size())
        return 0;
    return CompareBlockRows(*rows[a], *rows[b], state.column);
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgBlockAnalysis, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgBlockAnalysis, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgBlockAnalysis::OnCompileData)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY(TCN_SELCHANGE, CDlgBlockAnalysis::kTabs, &CDlgBlockAnalysis::OnTabChanged)
ON_NOTIFY(LVN_COLUMNCLICK, CDlgBlockAnalysis::kList, &CDlgBlockAnalysis::OnColumnClick)
ON_NOTIFY(NM_DBLCLK, CDlgBlockAnalysis::kList, &CDlgBlockAnalysis::OnDoubleClick)
ON_COMMAND(CDlgBlockAnalysis::kStartButton, &CDlgBlockAnalysis::OnStart)
ON_COMMAND(CDlgBlockAnalysis::kAddButton, &CDlgBlockAnalysis::OnAddItem)
ON_COMMAND(CHeaderCtrlEx::kCmdAddColumn, &CDlgBlockAnalysis::OnAddItem)
ON_COMMAND(CHeaderCtrlEx::kCmdEditColumn, &CDlgBlockAnalysis::OnEditItem)
ON_COMMAND(CHeaderCtrlEx::kCmdDeleteColumn, &CDlgBlockAnalysis::OnDeleteItem)
ON_COMMAND(CDlgBlockAnalysis::kSaveButton, &CDlgBlockAnalysis::OnSave)
ON_COMMAND(CDlgBlockAnalysis::kCloseButton, &CDlgBlockAnalysis::OnClose)
END_MESSAGE_MAP()

CDlgBlockAnalysis::CDlgBlockAnalysis(CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_columns(FixedBlockColumns()), m_itemPath(BlockItemFilePath()) {
    // Runs OnInitDialog before the constructor returns, so the columns and the file path have to
    // be set in the initializer list.
    Create(kTemplate, parent);
}

CDlgBlockAnalysis::~CDlgBlockAnalysis() {
    // The window has to go while the members still exist, because OnDestroy saves the columns and
    // releases the groups.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDlgBlockAnalysis::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The tabs and the list are attached first, since LayOut does nothing without the tabs and the
    // steps below fill both.
    m_tabs.SubclassDlgItem(kTabs, this);
    m_list.SubclassDlgItem(kList, this);
    LayOut();
    // Registers the dialog before asking for the first tab, so that the host knows where to send
    // the answer. The tabs below are made only from groups that have arrived by then.
    SendCompileDataToHost(compile_code::RegisterBlockReport, reinterpret_cast<LPARAM>(this));
    SendCompileDataToHost(compile_code::BlockTable, 0);
    LoadItemFile(m_itemPath, m_columns);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    for (INT_PTR g = 0; m_groups && g < m_groups->GetSize(); ++g)
        m_tabs.InsertItem(static_cast<int>(g), (*m_groups)[g]->name);
    m_tabs.SetCurSel(0);
    m_tabs.SetFocus();
    BuildColumns();
    FillRows(0);
    // The header is attached once the list has its columns. Its menu commands and clicked column
    // lead to the item handlers.
    if (CHeaderCtrl* header = m_list.GetHeaderCtrl())
        m_header.SubclassWindow(header->GetSafeHwnd());
    UpdateFormulaNames();
    return TRUE;
}

void CDlgBlockAnalysis::LayOut() {
    CWnd* close = GetDlgItem(kCloseButton);
    // A size message can arrive before OnInitDialog has attached the controls.
    if (!m_tabs.GetSafeHwnd() || !close)
        return;
    CRect client;
    GetClientRect(&client);
    CRect button;
    close->GetWindowRect(&button);
    const int w = button.Width();
    const int h = button.Height();
    m_tabs.MoveWindow(client.left + kOuterMargin, client.top + kOuterMargin,
                      client.Width() - 2 * kOuterMargin, kTabHeight);
    // The list ends 5 pixels above the row of buttons.
    m_list.MoveWindow(client.left + kOuterMargin, client.top + kListTop, client.Width() - 2 * kOuterMargin,
                      client.bottom - h - kOuterMargin - (client.top + kListTop));
    const int top = client.bottom - kButtonGap - h;
    int right = client.right - kOuterMargin;
    const std::pair<int, int> buttons[] = {
        {kCloseButton, kOuterMargin}, {kSaveButton, kButtonGap}, {kAddButton, kButtonGap}, {kStartButton, 0}};
    // Places the buttons from right to left. With a client width of 500 and buttons 75 wide, they
    // start at 415, 330, 250 and 170.
    for (const auto& [id, gapAfter] : buttons) {
        GetDlgItem(id)->MoveWindow(right - w, top, w, h);
        right -= w + gapAfter;
    }
}

void CDlgBlockAnalysis::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    LayOut();
}

// The tabs are locked too, so the tab being calculated stays the one on show. The close button is
// left alone.
void CDlgBlockAnalysis::EnableControls(BOOL enable) {
    for (int id : {kStartButton, kAddButton, kSaveButton})
        GetDlgItem(id)->EnableWindow(enable);
    m_tabs.EnableWindow(enable);
}

int CDlgBlockAnalysis::CurrentTab() const {
    // With no tab selected GetCurSel returns -1, which is taken as the first tab.
    return m_tabs.GetSafeHwnd() ? std::max(0, m_tabs.GetCurSel()) : 0;
}

ListDrowData* CDlgBlockAnalysis::Table(int tab) const {
    return tab >= 0 && static_cast<size_t>(tab) < m_tables.size() ? m_tables[tab].get() : nullptr;
}

LRESULT CDlgBlockAnalysis::OnCompileData(WPARAM code, LPARAM argument) {
    switch (code) {
    case kGroupsArrive:
        GroupsArrive(reinterpret_cast<BlockTypeList*>(argument));
        break;
    case kResultsReady:
        // The rows are calculated before they are shown, and the controls come back last.
        CalcTab(static_cast<int>(argument));
        FillRows(static_cast<int>(argument));
        EnableControls(TRUE);
        break;
    case kBlocksArrive:
        BlocksArrive(static_cast<int>(argument));
        break;
    case kCalculationEnded:
        // Covers a calculation that ends without results, where nothing else would enable the
        // controls again.
        if (!GetDlgItem(kStartButton)->IsWindowEnabled())
            EnableControls(TRUE);
        break;
    case CHeaderCtrlEx::kClickedColumnCode:
        // Remembered for OnEditItem and OnDeleteItem, whose menu commands carry no column.
        m_clickedColumn = static_cast<int>(argument);
        break;
    default:
        break;
    }
    return 0;
}

void CDlgBlockAnalysis::GroupsArrive(BlockTypeList* groups) {
    m_groups = groups;
    if (!groups || groups->GetSize() == 0)
        return;
    const size_t count = static_cast<size_t>(groups->GetSize());
    m_tables.clear();
    for (size_t g = 0; g < count; ++g)
        m_tables.push_back(std::make_unique<ListDrowData>());
    // Only the first tab gets rows now. The others stay empty until OnTabChanged asks for their
    // blocks.
    AppendBlockRows(*m_tables[0], *(*groups)[0], m_columns.size());
    // Entry 0 stays unset without harm, as OnTabChanged never requests tab 0, which OnInitDialog
    // has already asked for.
    m_requested.assign(count, 0);
    m_codeTables.assign(count, TabStockSortData());
    EnableControls(TRUE);
}

void CDlgBlockAnalysis::BlocksArrive(int tab) {
    ListDrowData* table = Table(tab);
    if (!table || !m_groups)
        return;
    // The new rows have no item results yet, so only the fixed columns may be shown or sorted. The
    // list is not refilled here; OnTabChanged does that after its request.
    table->validColumns = kFixedColumns;
    AppendBlockRows(*table, *(*m_groups)[tab], m_columns.size());
}

void CDlgBlockAnalysis::OnTabChanged(NMHDR*, LRESULT* result) {
    const int tab = CurrentTab();
    if (tab > 0 && static_cast<size_t>(tab) < m_requested.size() && !m_requested[tab]) {
        // Each tab's blocks are requested only once, on its first visit.
        m_requested[tab] = 1;
        SendCompileDataToHost(compile_code::BlockTable, tab);
    }
    FillRows(tab);
    *result = 0;
}

void CDlgBlockAnalysis::BuildColumns() {
    m_list.DeleteAllItems();
    // Removes the first column until the call fails, which happens when none is left.
    while (m_list.DeleteColumn(0)) {
    }
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_list.InsertColumn(static_cast<int>(c), m_columns[c].name, c == 0 ? LVCFMT_CENTER : LVCFMT_RIGHT,
                            m_columns[c].width);
}

void CDlgBlockAnalysis::FillRows(int tab) {
    m_list.DeleteAllItems();
    const ListDrowData* table = Table(tab);
    if (!table)
        return;
    for (size_t r = 0; r < table->rows.size(); ++r) {
        const LineDrowData& row = *table->rows[r];
        const int item = m_list.InsertItem(static_cast<int>(r), row.name);
        // Keeps the row's index with the item, because sorting breaks the match between list
        // position and row.
        m_list.SetItemData(item, r);
        m_list.SetItemText(item, 1, FormatItemValue(0, row.values.empty() ? 0 : row.values[0]));
        // The name is not among the values, so column c shows values[c - 1], for example column 2
        // shows values[1]. Columns from validColumns on stay blank until they are calculated.
        for (int c = kFixedColumns; c < table->validColumns && static_cast<size_t>(c) < m_columns.size(); ++c)
            if (static_cast<size_t>(c - 1) < row.values.size())
                m_list.SetItemText(item, c, FormatItemValue(m_columns[c].format, row.values[c - 1]));
    }
}

void CDlgBlockAnalysis::UpdateFormulaNames() {
    m_formulaNames.RemoveAll();
    for (size_t c = kFixedColumns; c < m_columns.size(); ++c)
        m_formulaNames.Add(m_columns[c].formula);
    // The groups all point to this one member, so OnDestroy has to take the pointers back before
    // the dialog goes.
    for (INT_PTR g = 0; m_groups && g < m_groups->GetSize(); ++g)
        (*m_groups)[g]->conditions = &m_formulaNames;
}

void CDlgBlockAnalysis::ItemsChanged() {
    BuildColumns();
    for (auto& table : m_tables) {
        // A changed item affects every tab, so all item results are hidden until recalculated. The
        // rows are resized to one value per column except the name.
        table->validColumns = kFixedColumns;
        for (auto& row : table->rows)
            row->values.resize(m_columns.size() - 1, 0.0);
    }
    FillRows(CurrentTab());
    UpdateFormulaNames();
}

// Changes the column only after OK, so a cancelled dialog leaves it untouched. The window is
// enabled again on both paths.
BOOL CDlgBlockAnalysis::RunItemDialog(ListColHandName& column, LPCSTR caption) {
    EnableWindow(FALSE);
    CDlgAddProjectToBlock dialog(this, column.format, column.method, column.name, column.formula, caption);
    const bool confirmed = dialog.DoModal() == IDOK;
    EnableWindow(TRUE);
    if (!confirmed)
        return FALSE;
    column.name = dialog.Name();
    column.formula = dialog.Formula();
    column.format = dialog.Format();
    column.method = dialog.Method();
    return TRUE;
}

void CDlgBlockAnalysis::OnAddItem() {
    ListColHandName column;
    // Preselects the dialog's second format, "123.45".
    column.format = 1;
    if (!RunItemDialog(column, nullptr))
        return;
    m_columns.push_back(column);
    ItemsChanged();
}

void CDlgBlockAnalysis::OnEditItem() {
    // The fixed columns cannot be changed. The upper check also catches a clicked column that has
    // since been deleted.
    if (m_clickedColumn < kFixedColumns || m_clickedColumn >= static_cast<int>(m_columns.size()))
        return;
    ListColHandName& column = m_columns[m_clickedColumn];
    if (RunItemDialog(column, "修改" + column.name + "项目"))
        ItemsChanged();
}

void CDlgBlockAnalysis::OnDeleteItem() {
    if (m_clickedColumn < kFixedColumns || m_clickedColumn >= static_cast<int>(m_columns.size()))
        return;
    CString question;
    question.Format("确实要删除第%d列:\"%s\"吗？", m_clickedColumn,
                    m_columns[m_clickedColumn].name.GetString());
    if (MessageBox(question, "提示...", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    m_columns.erase(m_columns.begin() + m_clickedColumn);
    ItemsChanged();
}

void CDlgBlockAnalysis::OnStart() {
    // With only the fixed columns there is nothing to calculate.
    if (m_columns.size() <= kFixedColumns) {
        MessageBox("请增加项目(列)再开始计算!");
        return;
    }
    const int tab = CurrentTab();
    if (!m_groups || tab >= m_groups->GetSize() || (*m_groups)[tab]->blocks.GetSize() == 0)
        return;
    // Switched off before the request, so that the host's closing message finds them disabled and
    // turns them on again.
    EnableControls(FALSE);
    SendCompileDataToHost(compile_code::BlockBatch, tab);
    // CalcTab and OpenDistribution find a block's stocks in the group through this table, so it is
    // rebuilt from the group's stocks at each start.
    if (static_cast<size_t>(tab) < m_codeTables.size())
        m_codeTables[tab].Build((*m_groups)[tab]->stocks);
}

void CDlgBlockAnalysis::CalcTab(int tab) {
    ListDrowData* table = Table(tab);
    if (!table || !m_groups || static_cast<size_t>(tab) >= m_codeTables.size())
        return;
    // The two callbacks pass the progress on to the host, which is the one to display it.
    CalcBlockTab(
        *table, *(*m_groups)[tab], m_codeTables[tab], m_columns,
        [this](int step) { SendCompileDataToHost(compile_code::BlockProgress, step); },
        [this] { SendCompileDataToHost(compile_code::BlockProgressDialog, 0); });
}

void CDlgBlockAnalysis::OnColumnClick(NMHDR* header, LRESULT* result) {
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    const ListDrowData* table = Table(CurrentTab());
    *result = 0;
    // A column without results cannot be sorted.
    if (!table || column >= table->validColumns)
        return;
    SortState() = {table, column};
    m_list.SortItems(CompareBlockItems, 0);
}

void CDlgBlockAnalysis::OnDoubleClick(NMHDR* header, LRESULT* result) {
    const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
    const ListDrowData* table = Table(CurrentTab());
    *result = 0;
    // A double click outside the rows gives the item -1.
    if (!table || activate->iItem < 0 || activate->iSubItem >= table->validColumns)
        return;
    // An item column opens the chart of its values; a fixed column opens the block's page.
    if (activate->iSubItem >= kFixedColumns) {
        OpenDistribution(m_list.GetItemText(activate->iItem, 0), activate->iSubItem);
        return;
    }
    const CString name = m_list.GetItemText(activate->iItem, 0);
    if (name.IsEmpty())
        return;
    OpenBlockPage(name);
}

void CDlgBlockAnalysis::OpenDistribution(const CString& blockName, int column) {
    const int tab = CurrentTab();
    if (!m_groups || tab >= m_groups->GetSize() || static_cast<size_t>(tab) >= m_codeTables.size())
        return;
    const BlockTypeInfo& group = *(*m_groups)[tab];
    // The block is looked up by the name shown in the list, since a sorted list no longer follows
    // the order of the blocks. The first block with that name is used.
    for (INT_PTR b = 0; b < group.blocks.GetSize(); ++b) {
        if (group.blocks[b]->name != blockName)
            continue;
        // The chart deletes itself when its window goes.
        auto* chart = new CDlgBlockPicAnalysis(this, group, m_codeTables[tab], static_cast<int>(b), column);
        chart->CenterWindow(this);
        chart->ShowWindow(SW_SHOW);
        return;
    }
}

void CDlgBlockAnalysis::OnSave() {
    CZovFileDialogBase chooser(FALSE, "Bak", "BlockAnalyseResult", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                               "分析结果输出文件(*.Bak)|*.Bak|所有文件|*.*||", this);
    if (chooser.DoModal() != IDOK)
        return;
    const ListDrowData* table = Table(CurrentTab());
    CFile file;
    if (!file.Open(chooser.GetPathName(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        MessageBox("不能创建文件!");
        return;
    }
    // Writes only the tab on show. Without a table the file is still created, but empty.
    const CString text = table ? BlockResultsText(*table, m_columns) : CString();
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    file.Close();
}

void CDlgBlockAnalysis::OnClose() {
    DestroyWindow();
}

// The dialog is modeless, so it is destroyed here; the base class would call EndDialog, which only
// hides such a window.
void CDlgBlockAnalysis::OnCancel() {
    DestroyWindow();
}

void CDlgBlockAnalysis::OnDestroy() {
    SaveItemFile(m_itemPath, m_columns);
    // The groups still point to this dialog's formula names. They must be cleared before the host
    // is told to free the table, while the groups are still there.
    for (INT_PTR g = 0; m_groups && g < m_groups->GetSize(); ++g)
        (*m_groups)[g]->conditions = nullptr;
    m_tables.clear();
    m_codeTables.clear();
    SendCompileDataToHost(compile_code::FreeBlockTable, 0);
    // The host may have freed the groups by now, so the pointer must not be used again.
    m_groups = nullptr;
    CZovBaseDialog::OnDestroy();
}
