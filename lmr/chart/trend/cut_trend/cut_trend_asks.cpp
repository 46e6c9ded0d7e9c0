// The trend pane's requests: the records of one instrument in each display mode, the line records of
// the compare chart, the minute-bar record of the indicator, one request set per send, and the
// 150 ms timer that turns quick instrument changes into one set.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_overlay.h"

#include "common/stock/index_ids.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// The styles of a pane that is not the plain day trend.
constexpr DWORD kNotDayTrendStyles = CCutStockTrend::TrendStyleTick | CCutStockTrend::TrendStyleSmall |
                                     CCutStockTrend::TrendStyleHistory | CCutStockTrend::TrendStyleMultiDay;

// The sizes build on a 20-byte head: 28 adds the 8-byte copy of the code, 36 and 40 leave room for
// a 32-bit selector behind it, and 44 is the minute-bar record, which lays out its body
// differently.
constexpr int kTrendAskPlainAskSize = 28;
constexpr int kTrendAskDayAskSize = 36;
constexpr int kTrendAskLongDayAskSize = 40;
constexpr int kTrendAskBarsAskSize = 44;
// Offset 28 is read in two ways: as a 32-bit selector in a history record, and as a 16-bit line
// count in a line record, whose 16-bit ids follow at 30.
constexpr int kTrendAskSelectorAt = 28;
constexpr int kTrendAskLineCountAt = 28;
constexpr int kTrendAskLineIdsAt = 30;
constexpr int kTrendAskFirstIndexKind = 18;
constexpr int kTrendAskSecondIndexKind = 27;
constexpr int kTrendAskCompareLineCount = 4;
constexpr DWORD kTrendAskHistoryPageFlags = 0x1802;
// The ask type of an overlay instrument's earlier days in a multi-day pane.
constexpr int kTrendAskOverlayDays = 1;

// A zeroed record with the head filled and the instrument's code again at 20.
std::vector<BYTE> TrendAskMakeRecord(int size, WORD type, BYTE serial, DWORD key, const CodeInfo& code,
                                     SHORT count) {
    // The size must be at least 28, or the second copy of the code would run past the buffer.
    // Callers write only the fields they use, so the zero fill decides what goes out in the rest,
    // such as the last four bytes of a 36-byte history record.
    std::vector<BYTE> record(static_cast<size_t>(size), 0);
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.key = key;
    head.code = code;
    head.count = count;
    std::memcpy(record.data(), &head, sizeof(head));
    std::memcpy(record.data() + sizeof(head), &code, sizeof(code));
    return record;
}

// Turns a record into the raw array that MakeAsk and its helpers hand out. The caller owns it and
// must free it with delete[]; the callers in this file hold it in a unique_ptr<BYTE[]>.
BYTE* TrendAskRelease(std::vector<BYTE> record, int* outLength) {
    auto* bytes = new BYTE[record.size()];
    std::memcpy(bytes, record.data(), record.size());
    if (outLength != nullptr)
        *outLength = static_cast<int>(record.size());
    return bytes;
}

// Does nothing when either list is null, which lets MakeAsk run for its result alone, as the
// overlay loop in AppendExtraRequests does.
void TrendAskAppend(std::vector<BYTE> record, AskPacketList* packets, std::vector<int>* lengths) {
    if (packets == nullptr || lengths == nullptr)
        return;
    // The length is taken before the move, because the moved-from vector no longer has a size to
    // rely on.
    lengths->push_back(static_cast<int>(record.size()));
    packets->push_back(std::move(record));
}

} // namespace

// Picks the history record type and, as a side effect, sets leadAverage for the code passed in:
// kinds 18 and 27 give 0x0309 and 1, other kinds 0x0304 and 0. Calling it just to look up the type
// still changes the pane.
WORD CCutStockTrend::MakeHistoryAskType(const CodeInfo& code) {
    const int kind = GetIndexId(&code);
    leadAverage = kind == kTrendAskFirstIndexKind || kind == kTrendAskSecondIndexKind ? 1 : 0;
    return leadAverage ? 0x0309 : 0x0304;
}

