/*
 * Asks for one line of text: m_name fills the field when the dialog opens and takes the field's
 * content on OK, so after Cancel it still holds the caller's value.
 */
#include "formix/editor/dlg_input_union_name.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource unionNameTemplate(TerminalDialogTable(
    CDlgInputUnionName::kTemplate, "保存组合条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180,
    62,
    {
        {-1, "Static", "请输入组合条件名：", WS_VISIBLE, 8, 8, 164, 10},
        {CDlgInputUnionName::kNameEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8,
         20, 164, 13},
        {IDOK, "Button", "确认", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 62, 40, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 122, 40, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CDlgInputUnionName, CZovBaseDialog)

BOOL CDlgInputUnionName::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kNameEdit, m_name);
    return TRUE;
}

void CDlgInputUnionName::OnOK() {
    // Read before the base OnOK ends the dialog, while the edit control still exists.
    GetDlgItemText(kNameEdit, m_name);
    CZovBaseDialog::OnOK();
}
