// The bottom panel's requests: one batch per tab, holding the form's request and that of the tab's
// panel (the detail's order-book or past-day tick request, a trend pane's requests, or what the view
// builds for its own tabs).
#include "lmr/chart/right/draw_bottom_panel.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/code_ask.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_dragon.h"
#include "lmr/chart/tables/draw_r_futures_value.h"
#include "lmr/chart/tables/draw_r_hk_table_borker.h"
#include "lmr/chart/tables/draw_r_hk_table_order.h"
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/draw_spread.h"
#include "lmr/chart/tables/right_disp_base.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {

// These four request types fix the length of the packet built with them: 36 bytes for 0x0603 and
// 0x0B08 (MakeDetailAsk), 44 for 0x0604 (MakeTickAsk), 28 for 0x0A06 (the order-book tab). A
// builder that gets another type must still write its fields inside its own length.
constexpr WORD kBookAsk = 0x0603;
constexpr WORD kPastTicksAsk = 0x0604;
constexpr WORD kPushedTicksAsk = 0x0A06;
constexpr WORD kNumberedTicksAsk = 0x0B08;
constexpr DWORD kBottomAskFlags = 0x801;
constexpr int kDefaultBookRows = 18;
constexpr WORD kFromTheStart = 0xFFFF;
constexpr int kStyleIdExtraAsks = 1;

// Adds a packet to the batch when both arrays are given, else frees it.
void AppendAsk(BYTE* packet, int length, AskPacketList* packets, std::vector<int>* lengths) {
    // The batch holds a copy of the bytes, so the packet is freed on both paths and the caller
    // must not touch it afterwards. The two arrays grow together: packets[i] has lengths[i] bytes.
    // A packet with length 0 is dropped, which is how a maker that fails to set its length loses
    // its request.
    if (packet != nullptr && length > 0 && packets != nullptr && lengths != nullptr) {
        packets->emplace_back(packet, packet + length);
        lengths->push_back(length);
    }
    delete[] packet;
}

bool IsGroupNine(WORD market) {
    // The low four bits are masked off, so 0x4900 to 0x490F and 0x5900 to 0x590F match: 0x4903
    // gives 0x4900 and passes, 0x4913 gives 0x4910 and does not.
    const WORD group = market & 0xFFF0;
    return group == 0x4900 || group == 0x5900;
}

// The tabs whose batch starts with the form's own request.
bool IsFormAskTab(int askId) {
    switch (askId) {
    case kBottomFormCommand:
    case kBottomEtfCommand:
    case kBottomHKQuoteCommand:
    case kBottomHKWarrantQuoteCommand:
    case kBottomFuturesFormCommand:
    case kBottomForeignFormCommand:
    case kBottomWindowFormCommand:
        return true;
    default:
        return false;
    }
}

} // namespace

// Collects everything for one refresh under a single serial and sends it as one batch. Nothing
// goes out while the view is in its special mode.
void CCutRBottom::SendAsks() {
    if (m_view != nullptr && m_view->IsSpecialMode())
        return;
    // The form is the instrument's, not the layout's: a panel that asks before its first layout
    // asks for its quote too.
    if (currentForm == nullptr)
        SelectForm();
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    StockUserInfo* stock = nullptr;
    int length = 0;
    // Passing the form command as askId makes MakeAsk put the form's request into the arrays
    // first. What it returns is the current tab's packet, which is not in the batch yet, so
    // AppendAsk adds it and frees it.
    BYTE* packet = MakeAsk(&stock, serial, &length, kBottomFormCommand, nullptr, &packets, &lengths);
    AppendAsk(packet, length, &packets, &lengths);
    std::vector<StockUserInfo*> stocks;
    if (CUOBaseMainFrame* frame = m_view != nullptr ? m_view->GetMainFrame() : nullptr)
        frame->AppendOtherViewStocks(&stocks);
    SendAskBatch(serial, packets, stocks, kBottomAskFlags);
}

// Returns the current tab's packet, which the caller must release with delete[]; further packets
// go straight into the two arrays. MakeTabAsk chooses by the tabId member and not by askId, so a
// form request is made by switching the member for one call.
BYTE* CCutRBottom::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                           std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                           std::vector<int>* lengths) {
    if (IsFormAskTab(askId)) {
        const int saved = tabId;
        tabId = askId;
        // Local length and stock keep the form's values out of the caller's outputs, which
        // describe only the returned packet.
        int length = 0;
        StockUserInfo* stock = nullptr;
        BYTE* packet = MakeTabAsk(&stock, serial, &length, 0, stocks, packets, lengths);
        AppendAsk(packet, length, packets, lengths);
        // The real tab must be back before the call below, or that call would build the form's
        // request again and the tab's panel would go without its own.
        tabId = saved;
    }
    // Many paths return null without touching the length, so it has to start at 0 for the caller.
    if (outLength != nullptr)
        *outLength = 0;
    return MakeTabAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
}

