/*
 * Lets the user pick, add and delete named address strings kept in one profile section, and
 * optionally edits a pair the caller owns. The two free functions are the dialog's way to read and
 * write a single string; the names for the list come from ReadProfileEntryNames. Add and delete
 * write to the profile at once, so cancelling the dialog does not undo them. OK in addition copies
 * the fields back to the caller's pair.
 */
#include "lmr/info/web/ie_relation_str_set_dlg.h"

#include "lmr/info/web/profile_entry_names.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

BEGIN_MESSAGE_MAP(CUOIERelationStrSetDlg, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CUOIERelationStrSetDlg::kNameBox, &CUOIERelationStrSetDlg::OnNameSelected)
ON_COMMAND(CUOIERelationStrSetDlg::kAddButton, &CUOIERelationStrSetDlg::OnAdd)
ON_COMMAND(CUOIERelationStrSetDlg::kDeleteButton, &CUOIERelationStrSetDlg::OnDelete)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabelStyle = SS_LEFT | WS_VISIBLE;

const platform::DialogResource relationTemplate(TerminalDialogTable(
    CUOIERelationStrSetDlg::kTemplateId, "设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 222, 108,
    {
        {0, "Static", "关联名称:", kLabelStyle, 7, 9, 40, 10},
        {CUOIERelationStrSetDlg::kNameBox, "ComboBox", "",
         CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 50, 7, 120, 80},
        {CUOIERelationStrSetDlg::kAddButton, "Button", "加", kButtonStyle, 176, 7, 18, 14},
        {CUOIERelationStrSetDlg::kDeleteButton, "Button", "删", kButtonStyle, 197, 7, 18, 14},
        {0, "Static", "关联字串:", kLabelStyle, 7, 29, 40, 10},
        {CUOIERelationStrSetDlg::kTextEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         50, 27, 165, 14},
        {0, "Static", "注：关联字串可用%s代替当前的代码。", kLabelStyle, 7, 50, 208, 10},
        {IDOK, "Button", "确定", kButtonStyle | BS_DEFPUSHBUTTON, 111, 87, 50, 14},
        {IDCANCEL, "Button", "取消", kButtonStyle, 165, 87, 50, 14},
    }));

} // namespace

CString ReadBrowserRelation(LPCSTR name) {
    // With "" as the default, a missing entry and an empty one look the same to the caller.
    return AfxGetApp()->GetProfileString(kBrowserRelationSection, name, "");
}

void WriteBrowserRelation(LPCSTR name, LPCSTR text) {
    // A null value makes WriteProfileString delete the entry, so an emptied string leaves no name
    // behind for the list.
    AfxGetApp()->WriteProfileString(kBrowserRelationSection, name,
                                    text != nullptr && *text != '\0' ? text : nullptr);
}

CUOIERelationStrSetDlg::CUOIERelationStrSetDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CUOIERelationStrSetDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameBox, m_names);
    DDX_Control(pDX, kTextEdit, m_text);
}

BOOL CUOIERelationStrSetDlg::OnInitDialog() {
    // The base class runs the data exchange that attaches m_names and m_text, so it must come
    // before they are used.
    CZovBaseDialog::OnInitDialog();
    // The caller's pair is stored before the names are read, so its name is already in the list
    // below. A pair with either half empty is shown but not stored.
    if (m_pRelation != nullptr) {
        m_names.SetWindowText(m_pRelation->name);
        m_text.SetWindowText(m_pRelation->text);
        if (!m_pRelation->name.IsEmpty() && !m_pRelation->text.IsEmpty())
            WriteBrowserRelation(m_pRelation->name, m_pRelation->text);
    }
    for (const CString& name : ReadProfileEntryNames(kBrowserRelationSection))
        m_names.AddString(name);
    return TRUE;
}

void CUOIERelationStrSetDlg::OnNameSelected() {
    // At CBN_SELCHANGE the box's edit field may still hold the old text, so the name is taken from
    // the list by index.
    const int selected = m_names.GetCurSel();
    CString name;
    if (selected >= 0)
        m_names.GetLBText(selected, name);
    m_text.SetWindowText(name.IsEmpty() ? CString() : ReadBrowserRelation(name));
}

void CUOIERelationStrSetDlg::OnAdd() {
    CString name;
    CString text;
    m_names.GetWindowText(name);
    m_text.GetWindowText(text);
    if (name.IsEmpty()) {
        AfxMessageBox("\"关联名称\"不能为空!");
        m_names.SetFocus();
        return;
    }
    if (text.IsEmpty()) {
        AfxMessageBox("\"关联字串\"不能为空!");
        m_text.SetFocus();
        return;
    }
    // An existing name is overwritten without a question. The list stays as it is; a new name
    // shows up when the dialog is next opened.
    WriteBrowserRelation(name, text);
    AfxMessageBox("加入成功!");
}

void CUOIERelationStrSetDlg::OnDelete() {
    // A name that was only typed has no selection: the fields are cleared and the profile stays
    // untouched.
    const int selected = m_names.GetCurSel();
    if (selected >= 0) {
        CString name;
        // The name is fetched first, as it is gone from the list after DeleteString.
        m_names.GetLBText(selected, name);
        WriteBrowserRelation(name, nullptr);
        m_names.DeleteString(static_cast<UINT>(selected));
    }
    m_names.SetWindowText("");
    m_text.SetWindowText("");
}

void CUOIERelationStrSetDlg::OnOK() {
    // Without a caller's pair, OK stores nothing; only the add button does. With one, the fields
    // are handed back even when empty, but stored only when both are filled.
    if (m_pRelation != nullptr) {
        m_names.GetWindowText(m_pRelation->name);
        m_text.GetWindowText(m_pRelation->text);
        if (!m_pRelation->name.IsEmpty() && !m_pRelation->text.IsEmpty())
            WriteBrowserRelation(m_pRelation->name, m_pRelation->text);
    }
    CZovBaseDialog::OnOK();
}
