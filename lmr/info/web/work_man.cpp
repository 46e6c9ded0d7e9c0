/*
 * Runs the dialog in which the user manages workspaces and the pages in each. A workspace is a
 * section of the tab bar's group file, and its pages are entries whose key and value are both the
 * page's name. The two list controls hold the working state: choosing a workspace row refills the
 * page list from the file, and each button handler changes both the list and the file at once, so
 * closing the dialog undoes nothing. Names are edited in the list's own label editor, whose end
 * notification carries out the rename. The open button hands the chosen workspace to the tab bar.
 */
#include "lmr/info/web/work_man.h"

#include "lmr/info/web/prompt_for_text.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/views/page_define_item.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/skinned_popup_menu.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <filesystem>
#include <vector>

// Both lists share the handler for the start of an edit, as they share the state kept for Escape.
// Their end handlers differ, because a workspace is a section and a page is an entry.
BEGIN_MESSAGE_MAP(CWorkMan, CZovBaseDialog)
ON_COMMAND(CWorkMan::kAddWorkspaceButton, &CWorkMan::OnAddWorkspace)
ON_COMMAND(CWorkMan::kDeleteWorkspaceButton, &CWorkMan::OnDeleteWorkspace)
ON_COMMAND(CWorkMan::kRenameWorkspaceButton, &CWorkMan::OnRenameWorkspace)
ON_COMMAND(CWorkMan::kAddPageButton, &CWorkMan::OnAddPage)
ON_COMMAND(CWorkMan::kRemovePageButton, &CWorkMan::OnRemovePage)
ON_COMMAND(CWorkMan::kRenamePageButton, &CWorkMan::OnRenamePage)
ON_COMMAND(CWorkMan::kMoveUpButton, &CWorkMan::OnMoveUp)
ON_COMMAND(CWorkMan::kMoveDownButton, &CWorkMan::OnMoveDown)
ON_NOTIFY(LVN_ITEMCHANGED, CWorkMan::kWorkspaceList, &CWorkMan::OnWorkspaceChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CWorkMan::kWorkspaceList, &CWorkMan::OnBeginLabelEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, CWorkMan::kPageList, &CWorkMan::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CWorkMan::kWorkspaceList, &CWorkMan::OnEndWorkspaceEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CWorkMan::kPageList, &CWorkMan::OnEndPageEdit)
END_MESSAGE_MAP()

namespace {

// Serves as both the section and the entry name when the last workspace is read from the
// application's profile.
constexpr char kLastWorkspaceSection[] = "TAB页面分组";
constexpr char kColumnTitle[] = "标题列表";
// The page menu starts a new column after this many page definitions.
constexpr int kPagesPerMenuColumn = 20;

constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabelStyle = SS_LEFT | WS_VISIBLE;
// Single selection lets one row number stand for the choice. The selection must stay visible while
// a button has the focus, and EditLabel works only on a list with editable labels.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
                             LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

// The page rename button and the start-up check box lack WS_VISIBLE, so they are created hidden.
// Pages can still be renamed by clicking the label of the selected row.
const platform::DialogResource workManTemplate(TerminalDialogTable(
    CWorkMan::kTemplateId, "设置/打开工作区...", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 330, 210,
    {
        {0, "Static", "所有工作区：", kLabelStyle, 7, 7, 120, 10},
        {CWorkMan::kWorkspaceList, "SysListView32", "", kListStyle, 7, 19, 120, 140},
        {CWorkMan::kAddWorkspaceButton, "Button", "添加工作区", kButtonStyle, 7, 163, 50, 14},
        {CWorkMan::kDeleteWorkspaceButton, "Button", "删除", kButtonStyle, 60, 163, 32, 14},
        {CWorkMan::kRenameWorkspaceButton, "Button", "改名", kButtonStyle, 95, 163, 32, 14},
        {0, "Static", "所在工作区的所有页面：", kLabelStyle, 137, 7, 130, 10},
        {CWorkMan::kPageList, "SysListView32", "", kListStyle, 137, 19, 130, 140},
        {CWorkMan::kAddPageButton, "Button", "添加分析页面", kButtonStyle, 137, 163, 58, 14},
        {CWorkMan::kRemovePageButton, "Button", "删除", kButtonStyle, 198, 163, 32, 14},
        {CWorkMan::kRenamePageButton, "Button", "改名", BS_PUSHBUTTON | WS_TABSTOP, 233, 163, 32, 14},
        {CWorkMan::kMoveUpButton, "Button", "上移", kButtonStyle, 273, 19, 50, 14},
        {CWorkMan::kMoveDownButton, "Button", "下移", kButtonStyle, 273, 37, 50, 14},
        {CWorkMan::kShowAtStartCheck, "Button", "启动时显示", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 189, 60, 10},
        {IDOK, "Button", "打开", kButtonStyle | BS_DEFPUSHBUTTON, 219, 189, 50, 14},
        {IDCANCEL, "Button", "关闭", kButtonStyle, 273, 189, 50, 14},
    }));

// The settings service writes only into a file that is there: without one nothing is stored.
void WriteEntry(LPCSTR workspace, LPCSTR key, LPCSTR value) {
    const CString file = CWorkMan::WorkspaceFile();
    if (std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(file))))
        WriteIniString(workspace, key, value, file);
}

