#include "rorovozi/order_dlg.h"

#include <strings.h>

#include <cstdio>

#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"
#include "rorovozi/dialog_face.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/list_tables.h"
#include "rorovozi/service_requests.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/text_fields.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr int kTitleFont = 0, kTextFont = 1, kPriceFont = 2;
constexpr COLORREF kStatusColour = RGB(200, 0, 0);
constexpr UINT kPriceTimerMs = 1000;
constexpr UINT kAfterSendMs = 150;
constexpr char kPendingPrice[] = "0.0000";
constexpr char kDefaultLots[] = "0.01";
const char* const kLotsEntries[] = {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10"};
const char* const kRowLabels[] = {"类型",     "交易品种", "交易量",  "方    向",
                                  "价    格", "止    损", "止    盈"};

constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;

const platform::DialogResource orderTemplate(platform::DialogTemplate{
    COrderDlg::kTemplateId,
    "",
    WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN,
    0,
    0,
    0,
    220,
    240,
    "宋体",
    9,
    {
        {COrderDlg::kKindList, "ComboBox", "", kShown | CBS_DROPDOWNLIST, 60, 20, 110, 100},
        {COrderDlg::kSymbolList, "ComboBox", "", kShown | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 40, 110, 100},
        {COrderDlg::kLotsList, "ComboBox", "", kShown | CBS_DROPDOWN | WS_VSCROLL, 60, 60, 110, 100},
        {COrderDlg::kBuyRadio, "Button", "买入", kShown | BS_RADIOBUTTON, 60, 80, 60, 14},
        {COrderDlg::kSellRadio, "Button", "卖出", kShown | BS_RADIOBUTTON, 120, 80, 60, 14},
        {COrderDlg::kPendingTypeList, "ComboBox", "", kShown | CBS_DROPDOWNLIST, 60, 80, 60, 100},
        {COrderDlg::kPriceField, "Edit", "", kShown | ES_AUTOHSCROLL, 60, 100, 60, 14},
        {COrderDlg::kStopLossField, "Edit", "", kShown | ES_AUTOHSCROLL, 60, 120, 60, 14},
        {COrderDlg::kTakeProfitField, "Edit", "", kShown | ES_AUTOHSCROLL, 60, 140, 60, 14},
        {COrderDlg::kHiddenEdit, "Edit", "", ES_AUTOHSCROLL, 0, 0, 10, 10},
        {COrderDlg::kSpin1015, "msctls_updown32", "", 0, 0, 0, 10, 10},
        {COrderDlg::kSpin1021, "msctls_updown32", "", 0, 0, 0, 10, 10},
        {COrderDlg::kSpin1022, "msctls_updown32", "", 0, 0, 0, 10, 10},
    }});

const char* const kComboFrame[2] = {"Res\\ComboBox\\frameBorderEffect_normalDraw.png",
                                    "Res\\ComboBox\\frameBorderEffect_mouseDownDraw.png"};
const char* const kComboArrow[3] = {"Res\\ComboBox\\login_inputbtn_normal.png",
                                    "Res\\ComboBox\\login_inputbtn_highlight.png",
                                    "Res\\ComboBox\\login_inputbtn_down.png"};

void placeControl(CWnd& control, int x, int y, int width, int height) {
    control.SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void show(CWnd& control, bool shown) {
    control.ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

} // namespace

bool IsPriceFieldKey(UINT key) {
    return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) || key == VK_BACK ||
           key == VK_DELETE || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
           key == VK_DECIMAL || key == VK_OEM_PERIOD;
}

namespace {

void drawLine(CDC* dc, const std::string& text, CRect box, UINT format) {
    ::DrawText(dc->GetSafeHdc(), text.c_str(), -1, &box, format | DT_END_ELLIPSIS | DT_NOPREFIX);
}

} // namespace

IMPLEMENT_DYNAMIC(COrderDlg, CSkinDialog)

BEGIN_MESSAGE_MAP(COrderDlg, CSkinDialog)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_CONTROL(CBN_SELCHANGE, COrderDlg::kKindList, &COrderDlg::OnKindChanged)
ON_CONTROL(CBN_SELCHANGE, COrderDlg::kSymbolList, &COrderDlg::OnSymbolChanged)
ON_CONTROL(BN_CLICKED, COrderDlg::kBuyRadio, &COrderDlg::OnBuyRadio)
ON_CONTROL(BN_CLICKED, COrderDlg::kSellRadio, &COrderDlg::OnSellRadio)
ON_CONTROL(EN_CHANGE, COrderDlg::kPriceField, &COrderDlg::OnPriceChanged)
ON_CONTROL(EN_KILLFOCUS, COrderDlg::kPriceField, &COrderDlg::OnPriceKillFocus)
END_MESSAGE_MAP()

COrderDlg::COrderDlg() : CSkinDialog(kTemplateId, nullptr) {}

BOOL COrderDlg::CreateOrderDialog(CWnd* owner) {
    m_mainWindow = owner ? owner->GetSafeHwnd() : nullptr;
    return Create(kTemplateId, owner);
}

void COrderDlg::DoDataExchange(CDataExchange* pDX) {
    CSkinDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kKindList, m_kindList);
    DDX_Control(pDX, kSymbolList, m_symbolList);
    DDX_Control(pDX, kHiddenEdit, m_hiddenEdit);
    DDX_Control(pDX, kBuyRadio, m_buyRadio);
    DDX_Control(pDX, kSellRadio, m_sellRadio);
    DDX_Control(pDX, kStopLossField, m_stopLossField);
    DDX_Control(pDX, kTakeProfitField, m_takeProfitField);
    DDX_Control(pDX, kPriceField, m_priceField);
    DDX_Control(pDX, kLotsList, m_lotsList);
    DDX_Control(pDX, kPendingTypeList, m_pendingTypeList);
}

