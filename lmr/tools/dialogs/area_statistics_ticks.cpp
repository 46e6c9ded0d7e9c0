// The tick variant of "区间统计": its template, the day's tick request and answers, the threshold
// and tab controls, and the drawing of its figures, legend, pie and large-trade list.
#include "lmr/tools/dialogs/area_statistics_dlg.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/stock/market_kind.h"
#include "common/stock/market_words.h"
#include "common/stock/minute_axis.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

using Dlg = CAreaStatisticsDlg;

// The order is shared with TickFieldTexts: PaintTicks draws text i into control kFirstValueField +
// i, which stands beside label i. A label moved alone would name the wrong figure.
constexpr const char* kTickLabels[kTickFieldCount] = {
    "起始时间:", "终止时间:", "分钟数目:", "起始价:",   "最高价:",   "最低价:",
    "终止价:",   "区间均价:", "每笔均量:", "区间涨幅:", "区间振幅:", "区间内盘:",
    "区间外盘:", "分笔数目:", "总成交量:", "大单成交:", "主买大单:", "主卖大单:"};
constexpr const char* kClassLabels[kTickClassCount] = {"主买大单", "主买小单", "主卖大单", "主卖小单",
                                                       "不明成交"};
// Indexed by class like kClassLabels and the shares, so the legend and the pie agree only while
// the three keep one order.
constexpr COLORREF kClassColours[kTickClassCount] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                     RGB(255, 255, 0), RGB(0, 255, 255)};
constexpr WORD kTickRequestType = 0x0601;
constexpr WORD kHongKongClass = 0x2000;
constexpr int kHongKongServer = 5;
constexpr int kQuoteServer = 1;

platform::DialogTemplate TickTemplate() {
    platform::DialogTemplate layout = TerminalDialogTable(
        Dlg::kTickTemplateId, "区间统计", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 235, 248, {});
    auto& items = layout.items;
    // The tab is a strip above the pages: the figures are painted on the dialog itself.
    items.push_back({Dlg::kTab, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 4, 4, 227, 14});
    // Eighteen rows 11 units apart: the last starts at 22 + 11 * 17 = 209 and ends at 220, just
    // above the threshold row at 225.
    for (int i = 0; i < kTickFieldCount; ++i) {
        const short y = static_cast<short>(22 + 11 * i);
        // Captions share the id 0xFFFF because nothing looks them up; the value fields need
        // consecutive ids, since they are found by index.
        items.push_back({0xFFFF, "Static", kTickLabels[i], WS_VISIBLE, 6, static_cast<short>(y + 1), 40, 10});
        items.push_back({static_cast<int>(Dlg::kFirstValueField) + i, "Static", "",
                         WS_VISIBLE | SS_ETCHEDFRAME, 46, y, 80, 11});
    }
    // The legend's and the pie's statics only mark where the dialog paints them.
    items.push_back({Dlg::kLegendField, "Static", "", 0, 132, 24, 98, 62});
    // Without WS_VISIBLE these statics never show, but their rectangles can still be asked for.
    items.push_back({Dlg::kPieField, "Static", "", 0, 132, 96, 98, 98});
    // The list covers the figures' area and also lacks WS_VISIBLE, which matches the first tab
    // being the one selected at the start.
    items.push_back({Dlg::kTradeList, "SysListView32", "",
                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 4, 22, 227,
                     196});
    items.push_back({0xFFFF, "Static", "大单阀值:", WS_VISIBLE, 6, 228, 40, 10});
    items.push_back({Dlg::kThresholdEdit, "Edit", "",
                     WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 46, 226, 50, 12});
    items.push_back({Dlg::kModifyButton, "Button", "修改", WS_VISIBLE | WS_TABSTOP, 102, 225, 40, 14});
    items.push_back({IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 183, 225, 48, 14});
    return layout;
}

// Built during static initialisation, which works because the label table is constexpr and so has
// its values before any constructor runs.
const platform::DialogResource tickTemplate(TickTemplate());

// The large-trade threshold in hands. It is 500 when there are no settings or the option is not
// among them; an option that is found goes through atoi, so text without a leading number gives 0.
int ThresholdOption() {
    const CPublicData* data = GetPublicData();
    const ZovSettingProperty* option =
        data != nullptr ? const_cast<CPublicData*>(data)->FindSettingProperty(Dlg::kThresholdOption)
                        : nullptr;
    return option != nullptr ? std::atoi(option->m_value.GetString()) : 500;
}

CString Percent(int value) {
    CString text;
    text.Format("%d%%", value);
    return text;
}

// Measures in the font selected into the DC at that moment, so it has to be called with the DC
// that will draw the text.
SIZE Extent(CDC* dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(dc->m_hDC, text, text.GetLength(), &size);
    return size;
}