// Builds one line record: 0x0306 with the ids listed by the map when own is set, 0x0308 with the
// map's four fixed ids otherwise. The result belongs to the caller.
BYTE* CCutStockTrend::MakeLineAsk(StockUserInfo* stock, BYTE serial, int* outLength, int own,
                                  const LineRegistry& map) {
    const CodeInfo code = stock != nullptr ? stock->code : CodeInfo{};
    std::vector<WORD> ids;
    if (own) {
        WORD listed[LineRegistry::kLineCount] = {};
        const int n = map.ListIds(listed, LineRegistry::kLineCount);
        // Ids 1 and 0 lead the pane's own record whatever the map lists, so an empty map still
        // asks for two lines.
        ids = {1, 0};
        ids.insert(ids.end(), listed, listed + n);
    } else {
        SHORT fixed[kTrendAskCompareLineCount] = {};
        map.GetFixedIds(fixed);
        ids.assign(fixed, fixed + kTrendAskCompareLineCount);
    }
    const int slots = own ? static_cast<int>(ids.size()) : kTrendAskCompareLineCount;
    // The head's count is the number of 8-byte blocks after byte 20. The ids need 30 + 2 * slots
    // bytes, and the extra block keeps the size above that: 3 slots give 16 / 8 + 1 = 3 blocks, or
    // 44 bytes, where 36 are needed.
    const int blocks = (2 * slots + 10) / 8 + 1;
    std::vector<BYTE> record = TrendAskMakeRecord(blocks * 8 + 20, own ? 0x0306 : 0x0308, serial,
                                                  AskRequesterId(this), code, static_cast<SHORT>(blocks));
    WriteField<WORD>(record.data(), kTrendAskLineCountAt, static_cast<WORD>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        WriteField<WORD>(record.data(), kTrendAskLineIdsAt + 2 * i, ids[i]);
    return TrendAskRelease(std::move(record), outLength);
}

// Builds the 44-byte minute-bar record for the pane's own instrument. Without one it returns null
// and a length of 0, so callers test both before they add the record.
BYTE* CCutStockTrend::MakeBarsAsk(int* outLength, BYTE serial) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr) {
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    std::vector<BYTE> record =
        TrendAskMakeRecord(kTrendAskBarsAskSize, 0x0E07, serial, AskRequesterId(this), stock->code, 3);
    // These writes replace the code copy that TrendAskMakeRecord left at 20 to 27, which is why
    // the code is written once more at 32.
    WriteField<WORD>(record.data(), 18, 0x0080);
    WriteField<WORD>(record.data(), 20, 1);
    std::memset(record.data() + 22, 0, 6);
    // Asks for two days more than multiDays: with 241 points a day, 0 days give 482 bars and 3
    // days give 1205. The field has 16 bits, so the product must stay below 65536.
    WriteField<WORD>(record.data(), 28, static_cast<WORD>((multiDays + 2) * pointsPerDay));
    WriteField<WORD>(record.data(), 30, 0x00C0);
    std::memcpy(record.data() + 32, &stock->code, sizeof(CodeInfo));
    return TrendAskRelease(std::move(record), outLength);
}