BOOL COrderDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    m_titleImage = DialogTitleImage();
    LayoutOrderControls();
    ApplyTicketKind();
    m_hiddenEdit.ShowWindow(SW_HIDE);
    if (CWnd* spin = GetDlgItem(kSpin1015))
        spin->ShowWindow(SW_HIDE);
    return TRUE;
}

void COrderDlg::LayoutOrderControls() {
    CRenderManager* render = CRenderManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    auto skinCombo = [&](CSkinComboBox& combo, int y, int fontIndex, bool dropList) {
        placeControl(combo, 100, y, 180, 100);
        combo.SetCtrlFont(render->GetFont(fontIndex));
        combo.SetBgNormalPic(kComboFrame[0]);
        combo.SetBgHotPic(kComboFrame[1]);
        combo.SetArrowNormalPic(kComboArrow[0]);
        combo.SetArrowHotPic(kComboArrow[1]);
        combo.SetArrowPushedPic(kComboArrow[2]);
        combo.SetArrowWidth(23);
        combo.SetItemHeight(0, 24);
        if (dropList)
            combo.SetDropList();
        combo.SetParentSkin(this);
    };
    skinCombo(m_kindList, 40, kTitleFont, true);
    m_kindList.AddString(kKindMarketOpenText);
    m_kindList.AddString(kKindLimitOpenText);
    skinCombo(m_symbolList, 80, kTextFont, true);
    for (const auto& entry : GetTradingContext().Instruments)
        m_symbolList.AddString((entry->SymbolText() + ", " + entry->NameText()).c_str());
    m_symbolList.SelectEntry(0);
    skinCombo(m_lotsList, 120, kTextFont, false);
    for (const char* lots : kLotsEntries)
        m_lotsList.AddString(lots);
    m_lotsList.SelectEntry(0);
    auto skinRadio = [&](CSkinButton& radio, int x) {
        placeControl(radio, x, 160, 100, 26);
        radio.SetButtonType(CSkinButton::kRadioButton);
        radio.SetCheckImage("Res\\Button\\radiobtn_normal.png", "Res\\Button\\radiobtn_highlight.png",
                            "Res\\Button\\radiobtn_tick_normal.png",
                            "Res\\Button\\radiobtn_tick_highlight.png");
        radio.SetParentSkin(this);
    };
    skinRadio(m_buyRadio, 100);
    skinRadio(m_sellRadio, 200);
    m_buyRadio.SetCheck(BST_CHECKED);
    skinCombo(m_pendingTypeList, 160, kTextFont, true);
    placeControl(m_pendingTypeList, 100, 160, 100, 100);
    for (const char* type : kPendingTypeTexts)
        m_pendingTypeList.AddString(type);
    auto skinField = [&](CSkinEdit& field, int y) {
        placeControl(field, 100, y, 100, 26);
        field.SetCtrlFont(render->GetFont(kTextFont));
        field.SetBackNormalImage("Res\\Edit\\frameBorderEffect_normalDraw.png");
        field.SetBackHotImage("Res\\Edit\\frameBorderEffect_mouseDownDraw.png");
    };
    skinField(m_priceField, 200);
    skinField(m_stopLossField, 240);
    skinField(m_takeProfitField, 280);
    auto pushButton = [&](CSkinButton& button, int id, CRect rect, const char* stem, bool closeImages) {
        button.Create("", WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(id));
        if (closeImages)
            button.SetBackImage("Res\\button\\button_close_normal.png", "Res\\button\\button_close_hot.png",
                                "Res\\button\\button_close_hot.png", "Res\\button\\button_close_normal.png");
        else
            button.SetBackImage(std::string("Res\\Button\\") + stem + "_normal.png",
                                std::string("Res\\Button\\") + stem + "_highlight.png",
                                std::string("Res\\Button\\") + stem + "_down.png",
                                std::string("Res\\Button\\") + stem + "_focus.png");
        button.SetButtonType(CSkinButton::kPushButton);
        button.SetParentSkin(this);
    };
    pushButton(m_closeButton, kCloseButton, CRect(width - 28, 1, width - 1, 28), nullptr, true);
    pushButton(m_sendButton, kSendButton, CRect(60, height - 60, 294, height - 18), "send_btn", false);
    pushButton(m_sellButton, kSellButton, CRect(50, height - 60, 148, height - 18), "sell_btn", false);
    pushButton(m_buyButton, kBuyButton, CRect(180, height - 60, 278, height - 18), "buy_btn", false);
}

