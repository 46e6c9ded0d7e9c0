/*
 * Runs the calculator dialog: typed prices and hands go through the data exchange into one set of
 * values, CalculateFutures works out the rest from the rates of the selected variety, and the same
 * exchange shows everything again. OnOK is the step that reads the fields; a change of variety or
 * an accepted edit of the rates calculates with what was read last. The direction and the
 * varieties live in the settings object, which the rate dialog edits in place.
 */
#include "lmr/tools/trading/dlg_futures_calc.h"

#include "lmr/tools/trading/dlg_futures_setting.h"

#include "lmr/tools/trading/futures_dialog_styles.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

using namespace futures_dialog;
using C = CDlgFuturesCalc;

// The constructor passes on only the template id; the layout behind it is this static object.
// WS_GROUP on the long button starts the radio group, so choosing one direction clears the other
// without code here.
const platform::DialogResource futuresCalcTemplate(TerminalDialogTable(
    C::kTemplateId, "期货计算器", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 214,
    {
        {0xFFFF, "Static", "开仓价:", kLabel, 12, 18, 40, 10},
        {C::kOpenPrice, "Edit", "", kEdit, 54, 16, 60, 12},
        {0xFFFF, "Static", "元/吨", kLabel, 118, 18, 24, 10},
        {0xFFFF, "Static", "平仓价:", kLabel, 12, 34, 40, 10},
        {C::kClosePrice, "Edit", "", kEdit, 54, 32, 60, 12},
        {0xFFFF, "Static", "元/吨", kLabel, 118, 34, 24, 10},
        {0xFFFF, "Static", "数量:", kLabel, 12, 50, 40, 10},
        {C::kHands, "Edit", "", kEdit | ES_NUMBER, 54, 48, 60, 12},
        {0xFFFF, "Static", "手", kLabel, 118, 50, 24, 10},
        {0xFFFF, "Static", "品种:", kLabel, 158, 18, 24, 10},
        {C::kVarieties, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 184, 16, 70,
         80},
        {C::kEditButton, "Button", "修改", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 258, 15, 32, 14},
        {C::kLongButton, "Button", "做多(&F)", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 158,
         44, 56, 12},
        {C::kShortButton, "Button", "做空(&E)", WS_VISIBLE | BS_AUTORADIOBUTTON, 222, 44, 56, 12},
        {0xFFFF, "Static", "开仓保证金:", kLabel, 12, 88, 50, 10},
        {C::kOpenMargin, "Static", "", kValue, 64, 87, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 134, 88, 10, 10},
        {0xFFFF, "Static", "平仓保证金:", kLabel, 152, 88, 50, 10},
        {C::kCloseMargin, "Static", "", kValue, 204, 87, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 274, 88, 10, 10},
        {0xFFFF, "Static", "交易手续费:", kLabel, 12, 106, 50, 10},
        {C::kFee, "Static", "", kValue, 64, 105, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 134, 106, 10, 10},
        {0xFFFF, "Static", "开仓总金额:", kLabel, 152, 106, 50, 10},
        {C::kOpenValue, "Static", "", kValue, 204, 105, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 274, 106, 10, 10},
        {0xFFFF, "Static", "平仓总金额:", kLabel, 12, 124, 50, 10},
        {C::kCloseValue, "Static", "", kValue, 64, 123, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 134, 124, 10, 10},
        {0xFFFF, "Static", "纯  利  润:", kLabel, 152, 124, 50, 10},
        {C::kProfit, "Static", "", kValue, 204, 123, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 274, 124, 10, 10},
        {0xFFFF, "Static", "纯利润率:", kLabel, 12, 142, 50, 10},
        {C::kProfitRate, "Static", "", kValue, 64, 141, 66, 11},
        {0xFFFF, "Static", "%", kLabel, 134, 142, 10, 10},
        {0xFFFF, "Static", "平仓保本价:", kLabel, 152, 142, 50, 10},
        {C::kBreakEven, "Static", "", kValue, 204, 141, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 274, 142, 10, 10},
        {0xFFFF, "Static", "最小盈利价:", kLabel, 12, 160, 50, 10},
        {C::kMinProfitPrice, "Static", "", kValue, 64, 159, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 134, 160, 10, 10},
        {0xFFFF, "Static", "最大止损价:", kLabel, 152, 160, 50, 10},
        {C::kMaxLossPrice, "Static", "", kValue, 204, 159, 66, 11},
        {0xFFFF, "Static", "元", kLabel, 274, 160, 10, 10},
        {IDOK, "Button", "计算(&S)", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 194, 54, 14},
        {C::kClearButton, "Button", "清除(&L)", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 180, 194, 54, 14},
        {IDCANCEL, "Button", "关闭(&C)", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 240, 194, 54, 14},
        // The frames come last, under the fields they hold, so that clicks reach the fields.
        {0xFFFF, "Button", "输入...", WS_VISIBLE | BS_GROUPBOX, 6, 4, 140, 66},
        {0xFFFF, "Button", "设置...", WS_VISIBLE | BS_GROUPBOX, 152, 4, 142, 66},
        {0xFFFF, "Button", "计算结果...", WS_VISIBLE | BS_GROUPBOX, 6, 74, 288, 112},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDlgFuturesCalc, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CDlgFuturesCalc::kVarieties, &CDlgFuturesCalc::OnVarietyChanged)
ON_COMMAND(CDlgFuturesCalc::kLongButton, &CDlgFuturesCalc::OnLong)
ON_COMMAND(CDlgFuturesCalc::kShortButton, &CDlgFuturesCalc::OnShort)
ON_COMMAND(CDlgFuturesCalc::kClearButton, &CDlgFuturesCalc::OnClear)
ON_COMMAND(CDlgFuturesCalc::kEditButton, &CDlgFuturesCalc::OnEditVarieties)
END_MESSAGE_MAP()

CDlgFuturesCalc::CDlgFuturesCalc(CWnd* parent, const CString& settingsFile)
    : CZovBaseDialog(kTemplateId, parent), m_settings(settingsFile) {}

// UpdateData(TRUE) fills m_values from the dialog and UpdateData(FALSE) writes them back. The
// results are exchanged like the inputs, so a read also takes them back from their labels.
void CDlgFuturesCalc::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kVarieties, m_varieties);
    DDX_Text(pDX, kOpenPrice, m_values.openPrice);
    DDX_Text(pDX, kClosePrice, m_values.closePrice);
    DDX_Text(pDX, kHands, m_values.hands);
    DDX_Text(pDX, kOpenMargin, m_values.openMargin);
    DDX_Text(pDX, kCloseMargin, m_values.closeMargin);
    DDX_Text(pDX, kFee, m_values.fee);
    DDX_Text(pDX, kOpenValue, m_values.openValue);
    DDX_Text(pDX, kCloseValue, m_values.closeValue);
    DDX_Text(pDX, kProfit, m_values.profit);
    DDX_Text(pDX, kProfitRate, m_values.profitRate);
    DDX_Text(pDX, kBreakEven, m_values.breakEven);
    DDX_Text(pDX, kMinProfitPrice, m_values.minProfitPrice);
    DDX_Text(pDX, kMaxLossPrice, m_values.maxLossPrice);
}

