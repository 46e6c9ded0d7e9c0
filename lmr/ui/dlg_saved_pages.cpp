/*
 * Lists the saved pages in two dialogs, one picking a page to open and one asking for a name and
 * comment to save under. The shared base class fills the list and handles the Delete key, and the
 * derived message maps chain to it. Each dialog only hands its result to the caller through its
 * accessors; neither opens nor writes a page. Refused input returns without calling the base OnOK,
 * which keeps the dialog on screen.
 */
#include "lmr/ui/dlg_saved_pages.h"

#include "lmr/ui/saved_page_folder.h"

#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstdio>

namespace {

// Single selection is what lets the handlers work on one row. LVS_SHOWSELALWAYS keeps that row
// visibly marked while the focus is in an edit or on a button.
constexpr DWORD kPageListStyle =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPageButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPageEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPageDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr char kPageDeleteHint[] = "按 DEL 键,可删除列表中选中的页面";
constexpr int kPageColumnWidth = 200;

const platform::DialogResource openTemplate(platform::DialogTemplate{
    CDlgOpenMulti::kTemplateId,
    "调入其它页面",
    kPageDialogStyle,
    0,
    0,
    0,
    280,
    172,
    "宋体",
    9,
    {
        {CDlgSavedPageList::kList, "SysListView32", "", kPageListStyle, 7, 7, 266, 122},
        {IDC_STATIC, "Static", kPageDeleteHint, SS_LEFT | WS_VISIBLE, 7, 135, 266, 10},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 166, 151, 50, 14},
        {IDCANCEL, "Button", "取消", kPageButtonStyle, 223, 151, 50, 14},
    }});

// The list has the same id as in the open dialog, because the base class binds its control and its
// key handler to kList.
const platform::DialogResource saveTemplate(platform::DialogTemplate{
    CDlgSaveMulti::kTemplateId,
    "页面另存为",
    kPageDialogStyle,
    0,
    0,
    0,
    288,
    185,
    "宋体",
    9,
    {
        {IDC_STATIC, "Static", "页面名称：", SS_LEFT | WS_VISIBLE, 7, 9, 40, 10},
        {CDlgSaveMulti::kNameEdit, "Edit", "", kPageEditStyle, 50, 7, 231, 13},
        {IDC_STATIC, "Static", "备注：", SS_LEFT | WS_VISIBLE, 7, 27, 40, 10},
        {CDlgSaveMulti::kCommentEdit, "Edit", "", kPageEditStyle, 50, 25, 231, 13},
        {CDlgSavedPageList::kList, "SysListView32", "", kPageListStyle, 7, 44, 274, 100},
        {IDC_STATIC, "Static", kPageDeleteHint, SS_LEFT | WS_VISIBLE, 7, 149, 274, 10},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 174, 164, 50, 14},
        {IDCANCEL, "Button", "取消", kPageButtonStyle, 231, 164, 50, 14},
    }});

// Only the .pgn file counts as a page. An .ini left over without its page therefore does not lead
// to an overwrite question.
bool SavedPageExists(const CString& name) {
    FILE* file = std::fopen(platform::NativePath(SavedPagePath(name, ".pgn").GetString()).c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgSavedPageList, CZovBaseDialog)
ON_NOTIFY(LVN_KEYDOWN, CDlgSavedPageList::kList, &CDlgSavedPageList::OnListKeyDown)
END_MESSAGE_MAP()

CDlgSavedPageList::CDlgSavedPageList(UINT templateId, CWnd* parent) : CZovBaseDialog(templateId, parent) {}

// Attaches m_list to the list window. The base OnInitDialog triggers this exchange, so m_list must
// not be used before that call.
void CDlgSavedPageList::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CDlgSavedPageList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "页面名称", LVCFMT_LEFT, kPageColumnWidth);
    m_list.InsertColumn(1, "备注", LVCFMT_LEFT, kPageColumnWidth);
    for (const SavedPage& page : ListSavedPages()) {
        // InsertItem returns the index the row really got, and the comment is set on that index so
        // it stays with its name.
        const int row = m_list.InsertItem(m_list.GetItemCount(), page.name);
        m_list.SetItemText(row, 1, page.comment);
    }
    return TRUE;
}

