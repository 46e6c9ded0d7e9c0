/*
 * Keeps a list of share positions built from buy and sell entries and shows their profit, their
 * floating profit and the capital left. The trade buttons change m_positions through ApplyTrade,
 * loading a file replaces it, and quote packets update it; a table row has the same index as its
 * position. The code box, m_instruments and m_codes form a second set of parallel lists with one
 * shared index. ReadControls takes the input into members and ShowMembers writes members back to
 * the controls. Quotes are requested through the active chart frame and come back as a message to
 * OnQuoteData.
 */
#include "lmr/tools/dialogs/gbq_yk_calc_dlg.h"

#include "lmr/tools/dialogs/quantity_text.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tools/data/tax_dlg.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/marvane_app.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/win_time.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Calc = CGbqYKCalcDlg;

constexpr const char* kCalcTitle = "浮动盈亏计算器";
// Section and key name the stored rate. Under changed names a saved rate is no longer found and
// the rate falls back to 10.
constexpr const char* kCalcProfileSection = "浮动盈亏计算器";
constexpr const char* kCalcProfileRate = "税率";
constexpr const char* kCalcHistoryFilter = "计算历史文件 (*.ykh)|*.ykh||";
// Request and reply share this head: type at byte 0, requester at 2, count at 16, with the entries
// following from byte 20.
constexpr int kCalcQuoteHeadSize = 20;
constexpr int kCalcQuoteCountAt = 16;
// The current price within a quote record: its price block starts 32 bytes in.
constexpr int kCalcQuotePriceAt = 32 + 12;
constexpr int kCalcQuoteServer = 1;
// Nine digits make at most 999999999, which still fits an int; ten digits might not.
constexpr int kCalcCapitalDigits = 9;
// OnOK looks here to learn whether Enter should press the focused button. A button left out would
// make Enter add a trade instead.
constexpr UINT kCalcButtons[] = {Calc::kLoadButton,       Calc::kSaveButton,      Calc::kSaveAsButton,
                                 Calc::kAddCapitalButton, Calc::kCalculateButton, Calc::kReduceButton,
                                 Calc::kClearButton,      Calc::kChooseButton,    Calc::kAddButton,
                                 Calc::kExitButton,       Calc::kTaxButton};