BYTE* CCutRBottom::MakeFormAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                               std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                               std::vector<int>* lengths) {
    if (currentForm == nullptr)
        return nullptr;
    return currentForm->MakeAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
}

// On the detail and trend tabs of a futures group with a page style that asks for it, the form's
// packets travel with the tab's.
void CCutRBottom::AppendFormExtras(StockUserInfo** stockOut, BYTE serial, std::vector<StockUserInfo*>* stocks,
                                   AskPacketList* packets, std::vector<int>* lengths) {
    const StockUserInfo* stock = CCutBase::GetStock();
    if (!GetPublicData()->TestWindowStyle(kStyleIdExtraAsks) || currentForm == nullptr || stock == nullptr ||
        !IsGroupNine(stock->code.market))
        return;
    int length = 0;
    StockUserInfo* unused = nullptr;
    // Only the packets the form puts into the arrays itself join the batch; the one it returns is
    // discarded. The local pointer gives the form a valid place to write when the caller wants no
    // stock.
    delete[] currentForm->MakeAsk(stockOut != nullptr ? stockOut : &unused, serial, &length, 0, stocks,
                                  packets, lengths);
}

// Builds a 36-byte request for the detail panel's own instrument, or returns null when there is no
// detail or it has no instrument. The caller owns the result.
BYTE* CCutRBottom::MakeDetailAsk(WORD type, StockUserInfo** stockOut, BYTE serial, int* outLength) {
    StockUserInfo* stock = currentDetail != nullptr ? currentDetail->GetStock() : nullptr;
    if (stock == nullptr)
        return nullptr;
    constexpr int kSize = 36;
    BYTE* ask = NewCodeAsk(kSize, type, serial, currentDetail, stock->code, 2);
    const int rows = currentDetail->GetRowCount();
    // The row count goes in as a 16-bit value at byte 28, two more than the panel shows: 10 rows
    // ask for 12. With 0 or 1 rows, as before a layout has given the panel its height, 18 are
    // asked for.
    const WORD count = static_cast<WORD>(rows > 1 ? rows + 2 : kDefaultBookRows);
    std::memcpy(ask + 28, &count, sizeof count);
    if (stockOut != nullptr)
        *stockOut = stock;
    if (outLength != nullptr)
        *outLength = kSize;
    return ask;
}

// Needs currentDetail and m_view to be set; the tick tabs in MakeTabAsk check both before calling.
BYTE* CCutRBottom::MakeTickAsk(StockUserInfo** stockOut, BYTE serial, int* outLength) {
    if (CCutBase::GetStock() == nullptr)
        return nullptr;
    // The detail takes the pane's instrument first, because the request's code is read back from
    // the detail on the next line.
    currentDetail->SetStocks(CCutBase::GetStock(), 1, m_view);
    StockUserInfo* stock = currentDetail->GetStock();
    constexpr int kSize = 44;
    BYTE* ask = NewCodeAsk(kSize, kPastTicksAsk, serial, currentDetail, stock->code, 3);
    std::memcpy(ask + 28, &kFromTheStart, sizeof kFromTheStart);
    DWORD date = 0;
    CUOView* main = m_view->GetMainView();
    // The day comes from the trend pane of the main view. When there is no main view, or its main
    // pane is of another kind, the cast gives null and the date stays 0.
    if (auto* trend = dynamic_cast<TrendPaneLink*>(main != nullptr ? main->GetMainPane() : nullptr))
        date = trend->GetShownDate();
    std::memcpy(ask + 32, &date, sizeof date);
    if (stockOut != nullptr)
        *stockOut = stock;
    if (outLength != nullptr)
        *outLength = kSize;
    return ask;
}

