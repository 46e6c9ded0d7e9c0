/*
 * Edits the buying settings in m_buy: the test period, the condition, the amount and the handling
 * of repeated signals. Refresh carries the record into the controls, and ValidateAndStore carries
 * the controls back and hands the result to the driver. The Apply methods sit between them: they
 * show, hide and refill controls to fit a choice, for Refresh as well as for the change handlers.
 * They also write default texts, so stored values must be put in after they have run. The test
 * dates live in the shared ExchValues, not in the record.
 */
#include "formix/systest_ui/wiz_page_exch_buy.h"

#include "common/config/hq_time_man.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/exch_values.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/exch_message.h"
#include "formix/systest_ui/formula_line_names.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cmath>

namespace {

using Buy = CWizPageExchBuy;

// Neither style sorts, so an entry keeps the index at which it was added. The page relies on this,
// because it stores list indexes in the record.
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kDropEdit = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// The position is the stored value: compare.kind for the operators, amountMode for the methods and
// repeatMode for the rules. A new name may only go at the end, and the operators have no room
// there, since ValidateAndStore uses kinds 8 to 10 for other formulas.
constexpr LPCSTR kOperatorNames[] = {"大于", "小于", "等于", "介于", "上穿", "下破", "维持", "保持"};
constexpr LPCSTR kMethodNames[] = {"全部资金买入", "部分资金买入", "固定资金买入", "固定股数买入"};
constexpr LPCSTR kRuleNames[] = {"不再买入", "同等买入", "递减买入", "递增买入"};
constexpr int kSecondsPerDay = 24 * 60 * 60;

const platform::DialogResource buyPageTemplate(TerminalDialogTable(
    135, "", WS_CHILD | DS_CONTROL, 330, 215,
    {
        {-1, "Button", "测试时间段", WS_VISIBLE | BS_GROUPBOX, 5, 5, 320, 50},
        {-1, "Static", "测试时间段", WS_VISIBLE, 12, 19, 45, 10},
        {Buy::kFirstDay, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 60, 17, 110, 13},
        {-1, "Static", "—", WS_VISIBLE, 173, 19, 10, 10},
        {Buy::kLastDay, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 185, 17, 110, 13},
        {-1, "Static", "测试结束时全部股票强制平仓，", WS_VISIBLE, 12, 37, 110, 10},
        {Buy::kForcedCloseBox, "Button", "强制平仓盈亏不计入测试结果",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 125, 36, 130, 10},
        {-1, "Button", "买入规则", WS_VISIBLE | BS_GROUPBOX, 5, 60, 320, 70},
        {-1, "Static", "条件", WS_VISIBLE, 12, 75, 20, 10},
        {Buy::kLineList, "ComboBox", "", kDropList, 35, 73, 60, 80},
        {Buy::kOperatorList, "ComboBox", "", kDropList, 98, 73, 40, 80},
        {Buy::kFirstValue, "ComboBox", "", kDropEdit, 141, 73, 55, 80},
        {Buy::kSecondLabel, "Static", "", WS_VISIBLE, 199, 75, 45, 10},
        {Buy::kSecondValue, "ComboBox", "", kDropEdit, 247, 73, 55, 80},
        {Buy::kBetweenLabel, "Static", "之间", 0, 304, 75, 18, 10},
        {-1, "Static", "满足时，使用", WS_VISIBLE, 12, 97, 50, 10},
        {Buy::kMethodList, "ComboBox", "", kDropList, 65, 95, 70, 80},
        {Buy::kAmountLabel, "Static", "每次投入", WS_VISIBLE, 140, 97, 35, 10},
        {Buy::kAmountEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 178, 95, 40, 12},
        {Buy::kAmountUnit, "Static", "资金", WS_VISIBLE, 221, 97, 60, 10},
        {-1, "Button", "连续信号", WS_VISIBLE | BS_GROUPBOX, 5, 135, 320, 50},
        {-1, "Static", "出现连续信号时", WS_VISIBLE, 12, 150, 60, 10},
        {Buy::kRuleList, "ComboBox", "", kDropList, 75, 148, 60, 80},
        {Buy::kStepLabel, "Static", "较上一次递减百分之", WS_VISIBLE, 140, 150, 75, 10},
        {Buy::kStepEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 218, 148, 35, 12},
        {Buy::kIgnoreBox, "Button", "忽略", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 12, 168, 30, 10},
        {Buy::kWindowEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 45, 166, 30, 12},
        {-1, "Static", "周期内发出的连续信号", WS_VISIBLE, 78, 168, 90, 10},
    }));

CString EntryText(const CComboBox& list, int index) {
    CString text;
    list.GetLBText(index, text);
    return text;
}

CString SelectedText(const CComboBox& list) {
    const int index = list.GetCurSel();
    return index >= 0 ? EntryText(list, index) : CString();
}

// The first entry equal to the text, letter case counting; -1 when none is.
int FindExact(const CComboBox& list, const CString& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (EntryText(list, i) == text)
            return i;
    }
    return -1;
}

