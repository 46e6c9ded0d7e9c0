#include "lmr/tools/trading/draw_line_for_xia_dan.h"

#include "lmr/tools/trading/contract_param_table.h"
#include "lmr/tools/trading/contract_tables.h"
#include "lmr/tools/trading/futures_dialog_styles.h"

#include "lmr/chart/framework/uo_view.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/win_time.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using D = CDrawLineForXiaDan;
using namespace futures_dialog;

constexpr char kLineSection[] = "画线交易";
constexpr char kLineNumberKey[] = "起始编号";
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kReadOnly = kEdit | ES_READONLY;

// The rows both order dialogs begin with: the direction, the price and the quantity, and the
// account's figures beside them.
std::vector<platform::DialogItem> OrderRows(const char* firstDirection, const char* secondDirection,
                                            const char* priceLabel) {
    return {
        {D::kFirstDirection, "Button", firstDirection,
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 50, 9, 40, 12},
        {D::kSecondDirection, "Button", secondDirection, WS_VISIBLE | BS_AUTORADIOBUTTON, 96, 9, 40, 12},
        {0xFFFF, "Static", priceLabel, kLabel, 8, 28, 40, 10},
        {D::kPrice, "Edit", "", kEdit | WS_GROUP, 50, 26, 70, 12},
        {D::kPriceSpin, UPDOWN_CLASS, "", WS_VISIBLE | kSpin, 120, 26, 10, 12},
        {0xFFFF, "Static", "手数", kLabel, 8, 46, 40, 10},
        {D::kQuantity, "Edit", "", kEdit | ES_NUMBER, 50, 44, 70, 12},
        {D::kQuantitySpin, UPDOWN_CLASS, "", WS_VISIBLE | kSpin, 120, 44, 10, 12},
        {0xFFFF, "Static", "可开:", kLabel, 140, 10, 30, 10},
        {D::kCanOpen, "Edit", "", kReadOnly, 172, 8, 80, 12},
        {0xFFFF, "Static", "持仓:", kLabel, 140, 28, 30, 10},
        {D::kHolding, "Edit", "", kReadOnly, 172, 26, 80, 12},
        {0xFFFF, "Static", "余额:", kLabel, 140, 46, 30, 10},
        {D::kBalance, "Edit", "", kReadOnly, 172, 44, 80, 12},
    };
}

std::vector<platform::DialogItem> Joined(std::vector<platform::DialogItem> first,
                                         std::initializer_list<platform::DialogItem> rest) {
    first.insert(first.end(), rest);
    return first;
}

const platform::DialogResource openTemplate(TerminalDialogTable(
    D::kOpenTemplateId, "画线下单-开仓", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 260, 200,
    Joined(OrderRows("买入", "卖出", "开仓价"),
           {
               {0xFFFF, "Static", "买卖", kLabel, 8, 10, 40, 10},
               {D::kStopLossCheck, "Button", "与开仓价相差:", kCheck, 12, 76, 70, 12},
               {D::kStopLoss, "Edit", "", kEdit | WS_DISABLED, 84, 76, 50, 12},
               {D::kStopLossSpin, UPDOWN_CLASS, "", WS_VISIBLE | WS_DISABLED | kSpin, 134, 76, 10, 12},
               {0xFFFF, "Static", "点时，则止损。", kLabel, 148, 78, 70, 10},
               {D::kTakeProfitCheck, "Button", "与开仓价相差:", kCheck, 12, 94, 70, 12},
               {D::kTakeProfit, "Edit", "", kEdit | WS_DISABLED, 84, 94, 50, 12},
               {D::kTakeProfitSpin, UPDOWN_CLASS, "", WS_VISIBLE | WS_DISABLED | kSpin, 134, 94, 10, 12},
               {0xFFFF, "Static", "点时，则止盈。", kLabel, 148, 96, 70, 10},
               {D::kTrailingCheck, "Button", "追踪止盈点数:", kCheck, 12, 112, 70, 12},
               {D::kTrailingDrawback, "Edit", "", kEdit | WS_DISABLED, 84, 112, 36, 12},
               {D::kTrailingDrawbackSpin, UPDOWN_CLASS, "", WS_VISIBLE | WS_DISABLED | kSpin, 120, 112, 10,
                12},
               {0xFFFF, "Static", "回落", kLabel, 134, 114, 20, 10},
               {D::kTrailingCount, "Edit", "", kEdit | WS_DISABLED, 156, 112, 36, 12},
               {D::kTrailingCountSpin, UPDOWN_CLASS, "", WS_VISIBLE | WS_DISABLED | kSpin, 192, 112, 10, 12},
               {0xFFFF, "Static", "点时，则止盈。", kLabel, 204, 114, 54, 10},
               {D::kCloseBeforeCheck, "Button", "收市前平仓，平仓时间为:", kCheck, 12, 130, 110, 12},
               {D::kCloseBeforeTime, "ComboBox", "", WS_VISIBLE | WS_DISABLED | WS_TABSTOP | CBS_DROPDOWN,
                124, 130, 50, 80},
               {0xFFFF, "Static", "(这个时间必须为交易时间)", kLabel, 12, 148, 120, 10},
               {IDOK, "Button", "确认", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 178, 52, 14},
               {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 200, 178, 52, 14},
               {0xFFFF, "Button", "下列条件之一成立，则平仓：", WS_VISIBLE | BS_GROUPBOX, 6, 62, 248, 102},
           })));