// Appends the records for the days still lacking, either of the pane or, with an overlay given, of
// that overlay. The cached days decide what is asked, so clearing them comes before counting them.
void CCutStockTrend::MakeMultiDayAsks(const StockUserInfo* stock, BYTE serial, CDrawTStockTrendAdd* overlay,
                                      bool ofOverlay, AskPacketList* packets, std::vector<int>* lengths) {
    // The overlay's days are asked only for an overlay the pane shows.
    if (ofOverlay && overlay == nullptr)
        return;
    const CodeInfo code = stock != nullptr ? stock->code : CodeInfo{};
    if (m_view != nullptr && m_view->TestMultiOption(1))
        multiDayReload = 1;
    if (multiDayReload) {
        // A reload drops the cached days of the side being asked and leaves the other side's
        // alone.
        if (overlay != nullptr) {
            overlay->ClearDayCache();
            overlay->ReleaseSeriesBuffers();
        } else {
            dayHeads.clear();
        }
    }
    const int have = static_cast<int>(overlay != nullptr ? overlay->dayRecords.size() : dayHeads.size());
    int want = multiDays;
    if (have == want && multiDayReload)
        return;
    // The key names the requester, so an overlay's days go out under the overlay and the pane's
    // under the pane, even though both are built here.
    const DWORD key = overlay != nullptr ? AskRequesterId(overlay) : AskRequesterId(this);
    const WORD historyType = MakeHistoryAskType(code);
    const auto dayRecord = [&](LONG selector) {
        std::vector<BYTE> record =
            TrendAskMakeRecord(kTrendAskLongDayAskSize, historyType, serial, key, code, 2);
        WriteField<LONG>(record.data(), kTrendAskSelectorAt, selector);
        TrendAskAppend(std::move(record), packets, lengths);
    };
    // Selector 0 stands for today here, and on a reload it goes ahead of the earlier days together
    // with a 0x060B record. An overlay skips both.
    if (multiDayReload && overlay == nullptr) {
        dayRecord(0);
        TrendAskAppend(TrendAskMakeRecord(kTrendAskLongDayAskSize, 0x060B, serial, key, code, 2), packets,
                       lengths);
    }
    // Once the trading day is over, one more earlier day is asked than multiDays says.
    if (overlay != nullptr ? overlay->IsDayOver(0) : IsAfterDayEnd(0))
        ++want;
    // Selectors count backwards from -1, and cached days are skipped: with 3 wanted, an empty
    // cache asks -1, -2 and -3, while 2 cached days leave only -3.
    for (int d = have; d < want; ++d)
        dayRecord(-(d + 1));
    // The minute bars are the pane's own: an overlay's days do not ask for them again.
    const bool multiView = m_view != nullptr && m_view->TestMultiOption(2);
    if (overlay == nullptr && indicatorFigure != nullptr && !multiView && !HasStyle(TrendStyleHistory)) {
        int length = 0;
        std::unique_ptr<BYTE[]> bars(MakeBarsAsk(&length, serial));
        if (bars && length > 0)
            TrendAskAppend(std::vector<BYTE>(bars.get(), bars.get() + length), packets, lengths);
    }
    // The cache is trimmed to multiDays, since the extra day after the close or a lowered setting
    // can leave more behind. The max keeps a negative count from becoming a huge size_t.
    if (overlay != nullptr)
        overlay->KeepDays(static_cast<size_t>(std::max(multiDays, 0)));
    else if (static_cast<int>(dayHeads.size()) > multiDays)
        dayHeads.resize(static_cast<size_t>(std::max(multiDays, 0)));
}