CString CDlgSavedPageList::SelectedName() const {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    return pos == nullptr ? CString() : m_list.GetItemText(m_list.GetNextSelectedItem(pos), 0);
}

// The list reports each key press here, and keys other than Delete are ignored. With no row
// selected nothing is asked or deleted.
void CDlgSavedPageList::OnListKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_DELETE)
        return;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return;
    const int row = m_list.GetNextSelectedItem(pos);
    if (MessageBox("您真的确定删除选中项？", "提示：", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The name exists only in the row at this point, so the files must be deleted before the row
    // is.
    DeleteSavedPage(m_list.GetItemText(row, 0));
    m_list.DeleteItem(row);
}

BEGIN_MESSAGE_MAP(CDlgOpenMulti, CDlgSavedPageList)
ON_NOTIFY(NM_DBLCLK, CDlgSavedPageList::kList, &CDlgOpenMulti::OnListDoubleClick)
END_MESSAGE_MAP()

CDlgOpenMulti::CDlgOpenMulti(CWnd* parent) : CDlgSavedPageList(kTemplateId, parent) {}

// With single selection the count is 0 or 1, so this refuses exactly the case of no selected row.
void CDlgOpenMulti::OnOK() {
    if (m_list.GetSelectedCount() != 1) {
        MessageBox("请选择一个页面", "提示", MB_OK);
        return;
    }
    // The name is copied while the list window still exists; the caller asks for it after DoModal
    // has returned.
    m_chosenName = SelectedName();
    CDlgSavedPageList::OnOK();
}

// A double click confirms like the OK button. When no row is selected it is ignored quietly,
// without the message box OnOK would show.
void CDlgOpenMulti::OnListDoubleClick(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
    if (m_list.GetSelectedCount() == 1)
        OnOK();
}

BEGIN_MESSAGE_MAP(CDlgSaveMulti, CDlgSavedPageList)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgSavedPageList::kList, &CDlgSaveMulti::OnListSelectionChanged)
// A click on the header takes the selected row's name again, after the user typed over it.
ON_NOTIFY(LVN_COLUMNCLICK, CDlgSavedPageList::kList, &CDlgSaveMulti::OnListSelectionChanged)
END_MESSAGE_MAP()

CDlgSaveMulti::CDlgSaveMulti(CWnd* parent) : CDlgSavedPageList(kTemplateId, parent) {}

void CDlgSaveMulti::DoDataExchange(CDataExchange* pDX) {
    CDlgSavedPageList::DoDataExchange(pDX);
    DDX_Control(pDX, kNameEdit, m_nameEdit);
    DDX_Control(pDX, kCommentEdit, m_commentEdit);
}

// Checks run from cheap to interactive: the name's form first, then the disk, then the user.
// Answering anything but Yes to the overwrite question returns to the dialog with the typed text
// intact.
void CDlgSaveMulti::OnOK() {
    CString name;
    CString comment;
    m_nameEdit.GetWindowText(name);
    m_commentEdit.GetWindowText(comment);
    // The name is checked before SavedPageExists builds a path from it, so something like "a/b" is
    // refused without touching the disk.
    if (name.IsEmpty() || HasInvalidPageNameChar(name)) {
        MessageBox("页面名称不允许为空，或页面名称不允许有 /\\:*?\"<>| 等 特殊字符，请重新输入页面名称",
                   "提示", MB_OK);
        return;
    }
    if (SavedPageExists(name) &&
        MessageBox("存在同名页面名称，是否覆盖保存？", "警告", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Set only once the name is accepted, so after a cancelled dialog PageName() and Comment() are
    // still empty.
    m_name = name;
    m_comment = comment;
    CDlgSavedPageList::OnOK();
}

// The list also notifies when a row loses its selection. The name is then empty, and skipping it
// keeps what the user typed. The comment edit is not changed by picking a row.
void CDlgSaveMulti::OnListSelectionChanged(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
    const CString name = SelectedName();
    if (!name.IsEmpty())
        m_nameEdit.SetWindowText(name);
}