// One packet can be returned, so a tab that needs more appends the others to the arrays. The
// switch reads tabId, which MakeAsk may have replaced for the call; askId is only handed on.
BYTE* CCutRBottom::MakeTabAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                              std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                              std::vector<int>* lengths) {
    // The ask of a table or pane the tab holds, none while it is not made.
    const auto askOf = [&](auto* table) -> BYTE* {
        return table != nullptr ? table->MakeAsk(stockOut, serial, outLength, askId, stocks, packets, lengths)
                                : nullptr;
    };
    switch (tabId) {
    case kBottomFormCommand:
    case kBottomHKQuoteCommand:
    case kBottomHKWarrantQuoteCommand:
    case kBottomFuturesFormCommand:
    case kBottomForeignFormCommand:
    case kBottomFuturesTotalCommand:
    case kBottomWindowFormCommand:
    case kBottomEtfCommand:
    case kBottomExtInfoCommand:
        return MakeFormAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
    case kBottomBookCommand: {
        int length = 0;
        StockUserInfo* stock = nullptr;
        // The form's request goes into the batch at once, leaving the return value for the order
        // book. It is sent even when the detail is hidden and the function returns null below.
        AppendAsk(MakeFormAsk(&stock, serial, &length, askId, stocks, packets, lengths), length, packets,
                  lengths);
        // A shown detail is the one the order book is for.
        if (currentDetail == nullptr || !currentDetail->IsVisible())
            return nullptr;
        BYTE* book = MakeDetailAsk(kBookAsk, stockOut, serial, outLength);
        const StockUserInfo* detailStock = currentDetail->GetStock();
        // A non-null book means the detail has an instrument, so detailStock can be read here.
        // Markets whose top hex digit is 2, such as 0x2201, get a second request of 28 bytes.
        if (book != nullptr && (detailStock->code.market & 0xF000) == 0x2000 && packets != nullptr &&
            lengths != nullptr) {
            constexpr int kSize = 28;
            AppendAsk(NewCodeAsk(kSize, kPushedTicksAsk, serial, currentDetail, detailStock->code, 1), kSize,
                      packets, lengths);
        }
        return book;
    }
    case kBottomLevel2TicksCommand:
        return MakeDetailAsk(kNumberedTicksAsk, stockOut, serial, outLength);
    case kBottomHKOrderCommand:
        return askOf(hkOrder);
    case kBottomHKStaticCommand:
    case kBottomHKValueCommand:
    case kBottomHKWarrantStaticCommand:
    case kBottomHKWarrantValueCommand: {
        CDrawRTable* table = GetHKStatisticsTable(tabId);
        return table->MakeAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
    }
    case kBottomFuturesValueCommand:
        return askOf(futuresValue);
    case kBottomBuyBrokersCommand:
    case kBottomSellBrokersCommand:
    case kBottomBuyBrokerNamesCommand:
    case kBottomSellBrokerNamesCommand:
        // The array's order must follow the ids: with broker tabs 40014 to 40017, tab 40016 gives
        // index 2, the buy side by name.
        return askOf(hkBrokers[tabId - kBottomBrokerCommands.first]);
    case kBottomTicksCommand:
    case kBottomFullTicksCommand:
    case kBottomFuturesTicksCommand: {
        if (currentDetail == nullptr)
            return nullptr;
        BYTE* packet = nullptr;
        // A past-day page asks for the ticks of its day; other pages send the order-book type, and
        // only while the view's window is visible. Without a window the request is still made.
        if (m_view != nullptr && m_view->IsViewType(kPastDayPageKind)) {
            packet = MakeTickAsk(stockOut, serial, outLength);
        } else {
            const HWND window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
            if (window == nullptr || ::IsWindowVisible(window))
                packet = MakeDetailAsk(kBookAsk, stockOut, serial, outLength);
        }
        // Runs even when packet is null, so the form's extra packets do not depend on the view
        // being visible.
        AppendFormExtras(stockOut, serial, stocks, packets, lengths);
        return packet;
    }
    case kMinuteChartCommand: {
        BYTE* packet = askOf(trendPane);
        AppendFormExtras(stockOut, serial, stocks, packets, lengths);
        return packet;
    }
    case kBottomStatisticsCommand:
        return GetDragonPanel()->MakeAsk(stockOut, serial, outLength, 0, stocks, packets, lengths);
    case kBottomForecastCommand:
    case kBottomStockPickCommand:
    case kBottomMovesCommand:
        return GetDisplayPanel(tabId)->MakeAsk(stockOut, serial, outLength, 0, stocks, packets, lengths);
    case kBottomPriceTableCommand:
        return askOf(spreadPanel);
    case kBottomIndexCommand:
        return askOf(indexTrendPane);
    case kBottomOrderBookCommand:
    case kBottomLargeOrdersCommand:
    case kBottomValueCommand: {
        if (stockOut != nullptr)
            *stockOut = CCutBase::GetStock();
        if (m_view == nullptr)
            return nullptr;
        // For a request the notice's rect field carries the address of the serial, not a
        // rectangle. It points at this local copy, so it is valid only until OnPanelNotice
        // returns.
        BYTE askSerial = serial;
        PanelNotice notice{};
        notice.kind = tabId;
        notice.rect = &askSerial;
        notice.length = outLength;
        notice.stock = CCutBase::GetStock();
        notice.packets = packets;
        notice.lengths = lengths;
        // The view must return a BYTE array made with new[], since AppendAsk frees it with
        // delete[], and must write its size through notice.length; with the length left at 0 the
        // packet is freed unsent.
        return static_cast<BYTE*>(m_view->OnPanelNotice(tabId, &notice));
    }
    default:
        // Reached by tabs without a request here and by the initial tabId of -1; the batch then
        // holds just the form's request.
        return nullptr;
    }
}