const platform::DialogResource closeTemplate(TerminalDialogTable(
    D::kCloseTemplateId, "画线下单-平仓", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 260, 90,
    Joined(OrderRows("卖出", "买入", "平仓价"),
           {
               {0xFFFF, "Static", "可平仓", kLabel, 8, 64, 40, 10},
               {D::kClosable, "Edit", "", kReadOnly, 50, 62, 70, 12},
               {IDOK, "Button", "确认", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 70, 52, 14},
               {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 200, 70, 52, 14},
           })));

// The order-submission service of this program: it takes no order and says so.
CString SubmitLineOpenOrder(const OrderLineRecord&) {
    return "提交开仓数据到交易失败";
}

CString SubmitLineCloseOrder(const OrderLineRecord&) {
    return "提交平仓数据到交易失败";
}

// The next number of the order-line sequence of the application profile, taken.
int32_t TakeLineNumber() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 0;
    const int32_t next = static_cast<int32_t>(app->GetProfileInt(kLineSection, kLineNumberKey, 0)) + 1;
    app->WriteProfileInt(kLineSection, kLineNumberKey, next);
    return next;
}

// "HH:MM" as that moment of today; 0 for an empty or unreadable text.
int32_t TodayAt(const CString& text) {
    int hour = 0, minute = 0;
    if (text.IsEmpty() || std::sscanf(text, "%d:%d", &hour, &minute) != 2)
        return 0;
    const CTime now = CTime::GetCurrentTime();
    return static_cast<int32_t>(
        CTime(now.GetYear(), now.GetMonth(), now.GetDay(), hour, minute, 0).GetTime());
}

} // namespace

BEGIN_MESSAGE_MAP(CDrawLineForXiaDan, CZovBaseDialog)
ON_COMMAND(CDrawLineForXiaDan::kStopLossCheck, &CDrawLineForXiaDan::OnConditionClicked)
ON_COMMAND(CDrawLineForXiaDan::kTakeProfitCheck, &CDrawLineForXiaDan::OnConditionClicked)
ON_COMMAND(CDrawLineForXiaDan::kTrailingCheck, &CDrawLineForXiaDan::OnConditionClicked)
ON_COMMAND(CDrawLineForXiaDan::kCloseBeforeCheck, &CDrawLineForXiaDan::OnConditionClicked)
END_MESSAGE_MAP()

CDrawLineForXiaDan::CDrawLineForXiaDan(UINT templateId, CWnd* parent)
    : CZovBaseDialog(templateId, parent), m_templateId(templateId) {}

void CDrawLineForXiaDan::Attach(CUOView* view, CDrawTechKLine* figure, CDrawLine* line,
                                OrderLineRecord* record) {
    m_view = view;
    m_figure = figure;
    m_line = line;
    m_record = record;
}

BOOL CDrawLineForXiaDan::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CheckRadioButton(kFirstDirection, kSecondDirection, direction == 0 ? kFirstDirection : kSecondDirection);
    const StockUserInfo* stock = m_view != nullptr ? m_view->GetCurrentStock(0) : nullptr;
    if (stock != nullptr && m_record != nullptr)
        std::memcpy(&m_record->market, &stock->code, sizeof m_record->market + sizeof m_record->code);
    SetUpNumberFields(stock);
    for (UINT spin : {kPriceSpin, kQuantitySpin, kStopLossSpin, kTakeProfitSpin, kTrailingDrawbackSpin,
                      kTrailingCountSpin})
        if (CWnd* control = GetDlgItem(static_cast<int>(spin)))
            control->SendMessage(UDM_SETRANGE32, 0, 999999999);
    SetPriceStep();
    if (x >= 0 || y >= 0) {
        CRect rect;
        GetWindowRect(&rect);
        SetWindowPos(nullptr, x - rect.Width() / 2, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    return TRUE;
}

void CDrawLineForXiaDan::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kPrice, m_priceEdit);
    DDX_ZovControl(pDX, kQuantity, m_quantityEdit);
}