// Where a slice's label goes about its anchor half-way out: beside it where the slice points more
// sideways than up or down, else above or below it.
CRect LabelRect(POINT anchor, POINT centre, SIZE size) {
    // With the centre at (100,100), an anchor at (60,90) and a text of 20 by 12, dx is -40 and dy
    // -10: the label goes to the left of the anchor, from (40,84) to (60,96). A tie between the
    // two distances counts as up or down.
    const int dx = anchor.x - centre.x;
    const int dy = anchor.y - centre.y;
    CRect rect;
    if (std::abs(dx) > std::abs(dy)) {
        rect.top = anchor.y - size.cy / 2;
        rect.left = dx < 0 ? anchor.x - size.cx : anchor.x;
    } else {
        rect.left = anchor.x - size.cx / 2;
        rect.top = dy < 0 ? anchor.y - size.cy : anchor.y;
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    return rect;
}

} // namespace

// Each dialog takes its own requester token, by which OnCommData later tells its answers from
// those meant for others. Without a stock the object is still usable, but SendTickRequest then
// sends nothing.
CAreaStatisticsDlg::CAreaStatisticsDlg(const StockUserInfo* stock, CZovBaseDialog** ownerSlot, CWnd* parent)
    : CZovBaseDialog(kTickTemplateId, parent), m_tickVariant(true), m_requester(NewAskRequesterToken()) {
    if (stock != nullptr) {
        TakeStock(stock);
        // For a market without an entry, the trading minutes and the day's bounds keep the values
        // they were declared with.
        if (const MarketKindEntry* kind = GetMarketTypeEntry(m_stock.code.market)) {
            m_tradingMinutes = kind->totalMinutes;
            MinuteIndexToTime(m_dayStart, m_stock.code.market, 0, FALSE);
            MinuteIndexToTime(m_dayEnd, m_stock.code.market, std::max(m_tradingMinutes, 0), TRUE);
        }
    }
    // Has to be set before Create, since the dialog data exchange is what carries it into the
    // edit.
    m_threshold = ThresholdOption();
    m_range.rangeStartTime = m_range.rangeEndTime = 0;
    // Only a caller with a slot gets a window. The slot is filled before Create, so it already
    // points here while the window is being set up. With a null slot the object can still build
    // requests and texts.
    if (ownerSlot != nullptr) {
        SetExtraData(ownerSlot);
        *ownerSlot = this;
        if (Create(kTickTemplateId, parent))
            ShowWindow(SW_SHOW);
    }
}

void CAreaStatisticsDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    // The class serves two templates, and the controls bound below are those of the tick template.
    if (!m_tickVariant)
        return;
    DDX_Control(pDX, kTab, m_tab);
    DDX_Control(pDX, kTradeList, m_list);
    DDX_Text(pDX, kThresholdEdit, m_threshold);
}

// Prepares the list and the tabs, then asks for the ticks. The figures stay blank until the answer
// comes, because PaintTicks draws nothing without ticks.
void CAreaStatisticsDlg::InitTickVariant() {
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    // The corrections to the five widths cancel out (+10, -5, -5), so the columns fill the client
    // width: 400 pixels give 80, 80, 90, 75 and 75.
    const int w = client.Width() / 5;
    m_list.InsertColumn(0, "方向", LVCFMT_LEFT, w);
    m_list.InsertColumn(1, "成交价", LVCFMT_LEFT, w);
    m_list.InsertColumn(2, "成交量", LVCFMT_LEFT, w + 10);
    m_list.InsertColumn(3, "日期", LVCFMT_LEFT, w - 5);
    m_list.InsertColumn(4, "时间", LVCFMT_LEFT, w - 5);
    m_tab.InsertItem(0, "统计信息");
    m_tab.InsertItem(1, "大单成交");
    m_tab.SetCurSel(0);
    // Registered before the request goes out, so that the window is already listed when its answer
    // arrives.
    RegisterDataWindow(this);
    SendTickRequest();
}

std::vector<BYTE> CAreaStatisticsDlg::TickRequest(BYTE serial) const {
    // Starts out all zero, so the bytes between the fields written below are zero as well. The
    // copies do not check their bounds: each field has to end within kTickRequestSize, and the
    // last one ends at byte 30.
    std::vector<BYTE> request(kTickRequestSize, 0);
    const auto put = [&request](size_t at, const void* value, size_t size) {
        std::memcpy(request.data() + at, value, size);
    };
    const WORD type = kTickRequestType;
    const WORD wholeDay = 0xFFF0;
    const WORD allTicks = 0xFFFF;
    put(0, &type, 2);
    request[2] = serial;
    // The key the server sends back, which OnCommData compares with m_requester.
    put(4, &m_requester, 4);
    put(8, &m_stock.code, sizeof(CodeInfo));
    put(16, &wholeDay, 2);
    put(20, &m_stock.code, sizeof(CodeInfo));
    put(28, &allTicks, 2);
    return request;
}

