#include "lmr/account/wep_dlg_srv_condition.h"

#include "lmr/account/condition_stock_records.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_notify_record.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/index_quote_entry.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr char kDescriptionSection[] = "说明";
constexpr BYTE kStockListKind = 2;
constexpr int kColumnWidth = 60;
constexpr DWORD kQuoteBatchFlags = 0x0801;
constexpr WORD kQuoteAnswerType = 0x0201;
constexpr size_t kQuoteCountAt = 16;
constexpr int kQuoteEntriesAt = 20;
constexpr WPARAM kOpenStockDrag = 0x1000;
constexpr WPARAM kResultDoubleClick = 2;
constexpr int kDefaultPageId = -1;
constexpr int kLongestCategory = 127;
constexpr int kPushChannel = 1;

const platform::DialogResource conditionTemplate(platform::DialogTemplate{
    WepDlgSrvCondition::kTemplateId,
    "系统选股",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    0,
    0,
    0,
    360,
    230,
    "宋体",
    9,
    {
        {WepDlgSrvCondition::kTabs, "SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 2, 1, 356,
         200},
        {WepDlgSrvCondition::kConditions, "SysListView32", "",
         LVS_SMALLICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 4, 18, 90,
         180},
        {WepDlgSrvCondition::kStocks, "SysListView32", "",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 98, 18, 256,
         180},
        {WepDlgSrvCondition::kDescription, "Edit", "",
         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_CHILD, 98, 18, 256, 180},
        {WepDlgSrvCondition::kDescriptionButton, "Button", "说明", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
         120, 208, 50, 16},
        {WepDlgSrvCondition::kTrendButton, "Button", "走势", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 176,
         208, 50, 16},
        {WepDlgSrvCondition::kTechnicalButton, "Button", "技术", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 232,
         208, 50, 16},
        {IDCANCEL, "Button", "关闭", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 288, 208, 50, 16},
    }});

constexpr const char* kColumns[] = {"代码", "名称", "现价", "开盘", "涨幅"};

CString conditionFile() {
    return GetUserPath(kUserPathSettings, 0) + "condition.ini";
}

CString codeText(const CodeInfo& code) {
    return CString(code.code, static_cast<int>(strnlen(code.code, sizeof code.code)));
}

CString formatted(int value, int reference, int divisor, int decimals, short flags) {
    char text[kFormattedValueSize] = {};
    FormatLongValue(value, reference, divisor, static_cast<short>(decimals), text, flags);
    return text;
}

// The sizes the first layout of the program run measured: the close button's height and the
// condition list's width.
struct ConditionLayout {
    int buttonHeight = 0;
    int listWidth = 0;
};
ConditionLayout g_layout;
const platform::RestingState kLayoutState(
    "system stock selection layout", [] { return std::string(); }, [] { g_layout = {}; });

// Each page frame's one window.
std::map<HWND, WepDlgSrvCondition*> g_windows;
const platform::RestingState kWindowsState(
    "system stock selection windows",
    [] {
        for (const auto& [frame, window] : g_windows)
            if (window != nullptr)
                return std::string("open");
        return std::string();
    },
    [] { g_windows.clear(); });

} // namespace

BEGIN_MESSAGE_MAP(WepDlgSrvCondition, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &WepDlgSrvCondition::OnCommData)
ON_NOTIFY(TCN_SELCHANGE, WepDlgSrvCondition::kTabs, &WepDlgSrvCondition::OnTabChanged)
ON_NOTIFY(LVN_ITEMCHANGED, WepDlgSrvCondition::kConditions, &WepDlgSrvCondition::OnConditionItemChanged)
ON_COMMAND(WepDlgSrvCondition::kDescriptionButton, &WepDlgSrvCondition::OnToggleDescription)
ON_COMMAND(WepDlgSrvCondition::kTrendButton, &WepDlgSrvCondition::OnTrend)
ON_COMMAND(WepDlgSrvCondition::kTechnicalButton, &WepDlgSrvCondition::OnTechnical)
ON_MESSAGE(kZovListNotify, &WepDlgSrvCondition::OnResultDblClk)
ON_WM_SIZE()
END_MESSAGE_MAP()