platform::DialogTemplate CalculatorTemplate() {
    platform::DialogTemplate layout = TerminalDialogTable(
        Calc::kTemplateId, kCalcTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 382, 145, {});
    constexpr DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    auto& items = layout.items;
    // The order of the items is also the tab order, so moving a line changes how Tab walks through
    // the dialog.
    items.push_back({Calc::kLoadButton, "Button", "&L 调入", button, 5, 5, 40, 14});
    items.push_back({Calc::kSaveButton, "Button", "&S 保存", button, 48, 5, 40, 14});
    items.push_back({Calc::kSaveAsButton, "Button", "另存为", button, 91, 5, 40, 14});
    items.push_back({Calc::kCapitalEdit, "Edit", "", edit, 140, 6, 50, 12});
    items.push_back({Calc::kAddCapitalButton, "Button", "追加>>", button, 193, 5, 36, 14});
    items.push_back({0xFFFF, "Static", "总资金:", WS_VISIBLE, 234, 8, 28, 10});
    items.push_back({Calc::kTotalField, "Static", "", WS_VISIBLE, 262, 8, 42, 10});
    items.push_back({0xFFFF, "Static", "剩余:", WS_VISIBLE, 306, 8, 22, 10});
    items.push_back({Calc::kRemainingField, "Static", "", WS_VISIBLE, 328, 8, 50, 10});
    items.push_back({Calc::kTaxButton, "Button", "税率:", button, 5, 22, 30, 14});
    items.push_back({Calc::kTaxField, "Static", "", WS_VISIBLE, 38, 25, 60, 10});
    items.push_back({Calc::kCalculateButton, "Button", "&C 计算>>", button, 104, 22, 44, 14});
    items.push_back({0xFFFF, "Static", "盈亏/浮动盈亏", WS_VISIBLE, 152, 25, 52, 10});
    items.push_back({Calc::kResultField, "Static", "", WS_VISIBLE, 206, 25, 90, 10});
    items.push_back({0xFFFF, "Static", "元", WS_VISIBLE, 298, 25, 10, 10});
    items.push_back({Calc::kExitButton, "Button", "退出", button, 337, 22, 40, 14});
    items.push_back({Calc::kTradeTable, "SysListView32", "",
                     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5,
                     40, 372, 70});
    items.push_back({0xFFFF, "Static", "可用鼠标精灵操作", WS_VISIBLE, 5, 114, 70, 10});
    items.push_back({Calc::kChooseButton, "Button", "&F 选择>>", button, 5, 126, 40, 14});
    // The box is not sorted, which keeps an entry's index equal to its index in m_codes and
    // m_instruments.
    items.push_back({Calc::kCodeBox, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                     48, 127, 86, 100});
    items.push_back({0xFFFF, "Static", "价格:", WS_VISIBLE, 138, 129, 20, 10});
    items.push_back({Calc::kPriceEdit, "Edit", "", edit, 158, 127, 40, 12});
    items.push_back({0xFFFF, "Static", "数量:", WS_VISIBLE, 202, 129, 20, 10});
    // ES_NUMBER lets just digits be typed. The price edit goes without it because it needs a
    // decimal point.
    items.push_back({Calc::kQuantityEdit, "Edit", "", edit | ES_NUMBER, 222, 127, 40, 12});
    // WS_GROUP here and on the add button after the pair bounds the radio group, so choosing one
    // side clears the other.
    items.push_back({Calc::kBuyRadio, "Button", "买", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                     266, 118, 22, 10});
    items.push_back({Calc::kSellRadio, "Button", "卖", WS_VISIBLE | BS_AUTORADIOBUTTON, 266, 130, 22, 10});
    items.push_back({Calc::kAddButton, "Button", "&A 加入", button | WS_GROUP, 291, 126, 28, 14});
    items.push_back({Calc::kReduceButton, "Button", "&K 减出", button, 320, 126, 28, 14});
    items.push_back({Calc::kClearButton, "Button", "&D 清除", button, 349, 126, 28, 14});
    return layout;
}

const platform::DialogResource calculatorTemplate(CalculatorTemplate());

// The rate is counted per thousand: 10 is shown as "千分之10.0".
CString TaxText(float rate) {
    return "千分之" + PrintedNumber("%.1f", rate);
}

// Month and day are not padded, so the fifth of March ends in "/3/5".
CString TodayText() {
    const CTime now = CTime::GetCurrentTime();
    CString text;
    text.Format("%d/%d/%d", now.GetYear(), now.GetMonth(), now.GetDay());
    return text;
}

} // namespace

// The drag and quote messages get their numbers at run time, which is why they need
// ON_REGISTERED_MESSAGE instead of a constant.
BEGIN_MESSAGE_MAP(CGbqYKCalcDlg, CZovBaseDialog)
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CGbqYKCalcDlg::OnDragData)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CGbqYKCalcDlg::OnQuoteData)
ON_COMMAND(CGbqYKCalcDlg::kAddButton, &CGbqYKCalcDlg::OnAdd)
ON_COMMAND(CGbqYKCalcDlg::kReduceButton, &CGbqYKCalcDlg::OnReduce)
ON_COMMAND(CGbqYKCalcDlg::kCalculateButton, &CGbqYKCalcDlg::OnCalculate)
ON_COMMAND(CGbqYKCalcDlg::kAddCapitalButton, &CGbqYKCalcDlg::OnAddCapital)
ON_COMMAND(CGbqYKCalcDlg::kClearButton, &CGbqYKCalcDlg::OnClear)
ON_COMMAND(CGbqYKCalcDlg::kLoadButton, &CGbqYKCalcDlg::OnLoad)
ON_COMMAND(CGbqYKCalcDlg::kSaveButton, &CGbqYKCalcDlg::OnSave)
ON_COMMAND(CGbqYKCalcDlg::kSaveAsButton, &CGbqYKCalcDlg::OnSaveAs)
ON_COMMAND(CGbqYKCalcDlg::kChooseButton, &CGbqYKCalcDlg::OnChoose)
ON_COMMAND(CGbqYKCalcDlg::kExitButton, &CGbqYKCalcDlg::OnExit)
ON_COMMAND(CGbqYKCalcDlg::kTaxButton, &CGbqYKCalcDlg::OnChangeTaxRate)
ON_CONTROL(CBN_SELCHANGE, CGbqYKCalcDlg::kCodeBox, &CGbqYKCalcDlg::OnCodeChosen)
ON_NOTIFY(NM_CLICK, CGbqYKCalcDlg::kTradeTable, &CGbqYKCalcDlg::OnTableClick)
ON_NOTIFY(LVN_KEYDOWN, CGbqYKCalcDlg::kTradeTable, &CGbqYKCalcDlg::OnTableKey)
END_MESSAGE_MAP()

