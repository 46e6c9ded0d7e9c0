#include "lmr/frame/dialogs/dlg_public_input.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

IMPLEMENT_DYNCREATE(CDlgPublicInput, CZovBaseDialog)

namespace {

const platform::DialogResource publicInputTemplate(TerminalDialogTable(
    CDlgPublicInput::kTemplateId, "输入", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 70,
    {
        {CDlgPublicInput::kPromptId, "Static", "请输入", WS_VISIBLE | SS_LEFT, 10, 8, 180, 10},
        {CDlgPublicInput::kEditId, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 22,
         180, 14},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 84, 48, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 140, 48, 50, 14},
    }));

bool IsDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

CDlgPublicInput::CDlgPublicInput(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

INT_PTR CDlgPublicInput::Ask(LPCTSTR caption, LPCTSTR prompt, LPCTSTR text, const CStringArray* existingNames,
                             int editStyles) {
    if (caption != nullptr)
        m_caption.Format("%s", caption);
    if (prompt != nullptr)
        m_prompt.Format("%s", prompt);
    if (text != nullptr)
        m_text.Format("%s", text);
    m_existingNames = existingNames;
    m_editStyles = editStyles;
    return DoModal();
}

BOOL CDlgPublicInput::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    if (!m_prompt.IsEmpty())
        SetDlgItemText(kPromptId, m_prompt);
    CWnd* edit = GetDlgItem(kEditId);
    edit->ModifyStyle(0, static_cast<DWORD>(m_editStyles));
    edit->SetWindowText(m_text);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    // The focus is set here.
    return FALSE;
}

CString CDlgPublicInput::RefusalOf(const CString& answer) const {
    if ((m_editStyles & kDigitsOnly) != 0 && !IsDigits(answer))
        return "请输入数字";
    if (answer.IsEmpty())
        return "不允许空字符串";
    if (m_existingNames != nullptr)
        for (INT_PTR i = 0; i < m_existingNames->GetSize(); ++i)
            if (m_existingNames->GetAt(i) == answer)
                return "该命名已经存在，请重新输入";
    return CString();
}

void CDlgPublicInput::OnOK() {
    CString answer;
    GetDlgItemText(kEditId, answer);
    const CString refusal = RefusalOf(answer);
    if (refusal.IsEmpty()) {
        m_text = answer;
        CZovBaseDialog::OnOK();
        return;
    }
    MessageBox(refusal, "错误", MB_ICONINFORMATION);
    CWnd* edit = GetDlgItem(kEditId);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
}