void CDrawLineForXiaDan::SetUpNumberFields(const StockUserInfo* stock) {
    m_priceEdit.SetDecimalPlaces(2);
    m_priceEdit.SetLeadingZeroMode(CVqNumericEdit::kLeadingZero);
    m_priceEdit.SetGroupSize(0);
    if (stock != nullptr)
        m_priceEdit.SetDecimalPlaces(GetPriceDecimals(stock));
    m_quantityEdit.SetDecimalPlaces(0);
    m_quantityEdit.SetWindowText("1");
}

void CDrawLineForXiaDan::SetPriceStep() {
    CWnd* spin = GetDlgItem(kPriceSpin);
    if (spin == nullptr || m_record == nullptr)
        return;
    const std::string code(m_record->code, strnlen(m_record->code, sizeof m_record->code));
    const CodeRelateInfo* contract = FindContractParam(code.c_str());
    // The spin steps in whole units: a step below one steps by one.
    UDACCEL step{0, 1};
    if (contract != nullptr && contract->priceStep >= 1)
        step.nInc = static_cast<UINT>(contract->priceStep);
    spin->SendMessage(UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
}

void CDrawLineForXiaDan::EnableConditions() {
    const struct {
        UINT check;
        UINT controls[4];
    } groups[] = {
        {kStopLossCheck, {kStopLoss, kStopLossSpin}},
        {kTakeProfitCheck, {kTakeProfit, kTakeProfitSpin}},
        {kTrailingCheck, {kTrailingDrawback, kTrailingDrawbackSpin, kTrailingCount, kTrailingCountSpin}},
        {kCloseBeforeCheck, {kCloseBeforeTime}},
    };
    for (const auto& group : groups) {
        const BOOL on = IsDlgButtonChecked(static_cast<int>(group.check)) != 0;
        for (UINT id : group.controls)
            if (CWnd* control = id != 0 ? GetDlgItem(static_cast<int>(id)) : nullptr)
                control->EnableWindow(on);
    }
}

void CDrawLineForXiaDan::OnConditionClicked() {
    EnableConditions();
}

float CDrawLineForXiaDan::FieldNumber(UINT id) const {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    return static_cast<float>(std::atof(text));
}

void CDrawLineForXiaDan::TakeOpenConditions() {
    auto checkedValue = [&](UINT check, UINT field) {
        const float value = IsDlgButtonChecked(static_cast<int>(check)) != 0 ? FieldNumber(field) : 0.f;
        return value > 0 ? value : 0.f;
    };
    m_record->stopLoss = checkedValue(kStopLossCheck, kStopLoss);
    m_record->takeProfit = checkedValue(kTakeProfitCheck, kTakeProfit);
    m_record->trailingDrawback = checkedValue(kTrailingCheck, kTrailingDrawback);
    const int count = static_cast<int>(checkedValue(kTrailingCheck, kTrailingCount));
    m_record->trailingCount = count >= 1 ? count : 0;
    CString time;
    if (IsDlgButtonChecked(kCloseBeforeCheck) != 0)
        GetDlgItemText(kCloseBeforeTime, time);
    m_record->closeBeforeTime = TodayAt(time);
}

void CDrawLineForXiaDan::OnOK() {
    if (m_record == nullptr)
        return;
    const int chosen = IsDlgButtonChecked(kSecondDirection) != 0 ? 1 : 0;
    m_record->lineNumber = TakeLineNumber();
    const CString code = GetTradingCode(
        CString(m_record->code, static_cast<int>(strnlen(m_record->code, sizeof m_record->code))));
    std::snprintf(m_record->key, sizeof m_record->key, "%hx.%s", m_record->market, code.GetString());
    m_record->direction = chosen;
    m_record->price = FieldNumber(kPrice);
    const int32_t quantity = static_cast<int32_t>(FieldNumber(kQuantity));
    CString answer;
    if (IsOpenDialog()) {
        m_record->openFlags |= order_line::kOpenOrderFlag;
        m_record->openQuantity = quantity;
        TakeOpenConditions();
        answer = SubmitLineOpenOrder(*m_record);
    } else {
        m_record->closeBlockFlags |= order_line::kCloseOrderFlag;
        m_record->closeQuantity = quantity;
        if (static_cast<int>(FieldNumber(kClosable)) < 1) {
            ::MessageBox(m_hWnd, "可平仓数为 0，无法平仓。", "", MB_OK);
            return;
        }
        m_record->closeFlags |= order_line::kCloseFlag;
        answer = SubmitLineCloseOrder(*m_record);
    }
    if (answer.IsEmpty()) {
        CZovBaseDialog::OnOK();
        return;
    }
    ::MessageBox(m_hWnd, answer, "", MB_OK);
}