CGbqYKCalcDlg::CGbqYKCalcDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    // The registration lasts as long as the object, not its window. The destructor has to undo it,
    // or a dead pointer would stay registered.
    RegisterDataWindow(this);
}

CGbqYKCalcDlg::~CGbqYKCalcDlg() {
    UnregisterDataWindow(this);
}

// Builds one packet for the whole list: two codes take 20 + 2 * sizeof(CodeInfo) bytes with a
// count of 2. Bytes not set here stay zero.
std::vector<BYTE> CGbqYKCalcDlg::BuildQuoteRequest(const std::vector<CodeInfo>& codes) {
    std::vector<BYTE> request(kCalcQuoteHeadSize + sizeof(CodeInfo) * codes.size(), 0);
    const WORD type = kQuoteRequestType;
    // The count travels as a SHORT, so one request can carry at most 32767 codes.
    const auto count = static_cast<SHORT>(codes.size());
    std::memcpy(request.data(), &type, 2);
    request[2] = kQuoteRequester;
    std::memcpy(request.data() + kCalcQuoteCountAt, &count, 2);
    if (!codes.empty())
        std::memcpy(request.data() + kCalcQuoteHeadSize, codes.data(), sizeof(CodeInfo) * codes.size());
    return request;
}

BOOL CGbqYKCalcDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Attach only borrows the handles of the controls; OnDestroy has to detach them again.
    m_codeBox.Attach(GetDlgItem(kCodeBox)->GetSafeHwnd());
    m_table.Attach(GetDlgItem(kTradeTable)->GetSafeHwnd());
    SendDlgItemMessage(kCapitalEdit, EM_LIMITTEXT, kCalcCapitalDigits, 0);
    m_table.SetExtendedStyle(m_table.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Builds the columns too, so it has to run once even though there are no positions yet.
    RefreshTradeTable();
    CString rate;
    if (IMarvaneApp* app = GetMarvaneApp()) {
        rate = app->GetProfileString(kCalcProfileSection, kCalcProfileRate, "");
        // On first use the default is written back so that the profile holds a rate from then on.
        if (rate.IsEmpty()) {
            rate = "10";
            app->WriteProfileString(kCalcProfileSection, kCalcProfileRate, rate);
        }
    }
    // Without an application object the text is still empty and 10 is used as well.
    m_taxRate = rate.IsEmpty() ? 10.0f : static_cast<float>(std::atof(rate.GetString()));
    CheckRadioButton(kBuyRadio, kSellRadio, kBuyRadio);
    // Has to come after the rate is known, because it prints the tax field.
    ShowMembers();
    return TRUE;
}

void CGbqYKCalcDlg::OnDestroy() {
    // Saved with six decimals, although the dialog shows just one, so a finer rate survives
    // closing.
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(kCalcProfileSection, kCalcProfileRate, PrintedNumber("%f", m_taxRate));
    // The controls still exist during WM_DESTROY. Detaching now keeps the wrappers from holding
    // handles of windows that are about to go.
    m_codeBox.Detach();
    m_table.Detach();
    CZovBaseDialog::OnDestroy();
}