CStringArray WorkspaceKeys(LPCSTR workspace) {
    CStringArray keys;
    ListIniKeys(CWorkMan::WorkspaceFile(), workspace, keys, nullptr);
    return keys;
}

// Gives -1 when no row is selected; callers test for that before they use the row.
int SelectedRow(const CListCtrl& list) {
    return list.GetNextItem(-1, LVNI_SELECTED);
}

// The list's chosen row is opened for the user to type its new name.
void EditSelectedLabel(CListCtrl& list) {
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    // A list view opens a label for editing only while it has the focus, which the pressed button
    // has just taken.
    list.SetFocus();
    list.EditLabel(row);
}

// The format must hold exactly one %s, for the name. No is the default button, so a stray Enter
// deletes nothing.
bool Confirmed(CWnd* owner, LPCSTR format, const CString& name) {
    CString text;
    text.Format(format, static_cast<LPCSTR>(name));
    return owner->MessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

CWorkMan::CWorkMan(CWnd* parent, CTabManagerWnd* tabBar)
    : CZovBaseDialog(kTemplateId, parent), m_tabBar(tabBar) {}

CString CWorkMan::WorkspaceFile() {
    // The same file as the tab bar's groups, which is why OnOK can pass a workspace's name on as
    // the name of a tab group.
    return CTabManagerWnd::GroupFile();
}

void CWorkMan::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kWorkspaceList, m_workspaces);
    DDX_Control(pDX, kPageList, m_pages);
}

BOOL CWorkMan::OnInitDialog() {
    // The base call comes first: the lists are attached to their controls by DoDataExchange during
    // it and cannot be used before.
    CZovBaseDialog::OnInitDialog();
    for (CListCtrl* list : {&m_workspaces, &m_pages}) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
        CRect client;
        list->GetClientRect(&client);
        list->InsertColumn(0, kColumnTitle, LVCFMT_LEFT, client.Width());
    }
    CString chosen = AfxGetApp()->GetProfileString(kLastWorkspaceSection, kLastWorkspaceSection, "");
    CStringArray names;
    ListIniSections(WorkspaceFile(), names);
    int selected = -1;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const int row = m_workspaces.InsertItem(static_cast<int>(i), names[i]);
        // Names are compared without case and the first match wins. A remembered workspace that is
        // no longer in the file leaves no row selected.
        if (selected < 0 && names[i].CompareNoCase(chosen) == 0)
            selected = row;
    }
    if (selected >= 0)
        SelectRow(m_workspaces, selected);
    if (chosen.IsEmpty() && names.GetSize() > 0)
        chosen = names[0];
    // Selecting a row above may already have filled the page list through OnWorkspaceChanged.
    // FillPages empties the list first, so a second call doubles nothing.
    FillPages(chosen);
    return TRUE;
}

void CWorkMan::SelectRow(CListCtrl& list, int row) {
    // Both bits are set in one call because OnWorkspaceChanged reacts only to a row that gains
    // selection and focus together.
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, FALSE);
}

CString CWorkMan::SelectedWorkspace() const {
    const int row = SelectedRow(m_workspaces);
    return row >= 0 ? m_workspaces.GetItemText(row, 0) : CString();
}

void CWorkMan::FillPages(const CString& workspace) {
    m_pages.DeleteAllItems();
    if (workspace.IsEmpty())
        return;
    CStringArray keys;
    CStringArray values;
    ListIniKeys(WorkspaceFile(), workspace, keys, &values);
    // Entries before the first one that names a page definition, the workspace's own name entry
    // among them, are not pages.
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i].IsEmpty() || values[i].IsEmpty())
            continue;
        PageDefineItem page;
        // The definition is looked up only while the list is still empty. For a section W with the
        // entries W, P, Q, where only P is a defined page, W is skipped, P is listed, and Q is
        // then listed without a lookup.
        if (m_pages.GetItemCount() == 0 && GetPageInfoSetting().GetPageInfo(values[i], &page) == 0)
            continue;
        m_pages.InsertItem(m_pages.GetItemCount(), keys[i]);
    }
    if (m_pages.GetItemCount() > 0)
        SelectRow(m_pages, 0);
}