// Returns the main record for the pane's mode and puts further ones into packets. The order of the
// tests matters: line records win over the styles, then tick, multi-day, small or history, and
// only then does type choose in the switch. A null result means there is no main record, not that
// nothing was added to packets.
BYTE* CCutStockTrend::MakeAsk(StockUserInfo** stockRef, BYTE serial, int* outLength, int type,
                              std::vector<StockUserInfo*>*, AskPacketList* packets,
                              std::vector<int>* lengths) {
    StockUserInfo* stock = stockRef != nullptr && *stockRef != nullptr ? *stockRef : GetStock();
    // The instrument is written back, so a caller that passed a null pointer learns which one was
    // asked.
    if (stockRef != nullptr && *stockRef == nullptr)
        *stockRef = stock;
    const CodeInfo code = stock != nullptr ? stock->code : CodeInfo{};
    const DWORD key = AskRequesterId(this);
    // This mode ignores type: the pane's own lines are the result, and the compare lines go to
    // packets if the caller gave lists.
    if (bottomChart == 52) {
        if (packets != nullptr && lengths != nullptr) {
            int length = 0;
            std::unique_ptr<BYTE[]> compare(MakeLineAsk(stock, serial, &length, 0, compareLineMap));
            if (compare && length > 0)
                TrendAskAppend(std::vector<BYTE>(compare.get(), compare.get() + length), packets, lengths);
        }
        return MakeLineAsk(stock, serial, outLength, 1, lineMap);
    }
    if (HasStyle(TrendStyleTick))
        return TrendAskRelease(TrendAskMakeRecord(kTrendAskPlainAskSize, 0x0305, serial, key, code, 1),
                               outLength);
    // Type 0x0302 skips this branch, because the switch below serves it with a plain 28-byte
    // record. That case calls back with type 1, which does enter here, so the recursion ends after
    // one step.
    if (HasStyle(TrendStyleMultiDay) && type != 0x0302) {
        if (packets == nullptr || lengths == nullptr)
            return nullptr;
        // A count of 0 means the setting has not been read yet.
        if (multiDays == 0)
            ReadMultiDaySetting();
        // A missing or out-of-range count returned the pane to the day trend, which asks anew.
        if (!HasStyle(TrendStyleMultiDay))
            return nullptr;
        if (outLength != nullptr)
            *outLength = 0;
        MakeMultiDayAsks(stock, serial, type == kTrendAskOverlayDays ? FindOverlay(stock) : nullptr,
                         type == kTrendAskOverlayDays, packets, lengths);
        return nullptr;
    }
    if (HasStyle(TrendStyleSmall) || HasStyle(TrendStyleHistory)) {
        std::vector<BYTE> record =
            TrendAskMakeRecord(kTrendAskDayAskSize, MakeHistoryAskType(code), serial, key, code, 2);
        // The small pane asks selector 0, the history pane the date held in trendHead. With both
        // styles set, small wins.
        WriteField<LONG>(record.data(), kTrendAskSelectorAt,
                         HasStyle(TrendStyleSmall) ? 0 : trendHead.head.day.date);
        return TrendAskRelease(std::move(record), outLength);
    }
    WORD askType = 0;
    switch (type) {
    case 0x0302:
        // An overlay's record carries the overlay's key instead of the pane's, so the lookup must
        // come before the general record at the end.
        if (CDrawTStockTrendAdd* overlay = FindOverlay(stock)) {
            // A multi-day pane shows the overlay's earlier days as well.
            if (HasStyle(TrendStyleMultiDay))
                MakeAsk(&stock, serial, nullptr, kTrendAskOverlayDays, nullptr, packets, lengths);
            std::vector<BYTE> record =
                TrendAskMakeRecord(kTrendAskPlainAskSize, 0x0302, serial, AskRequesterId(overlay), code, 1);
            return TrendAskRelease(std::move(record), outLength);
        }
        // The extra 0x060B record is asked for the pane's own instrument, even when stock is
        // another one. The inner call passes no lists and so yields just its result.
        if (bottomChart == 51) {
            StockUserInfo* own = GetStock();
            int length = 0;
            std::unique_ptr<BYTE[]> holding(
                MakeAsk(&own, serial, &length, 0x060B, nullptr, nullptr, nullptr));
            if (holding && length > 0)
                TrendAskAppend(std::vector<BYTE>(holding.get(), holding.get() + length), packets, lengths);
        }
        askType = 0x0302;
        break;
    case 0x0303:
    case 0x060B:
    case 0x0301:
    case 0x0E06:
        askType = static_cast<WORD>(type);
        break;
    // The plain day set: 0x0E06 becomes the result, while the records behind it go to packets in
    // the order 0x0303 (bottom chart 49 only), 0x060B and minute bars. Those extras use the pane's
    // own code, the result the code passed in.
    case 0: {
        askType = 0x0E06;
        const StockUserInfo* own = GetStock();
        const CodeInfo mine = own != nullptr ? own->code : CodeInfo{};
        if (bottomChart == 49)
            TrendAskAppend(TrendAskMakeRecord(kTrendAskPlainAskSize, 0x0303, serial, key, mine, 1), packets,
                           lengths);
        TrendAskAppend(TrendAskMakeRecord(kTrendAskPlainAskSize, 0x060B, serial, key, mine, 1), packets,
                       lengths);
        const bool multiView = m_view != nullptr && m_view->TestMultiOption(2);
        if (indicatorFigure != nullptr && !multiView && !HasStyle(TrendStyleTick | TrendStyleHistory)) {
            int length = 0;
            std::unique_ptr<BYTE[]> bars(MakeBarsAsk(&length, serial));
            if (bars && length > 0)
                TrendAskAppend(std::vector<BYTE>(bars.get(), bars.get() + length), packets, lengths);
        }
        break;
    }
    default:
        break;
    }
    return TrendAskRelease(TrendAskMakeRecord(kTrendAskPlainAskSize, askType, serial, key, code, 1),
                           outLength);
}