BOOL CGbqYKCalcDlg::PreTranslateMessage(MSG* message) {
    if ((message->message == WM_KEYDOWN || message->message == WM_CHAR) &&
        m_codeBox.GetSafeHwnd() != nullptr) {
        // The focus may sit in a child window of the box. TRUE marks the key as used, so the combo
        // box does not also search its entries with it.
        const HWND focus = ::GetFocus();
        if ((focus == m_codeBox.GetSafeHwnd() || ::IsChild(m_codeBox.GetSafeHwnd(), focus)) &&
            StartKeyboardWizardOnChar(m_codeBox.GetSafeHwnd(), message) != 0)
            return TRUE;
    }
    return CZovBaseDialog::PreTranslateMessage(message);
}

// Enter presses the focused button, and elsewhere adds a trade. The base class is not called, so
// Enter does not close the dialog.
void CGbqYKCalcDlg::OnOK() {
    const HWND focus = ::GetFocus();
    for (UINT id : kCalcButtons)
        if (CWnd* item = GetDlgItem(id); item != nullptr && item->GetSafeHwnd() == focus) {
            // The bare id leaves the high word 0, which is BN_CLICKED, so this looks like a real
            // click.
            SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(focus));
            return;
        }
    OnAdd();
}

void CGbqYKCalcDlg::OnExit() {
    EndDialog(IDCANCEL);
}

void CGbqYKCalcDlg::ReadControls() {
    m_capitalText = [this] {
        CString text;
        GetDlgItemText(kCapitalEdit, text);
        return text;
    }();
    CString price;
    GetDlgItemText(kPriceEdit, price);
    // atof and atoi give 0 for empty or unreadable text, and ValidateTradeInput turns 0 away.
    m_price = static_cast<float>(std::atof(price.GetString()));
    CString quantity;
    GetDlgItemText(kQuantityEdit, quantity);
    m_quantity = std::atoi(quantity.GetString());
    m_side = IsDlgButtonChecked(kSellRadio) ? 1 : 0;
}

// Writes each of the three edits, so text typed since the last ReadControls is replaced by the
// members' values.
void CGbqYKCalcDlg::ShowMembers() {
    SetDlgItemText(kCapitalEdit, m_capitalText);
    SetDlgItemText(kTotalField, PrintedNumber("%.2f", m_totalCapital));
    SetDlgItemText(kRemainingField, PrintedNumber("%.2f", m_remainingCapital));
    SetDlgItemText(kTaxField, TaxText(m_taxRate));
    // %g drops trailing zeros, so 12.50 comes back into the edit as 12.5.
    SetDlgItemText(kPriceEdit, PrintedNumber("%g", m_price));
    SetDlgItemText(kQuantityEdit, PrintedNumber("%.0f", m_quantity));
    CheckRadioButton(kBuyRadio, kSellRadio, m_side == 0 ? kBuyRadio : kSellRadio);
    SetDlgItemText(kResultField, m_resultText);
}

bool CGbqYKCalcDlg::ValidateTradeInput() {
    ReadControls();
    // Reports the first problem found. The test for a selected code matters most, since ApplyTrade
    // uses that index on its lists without checking it again.
    const char* problem = m_codeBox.GetCurSel() < 0 ? "请选择证券代码！"
                          : m_price <= 0            ? "请输入价格！"
                          : m_quantity <= 0         ? "请输入数字！"
                                                    : nullptr;
    if (problem != nullptr)
        AfxMessageBox(problem, MB_OK);
    return problem == nullptr;
}

