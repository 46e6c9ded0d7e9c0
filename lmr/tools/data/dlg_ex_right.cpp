#include "lmr/tools/data/dlg_ex_right.h"

#include "common/config/uo_tools.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_text.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <cstdlib>

namespace {

constexpr DWORD kExRightEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

const platform::DialogResource exRightTemplate(TerminalDialogTable(
    CDlgExRight::kTemplateId, "除权数据", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 150,
    {
        {0, "Button", "除权日期", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 6, 4, 188, 32},
        {0, "Static", "日期：", WS_CHILD | WS_VISIBLE, 14, 18, 30, 10},
        {CDlgExRight::kDatePicker, "SysDateTimePick32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 48, 16, 138,
         14},
        {0, "Button", "权息信息(每十股)", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 6, 40, 188, 82},
        {0, "Static", "送股：", WS_CHILD | WS_VISIBLE, 14, 56, 34, 10},
        {CDlgExRight::kBonusEdit, "Edit", "", kExRightEdit, 52, 54, 134, 14},
        {0, "Static", "配股：", WS_CHILD | WS_VISIBLE, 14, 72, 34, 10},
        {CDlgExRight::kRightsEdit, "Edit", "", kExRightEdit, 52, 70, 134, 14},
        {0, "Static", "配股价：", WS_CHILD | WS_VISIBLE, 14, 88, 34, 10},
        {CDlgExRight::kRightsPriceEdit, "Edit", "", kExRightEdit, 52, 86, 134, 14},
        {0, "Static", "红  利：", WS_CHILD | WS_VISIBLE, 14, 104, 34, 10},
        {CDlgExRight::kDividendEdit, "Edit", "", kExRightEdit, 52, 102, 134, 14},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 84, 130, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 142, 130, 50, 14},
    }));

// The edit's text as a decimal number; a text that does not start with a number gives 0.
double EditNumber(CWnd* dialog, int id) {
    CString text;
    dialog->GetDlgItemText(id, text);
    return std::atof(text);
}

} // namespace

CString FormatExRightsValue(double value) {
    CString text;
    text.Format("%.3f", value);
    return TrimTrailingZeros(text);
}

CDlgExRight::CDlgExRight(CWnd* parent, int mode) : CZovBaseDialog(kTemplateId, parent), m_mode(mode) {}

BOOL CDlgExRight::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_date.SubclassDlgItem(kDatePicker, this);
    const CTime first(1978, 1, 1, 0, 0, 0);
    const CTime last(2038, 1, 1, 0, 0, 0);
    m_date.SetRange(&first, &last);
    if (m_record.date != 0) {
        const CTime shown(m_record.date / 10000, m_record.date % 10000 / 100, m_record.date % 100, 0, 0, 0);
        m_date.SetTime(&shown);
    }
    const struct {
        int id;
        double value;
    } values[] = {{kBonusEdit, m_record.bonus * 10.0},
                  {kRightsEdit, m_record.rightsRatio * 10.0},
                  {kRightsPriceEdit, m_record.rightsPrice},
                  {kDividendEdit, m_record.dividend * 10.0}};
    for (const auto& v : values)
        if (v.value != 0)
            SetDlgItemText(v.id, FormatExRightsValue(v.value));
    m_date.EnableWindow(m_mode == kAdd);
    return TRUE;
}

void CDlgExRight::OnOK() {
    CTime day;
    m_date.GetTime(day);
    const LONG date = day.GetYear() * 10000 + day.GetMonth() * 100 + day.GetDay();
    if (date > CUOTools::TodayNumber()) {
        if (::MessageBox(m_hWnd, "对不起，您不能选择还没有到来的时间！请选择有效的时间...", "警告：",
                         MB_YESNO | MB_ICONINFORMATION) == IDYES)
            m_date.SetFocus();
        return;
    }
    m_record.date = date;
    m_record.bonus = static_cast<float>(EditNumber(this, kBonusEdit) / 10);
    m_record.rightsRatio = static_cast<float>(EditNumber(this, kRightsEdit) / 10);
    m_record.rightsPrice = static_cast<float>(EditNumber(this, kRightsPriceEdit));
    m_record.dividend = static_cast<float>(EditNumber(this, kDividendEdit) / 10);
    if (m_record.bonus == 0 && m_record.rightsRatio == 0 && m_record.rightsPrice == 0 &&
        m_record.dividend == 0)
        m_record.date = 0;
    EndDialog(IDOK);
}
