/*
 * Describes the same-name question as a dialog template built in code and carries the answer
 * between the radio buttons, m_choice and the caller's policy word. The radio ids run in the order
 * of the m_choice values, so a choice is an offset from kOverwriteRadio in both directions.
 */
#include "formix/editor/inport_prompt_dlg.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource inportPromptTemplate(TerminalDialogTable(
    CInportPromptDlg::kTemplate, "操作提示：", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 190, 96,
    {
        {-1, "Static", "系统中存在同名公式，您希望怎样做?", WS_VISIBLE, 10, 8, 170, 10},
        {CInportPromptDlg::kOverwriteRadio, "Button", "覆盖方式引入。",
         WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 20, 24, 150, 12},
        {CInportPromptDlg::kRenameRadio, "Button", "自动命名方式引入。", WS_VISIBLE | BS_AUTORADIOBUTTON, 20,
         38, 150, 12},
        {CInportPromptDlg::kGoBackRadio, "Button", "返回。", WS_VISIBLE | BS_AUTORADIOBUTTON, 20, 52, 150,
         12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 70, 74, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 130, 74, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CInportPromptDlg, CZovBaseDialog)

CInportPromptDlg::CInportPromptDlg(CWnd* pParent, WORD* policy)
    : CZovBaseDialog(kTemplate, pParent), m_policy(policy) {}

BOOL CInportPromptDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CheckRadioButton(kOverwriteRadio, kGoBackRadio, kOverwriteRadio + m_choice);
    return TRUE;
}

void CInportPromptDlg::OnOK() {
    // With no button checked this is negative, and no way is set below.
    m_choice = GetCheckedRadioButton(kOverwriteRadio, kGoBackRadio) - kOverwriteRadio;
    // A null policy is accepted. Only the three way bits are replaced: 0x8001 with the rename
    // choice becomes 0x8000, then 0x8002, so kImportTemporary survives.
    if (m_policy) {
        *m_policy &= static_cast<WORD>(~(kImportOverwrite | kImportRename | kImportGoBack));
        static const WORD kWays[] = {kImportOverwrite, kImportRename, kImportGoBack};
        if (m_choice >= 0 && m_choice < 3)
            *m_policy |= kWays[m_choice];
    }
    CZovBaseDialog::OnOK();
}