void CAreaStatisticsDlg::SendTickRequest() {
    if (!m_hasStock)
        return;
    // The request travels through the active child frame. If there is none, or it is of another
    // class, nothing is sent and the figures stay blank.
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        return;
    const std::vector<BYTE> request = TickRequest(NextAskSerial(1));
    const int server = MarketClassOf(m_stock.code.market) == kHongKongClass ? kHongKongServer : kQuoteServer;
    frame->SendServerRequest(request.data(), kTickRequestSize, 0, server);
}

// Returns 1 when the record was this dialog's answer and could be read, else 0. Records that give
// no view, answers to other requesters and the bar variant all end in the first test, before
// m_ticks is touched.
LRESULT CAreaStatisticsDlg::OnCommData(WPARAM, LPARAM lParam) {
    const std::optional<AnswerView> answer = AnswerView::OfRecord(reinterpret_cast<const void*>(lParam));
    if (!m_tickVariant || !answer || answer->Requester() != m_requester)
        return 0;
    switch (ReadTickAnswer(answer->Data(), answer->Length(), &m_ticks)) {
    case TickAnswer::Ticks:
        // Nothing is worked out here: the repaint computes the statistics from the new m_ticks.
        Invalidate();
        return 1;
    // Addressed to this dialog but of another type: taken as handled, with no repaint.
    case TickAnswer::OtherType:
        return 1;
    case TickAnswer::Unusable:
        break;
    }
    return 0;
}

// Applies the threshold typed into the edit to the ticks already held, without a new request. The
// list is emptied and marked, and the repaint forced by UpdateWindow fills it again through
// PaintTicks.
void CAreaStatisticsDlg::OnModify() {
    UpdateData(TRUE);
    m_list.DeleteAllItems();
    m_refillList = true;
    Invalidate();
    UpdateWindow();
}

void CAreaStatisticsDlg::OnTabChanging(NMHDR*, LRESULT* result) {
    *result = 0;
    // The notification comes before the selection changes, so GetCurSel still names the page being
    // left. Leaving page 0 means going to the trades, hence the list is shown for 0 and hidden
    // otherwise.
    m_list.ShowWindow(m_tab.GetCurSel() == 0 ? SW_SHOW : SW_HIDE);
    Invalidate();
    UpdateWindow();
}

TickStatInput CAreaStatisticsDlg::TickInput() const {
    TickStatInput input;
    input.market = m_stock.code.market;
    const int hand = GetVolumeUnitOfCode(&m_stock.code, 0);
    // A missing or negative unit falls back to 100, so the hand size given to the statistics is at
    // least 1.
    input.hand = hand < 1 ? 100 : hand;
    input.threshold = m_threshold;
    input.priceUnit = m_unit;
    input.decimals = m_decimals;
    input.dayStart = m_dayStart;
    input.dayEnd = m_dayEnd;
    input.startClock = m_range.rangeStartTime;
    input.endClock = m_range.rangeEndTime;
    input.tradingMinutes = m_tradingMinutes;
    return input;
}

std::array<CString, kTickFieldCount> CAreaStatisticsDlg::TickTexts() const {
    // Worked out afresh from m_ticks at each call, so a changed threshold or new ticks show
    // without any cached result to renew.
    return TickFieldTexts(ComputeTickStatistics(m_ticks, TickInput()), TickInput());
}

std::array<int, kTickClassCount> CAreaStatisticsDlg::TickShareValues() const {
    return TickShares(ComputeTickStatistics(m_ticks, TickInput()));
}

void CAreaStatisticsDlg::PaintTicks(CDC* dc) {
    if (m_ticks.empty())
        return;
    const TickStatInput input = TickInput();
    const TickStatResult result = ComputeTickStatistics(m_ticks, input);
    if (result.ticks == 0)
        return;
    const std::array<CString, kTickFieldCount> texts = TickFieldTexts(result, input);
    for (int i = 0; i < kTickFieldCount; ++i)
        DrawValue(dc, kFirstValueField + static_cast<UINT>(i), texts[static_cast<size_t>(i)]);
    const std::array<int, kTickClassCount> shares = TickShares(result);
    // Shares of a total of zero would mean nothing, so the legend and the pie are left out while
    // the figures are still drawn.
    if (result.total > 0) {
        DrawLegend(dc, shares);
        DrawPie(dc, shares);
    }
    // The flag keeps ordinary repaints from rebuilding the list. It stays set while there are no
    // ticks to show, so a refill asked for early is done by the first paint that has some.
    if (m_refillList)
        RefillTradeList(result.bigTicks);
}