std::string COrderDlg::text(const CWnd& control) const {
    CString value;
    control.GetWindowText(value);
    return value.str();
}

std::string COrderDlg::kindText() const {
    return m_kindList.DisplayText().str();
}

InstrumentEntry* COrderDlg::selectedInstrument() const {
    const int selected = m_symbolList.GetCurSel();
    const auto& instruments = GetTradingContext().Instruments;
    if (selected < 0 || static_cast<size_t>(selected) >= instruments.size())
        return nullptr;
    return instruments[static_cast<size_t>(selected)].get();
}

std::string COrderDlg::displayedPrice(const InstrumentEntry& entry, bool buy) const {
    const int decimals = entry.Digits.empty() ? 4 : std::atoi(entry.Digits.c_str());
    char textBuffer[64];
    std::snprintf(textBuffer, sizeof textBuffer, "%.*f", std::clamp(decimals, 0, 10),
                  buy ? entry.BuyPrice : entry.SellPrice);
    return textBuffer;
}

void COrderDlg::ShowTicket(const OrderTicket& ticket) {
    m_ticket = ticket;
    ApplyTicketKind();
    CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
    if (StartRefresh)
        SetTimer(kPriceTimer, kPriceTimerMs, nullptr);
    StartRefresh = false;
    ShowWindow(SW_SHOW);
}

void COrderDlg::SelectSymbolText(const std::string& symbol) {
    m_symbolList.SelectString(0, (symbol + ",").c_str());
    RefreshOrderPrice();
}