// Adds or takes back one entry, or just recalculates. With recalculate, index names the position
// and no entry is made; otherwise the position is found by the selected code, and add == false
// puts the entry into the reduction lists.
void CGbqYKCalcDlg::ApplyTrade(bool add, bool recalculate, int index) {
    if (!recalculate && !ValidateTradeInput())
        return;
    // Built after validation because that is what reads price and quantity from the controls.
    const tagPrice entry{m_price, m_quantity};
    int p = index;
    CodeInfo code{};
    const StockUserInfo* stock = nullptr;
    if (recalculate) {
        if (index < 0 || static_cast<size_t>(index) >= m_positions.size())
            return;
        code = m_positions[static_cast<size_t>(index)].code;
    } else {
        // One box index serves both lists, so they must stay equally long and in the same order.
        const auto entryIndex = static_cast<size_t>(m_codeBox.GetCurSel());
        stock = m_instruments[entryIndex];
        code = m_codes[entryIndex];
        p = FindTradeByCode(m_positions, CodeInfoToText(&code), code.market);
    }
    // The changes go into a copy, so each early return below leaves the stored position as it was.
    tagYkInfo work = p >= 0 ? m_positions[static_cast<size_t>(p)] : tagYkInfo{};
    const bool buySide = m_side == 0;
    if (!recalculate && buySide) {
        // Nothing has been bought under this code, so there is no purchase to reduce.
        if (p < 0 && !add)
            return;
        if (p < 0) {
            work.codeText = CodeInfoToText(&code);
            work.name = stock != nullptr ? stock->GetName() : CString();
            work.code = code;
            work.date = TodayText();
        }
        (add ? work.buys : work.buyReductions).push_back(entry);
    } else if (!recalculate) {
        if (p < 0) {
            AfxMessageBox("不存在交易数据！", MB_OK);
            return;
        }
        // Sales may not exceed purchases. With 100 bought and 60 sold, another 50 makes 110 and is
        // refused, while 40 makes exactly 100 and passes.
        if (add && work.buyQuantity < entry.quantity + work.sellQuantity) {
            AfxMessageBox("请正确填写交易数据，买入数量不足卖出！", MB_OK);
            return;
        }
        (add ? work.sells : work.sellReductions).push_back(entry);
    }
    // When recalculating, this method has not read the controls yet, and ShowMembers at the end
    // would write older values over them.
    ReadControls();
    // So far the entry is just in a list. The side has to be recomputed before the profit and the
    // quantity tests below can take it into account.
    if (!recalculate)
        RecomputeSide(work, buySide);
    work.profit = ProfitOrLoss(work, m_taxRate);
    RequestQuotes({work.code});
    if (p < 0) {
        // A new position is kept only when something was really bought.
        if (work.buyQuantity > 0) {
            m_positions.push_back(work);
            UpdateTradeRow(static_cast<int>(m_positions.size()) - 1, true);
        }
    } else if (!add && (work.buyQuantity < 0 || work.sellQuantity < 0 ||
                        (work.buyQuantity == 0 && work.sellQuantity == 0))) {
        // A reduction that leaves either quantity below zero, or both at zero, removes the
        // position. Erasing shifts the indexes behind it, so the whole table is rebuilt instead of
        // one row.
        m_positions.erase(m_positions.begin() + p);
        RefreshTradeTable();
    } else {
        m_positions[static_cast<size_t>(p)] = work;
        UpdateTradeRow(p, false);
    }
    // Worked out afresh from the total and the stored positions, so it has to follow the changes
    // above.
    m_remainingCapital = RemainingCapital(m_totalCapital, m_positions, m_taxRate);
    ShowMembers();
}

void CGbqYKCalcDlg::RequestQuotes(const std::vector<CodeInfo>& codes) {
    if (codes.empty())
        return;
    // The request needs an active frame of this type to travel through. Without one it is dropped
    // silently and the positions keep the prices they have.
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        return;
    const std::vector<BYTE> request = BuildQuoteRequest(codes);
    frame->SendServerRequest(request.data(), static_cast<int>(request.size()), 0, kCalcQuoteServer);
}

void CGbqYKCalcDlg::ShowResultTotals() {
    double profit = 0;
    double floating = 0;
    for (const tagYkInfo& position : m_positions) {
        profit += position.profit;
        floating += position.floating;
    }
    // Profit comes before the slash and floating profit after it, in the order of the label beside
    // the field.
    m_resultText.Format("%.2f/%.2f", profit, floating);
    ShowMembers();
}

