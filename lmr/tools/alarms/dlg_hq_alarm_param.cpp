/*
 * Edits the four thresholds of one alarm record in a modal dialog. SetRecord copies the record's
 * values into members, OnInitDialog turns them into text, and OnOK reads the texts back through a
 * table of rules. Members and record are written only after all four fields have passed. The
 * dialog keeps a plain pointer to the record, which therefore has to outlive it.
 */
#include "lmr/tools/alarms/dlg_hq_alarm_param.h"

#include "lmr/tools/alarms/alarm_stocks.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/views/page_frame_base.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <cstdlib>

namespace {

constexpr DWORD kEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabelStyle = WS_VISIBLE | SS_RIGHT;
constexpr DWORD kTextStyle = WS_VISIBLE | SS_LEFT;

// The instrument text and the empty edits stay as they are here until OnInitDialog fills them,
// which needs both a record and an active child frame.
const platform::DialogResource paramTemplate(TerminalDialogTable(
    CDlgHQAlarmParam::kTemplateId, "设置预警", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 212, 127,
    {
        {IDC_STATIC, "Button", "", WS_VISIBLE | BS_GROUPBOX, 6, 4, 200, 96},
        {IDC_STATIC, "Static", "合约:", kLabelStyle, 12, 16, 40, 10},
        {CDlgHQAlarmParam::kInstrument, "Static", "000001   深发展A", kTextStyle, 56, 16, 140, 10},
        {IDC_STATIC, "Static", "上破价:", kLabelStyle, 12, 34, 40, 10},
        {CDlgHQAlarmParam::kUpBreakEdit, "Edit", "", kEditStyle, 56, 32, 80, 13},
        {IDC_STATIC, "Static", "元", kTextStyle, 140, 34, 12, 10},
        {IDC_STATIC, "Static", "下破价:", kLabelStyle, 12, 52, 40, 10},
        {CDlgHQAlarmParam::kDownBreakEdit, "Edit", "", kEditStyle, 56, 50, 80, 13},
        {IDC_STATIC, "Static", "元", kTextStyle, 140, 52, 12, 10},
        {10543, "Static", "涨幅", kLabelStyle, 12, 72, 40, 10},
        {CDlgHQAlarmParam::kRiseEdit, "Edit", "", kEditStyle, 56, 70, 40, 13},
        {10542, "Static", "%", kTextStyle, 98, 72, 8, 10},
        {10545, "Static", "跌幅", kLabelStyle, 108, 72, 24, 10},
        {CDlgHQAlarmParam::kFallEdit, "Edit", "", kEditStyle, 134, 70, 40, 13},
        {10546, "Static", "%", kTextStyle, 176, 72, 8, 10},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 106, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 156, 106, 50, 14},
    }));

// The checks of one field, in the order they are made.
struct FieldRule {
    UINT edit;
    // Set for the up-break field alone: " 10.5" passes there, while " 9.5" in the down-break field
    // is refused as no number.
    bool trimLeading;
    // Signs the field refuses at its start.
    LPCSTR refusedSigns;
    // Shown when the text is not a number at all.
    LPCSTR invalid;
    // Shown when the text is a number but starts with a refused sign.
    LPCSTR signed_;
};
// The order is both the order of checking and the index into the values of OnOK: 0 up-break, 1
// down-break, 2 rise, 3 fall. Moving a row means changing the assignments there too.
constexpr FieldRule kFieldRules[] = {
    {CDlgHQAlarmParam::kUpBreakEdit, true, "-", "上破价输入不合法!", "上破价不能小于0,请重新输入!"},
    {CDlgHQAlarmParam::kDownBreakEdit, false, "-", "下破价输入不合法!", "下破价不能小于0,请重新输入!"},
    {CDlgHQAlarmParam::kRiseEdit, false, "+-", "涨幅输入不合法!", "涨幅不需要正负号,请重新输入!"},
    {CDlgHQAlarmParam::kFallEdit, false, "+-", "跌幅输入不合法!", "跌幅不需要正负号,请重新输入!"},
};