void CAreaStatisticsDlg::DrawLegend(CDC* dc, const std::array<int, kTickClassCount>& shares) {
    const CRect area = FieldRect(kLegendField);
    // A sample as wide as the values get: it fixes the column's width, so the colour squares line
    // up whatever the shares are.
    const SIZE percent = Extent(dc, "188%");
    // One label can stand for all of them, as each has four Chinese characters.
    const SIZE label = Extent(dc, kClassLabels[0]);
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&white);
    for (int i = 0; i < kTickClassCount; ++i) {
        const int top = area.top + i * (percent.cy + 1);
        CRect text(area.left, top, area.left + label.cx, top + percent.cy);
        ::DrawText(dc->m_hDC, kClassLabels[i], -1, &text, DT_LEFT | DT_SINGLELINE);
        CRect value(text.right + 2, top, text.right + 2 + percent.cx, top + percent.cy);
        const CString shown = Percent(shares[static_cast<size_t>(i)]);
        ::DrawText(dc->m_hDC, shown, shown.GetLength(), &value, DT_RIGHT | DT_SINGLELINE);
        // Centres the 9-pixel square on the text line: a height of 13 moves it down by 2.
        const int squareTop = top + (percent.cy - 9) / 2;
        CBrush fill(kClassColours[i]);
        CBrush* oldBrush = dc->SelectObject(&fill);
        dc->Rectangle(value.right + 5, squareTop, value.right + 14, squareTop + 9);
        // The old brush goes back before `fill` is destroyed at the end of the pass, as GDI does
        // not delete an object that is still selected.
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldPen);
}

void CAreaStatisticsDlg::DrawPie(CDC* dc, const std::array<int, kTickClassCount>& shares) {
    CRect box = FieldRect(kPieField);
    // Made square from the height, at the field's right side, because equal dialog units across
    // and down need not be equal in pixels.
    box.left = box.right - box.Height();
    const double r = box.Width() / 2.0;
    const POINT centre{box.left + box.Width() / 2, box.top + box.Height() / 2};
    const auto at = [&](double angle, double radius) {
        return POINT{centre.x + static_cast<LONG>(std::lround(std::cos(angle) * radius)),
                     centre.y - static_cast<LONG>(std::lround(std::sin(angle) * radius))};
    };
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&white);
    int cumulative = 0;
    for (int i = 0; i < kTickClassCount; ++i) {
        const int share = shares[static_cast<size_t>(i)];
        // Not only a saving: when both radials meet, GDI draws the whole ellipse, so an empty
        // class would paint over the pie. A share of 100 relies on that same behaviour to get its
        // full circle.
        if (share == 0)
            continue;
        const double from = 2 * std::numbers::pi * cumulative / 100;
        cumulative += share;
        const double to = cumulative >= 100 ? 2 * std::numbers::pi : 2 * std::numbers::pi * cumulative / 100;
        CBrush fill(kClassColours[i]);
        CBrush* oldBrush = dc->SelectObject(&fill);
        dc->Pie(&box, at(from, r), at(to, r));
        dc->SelectObject(oldBrush);
        const CString label = Percent(share);
        const SIZE size = Extent(dc, label);
        // The width of the slice at the rim. With r = 80 a share of 2 gives about 10 pixels and no
        // label when the text is 14 wide, as 28 would be needed; a share of 22 gives about 102 and
        // gets one.
        const double chord = 2 * r * std::sin((to - from) / 2);
        // From half the circle on, the chord shrinks again, down to 0 at 100 percent, though there
        // is more and more room; such shares are labelled without the test.
        if (share < 50 && chord < 2.0 * size.cx)
            continue;
        CRect place = LabelRect(at((from + to) / 2, r / 2), centre, size);
        ::DrawText(dc->m_hDC, label, label.GetLength(), &place, DT_LEFT | DT_SINGLELINE);
    }
    dc->SelectObject(oldPen);
}

void CAreaStatisticsDlg::RefillTradeList(const std::vector<BigTick>& trades) {
    // Clearing first lets the method be called again without doubling the rows.
    m_list.DeleteAllItems();
    for (size_t i = 0; i < trades.size(); ++i) {
        const BigTick& trade = trades[i];
        const int row = m_list.InsertItem(static_cast<int>(i), trade.direction);
        CString price;
        // The unit is held to at least 1 so that a zero does not divide; 10010 with a unit of 1000
        // shows as 10.01.
        price.Format("%.2f", static_cast<double>(trade.price) / std::max<LONG>(trade.priceUnit, 1));
        m_list.SetItemText(row, 1, price);
        m_list.SetItemText(row, 2, FormatQuantity(trade.hands, 1, QuantityStyle::Volume));
        m_list.SetItemText(row, 3, trade.date);
        m_list.SetItemText(row, 4, trade.time);
    }
    m_refillList = false;
}