void CGbqYKCalcDlg::OnCalculate() {
    std::vector<CodeInfo> codes;
    for (const tagYkInfo& position : m_positions)
        codes.push_back(position.code);
    RequestQuotes(codes);
    // Shows the sums of the values at hand; OnQuoteData shows them again when a matching reply has
    // been worked in.
    ShowResultTotals();
}

LRESULT CGbqYKCalcDlg::OnQuoteData(WPARAM, LPARAM lParam) {
    int length = 0;
    const BYTE* packet = WholePacketOf(reinterpret_cast<const void*>(lParam), &length);
    // The length is checked before the count at byte 16 and the code at byte 8 are read, since
    // both lie inside the 20-byte head.
    if (packet == nullptr || length < kCalcQuoteHeadSize)
        return 0;
    SHORT count = 0;
    std::memcpy(&count, packet + kCalcQuoteCountAt, 2);
    WORD type = 0;
    std::memcpy(&type, packet, 2);
    // Other replies may arrive under the same message, so type and requester both have to match
    // what BuildQuoteRequest wrote.
    if (type != kQuoteRequestType || packet[2] != kQuoteRequester || count <= 0)
        return 0;
    CodeInfo headCode{};
    std::memcpy(&headCode, packet + 8, sizeof headCode);
    WalkRealTimeRecords(packet, length, kCalcQuoteHeadSize, count, 0, &headCode,
                        [this](int, const BYTE* entry, int body) {
                            // body does not count the entry's own head. The price starts at 32 +
                            // 12 = 44 and takes four bytes, so an entry needs 48 bytes with its
                            // head; a shorter one is passed over.
                            if (body < kCalcQuotePriceAt - kQuoteEntryHeadSize + 4)
                                return true;
                            CodeInfo code{};
                            LONG price = 0;
                            std::memcpy(&code, entry, sizeof code);
                            std::memcpy(&price, entry + kCalcQuotePriceAt, sizeof price);
                            // One quote can concern several positions, and just the rows returned
                            // are redrawn.
                            for (int index : ApplyQuotePrice(m_positions, code, price))
                                UpdateTradeRow(index, false);
                            return true;
                        });
    ShowResultTotals();
    return 1;
}

void CGbqYKCalcDlg::OnAddCapital() {
    ReadControls();
    // EM_LIMITTEXT restrains typing but not text set by the program, so the length is checked
    // again before atoi.
    if (m_capitalText.GetLength() > kCalcCapitalDigits)
        return;
    const int added = std::atoi(m_capitalText.GetString());
    // Both sums grow alike: with 1000 in total and 400 left, adding 500 gives 1500 and 900.
    m_totalCapital += added;
    m_remainingCapital += added;
    ShowMembers();
}

void CGbqYKCalcDlg::SetTaxRate(float rate) {
    m_taxRate = rate;
    ShowMembers();
    // Passing add as true matters here: ApplyTrade removes positions just for reductions, so none
    // can vanish and shift the indexes during this loop.
    for (size_t i = 0; i < m_positions.size(); ++i)
        ApplyTrade(true, true, static_cast<int>(i));
}

void CGbqYKCalcDlg::OnChangeTaxRate() {
    CTaxDlg dialog(this);
    dialog.m_fTax = m_taxRate;
    // The dialog works on its own copy of the rate, so cancelling it leaves positions and rate
    // alone.
    if (dialog.DoModal() == IDOK)
        SetTaxRate(dialog.m_fTax);
}

// Empties the positions and the input fields. The codes in the box, the tax rate and the file path
// stay.
void CGbqYKCalcDlg::OnClear() {
    m_positions.clear();
    RefreshTradeTable();
    m_capitalText.Empty();
    m_resultText.Empty();
    m_price = 0;
    m_quantity = 0;
    ShowMembers();
}