void CWorkMan::OnWorkspaceChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    constexpr UINT kChosen = LVIS_SELECTED | LVIS_FOCUSED;
    // Choosing another row also reports the row that loses the selection. Only the row going from
    // no state to both bits counts, so the pages are not loaded for the row being left.
    if (change->uOldState == 0 && (change->uNewState & kChosen) == kChosen)
        FillPages(m_workspaces.GetItemText(change->iItem, 0));
}

void CWorkMan::OnAddWorkspace() {
    // The names already in the list go to the prompt as the taken ones.
    CStringArray taken;
    for (int i = 0; i < m_workspaces.GetItemCount(); ++i)
        taken.Add(m_workspaces.GetItemText(i, 0));
    const CString name = PromptForText("请输入名称...", "工作区名称：", "", &taken, 0);
    if (name.IsEmpty())
        return;
    const int row = m_workspaces.InsertItem(m_workspaces.GetItemCount(), name);
    // Selecting the new row refills the page list, which comes out empty because the section has
    // not been written yet.
    SelectRow(m_workspaces, row);
    // A section needs an entry to exist in the file, so a new workspace gets one named after
    // itself: adding W writes W=W under [W].
    WriteEntry(name, name, name);
}

void CWorkMan::OnDeleteWorkspace() {
    const int row = SelectedRow(m_workspaces);
    if (row < 0)
        return;
    // The name is read before the row goes, since both the question and the removal from the file
    // need it.
    const CString name = m_workspaces.GetItemText(row, 0);
    if (!Confirmed(this, "确定删除工作区 [%s] 吗？", name))
        return;
    // A null key drops the whole section, pages included.
    WriteEntry(name, nullptr, nullptr);
    m_workspaces.DeleteItem(row);
}

void CWorkMan::OnRenameWorkspace() {
    EditSelectedLabel(m_workspaces);
}

void CWorkMan::OnBeginLabelEdit(NMHDR*, LRESULT* result) {
    // Clears the mark of an earlier Escape, so that its text cannot be taken as the result of this
    // edit. The zero result allows the edit to start.
    m_escaped = false;
    *result = 0;
}

BOOL CWorkMan::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        for (CListCtrl* list : {&m_workspaces, &m_pages}) {
            CEdit* edit = list->GetEditControl();
            // Escape is handled here only when it is meant for the open label editor; anywhere
            // else it goes on to the base class.
            if (edit == nullptr || edit->m_hWnd != pMsg->hwnd)
                continue;
            // Escape ends the edit but keeps what was typed; the dialog itself stays open.
            edit->GetWindowText(m_escapedText);
            // Text and mark must be stored before the dispatch, because the list destroys the
            // editor and sends its end notification while handling the key. By then the
            // notification no longer carries the text.
            m_escaped = true;
            ::DispatchMessage(pMsg);
            // Reporting the key as handled keeps it from the dialog's own key handling, which
            // would turn Escape into Cancel.
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

// The new name from an end notification. The list passes a null text for a cancelled edit; after
// Escape the stored text stands in, otherwise the result is empty and the callers change nothing.
CString CWorkMan::EditedText(const NMHDR* header) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    if (info->item.pszText != nullptr)
        return info->item.pszText;
    return m_escaped ? m_escapedText : CString();
}

void CWorkMan::OnEndWorkspaceEdit(NMHDR* header, LRESULT* result) {
    // The list never takes the text itself: the rename below sets it.
    *result = 0;
    const int row = reinterpret_cast<const NMLVDISPINFO*>(header)->item.iItem;
    const CString newName = EditedText(header);
    const CString oldName = m_workspaces.GetItemText(row, 0);
    // A name that differs only in case counts as unchanged.
    if (newName.IsEmpty() || newName.CompareNoCase(oldName) == 0)
        return;
    m_workspaces.SetItemText(row, 0, newName);
    // The keys must be read before the old section is removed, as the new one is built from them.
    // Each key becomes its own value again, so W with the entries W and P, renamed to V, gives [V]
    // with W=W and P=P.
    const CStringArray keys = WorkspaceKeys(oldName);
    WriteEntry(oldName, nullptr, nullptr);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        WriteEntry(newName, keys[i], keys[i]);
}