void COrderDlg::ApplyTicketKind() {
    m_status.clear();
    if (m_ticket.Symbol.empty()) {
        m_symbolList.SelectEntry(0);
    } else {
        const auto& instruments = GetTradingContext().Instruments;
        auto found = std::find_if(instruments.begin(), instruments.end(), [&](const auto& entry) {
            return strcasecmp(entry->SymbolText().c_str(), m_ticket.Symbol.c_str()) == 0;
        });
        if (found != instruments.end())
            m_symbolList.SelectEntry(static_cast<int>(found - instruments.begin()));
        else
            m_symbolList.SetDisplayText(m_ticket.Symbol.c_str());
    }
    m_stopLossField.SetWindowText(m_ticket.StopLoss.c_str());
    m_takeProfitField.SetWindowText(m_ticket.TakeProfit.c_str());
    if (m_ticket.Symbol == "BTCUSD") {
        CStringArray pieces;
        SplitByDot(pieces, m_ticket.Lots.c_str());
        m_lotsList.SetWindowText(pieces[0]);
    } else {
        m_lotsList.SetWindowText(m_ticket.Lots.c_str());
    }
    if (m_ticket.Kind >= MarketOpen && m_ticket.Kind <= Cancelled)
        setControlStates(m_ticket.Kind);
    if (InstrumentEntry* entry = selectedInstrument()) {
        m_priceField.SetWindowText(displayedPrice(*entry, m_buyRadio.GetCheck() == BST_CHECKED).c_str());
        if (m_ticket.Kind == LimitOpen)
            m_priceField.SetWindowText(kPendingPrice);
    }
    Invalidate();
}

// The controls of each ticket kind; the radios are never both shown and enabled.
void COrderDlg::setControlStates(int kind) {
    const bool open = kind == MarketOpen || kind == LimitOpen;
    switch (kind) {
    case MarketOpen:
        m_kindList.SelectEntry(0);
        break;
    case LimitOpen:
        m_kindList.SelectEntry(1);
        break;
    case MarketClose:
        m_kindList.SetDisplayText(kKindMarketCloseText);
        break;
    case LimitClose:
        m_kindList.SetDisplayText(kKindLimitCloseText);
        break;
    default:
        m_kindList.SetDisplayText(kKindCancelledText);
        break;
    }
    m_kindList.EnableWindow(open);
    m_symbolList.EnableWindow(open);
    m_lotsList.EnableWindow(kind <= LimitOpen);
    const bool buy = open ? m_ticket.Direction == 0 : m_ticket.Direction != 0;
    m_buyRadio.SetCheck(buy ? BST_CHECKED : BST_UNCHECKED);
    m_sellRadio.SetCheck(buy ? BST_UNCHECKED : BST_CHECKED);
    m_buyRadio.EnableWindow(open);
    m_sellRadio.EnableWindow(open);
    show(m_buyRadio, !open);
    show(m_sellRadio, !open);
    if (kind == MarketOpen && m_pendingTypeList.GetCurSel() < 0)
        m_pendingTypeList.SelectEntry(0);
    show(m_pendingTypeList, kind == LimitOpen);
    m_priceField.EnableWindow(kind == LimitOpen);
    show(m_priceField, kind == LimitOpen);
    const bool stops = kind == LimitOpen || kind == LimitClose;
    m_stopLossField.EnableWindow(kind == MarketOpen || stops);
    m_takeProfitField.EnableWindow(kind == MarketOpen || stops);
    show(m_stopLossField, stops);
    show(m_takeProfitField, stops);
    show(m_sendButton, kind != MarketOpen);
    m_sendButton.EnableWindow(kind != MarketOpen);
    show(m_sellButton, kind == MarketOpen);
    show(m_buyButton, kind == MarketOpen);
}

void COrderDlg::RefreshOrderPrice() {
    InstrumentEntry* entry = selectedInstrument();
    if (!entry)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_kindList.GetCurSel() == 1) {
        InvalidateRect(CRect(220, 160, 300, 300), TRUE);
        m_priceField.SetWindowText(kPendingPrice);
    } else {
        m_priceField.SetWindowText(displayedPrice(*entry, m_buyRadio.GetCheck() == BST_CHECKED).c_str());
    }
    InvalidateRect(CRect(50, client.Height() - 100, client.Width(), client.Height() - 50), TRUE);
    if (kindText() == kKindLimitOpenText)
        UpdatePendingSendState();
}

void COrderDlg::UpdatePendingSendState() {
    if (kindText() != kKindLimitOpenText)
        return;
    const InstrumentEntry* entry = selectedInstrument();
    const double price = ReadDecimal(text(m_priceField));
    bool enabled = false;
    if (entry && price > 0) {
        switch (m_pendingTypeList.GetCurSel()) {
        case 0:
            enabled = entry->SellPrice > price;
            break;
        case 1:
            enabled = entry->BuyPrice < price;
            break;
        case 2:
            enabled = entry->SellPrice < price;
            break;
        case 3:
            enabled = entry->BuyPrice > price;
            break;
        default:
            break;
        }
    }
    m_sendButton.EnableWindow(enabled);
    m_sendButton.Invalidate();
}