WepDlgSrvCondition::WepDlgSrvCondition(CWnd* parent, WepDlgSrvCondition** ownerSlot)
    : CZovBaseDialog(kTemplateId, parent), m_ownerSlot(ownerSlot) {
    if (m_ownerSlot == nullptr)
        return;
    *m_ownerSlot = this;
    Create(kTemplateId, parent);
    ShowWindow(SW_SHOW);
}

void WepDlgSrvCondition::PostNcDestroy() {
    UnregisterDataWindow(this);
    if (m_ownerSlot == nullptr)
        return;
    *m_ownerSlot = nullptr;
    delete this;
}

void WepDlgSrvCondition::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kTabs, m_tabs);
    DDX_ZovControl(pDX, kConditions, m_conditions);
    DDX_ZovControl(pDX, kStocks, m_stocks);
    DDX_ZovControl(pDX, kDescription, m_description);
}

DWORD WepDlgSrvCondition::RequesterKey() const {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_hWnd));
}

BOOL WepDlgSrvCondition::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    RegisterDataWindow(this);
    m_stocks.SetListKind(kStockListKind);
    m_stocks.SetExtendedStyle(m_stocks.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_stocks.InsertColumn(i, kColumns[i], LVCFMT_RIGHT, kColumnWidth);
    CStringArray categories;
    GetPublicData()->ReadSettingSection(nullptr, &categories, conditionFile(), CString());
    for (INT_PTR i = 0; i < categories.GetSize(); ++i)
        if (categories[i] != kDescriptionSection)
            m_tabs.InsertItem(m_tabs.GetItemCount(), categories[i]);
    if (categories.GetSize() > 0)
        m_tabs.SetCurSel(0);
    OnCategoryChanged();
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

CString WepDlgSrvCondition::SelectedCategory() {
    const int tab = m_tabs.GetCurSel();
    if (tab < 0)
        return CString();
    char text[kLongestCategory + 1] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = kLongestCategory;
    m_tabs.GetItem(tab, &item);
    return text;
}

void WepDlgSrvCondition::OnCategoryChanged() {
    m_conditions.DeleteAllItems();
    if (m_tabs.GetCurSel() < 0)
        return;
    CStringArray names;
    GetPublicData()->ReadSettingSection(SelectedCategory(), &names, conditionFile(), CString());
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_conditions.InsertItem(static_cast<int>(i), names[i]);
    if (names.GetSize() > 0)
        m_conditions.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void WepDlgSrvCondition::OnTabChanged(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
    OnCategoryChanged();
}

void WepDlgSrvCondition::OnConditionItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const UINT wanted = LVIS_SELECTED | LVIS_FOCUSED;
    if ((change->uNewState & wanted) == wanted && (change->uOldState & wanted) != wanted)
        OnConditionChanged();
}

void WepDlgSrvCondition::OnConditionChanged() {
    m_stocks.DeleteAllItems();
    if (m_conditions.GetItemCount() == 0)
        return;
    const int item = std::max(m_conditions.GetNextItem(-1, LVNI_FOCUSED), 0);
    const CString condition = m_conditions.GetItemText(item, 0);
    const CString category = SelectedCategory();
    m_strDescription = category + "-" + condition;
    CString description;
    if (GetPublicData()->ReadSetting(category, condition, &description, conditionFile(), CString()) &&
        !description.IsEmpty()) {
        m_strDescription = description;
        RequestConditionStocks(condition, RequesterKey());
    }
    UpdateData(FALSE);
    m_description.SetWindowText(m_strDescription);
}

LRESULT WepDlgSrvCondition::OnCommData(WPARAM /*wParam*/, LPARAM lParam) {
    int length = 0;
    const BYTE* packet = WholePacketOf(reinterpret_cast<const void*>(lParam), &length);
    if (packet == nullptr || length < static_cast<int>(sizeof(DWORD) * 2) ||
        !IsCurrentAskSerial(packet, length))
        return 0;
    const BoundedBytes bytes(packet, static_cast<size_t>(length));
    const WORD type = bytes.Field<WORD>(0);
    // Pushes are meant for every window that lists their stocks.
    if (type == kIndexQuoteAnswerType) {
        ShowPushedQuotes(packet, length);
        return 0;
    }
    if (bytes.Field<DWORD>(4) != RequesterKey())
        return 0;
    if (type == kBlockFileAnswer) {
        FillStockList(packet, length);
        RequestQuotes();
    } else if (type == kQuoteAnswerType) {
        ShowQuotes(packet, length);
    }
    return 0;
}

void WepDlgSrvCondition::FillStockList(const BYTE* packet, int length) {
    if (GetActiveChildFrame() == nullptr)
        return;
    m_stocks.DeleteAllItems();
    for (const CodeInfo& code : ReadConditionStockCodes(packet, static_cast<size_t>(length))) {
        StockUserInfo* stock = GetStockByCodeInfo(&code, FALSE);
        if (stock == nullptr)
            continue;
        const int row = m_stocks.InsertItem(m_stocks.GetItemCount(), codeText(code));
        m_stocks.SetItemText(row, kName, stock->GetName());
        m_stocks.SetItemData(row, reinterpret_cast<DWORD_PTR>(stock));
    }
}

void WepDlgSrvCondition::RequestQuotes() {
    if (m_stocks.GetItemCount() == 0 || GetActiveChildFrame() == nullptr)
        return;
    m_quoteSerial = NextAskSerial(1);
    m_requested.clear();
    for (int row = 0; row < m_stocks.GetItemCount(); ++row)
        m_requested.push_back(reinterpret_cast<StockUserInfo*>(m_stocks.GetItemData(row)));
    std::vector<AskPacket> packets{MakeQuoteListRequest(m_quoteSerial, RequesterKey(), m_requested)};
    // The listed stocks' prices move on with the short push, which the server sends once asked.
    packets.push_back(BuildSubscriptionAsk(kIndexQuoteAnswerType, m_quoteSerial, kPushChannel, m_requested));
    if (!packets[0].empty())
        SendAskBatch(m_quoteSerial, packets, m_requested, kQuoteBatchFlags);
}

int WepDlgSrvCondition::FindStock(const CodeInfo& code) const {
    for (size_t i = 0; i < m_requested.size(); ++i)
        if (m_requested[i] != nullptr && m_requested[i]->code == code)
            return static_cast<int>(i);
    return -1;
}

int WepDlgSrvCondition::FindRow(const CodeInfo& code) const {
    const int row = FindStock(code);
    if (row < 0 || row >= m_stocks.GetItemCount() || m_requested[row]->code.code[0] == '\0')
        return -1;
    return row;
}

void WepDlgSrvCondition::ShowPrice(int row, int column, LONG price) {
    const CodeInfo& code = m_requested[row]->code;
    m_stocks.SetItemText(
        row, column,
        formatted(price, m_requested[row]->prevClose, GetCodePriceUnit(&code), GetCodeDecimals(&code), 0));
}

void WepDlgSrvCondition::ShowChange(int row, LONG latest) {
    const int previous = m_requested[row]->prevClose;
    if (latest > 0)
        m_stocks.SetItemText(row, kChange,
                             formatted((latest - previous) * 100, 0, previous, 2, kFormatPercent));
    else
        ShowPrice(row, kChange, 0);
}

void WepDlgSrvCondition::ShowQuotes(const BYTE* packet, int length) {
    if (length < kQuoteEntriesAt)
        return;
    const SHORT count = BoundedBytes(packet, static_cast<size_t>(length)).Field<SHORT>(kQuoteCountAt);
    if (count <= 0)
        return;
    WalkRealTimeRecords(packet, length, kQuoteEntriesAt, count, 0, nullptr,
                        [&](long long, const BYTE* entry, int body) {
                            const BoundedBytes bytes(entry, kQuoteEntryHeadSize + static_cast<size_t>(body));
                            const auto head = bytes.Field<RealTimeEntryHead>(0);
                            const int row = FindRow(head.code);
                            if (row < 0 || body < static_cast<int>(sizeof(QuotePriceHead)))
                                return true;
                            const auto prices = bytes.Field<QuotePriceHead>(sizeof(RealTimeEntryHead));
                            ShowPrice(row, kLatest, prices.latest);
                            ShowPrice(row, kOpen, prices.open);
                            ShowChange(row, prices.latest);
                            return true;
                        });
}

// The short push carries the latest price but no open price: the open shown stays the answer's.
void WepDlgSrvCondition::ShowPushedQuotes(const BYTE* packet, int length) {
    for (const IndexQuoteEntry& entry : ReadIndexQuoteEntries(packet, length)) {
        const int row = FindRow(entry.code);
        if (row < 0)
            continue;
        ShowPrice(row, kLatest, entry.quote.latest);
        ShowChange(row, entry.quote.latest);
    }
}

void WepDlgSrvCondition::ShowDescriptionOrList() {
    m_description.ShowWindow(m_showDescription ? SW_SHOW : SW_HIDE);
    m_stocks.ShowWindow(m_showDescription ? SW_HIDE : SW_SHOW);
}

void WepDlgSrvCondition::OnToggleDescription() {
    m_showDescription = !m_showDescription;
    ShowDescriptionOrList();
}

StockUserInfo* WepDlgSrvCondition::SelectedStock() {
    const int row = m_stocks.GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? nullptr : reinterpret_cast<StockUserInfo*>(m_stocks.GetItemData(row));
}

void WepDlgSrvCondition::OnTrend() {
    StockUserInfo* stock = SelectedStock();
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (stock != nullptr && page != nullptr)
        page->OpenCode(stock, 0, nullptr);
}

void WepDlgSrvCondition::OnTechnical() {
    StockUserInfo* stock = SelectedStock();
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (stock != nullptr && page != nullptr)
        page->ShowTechPage(stock, 1);
}

LRESULT WepDlgSrvCondition::OnResultDblClk(WPARAM wParam, LPARAM /*lParam*/) {
    StockUserInfo* stock = SelectedStock();
    if (wParam != kResultDoubleClick || stock == nullptr)
        return 0;
    CWnd* frame = OpenPageFrame(kDefaultPageId, 1);
    if (frame == nullptr)
        frame = OpenPageFrame(kDefaultPageId, 1);
    if (frame == nullptr || !::IsWindow(frame->m_hWnd))
        return 0;
    PageOpenParam open;
    open.Reset();
    open.SetKey(&stock->code);
    messages::SendDragRecord(frame->m_hWnd, kOpenStockDrag, open);
    return 0;
}

void WepDlgSrvCondition::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    if (m_tabs.m_hWnd == nullptr)
        return;
    if (g_layout.buttonHeight == 0) {
        CRect button, list;
        GetDlgItem(IDCANCEL)->GetWindowRect(&button);
        m_conditions.GetWindowRect(&list);
        g_layout = {button.Height(), list.Width()};
    }
    CRect tab(0, 0, 0, 0);
    m_tabs.GetItemRect(0, &tab);
    const int t = tab.Height();
    const int h = g_layout.buttonHeight;
    const int w = g_layout.listWidth;
    m_tabs.MoveWindow(4, 2, cx - 4, h - 3);
    m_conditions.MoveWindow(6, 8 + t, w, cy - h - 16 - t);
    m_stocks.MoveWindow(10 + w, 8 + t, cx - 16 - w, cy - h - 16 - t);
    m_description.MoveWindow(10 + w, 8 + t, cx - 16 - w, cy - h - 16 - t);
    ShowDescriptionOrList();
}

WepDlgSrvCondition* OpenServerConditions(CWnd* frame) {
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return nullptr;
    std::erase_if(g_windows, [](const auto& entry) { return entry.second == nullptr; });
    WepDlgSrvCondition*& slot = g_windows[frame->m_hWnd];
    if (slot == nullptr)
        new WepDlgSrvCondition(frame, &slot);
    return slot;
}
