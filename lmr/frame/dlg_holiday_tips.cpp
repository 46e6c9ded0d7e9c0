#include "lmr/frame/dlg_holiday_tips.h"

#include "platform/window/dialog_template.h"

namespace {

const platform::DialogResource holidayTipsTemplate(platform::DialogTemplate{
    CDlgHoliDayTips::kTemplateId,
    "提示",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    220,
    110,
    "宋体",
    9,
    {
        {CDlgHoliDayTips::kTextEdit, "Edit", "",
         WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 6, 6, 208, 76},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 164, 88, 50, 14},
    }});

} // namespace

CDlgHoliDayTips::CDlgHoliDayTips(const CString& text) : CZovBaseDialog(kTemplateId, nullptr), m_text(text) {}

CDlgHoliDayTips* CDlgHoliDayTips::Show(const CString& text) {
    auto* tips = new CDlgHoliDayTips(text);
    if (!tips->Create(kTemplateId, nullptr)) {
        delete tips;
        return nullptr;
    }
    tips->CenterWindow();
    tips->ShowWindow(SW_SHOWNOACTIVATE);
    return tips;
}

BOOL CDlgHoliDayTips::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kTextEdit, m_text);
    return TRUE;
}