BOOL CDlgFuturesCalc::OnInitDialog() {
    // The base comes first because its exchange attaches m_varieties, which FillVarieties needs.
    CZovBaseDialog::OnInitDialog();
    // The range 10307 to 10324 also takes in the edit button (10323), on which a check has no
    // effect because it is a push button.
    CheckRadioButton(kLongButton, kShortButton, m_settings.type != 0 ? kShortButton : kLongButton);
    FillVarieties();
    return TRUE;
}

// Keeps the box in the order of the settings, since a position in the box serves as the index into
// the items. A stored market beyond the last entry leaves nothing selected.
void CDlgFuturesCalc::FillVarieties() {
    m_varieties.ResetContent();
    for (const auto& item : m_settings.items)
        m_varieties.AddString(item->name);
    m_varieties.SetCurSel(m_settings.market);
}

// Works from the inputs already in m_values. On failure it returns before the fields are written,
// so the dialog goes on showing what it showed.
void CDlgFuturesCalc::CalculateAndShow() {
    const CFSItem* item = m_settings.GetItem(m_varieties.GetCurSel());
    if (item == nullptr || !CalculateFutures(*item, m_settings, &m_values)) {
        ::MessageBox(m_hWnd, "计算失败", "提示", MB_OK);
        return;
    }
    UpdateData(FALSE);
}

// "计算(&S)": the dialog stays open. Values up to a text that is no number are taken; the fields
// are shown again from what is held.
void CDlgFuturesCalc::OnOK() {
    UpdateData(TRUE);
    CalculateAndShow();
    // After a failed calculation nothing has been written yet, so this call is the one that puts
    // the held inputs back.
    UpdateData(FALSE);
}

void CDlgFuturesCalc::OnVarietyChanged() {
    CalculateAndShow();
}

// The radio buttons check themselves; only the direction is kept here, and the results on show
// stay until the next calculation.
void CDlgFuturesCalc::OnLong() {
    m_settings.type = 0;
}

void CDlgFuturesCalc::OnShort() {
    m_settings.type = 1;
}

// Inputs and results go back to their initial values; the variety, the direction and the rates
// stay as they are.
void CDlgFuturesCalc::OnClear() {
    m_values = FuturesCalcValues{};
    UpdateData(FALSE);
}

void CDlgFuturesCalc::OnEditVarieties() {
    const int selected = m_varieties.GetCurSel();
    CDlgFuturesSetting setting(this);
    // The rate dialog works on this very object, so its changes need no copying back. With nothing
    // selected it starts at the first variety.
    setting.SetSettings(&m_settings, selected >= 0 ? selected : 0);
    if (setting.DoModal() != IDOK)
        return;
    // The list is rebuilt first, since names may have been added or removed and the calculation
    // goes by the selected position.
    FillVarieties();
    CalculateAndShow();
}