void COrderDlg::OnKindChanged() {
    if (m_kindList.GetCurSel() == 0) {
        m_ticket.Kind = MarketOpen;
        Invalidate();
        m_priceField.EnableWindow(FALSE);
        show(m_stopLossField, false);
        show(m_takeProfitField, false);
        RefreshOrderPrice();
    } else {
        m_ticket.Kind = LimitOpen;
        Invalidate();
        m_priceField.EnableWindow(TRUE);
        show(m_stopLossField, true);
        show(m_takeProfitField, true);
        m_priceField.SetWindowText("0.00");
    }
    ApplyTicketKind();
}

void COrderDlg::OnSymbolChanged() {
    RefreshOrderPrice();
}

void COrderDlg::OnBuyRadio() {
    m_ticket.Direction = 0;
    RefreshOrderPrice();
    Invalidate();
}

void COrderDlg::OnSellRadio() {
    m_ticket.Direction = 1;
    RefreshOrderPrice();
    Invalidate();
}

void COrderDlg::OnPriceChanged() {
    if (m_ticket.Kind == LimitOpen || m_ticket.Kind == LimitClose)
        InvalidateRect(CRect(220, 160, 300, 300), TRUE);
}

void COrderDlg::OnPriceKillFocus() {
    UpdatePendingSendState();
}

void COrderDlg::PriceRefreshTick() {
    if (m_ticket.Kind != MarketOpen)
        return;
    TradingContext& context = GetTradingContext();
    context.Downloader->StartDownload(PriceListRequest(context));
    RefreshOrderPrice();
    if (InstrumentEntry* entry = selectedInstrument()) {
        m_priceField.SetWindowText(displayedPrice(*entry, m_buyRadio.GetCheck() == BST_CHECKED).c_str());
        m_priceField.Invalidate();
    }
}

void COrderDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kPriceTimer)
        PriceRefreshTick();
    else
        CSkinDialog::OnTimer(nIDEvent);
}

void COrderDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    CPoint screen;
    GetCursorPos(&screen);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    CSkinDialog::OnLButtonDown(nFlags, point);
}

void COrderDlg::SubmitOrder() {
    m_status.clear();
    OrderInputs inputs;
    inputs.kindText = kindText();
    inputs.symbolText = m_symbolList.DisplayText().str();
    inputs.lotsText = text(m_lotsList);
    inputs.buyChecked = m_buyRadio.GetCheck() == BST_CHECKED;
    inputs.pendingType = m_pendingTypeList.GetCurSel();
    inputs.price = text(m_priceField);
    inputs.stopLoss = text(m_stopLossField);
    inputs.takeProfit = text(m_takeProfitField);
    TradingContext& context = GetTradingContext();
    const OrderDecision decision = DecideOrder(inputs, m_ticket, context.UserId, context.SessionKey);
    if (!decision.message.empty()) {
        MessageBox(decision.message.c_str(), nullptr, MB_OK);
        if (decision.resetLots)
            m_lotsList.SetWindowText(kDefaultLots);
        return;
    }
    context.Downloader->SetOrderWindow(GetSafeHwnd());
    context.Downloader->StartDownload(PlaceOrderRequest(context, decision.requestLine));
    SetTimer(kAfterSendTimer, kAfterSendMs, nullptr);
}

void COrderDlg::OnOrderReply(int code) {
    constexpr int kOrderAccepted = -1018;
    TradingContext& context = GetTradingContext();
    if (code == kOrderAccepted) {
        MessageBox(OrderSuccessText(m_ticket).c_str(), nullptr, MB_OK);
        OnOK();
        ::PostMessage(m_mainWindow, WM_TIMER, 0, 0);
        return;
    }
    auto known = context.ErrorTexts.find(code);
    m_status =
        known != context.ErrorTexts.end() ? "提交失败:" + known->second : "提交失败:" + std::to_string(code);
    CRect client;
    GetClientRect(&client);
    InvalidateRect(CRect(1, client.Height() - 70, client.Width(), client.Height()), TRUE);
}