void CWorkMan::OnAddPage() {
    const CString workspace = SelectedWorkspace();
    if (workspace.IsEmpty())
        return;
    const CStringArray names = GetPageInfoSetting().SectionNames();
    if (names.GetSize() == 0)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    std::vector<CString> added;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        PageDefineItem page;
        // Names without a definition, and definitions not meant for the main menu, get no menu
        // item.
        if (GetPageInfoSetting().GetPageInfo(names[i], &page) == 0 || page.showInMainMenu == 0)
            continue;
        // Item ids are positions in this vector plus one, leaving 0 to mean that nothing was
        // chosen. If the first name is left out, the second gets id 1 and is found at added[0].
        added.push_back(names[i]);
        CString text;
        text.Format("%i、%s\t%s", static_cast<int>(added.size()), static_cast<LPCSTR>(names[i]),
                    static_cast<LPCSTR>(page.shortcut));
        const UINT breakFlag = i >= 1 && i % kPagesPerMenuColumn == 0 ? MF_MENUBARBREAK : 0;
        menu.AppendMenu(MF_STRING | breakFlag, added.size(), text);
    }
    CPoint at;
    ::GetCursorPos(&at);
    // TPM_RETURNCMD makes the chosen id the return value, so no command handler is needed for the
    // items.
    const UINT chosen = TrackSkinnedPopupMenu(this, &menu, at.x, at.y, TPM_RETURNCMD | TPM_LEFTALIGN, 0);
    if (chosen == 0 || chosen > added.size())
        return;
    const CString& page = added[chosen - 1];
    WriteEntry(workspace, page, page);
    const int row = m_pages.InsertItem(m_pages.GetItemCount(), page);
    SelectRow(m_pages, row);
}

void CWorkMan::OnRemovePage() {
    const CString workspace = SelectedWorkspace();
    const int row = SelectedRow(m_pages);
    if (workspace.IsEmpty() || row < 0)
        return;
    // Read before the row is deleted, because the entry in the file is found by this name.
    const CString page = m_pages.GetItemText(row, 0);
    if (!Confirmed(this, "确定从工作区里删除页面 [%s] 吗？", page))
        return;
    m_pages.DeleteItem(row);
    // A null value with a key drops that one entry and leaves the rest of the section.
    WriteEntry(workspace, page, nullptr);
}

void CWorkMan::OnRenamePage() {
    EditSelectedLabel(m_pages);
}

void CWorkMan::OnEndPageEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<const NMLVDISPINFO*>(header)->item.iItem;
    const CString newName = EditedText(header);
    // The row still shows the old name, because the zero result kept the list from taking the new
    // text.
    const CString oldName = m_pages.GetItemText(row, 0);
    const CString workspace = SelectedWorkspace();
    if (newName.IsEmpty() || newName.CompareNoCase(oldName) == 0 || workspace.IsEmpty())
        return;
    // The page definition itself takes the name first; a refused name changes nothing here.
    if (!GetPageInfoSetting().RenamePage(oldName, newName))
        return;
    m_pages.SetItemText(row, 0, newName);
    // The page's name is the entry's key, so a rename has to drop the old entry and write a new
    // one.
    WriteEntry(workspace, oldName, nullptr);
    WriteEntry(workspace, newName, newName);
}

void CWorkMan::OnMoveUp() {
    MovePage(-1);
}

void CWorkMan::OnMoveDown() {
    MovePage(1);
}

void CWorkMan::MovePage(int step) {
    const int row = SelectedRow(m_pages);
    const int other = row + step;
    // The row needs its own test: with nothing selected it is -1, and a step down would give 0, a
    // valid neighbour.
    if (row < 0 || other < 0 || other >= m_pages.GetItemCount())
        return;
    const CString moved = m_pages.GetItemText(row, 0);
    // Only the texts of the two rows are swapped. With A, B, C and B moved up, the rows read B, A,
    // C, and the selection then follows B to row 0 so that it can be moved again.
    m_pages.SetItemText(row, 0, m_pages.GetItemText(other, 0));
    m_pages.SetItemText(other, 0, moved);
    m_pages.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SelectRow(m_pages, other);
    const CString workspace = SelectedWorkspace();
    if (workspace.IsEmpty())
        return;
    // The section is written anew from the list, without the workspace's own name entry.
    WriteEntry(workspace, nullptr, nullptr);
    // An entry's place in the file is the page's place in the workspace, so the entries are
    // written in the order of the rows.
    for (int i = 0; i < m_pages.GetItemCount(); ++i) {
        const CString page = m_pages.GetItemText(i, 0);
        WriteEntry(workspace, page, page);
    }
}

void CWorkMan::OnOK() {
    const CString workspace = SelectedWorkspace();
    // Without a tab bar or a selected workspace, the button just closes the dialog.
    if (m_tabBar != nullptr && !workspace.IsEmpty())
        m_tabBar->OpenTabGroup(workspace, TRUE);
    CZovBaseDialog::OnOK();
}