// Builds the whole set under one serial and sends it as a batch: the pane's records first, then
// those of the linked pane and the overlays. It needs a view, an instrument and a frame, and sends
// nothing without them.
void CCutStockTrend::SendAsk() {
    StockUserInfo* stock = GetStock();
    if (m_view == nullptr || stock == nullptr)
        return;
    if (m_view->IsMultiStockView()) {
        m_view->RefreshRequests();
        return;
    }
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    if (frame == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    int length = 0;
    std::unique_ptr<BYTE[]> own(MakeAsk(&stock, serial, &length, 0, &stocks, &packets, &lengths));
    // Tested after MakeAsk, because reading the multi-day setting in there can take the multi-day
    // style off the pane.
    const bool defaultMode = !HasStyle(kNotDayTrendStyles);
    if (own && length > 0) {
        AskPacket record(own.get(), own.get() + length);
        // MakeAsk has already filled packets with the extras, so the main record has to be
        // inserted at the front to lead the day set.
        if (defaultMode)
            packets.insert(packets.begin(), std::move(record));
        else
            packets.push_back(std::move(record));
    }
    AppendExtraRequests(serial, packets, lengths, &stocks);
    // The page frame names the instruments of its other views; the pane's own come first, so its
    // quotes are pushed whatever the frame knows.
    const auto collectStocks = [&] {
        stocks.push_back(stock);
        frame->AppendOtherViewStocks(&stocks);
    };
    DWORD flags = 1;
    if (HasStyle(TrendStyleTick)) {
        collectStocks();
    } else if (HasStyle(TrendStyleSmall)) {
        // A small pane without a main record sends nothing, not even what is already in packets.
        if (!own || length <= 0)
            return;
        collectStocks();
    } else if (HasStyle(TrendStyleHistory)) {
        // A history pane does not collect instruments, so its batch goes out with the list as it
        // stands.
        flags = m_view->IsViewType(2) ? kTrendAskHistoryPageFlags : 1;
    } else {
        collectStocks();
        flags = HasStyle(TrendStyleMultiDay) ? 2 : 1;
    }
    SendAskBatch(serial, packets, stocks, flags);
}

// Adds what is asked along with the pane: the linked pane first, then the overlays. Small panes
// skip the linked pane, and only the plain day trend goes on to its overlays.
void CCutStockTrend::AppendExtraRequests(BYTE serial, AskPacketList& packets, std::vector<int>& lengths,
                                         std::vector<StockUserInfo*>* stocks) {
    if (m_view == nullptr)
        return;
    if (!HasStyle(TrendStyleSmall))
        AddLinkedPaneAsks(serial, packets, lengths);
    if (HasStyle(kNotDayTrendStyles))
        return;
    for (auto& entry : overlayMap) {
        StockUserInfo* overlay = GetStockUserInfo(&entry.second->GetOverlayStock()->code, FALSE);
        if (overlay == nullptr)
            continue;
        int overlayLength = 0;
        // MakeAsk finds the overlay again by its instrument and so puts the overlay's key into the
        // record.
        std::unique_ptr<BYTE[]> record(
            MakeAsk(&overlay, serial, &overlayLength, 0x0302, nullptr, nullptr, nullptr));
        if (record && overlayLength > 0)
            TrendAskAppend(std::vector<BYTE>(record.get(), record.get() + overlayLength), &packets, &lengths);
        if (stocks != nullptr)
            stocks->push_back(overlay);
    }
}

// The linked view's main pane asks with the pane, in the same set: its records, then its extras.
void CCutStockTrend::AddLinkedPaneAsks(BYTE serial, AskPacketList& packets, std::vector<int>& lengths) {
    // Uses m_view unchecked; AppendExtraRequests tests it before calling. A view whose main pane
    // is this very pane is skipped, or its records would go out twice.
    CUOView* linked = m_view->GetLinkedView();
    CUODrawObj* pane = linked != nullptr ? linked->GetMainPane() : nullptr;
    if (pane == nullptr || pane == this)
        return;
    // The linked pane appends its extras while building its main record, so the position is noted
    // first. With 4 packets before, its extras land at 4 and 5, and the insert at 4 moves them
    // behind the main record.
    const size_t at = packets.size();
    StockUserInfo* none = nullptr;
    int length = 0;
    std::unique_ptr<BYTE[]> record(pane->MakeAsk(&none, serial, &length, 0, nullptr, &packets, &lengths));
    if (record && length > 0)
        packets.insert(packets.begin() + static_cast<std::ptrdiff_t>(at),
                       AskPacket(record.get(), record.get() + length));
}

// Each call cancels the running wait and starts a new 150 ms one, so a run of quick changes ends
// in a single SendAsk. A view in special mode starts no timer.
void CCutStockTrend::StartAskTimer() {
    if (m_view != nullptr && m_view->IsSpecialMode())
        return;
    const HWND window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
    if (askTimerId != 0)
        KillTimer(window, askTimerId);
    // The returned id is kept rather than the one passed in, since SetTimer picks its own id when
    // the window is null. If it fails it returns 0, which askTimerId uses for no timer running.
    askTimerId = SetTimer(window, reinterpret_cast<UINT_PTR>(this), kAskTimerMillis, OnAskTimer);
}

// Goes from the window and timer id back to the pane through TakeFiredTimer, and sends only if
// that yields one.
void CALLBACK CCutStockTrend::OnAskTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    if (CCutStockTrend* pane = TakeFiredTimer(window, id, &CCutStockTrend::askTimerId))
        pane->SendAsk();
}