BOOL COrderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    KillTimer(kAfterSendTimer);
    switch (LOWORD(wParam)) {
    case kOrderReplyCommand:
        OnOrderReply(static_cast<int>(lParam));
        break;
    case kPriceRefreshCommand:
        RefreshOrderPrice();
        break;
    case kCloseButton:
    case kCancelCommand:
        OnCancel();
        break;
    case kSendButton:
        SubmitOrder();
        break;
    case kSellButton:
        m_buyRadio.SetCheck(BST_UNCHECKED);
        m_sellRadio.SetCheck(BST_CHECKED);
        SubmitOrder();
        break;
    case kBuyButton:
        m_buyRadio.SetCheck(BST_CHECKED);
        m_sellRadio.SetCheck(BST_UNCHECKED);
        SubmitOrder();
        break;
    default:
        break;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL COrderDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->hwnd == m_priceField.GetSafeHwnd() || pMsg->hwnd == m_stopLossField.GetSafeHwnd() ||
         pMsg->hwnd == m_takeProfitField.GetSafeHwnd()) &&
        !IsPriceFieldKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void COrderDlg::OnDrawClient(CDC* dc, int width, int height) {
    CRenderManager* render = CRenderManager::GetInstance();
    DrawDialogFace(dc, m_titleImage, width, height);
    platform::ScopedSelect font(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(kTitleFont)));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const bool closing =
        m_ticket.Kind == MarketClose || m_ticket.Kind == LimitClose || m_ticket.Kind == Cancelled;
    const char* titles[] = {"即时执行单", "", "挂单", "", ""};
    const std::string title = closing
                                  ? "单号：" + m_ticket.OrderNo
                                  : (m_ticket.Kind >= 0 && m_ticket.Kind <= 4 ? titles[m_ticket.Kind] : "");
    drawLine(dc, title, CRect(5, 5, width, height), DT_SINGLELINE | DT_LEFT);
    ::SelectObject(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(kTextFont)));
    const std::string kind = kindText();
    const bool stops = m_ticket.Kind == LimitOpen || m_ticket.Kind == LimitClose;
    for (int row = 0; row < 7; ++row) {
        if ((row == 3 && kind == kKindMarketOpenText) || (row == 4 && kind != kKindLimitOpenText) ||
            (row >= 5 && !stops))
            continue;
        drawLine(dc, kRowLabels[row], CRect(40, 44 + 40 * row, width, height), DT_SINGLELINE | DT_LEFT);
    }
    if (const InstrumentEntry* entry = selectedInstrument()) {
        if (kind == kKindMarketCloseText) {
            const bool sellPosition = m_ticket.Direction != 0;
            char line[256];
            std::snprintf(line, sizeof line, "Close OrderID:%s  %s  %s  \r\n at %s  ",
                          m_ticket.OrderNo.c_str(), sellPosition ? "buy" : "sell",
                          entry->SymbolText().c_str(), displayedPrice(*entry, sellPosition).c_str());
            drawLine(dc, line, CRect(width / 5, height - 100, width, height), DT_LEFT | DT_WORDBREAK);
        } else {
            ::SelectObject(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(kPriceFont)));
            drawLine(dc, displayedPrice(*entry, false), CRect(0, height - 100, 150, height),
                     DT_SINGLELINE | DT_RIGHT);
            drawLine(dc, "/", CRect(150, height - 100, 170, height), DT_SINGLELINE | DT_CENTER);
            drawLine(dc, displayedPrice(*entry, true), CRect(170, height - 100, 270, height),
                     DT_SINGLELINE | DT_LEFT);
        }
        if (kind == kKindLimitOpenText)
            UpdatePendingSendState();
    }
    if (!m_status.empty()) {
        ::SelectObject(dc->GetSafeHdc(), SkinFontHandle(render->GetFont(kTextFont)));
        dc->SetTextColor(kStatusColour);
        drawLine(dc, m_status, CRect(5, height - 20, width, height), DT_SINGLELINE | DT_LEFT);
    }
    DrawDialogFrame(dc, width, height);
}