// Zero is written out as "0.00" here, unlike in the settings sheet's rows, which leave it blank.
CString PercentText(double value) {
    CString text;
    text.Format("%.2f", value);
    return text;
}

} // namespace

// Checks the form only, without converting or testing a range. Blanks and "+" fail like any other
// character, and "1.2.3" fails at its second point.
bool IsNumberText(const CString& text) {
    bool point = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == '-' && i == 0)
            continue;
        return false;
    }
    return true;
}

CDlgHQAlarmParam::CDlgHQAlarmParam(CWnd* parent, HqAlarmStockPriData* record)
    : CZovBaseDialog(kTemplateId, parent) {
    SetRecord(record);
}

// A null record gives four zeros. The edits are not touched, so a record set after OnInitDialog
// does not show in them.
void CDlgHQAlarmParam::SetRecord(HqAlarmStockPriData* record) {
    m_record = record;
    m_upBreak = record != nullptr ? record->firstLimit : 0;
    m_downBreak = record != nullptr ? record->secondLimit : 0;
    m_rise = record != nullptr ? record->riseRate : 0;
    m_fall = record != nullptr ? record->fallRate : 0;
}

BOOL CDlgHQAlarmParam::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (GetActiveChildFrame() == nullptr || m_record == nullptr)
        return TRUE;
    const StockUserInfo* stock = GetStockByCodeInfo(&m_record->code, FALSE);
    CString instrument;
    // An unknown code still gets a line, with "___" in place of the name.
    instrument.Format("%s %s", stock != nullptr ? static_cast<LPCSTR>(stock->GetName()) : "___",
                      static_cast<LPCSTR>(AlarmCodeText(m_record->code)));
    SetDlgItemText(kInstrument, instrument);
    // OnOK parses the texts again, so values return at the precision shown: a rise of 3.456
    // appears as 3.46 and is stored as 3.46 when the user just presses OK.
    const int decimals = GetCodeDecimals(&m_record->code);
    SetDlgItemText(kUpBreakEdit, FormatPriceText(m_upBreak, decimals));
    SetDlgItemText(kDownBreakEdit, FormatPriceText(m_downBreak, decimals));
    SetDlgItemText(kRiseEdit, PercentText(m_rise));
    SetDlgItemText(kFallEdit, PercentText(m_fall));
    return TRUE;
}

void CDlgHQAlarmParam::OnOK() {
    // Holds the parsed numbers until every field has passed, so a refusal in the last field leaves
    // members and record as they were.
    double values[std::size(kFieldRules)] = {};
    for (size_t i = 0; i < std::size(kFieldRules); ++i) {
        const FieldRule& rule = kFieldRules[i];
        CString text;
        GetDlgItemText(rule.edit, text);
        if (rule.trimLeading)
            text.TrimLeft();
        LPCSTR refused = nullptr;
        // The form comes before the sign: "+3" is no number and gets the first message, "-3" is
        // one and gets the second. The test for an empty text is needed because strchr also finds
        // the terminating zero, which would refuse an empty field.
        if (!IsNumberText(text))
            refused = rule.invalid;
        else if (!text.IsEmpty() && std::strchr(rule.refusedSigns, text[0]) != nullptr)
            refused = rule.signed_;
        if (refused != nullptr) {
            ::MessageBox(m_hWnd, refused, "提示", MB_OK | MB_ICONWARNING);
            // Returning without the base OnOK is what keeps the dialog open.
            return;
        }
        values[i] = std::atof(text);
    }
    m_upBreak = values[0];
    m_downBreak = values[1];
    m_rise = values[2];
    m_fall = values[3];
    if (m_record != nullptr) {
        m_record->firstLimit = m_upBreak;
        m_record->secondLimit = m_downBreak;
        m_record->riseRate = m_rise;
        m_record->fallRate = m_fall;
    }
    // Ends the dialog with IDOK, the result on which the settings page switches the record on.
    CZovBaseDialog::OnOK();
}
