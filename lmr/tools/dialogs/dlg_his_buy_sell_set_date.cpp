#include "lmr/tools/dialogs/dlg_his_buy_sell_set_date.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource hisDateTemplate(TerminalDialogTable(
    CDlgHisBuySellSetDate::kTemplateId, "选择日期", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160,
    56,
    {
        {CDlgHisBuySellSetDate::kDatePicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 8, 8, 144, 14},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 46, 34, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 102, 34, 50, 14},
    }));

} // namespace

CDlgHisBuySellSetDate::CDlgHisBuySellSetDate(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CDlgHisBuySellSetDate::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_picker.SubclassDlgItem(kDatePicker, this);
    m_picker.SetFormat("yyyy-MM-dd dddd");
    const CTime first(1978, 1, 1, 0, 0, 0);
    const CTime last(2038, 1, 1, 0, 0, 0);
    m_picker.SetRange(&first, &last);
    if (m_date.GetTime() != 0)
        m_picker.SetTime(&m_date);
    return TRUE;
}

void CDlgHisBuySellSetDate::OnOK() {
    m_picker.GetTime(m_date);
    CZovBaseDialog::OnOK();
}

bool PickHisBuySellDay(CWnd* owner, DWORD* day) {
    if (day == nullptr)
        return false;
    CDlgHisBuySellSetDate dialog(owner);
    if (*day != 0)
        dialog.m_date = CTime(static_cast<int>(*day / 10000), static_cast<int>(*day / 100 % 100),
                              static_cast<int>(*day % 100), 0, 0, 0);
    if (dialog.DoModal() != IDOK)
        return false;
    *day = static_cast<DWORD>(dialog.m_date.GetYear() * 10000 + dialog.m_date.GetMonth() * 100 +
                              dialog.m_date.GetDay());
    return true;
}