void CGbqYKCalcDlg::RefreshTradeTable() {
    m_table.DeleteAllItems();
    // Deleting column 0 moves the next one into its place, so this runs until the call fails
    // because none is left.
    while (m_table.DeleteColumn(0)) {
    }
    // The order has to match the texts in UpdateTradeRow, which fills the cells by position.
    static constexpr struct {
        const char* name;
        int width;
    } kColumns[] = {{"代码", 60}, {"名称", 60}, {"买入价", 60}, {"数量", 60},    {"卖出价", 60},
                    {"数量", 60}, {"时间", 80}, {"盈亏", 60},   {"浮动盈亏", 60}};
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_table.InsertColumn(i, kColumns[i].name, LVCFMT_LEFT, kColumns[i].width);
    for (int i = 0; i < static_cast<int>(m_positions.size()); ++i)
        UpdateTradeRow(i, true);
}

void CGbqYKCalcDlg::UpdateTradeRow(int index, bool append) {
    const tagYkInfo& position = m_positions[static_cast<size_t>(index)];
    // The row has to exist before its cells can be set. Appending inserts it at the position's own
    // index, which keeps rows and positions in step.
    if (append)
        m_table.InsertItem(index, position.codeText);
    const CString texts[] = {position.codeText,
                             position.name,
                             PrintedNumber("%.2f", position.buyAverage),
                             PrintedNumber("%.0f", position.buyQuantity),
                             PrintedNumber("%.2f", position.sellAverage),
                             PrintedNumber("%.0f", position.sellQuantity),
                             position.date,
                             PrintedNumber("%.2f", position.profit),
                             PrintedNumber("%.2f", position.floating)};
    for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
        m_table.SetItemText(index, column, texts[column]);
}

void CGbqYKCalcDlg::SetCodeTitle(int entry) {
    CString text;
    // A box without a selection gives -1, and the title then shows empty brackets.
    if (entry >= 0)
        m_codeBox.GetLBText(entry, text);
    SetWindowText(CString(kCalcTitle) + " [ " + text + " ] ");
}

void CGbqYKCalcDlg::OnCodeChosen() {
    SetCodeTitle(m_codeBox.GetCurSel());
}

// The caller has to set m_currentCode first, because a new entry takes its code from there and not
// from the stock. A null stock changes nothing.
void CGbqYKCalcDlg::SelectTradeCode(const StockUserInfo* stock) {
    if (stock == nullptr)
        return;
    auto at = std::find(m_instruments.begin(), m_instruments.end(), stock);
    if (at == m_instruments.end()) {
        // List, codes and box grow together, which keeps their shared index valid.
        m_instruments.push_back(stock);
        m_codes.push_back(m_currentCode);
        m_codeBox.AddString(CodeInfoToText(&m_currentCode) + " " + stock->GetName());
        // push_back may move the storage and invalidate the old iterator, so it is taken anew.
        at = m_instruments.end() - 1;
    }
    const int entry = static_cast<int>(at - m_instruments.begin());
    m_codeBox.SetCurSel(entry);
    SetCodeTitle(entry);
}

LRESULT CGbqYKCalcDlg::OnDragData(WPARAM, LPARAM lParam) {
    // A message without a usable drag record is ignored and the current code stays.
    const auto* record = messages::DragRecordOf(lParam);
    if (record == nullptr)
        return 0;
    m_currentCode = record->code;
    SelectTradeCode(GetStockUserInfo(&m_currentCode, TRUE));
    m_codeBox.SetFocus();
    return 0;
}

void CGbqYKCalcDlg::OnChoose() {
    // The wizard is started by a key message, so an empty WM_KEYDOWN addressed to the code box
    // stands in for a real key.
    MSG empty{};
    empty.hwnd = m_codeBox.GetSafeHwnd();
    empty.message = WM_KEYDOWN;
    StartKeyboardWizardOnChar(m_codeBox.GetSafeHwnd(), &empty);
}

