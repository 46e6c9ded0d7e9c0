#include "lmr/tools/dialogs/new_tab_dlg.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource newTabTemplate(TerminalDialogTable(
    CNewTabDlg::kTemplateId, "输入", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 50,
    {
        {CNewTabDlg::kNameEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 8, 164,
         13},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 66, 30, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 122, 30, 50, 14},
    }));

} // namespace

CNewTabDlg::CNewTabDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CNewTabDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kNameEdit, m_text);
    if (CWnd* edit = GetDlgItem(kNameEdit)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
    // The focus is set here.
    return FALSE;
}

void CNewTabDlg::OnOK() {
    GetDlgItemText(kNameEdit, m_text);
    CZovBaseDialog::OnOK();
}
