/*
 * Runs a modal prompt whose OK button closes it only once the entry passes the check its mode
 * calls for. The caller sets the expected text or the formula before showing the dialog and reads
 * the entry from m_entered afterwards.
 */
#include "formix/tree/input_pass_pwd.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"

#include "platform/controls/edit.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

namespace {

const platform::DialogResource passwordTemplate(TerminalDialogTable(
    CInputPassPwD::kTemplate, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 66,
    {
        {CInputPassPwD::kPrompt, "Static", "", WS_VISIBLE, 8, 8, 164, 10},
        {CInputPassPwD::kEntry, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 8, 22, 164, 13},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 62, 44, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 122, 44, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CInputPassPwD, CZovBaseDialog)

CInputPassPwD::CInputPassPwD(CWnd* pParent, LPCSTR title, LPCSTR prompt, BYTE mode)
    : CZovBaseDialog(kTemplate, pParent), m_title(title ? title : ""), m_prompt(prompt ? prompt : ""),
      m_mode(mode) {}

BOOL CInputPassPwD::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The template's edit box masks its text, and a zero password character shows it plainly.
    if (m_mode == kNameEntry)
        SendDlgItemMessage(kEntry, EM_SETPASSWORDCHAR, 0, 0);
    SetWindowText(m_title);
    SetDlgItemText(kPrompt, m_prompt);
    // Text the caller put in m_entered beforehand appears as the initial entry.
    SetDlgItemText(kEntry, m_entered);
    return TRUE;
}

void CInputPassPwD::OnOK() {
    GetDlgItemText(kEntry, m_entered);
    if (m_mode == kNameEntry) {
        if (m_entered.IsEmpty())
            return Refuse(" 名称不能为空，请重新输入... ");
    } else if (!m_expected.IsEmpty()) {
        if (m_entered != m_expected)
            return Refuse(" 确认密码输入错误，请重新输入... ");
    } else if (!m_formula || !m_formula->CheckPassword(m_entered)) {
        return Refuse(" 密码输入不对，请重新输入... ");
    }
    CZovBaseDialog::OnOK();
}

void CInputPassPwD::Refuse(LPCSTR message) {
    MessageBox(message, " 提示 ", MB_OK);
    if (CWnd* entry = GetDlgItem(kEntry))
        entry->SetFocus();
}