// An unlisted non-empty text goes into a value list's edit; a line list, and an empty text, fall back
// to the first entry.
void SelectText(CComboBox& list, const CString& text, bool valueList) {
    const int index = FindExact(list, text);
    if (index >= 0) {
        list.SetCurSel(index);
    } else if (valueList && !text.IsEmpty()) {
        list.SetCurSel(-1);
        list.SetWindowText(text);
    } else if (list.GetCount() > 0) {
        list.SetCurSel(0);
    }
}

// Every entry of the source but the one at skip, then the edit text.
void FillFrom(CComboBox& target, const CComboBox& source, int skip, LPCSTR text) {
    target.ResetContent();
    for (int i = 0; i < source.GetCount(); ++i) {
        if (i != skip)
            target.AddString(EntryText(source, i));
    }
    target.SetWindowText(text);
}

// Dates are decimal yyyymmdd: 20240131 gives 202401 % 100 = 1 for the month and 31 for the day. An
// unset date of 0 fails the lower bound. The year bounds keep the value inside the range set on
// the pickers.
bool IsCalendarDate(int date) {
    const int month = date / 100 % 100;
    const int day = date % 100;
    return date >= 19780101 && date <= 20371231 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

BEGIN_MESSAGE_MAP(CWizPageExchBuy, CWizPageExchBase)
ON_CONTROL(CBN_SELCHANGE, CWizPageExchBuy::kOperatorList, &CWizPageExchBuy::OnOperatorChange)
ON_CONTROL(CBN_SELCHANGE, CWizPageExchBuy::kMethodList, &CWizPageExchBuy::OnMethodChange)
ON_CONTROL(CBN_SELCHANGE, CWizPageExchBuy::kRuleList, &CWizPageExchBuy::OnRuleChange)
ON_CONTROL(CBN_SELCHANGE, CWizPageExchBuy::kLineList, &CWizPageExchBuy::OnLineChange)
ON_CONTROL(CBN_SELCHANGE, CWizPageExchBuy::kFirstValue, &CWizPageExchBuy::OnFirstValueChange)
ON_CONTROL(CBN_KILLFOCUS, CWizPageExchBuy::kFirstValue, &CWizPageExchBuy::OnFirstValueChange)
END_MESSAGE_MAP()

void CWizPageExchBuy::SetRecord(const TExchHead& record) {
    // A record of another type is ignored. The controls show the new values only at the next
    // Refresh.
    if (const auto* buy = dynamic_cast<const TExchBuy*>(&record))
        m_buy = *buy;
}

void CWizPageExchBuy::DoDataExchange(CDataExchange* pDX) {
    CWizPageExchBase::DoDataExchange(pDX);
    DDX_Control(pDX, kFirstDay, m_firstDay);
    DDX_Control(pDX, kLastDay, m_lastDay);
    DDX_Control(pDX, kLineList, m_lines);
    DDX_Control(pDX, kOperatorList, m_operators);
    DDX_Control(pDX, kFirstValue, m_first);
    DDX_Control(pDX, kSecondValue, m_second);
    DDX_Control(pDX, kMethodList, m_methods);
    DDX_Control(pDX, kRuleList, m_rules);
}

BOOL CWizPageExchBuy::OnInitDialog() {
    // The base call comes first, so that the list members are attached to their controls before
    // names are added to them.
    CWizPageExchBase::OnInitDialog();
    for (LPCSTR name : kOperatorNames)
        m_operators.AddString(name);
    for (LPCSTR name : kMethodNames)
        m_methods.AddString(name);
    for (LPCSTR name : kRuleNames)
        m_rules.AddString(name);
    const CTime earliest(1978, 1, 1, 0, 0, 0);
    const CTime latest(2038, 1, 1, 0, 0, 0);
    for (CDateTimeCtrl* picker : {&m_firstDay, &m_lastDay}) {
        picker->SetFormat("yyyy年MM月dd日 dddd");
        picker->SetRange(&earliest, &latest);
    }
    const ExchEngineValues& values = ExchValues();
    // A bar count of 0 marks a record without a stored period, since ValidateAndStore accepts no
    // period under one day. The page then proposes the year up to today.
    if (m_buy.barCount == 0 || !IsCalendarDate(values.testStartDate) || !IsCalendarDate(values.testEndDate)) {
        const CTime today = CTime::GetCurrentTime();
        // 29 February has no day a year before: the 28th stands in.
        const int day = today.GetMonth() == 2 && today.GetDay() == 29 ? 28 : today.GetDay();
        const CTime yearAgo(today.GetYear() - 1, today.GetMonth(), day, 0, 0, 0);
        m_firstDay.SetTime(&yearAgo);
        m_lastDay.SetTime(&today);
    } else {
        const CTime first(values.testStartDate / 10000, values.testStartDate / 100 % 100,
                          values.testStartDate % 100, 0, 0, 0);
        const CTime last(values.testEndDate / 10000, values.testEndDate / 100 % 100, values.testEndDate % 100,
                         0, 0, 0);
        m_firstDay.SetTime(&first);
        m_lastDay.SetTime(&last);
    }
    Refresh();
    return TRUE;
}

CExpression* CWizPageExchBuy::Formula() const {
    CExchCalcMain* driver = Driver();
    return driver ? driver->Formula().formula : nullptr;
}

BYTE CWizPageExchBuy::FormulaKind() const {
    CExpression* formula = Formula();
    return formula ? formula->GetType() : 0;
}

void CWizPageExchBuy::FillLineList() {
    m_lines.ResetContent();
    CExpression* formula = Formula();
    if (!formula)
        return;
    const std::vector<CString> names = FormulaLineNames(formula);
    // A formula without named lines still gets one entry, so that the list has something to
    // select.
    if (names.empty() || (names.size() == 1 && names[0].IsEmpty())) {
        m_lines.AddString(EXCH_FIRST_LINE_NAME);
        return;
    }
    for (const CString& name : names)
        m_lines.AddString(name);
}

void CWizPageExchBuy::Refresh() {
    if (!m_hWnd)
        return;
    // The order matters from here on. The lines are filled and selected first, because
    // ApplyOperator builds the value lists from them and leaves out the selected one.
    FillLineList();
    SelectText(m_lines, m_buy.lineName, false);
    ApplyOperator(m_buy.compare.kind);
    ApplyMethod(m_buy.amountMode);
    SetChecked(kForcedCloseBox, m_buy.excludeForcedClose != 0);
    // ApplyOperator has just put "5" into the value boxes, so the stored operands go in now. Kinds
    // 8 to 10 have no entry in the operator list and leave it without a selection.
    if (FormulaKind() == FormulaKindIndicator || !Formula()) {
        SelectText(m_lines, m_buy.lineName, false);
        SelectText(m_first, m_buy.compare.operand1, true);
        SelectText(m_second, m_buy.compare.operand2, true);
        m_operators.SetCurSel(m_buy.compare.kind < std::size(kOperatorNames) ? m_buy.compare.kind : -1);
    }
    m_methods.SetCurSel(m_buy.amountMode);
    // Written after ApplyMethod, which sets this edit to "30".
    SetItemNumber(kAmountEdit, "%.2f", m_buy.amount);
    m_rules.SetCurSel(m_buy.repeatMode);
    SetItemNumber(kStepEdit, "%.2f", m_buy.repeatPercent);
    SetChecked(kIgnoreBox, m_buy.ignoreRepeats != 0);
    SetItemWhole(kWindowEdit, m_buy.ignorePeriods);
    // ApplyMethod ran before the stored rule was selected, so the rule's controls are set again
    // here. With mode 0 they must stay disabled, and ApplyRule could enable the ignore controls
    // again.
    if (m_buy.amountMode != 0)
        ApplyRule(m_buy.repeatMode);
}

void CWizPageExchBuy::FillValueLists(int op) {
    const int line = m_lines.GetCurSel();
    switch (op) {
    case kBuyBetween:
        // With lines A, B and C and A selected, the first box offers B and C, as a line is not
        // compared with itself. Once B stands selected there, the second box offers only C.
        FillFrom(m_first, m_lines, line, "5");
        FillSecondFromFirst();
        break;
    case kBuyStayThenCrossAbove:
    case kBuyStayThenCrossBelow:
        // For these two operators the first value is a number of periods, so its list stays empty
        // and the lines go into the second box.
        m_first.ResetContent();
        m_first.SetWindowText("5");
        FillFrom(m_second, m_lines, line, "5");
        break;
    default:
        FillFrom(m_first, m_lines, line, "5");
        break;
    }
}

void CWizPageExchBuy::FillSecondFromFirst() {
    CString firstText;
    m_first.GetWindowText(firstText);
    // A typed number matches no entry, which gives -1, and the second list then takes all entries
    // of the first.
    const int chosen = FindExact(m_first, firstText) >= 0 ? m_first.GetCurSel() : -1;
    FillFrom(m_second, m_first, chosen, "5");
}

void CWizPageExchBuy::ApplyOperator(int op) {
    ShowItem(kBetweenLabel, false);
    // Formulas other than indicators have no condition to choose. Their two line names go straight
    // into the record, the first two lines if there are that many and the fixed names otherwise,
    // and the condition controls are hidden.
    if (FormulaKind() != FormulaKindIndicator && Formula()) {
        const std::vector<CString> names = FormulaLineNames(Formula());
        m_buy.lineName = names.size() >= 2 ? names[0] : CString("ENTERLONG");
        m_buy.compare.operand1 = names.size() >= 2 ? names[1] : CString("EXITLONG");
        for (int id : {kLineList, kOperatorList, kFirstValue, kSecondValue, kSecondLabel})
            ShowItem(id, false);
        return;
    }
    for (int id : {kLineList, kOperatorList, kFirstValue})
        ShowItem(id, true);
    m_operators.SetCurSel(op >= 0 && op < static_cast<int>(std::size(kOperatorNames)) ? op : -1);
    // Only these operators use a second value; the label set below joins the two boxes into one
    // phrase.
    const bool second = op == kBuyBetween || op == kBuyStayThenCrossAbove || op == kBuyStayThenCrossBelow;
    ShowItem(kSecondValue, second);
    ShowItem(kSecondLabel, second);
    SetDlgItemText(kSecondLabel, op == kBuyBetween              ? "与"
                                 : op == kBuyStayThenCrossAbove ? "周期后上穿"
                                 : op == kBuyStayThenCrossBelow ? "周期后下破"
                                                                : "");
    FillValueLists(op);
}

void CWizPageExchBuy::ApplyMethod(int method) {
    struct Look {
        LPCSTR label;
        LPCSTR unit;
    };
    static constexpr Look kLooks[] = {
        {"", ""}, {"每次投入", "%的可用资金"}, {"每次投入", "元资金"}, {"每次买入", "股"}};
    // Method 0 spends all the money and so needs no amount, and nothing is left for repeated
    // buying, whose controls are disabled. No selection, -1, is treated alike. The test also keeps
    // the index into kLooks within bounds.
    const bool amount = method >= 1 && method <= 3;
    for (int id : {kAmountLabel, kAmountUnit, kAmountEdit})
        ShowItem(id, amount);
    if (amount) {
        SetDlgItemText(kAmountLabel, kLooks[method].label);
        SetDlgItemText(kAmountUnit, kLooks[method].unit);
        SetDlgItemText(kAmountEdit, "30");
        EnableItem(kRuleList, true);
        EnableItem(kStepEdit, true);
        ApplyRule(m_rules.GetCurSel());
    } else {
        for (int id : {kRuleList, kStepEdit, kIgnoreBox, kWindowEdit})
            EnableItem(id, false);
    }
}

void CWizPageExchBuy::ApplyRule(int rule) {
    // Rules 2 and 3 lower or raise each further purchase by a percentage, so only they show the
    // step. Rule 1 repeats the same purchase: no step, but the ignore controls are enabled.
    const bool step = rule == 2 || rule == 3;
    ShowItem(kStepLabel, step);
    ShowItem(kStepEdit, step);
    if (step)
        SetDlgItemText(kStepLabel, rule == 2 ? "较上次递减百分之" : "较上次递增百分之");
    const bool repeats = rule >= 1 && rule <= 3;
    EnableItem(kIgnoreBox, repeats);
    EnableItem(kWindowEdit, repeats);
}

void CWizPageExchBuy::OnOperatorChange() {
    ApplyOperator(m_operators.GetCurSel());
}

void CWizPageExchBuy::OnMethodChange() {
    ApplyMethod(m_methods.GetCurSel());
}

void CWizPageExchBuy::OnRuleChange() {
    ApplyRule(m_rules.GetCurSel());
}

void CWizPageExchBuy::OnLineChange() {
    // The newly selected line has to leave the value lists and the former one has to return to
    // them.
    FillValueLists(m_operators.GetCurSel());
}

void CWizPageExchBuy::OnFirstValueChange() {
    const int op = m_operators.GetCurSel();
    // The stay operators fill the second list from the line list. Rebuilding it from the first
    // box, which has no entries then, would empty it.
    if (op != kBuyStayThenCrossAbove && op != kBuyStayThenCrossBelow)
        FillSecondFromFirst();
}

int CWizPageExchBuy::ValidateAndStore() {
    // The two flags and the test dates are stored before the checks, so they keep their new values
    // even when a check returns 0.
    m_buy.excludeForcedClose = IsChecked(kForcedCloseBox);
    m_buy.ignoreRepeats = IsChecked(kIgnoreBox);
    CTime first, last;
    m_firstDay.GetTime(first);
    m_lastDay.GetTime(last);
    ExchValues().testEndDate = CHQTimeMan::TimeToLong(last.GetTime());
    ExchValues().testStartDate = CHQTimeMan::TimeToLong(first.GetTime());
    // Whole days, the rest cut off: midnight on 1 March to 10:00 on 3 March is 208800 seconds and
    // gives 2. The same day twice, or an end before the start, falls below 1 and is refused.
    const long long days = (last - first).GetTimeSpan() / kSecondsPerDay;
    if (days < 1) {
        ExchWarning(this, "测试时间长度不能为0!");
        return 0;
    }
    m_buy.barCount = static_cast<int>(days);
    if (IsChecked(kIgnoreBox)) {
        if (ItemText(kWindowEdit).IsEmpty()) {
            ExchWarning(this, "请填写忽略周期");
            return 0;
        }
        if (ItemInt(kWindowEdit) < 1) {
            ExchWarning(this, "忽略周期必须大于0");
            return 0;
        }
        // The number is stored only while the box is checked; otherwise the record keeps its
        // former one. 40000 is cut to 32767.
        m_buy.ignorePeriods = ToShort(ItemInt(kWindowEdit));
    }
    m_buy.repeatPercent = static_cast<float>(ItemDouble(kStepEdit));
    m_buy.amount = static_cast<float>(ItemDouble(kAmountEdit));
    // A list without a selection answers -1, which is stored as 0, the first entry.
    m_buy.amountMode = static_cast<short>(std::max(m_methods.GetCurSel(), 0));
    m_buy.repeatMode = static_cast<short>(std::max(m_rules.GetCurSel(), 0));
    // Tested before the switch, because FormulaKind gives 0 without a formula and would then be
    // handled by one of the cases.
    if (!Formula()) {
        ExchWarning(this, "公式数据不正确!");
        return 0;
    }
    switch (FormulaKind()) {
    case FormulaKindSystem:
        // A system formula takes its signals from fixed line names. Returning here keeps the texts
        // of the hidden controls from overwriting them.
        m_buy.compare.kind = 9;
        m_buy.lineName = "ENTERLONG";
        m_buy.compare.operand1 = "EXITLONG";
        m_buy.compare.operand2 = "";
        return ApplyToTest();
    case FormulaKindColorKLine:
        m_buy.compare.kind = 10;
        break;
    case FormulaKindCondition:
        m_buy.compare.kind = 8;
        break;
    default:
        m_buy.compare.kind = static_cast<BYTE>(std::max(m_operators.GetCurSel(), 0));
        break;
    }
    m_buy.lineName = SelectedText(m_lines);
    m_first.GetWindowText(m_buy.compare.operand1);
    m_second.GetWindowText(m_buy.compare.operand2);
    return ApplyToTest();
}

BOOL CWizPageExchBuy::OnKillActive(int nDirection) {
    // Leaving through the sheet skips the checks. Both other directions store the page first, so
    // going back is refused too while an entry is wrong.
    if (nDirection == kLeaveBySheet)
        return TRUE;
    UpdateData(TRUE);
    return ValidateAndStore() != 0;
}

void CWizPageExchBuy::OnEnterPage(CZovNewWizPage*, int) {
    SetSheetCaption("买入设置");
    // The controls are filled from the record each time, so they follow a formula chosen since the
    // last visit, and texts that were not stored are replaced.
    Refresh();
}