void CGbqYKCalcDlg::SelectRowCode(int row) {
    // Also covers -1, which the table returns when no row is selected.
    if (row < 0 || static_cast<size_t>(row) >= m_positions.size())
        return;
    const tagYkInfo& position = m_positions[static_cast<size_t>(row)];
    // Text and market both have to match, so equal codes of two markets are kept apart. Without a
    // match the selection stays.
    for (size_t i = 0; i < m_codes.size(); ++i)
        if (CodeInfoToText(&m_codes[i]) == position.codeText && m_codes[i].market == position.code.market) {
            m_codeBox.SetCurSel(static_cast<int>(i));
            SetCodeTitle(static_cast<int>(i));
            return;
        }
}

void CGbqYKCalcDlg::OnTableClick(NMHDR*, LRESULT* result) {
    *result = 0;
    SelectRowCode(m_table.GetNextItem(-1, LVNI_SELECTED));
}

void CGbqYKCalcDlg::OnTableKey(NMHDR* header, LRESULT* result) {
    *result = 0;
    const WORD key = reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey;
    // The notice comes before the list moves its selection, so the row it will reach is worked out
    // here. Down on row 2 of 5 gives 3, on the last row it stays, and with no selection it turns
    // -1 into 0.
    int row = m_table.GetNextItem(-1, LVNI_SELECTED);
    if (key == VK_DOWN && row + 1 < m_table.GetItemCount())
        ++row;
    else if (key == VK_UP && row > 0)
        --row;
    SelectRowCode(row);
}

// An empty string means cancelled, and the callers test for that.
CString CGbqYKCalcDlg::AskHistoryPath(BOOL open) {
    CFileDialog dialog(open, "ykh", nullptr, OFN_HIDEREADONLY, kCalcHistoryFilter, this);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

bool CGbqYKCalcDlg::LoadTradesFrom(const CString& path) {
    m_filePath = path;
    YkhHistory history;
    // Emptied before reading, so a file that fails to load leaves an empty table while capital and
    // rate keep their values.
    m_positions.clear();
    const bool loaded = LoadYkhFile(path, &history);
    if (loaded) {
        m_totalCapital = history.totalCapital;
        m_remainingCapital = history.remainingCapital;
        m_taxRate = history.taxRate;
        m_positions = std::move(history.positions);
    } else {
        AfxMessageBox("打开文档有误!", MB_OK);
    }
    // The three parallel lists are emptied together before the loop fills them again.
    m_instruments.clear();
    m_codes.clear();
    m_codeBox.ResetContent();
    for (const tagYkInfo& position : m_positions) {
        m_currentCode = position.code;
        // A code whose lookup gives null gets no box entry, but its position still stands in the
        // table. The last code found ends up selected.
        SelectTradeCode(GetStockUserInfo(&m_currentCode, TRUE));
    }
    ShowMembers();
    RefreshTradeTable();
    return loaded;
}

bool CGbqYKCalcDlg::SaveTradesTo(const CString& path) {
    // The braces fill the fields by position, so this order has to follow the one in YkhHistory.
    const YkhHistory history{m_totalCapital, m_remainingCapital, m_taxRate, m_positions};
    if (SaveYkhFile(path, history))
        return true;
    AfxMessageBox("保存文件失败！", MB_OK | MB_ICONWARNING);
    return false;
}

void CGbqYKCalcDlg::OnLoad() {
    const CString path = AskHistoryPath(TRUE);
    if (!path.IsEmpty())
        LoadTradesFrom(path);
}

void CGbqYKCalcDlg::OnSave() {
    // The path is asked for once; later saves go to the same file without a question. Cancelling
    // leaves it empty and nothing is written.
    if (m_filePath.IsEmpty())
        m_filePath = AskHistoryPath(FALSE);
    if (!m_filePath.IsEmpty())
        SaveTradesTo(m_filePath);
}

void CGbqYKCalcDlg::OnSaveAs() {
    const CString path = AskHistoryPath(FALSE);
    if (path.IsEmpty())
        return;
    // Replaced only after a real choice, so cancelling keeps the earlier file, and a later save
    // goes to the new one.
    m_filePath = path;
    SaveTradesTo(path);
}
