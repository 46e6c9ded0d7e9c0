/*
 * Keeps one instrument's ticks in m_ticks and shows them as rows. OnAnswer sorts the packets: a
 * tick answer replaces the ticks, while pushed lists and real-time records append to them. Outside
 * the Hong Kong class, m_loaded holds an answer off the pages until a real-time record has set
 * m_referencePrice, which the rows compare prices with. FillDetailRow reads the ticks through
 * RecordIndexAt, so sorting leaves their stored order alone, and m_lastShownMinute carries the
 * time from one filled row to the next.
 */
#include "lmr/grid/grid_trend_detail.h"

#include "common/config/period_info.h"
#include "common/stock/market_kind.h"
#include "lmr/settings/value_format.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGridTrendDetail, CGridTableDetailBase)

namespace {

constexpr WORD kTickPushType = 0x0A06;
// The body copy the reference price is read from: offsets beyond a short body read 0.
constexpr int kReferenceBodyRoom = 124;
// These offsets count from the body behind the entry head, except kEntrySecondOffset, which counts
// from the start of the entry.
constexpr int kFuturesPreviousSettlementOffset = 40;
constexpr int kFuturesPreviousCloseOffset = 92;
constexpr int kEntrySecondOffset = 10;
constexpr int kStockBidOffset = 24;
constexpr int kStockAskOffset = 64;
constexpr int kFuturesInterestOffset = 20;
constexpr int kFuturesBidOffset = 24;
constexpr int kFuturesAskOffset = 32;

} // namespace

CGridTrendDetail::CGridTrendDetail() {
    SetHelpText("[F1分笔成交明细]");
}

CGridTrendDetail::~CGridTrendDetail() {
    ClearRecords();
}

// Old columns go first, or a second call would add them twice. Forex keeps only the first three,
// and with no instrument the market counts as 0.
void CGridTrendDetail::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    const StockUserInfo* stock = GetInstrument();
    const WORD market = stock != nullptr ? stock->code.market : 0;
    AddColumn(11000);
    AddColumn(11001);
    AddColumn(11002);
    if (!IsForexClass(market)) {
        AddColumn(11003);
        AddColumn(11004);
        AddColumn(11005);
    }
    if (IsDomesticFuturesClass(market))
        AddColumn(11008);
    CUOGridTable::ResetColumnIndexMap(name);
}

void CGridTrendDetail::SetTableParam(const StockLinkParam* param) {
    CGridTableDetailBase::SetTableParam(param);
    if (const StockUserInfo* stock = GetInstrument()) {
        m_ticks.SetVolumeUnit(GetVolumeUnitOfCode(&stock->code, 0));
        if (IsForexClass(stock->code.market))
            SetSectionCount(3);
    }
}

AskPacket CGridTrendDetail::MakeRequestPacket(BYTE serial, int, std::vector<StockUserInfo*>* stocks,
                                              std::vector<AskPacket>* packets) {
    AskPacket packet = MakeInstrumentRequest(kTickAnswerType, serial, stocks);
    // OnAnswer drops real-time records of this class, so pushed tick lists are asked for instead.
    // The empty check guards the use of GetInstrument, and the null list keeps the instrument from
    // being noted twice.
    if (!packet.empty() && packets != nullptr && IsHongKongClass(GetInstrument()->code.market))
        packets->push_back(MakeInstrumentRequest(kTickPushType, serial, nullptr));
    return packet;
}

// Brings the pages up to the current number of ticks. Callers here try StartBackgroundCalc first
// and run this directly when it returns zero.
void CGridTrendDetail::RunBackgroundCalc() {
    ApplyRecordCount(0x80000, GetRecordCount());
}

int CGridTrendDetail::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    StockUserInfo* stock = GetInstrument();
    if (stock == nullptr || !IsCurrentAskSerial(packet, length))
        return 0;
    if (IsAnswerType(packet, length, 0)) {
        if (IsHongKongClass(stock->code.market))
            return 0;
        int room = 0;
        if (const BYTE* entry = FindRealTimeEntry(packet, length, stock, &room))
            OnRealTimeEntry(entry, room);
        return 0;
    }
    if (IsAnswerType0A06or0B09(packet, length)) {
        OnPushedTicks(packet, length);
        return 0;
    }
    // The tick answer must match both instrument and requester. The two kinds above are matched by
    // finding the instrument inside the packet.
    if (IsAnswerForStock(received) && IsAnswerForMe(received) && received.Type() == kTickAnswerType)
        OnTickAnswer(packet, length);
    return 0;
}

void CGridTrendDetail::OnTickAnswer(const BYTE* packet, int length) {
    std::vector<StockTick> answer;
    if (!ReadTickAnswer(packet, length, answer) || answer.empty())
        return;
    // Reached only with a readable, non-empty answer, so a bad one leaves the shown ticks alone.
    ClearRecords();
    const WORD market = GetInstrument()->code.market;
    m_ticks.TakeAnswerTicks(answer, market);
    m_loaded = true;
    // Hong Kong real-time records never reach this grid: their ticks go onto the pages at once.
    if (IsHongKongClass(market) && !StartBackgroundCalc()) {
        RunBackgroundCalc();
        m_loaded = false;
    }
}

void CGridTrendDetail::OnPushedTicks(const BYTE* packet, int length) {
    std::vector<StockTick> pushed;
    if (!ReadPushedTickEntry(packet, length, FindStockOffsetInAnswer(packet, length, GetInstrument()), pushed))
        return;
    m_ticks.SetVolumeUnit(GetVolumeUnitOfCode(&GetInstrument()->code, 0));
    const int appended = m_ticks.AppendPushed(pushed.data(), static_cast<int>(pushed.size()));
    // Rows follow the number of ticks actually taken, which can differ from the number pushed.
    for (int i = 0; i < appended; ++i)
        AppendRecordRow();
}

void CGridTrendDetail::OnRealTimeEntry(const BYTE* entry, int room) {
    const StockUserInfo* stock = GetInstrument();
    const WORD market = stock->code.market;
    BYTE body[kReferenceBodyRoom] = {};
    // A short body leaves zeros behind it: with 30 bytes, the futures fields at 40 and 92 both
    // read 0 and the reference falls back to prevClose.
    std::memcpy(body, entry + kQuoteEntryHeadSize,
                static_cast<size_t>(std::clamp(room - kQuoteEntryHeadSize, 0, kReferenceBodyRoom)));
    const BoundedBytes fields(body, sizeof body);
    if (IsAnyFuturesClass(market)) {
        m_referencePrice = fields.Field<LONG>(kFuturesPreviousSettlementOffset);
        if (m_referencePrice == 0)
            m_referencePrice = fields.Field<LONG>(kFuturesPreviousCloseOffset);
        if (m_referencePrice == 0)
            m_referencePrice = stock->prevClose;
    } else {
        // The previous close is the reference of stocks and indexes too: their bodies hold a bid
        // price and a volume at the futures offsets.
        m_referencePrice = stock->prevClose;
    }
    // The reference price is set by now, and the waiting answer must reach the pages before this
    // record's own trade is appended behind it.
    if (m_loaded && !StartBackgroundCalc())
        RunBackgroundCalc();
    m_loaded = false;

    RealTimeEntryHead head{};
    std::memcpy(&head, entry, sizeof(head));
    StockTick tick{};
    tick.minute = head.tally.minuteIndex;
    tick.second = static_cast<signed char>(entry[kEntrySecondOffset]);
    tick.price = fields.Field<LONG>(offsetof(QuotePriceHead, latest));
    if (IsAnyFuturesClass(market)) {
        tick.bid = fields.Field<LONG>(kFuturesBidOffset);
        tick.ask = fields.Field<LONG>(kFuturesAskOffset);
        tick.count = static_cast<DWORD>(fields.Field<LONG>(kFuturesInterestOffset));
    } else if (!IsForexClass(market)) {
        tick.bid = fields.Field<LONG>(kStockBidOffset);
        tick.ask = fields.Field<LONG>(kStockAskOffset);
    }
    const auto totalVolume = static_cast<DWORD>(fields.Field<LONG>(offsetof(StockQuoteRecord, totalVolume)));
    // The record carries the day's running total, and the trade is its growth: 1600 to 2100 makes
    // 500, or 5 lots of 100. An unchanged or lower total adds no row, though the reference price
    // above is already updated.
    if (!m_ticks.AppendRealTime(tick, totalVolume, market))
        return;
    AppendRecordRow();
    FollowEnd();
}

void CGridTrendDetail::FollowEnd() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    const PAGEINFO* page = GetCurPageInfo();
    if (page == nullptr || !GetVertScrollInfo(&info))
        return;
    double shownEnd = static_cast<double>(page->last) * defaultRowHeight;
    const bool zoomed = scrollScaled && scrollScale > 0;
    if (zoomed)
        shownEnd /= scrollScale;
    // Without zoom, the page's last record times the row height must reach nMax. With zoom, the
    // visible part is taken off first: record 40 at height 20 and scale 2 gives 400, which meets
    // nMax 500 less nPage 100.
    const bool atEnd = zoomed ? info.nMax - static_cast<int>(info.nPage) <= shownEnd : shownEnd >= info.nMax;
    if (atEnd && !StartBackgroundCalc())
        RunBackgroundCalc();
}

BOOL CGridTrendDetail::FillDetailRow(int row, int record, CWnd*, int priceUnit, short decimals,
                                     LONG previousClose) {
    const StockUserInfo* stock = GetInstrument();
    std::vector<StockTick>& ticks = m_ticks.Ticks();
    const int position = record - fixedRowCount;
    if (stock == nullptr || position < 0 || position >= static_cast<int>(ticks.size()))
        return FALSE;
    StockTick& tick = ticks[static_cast<size_t>(RecordIndexAt(position))];
    // This is the row above as shown, so in a sorted list the direction and the interest change
    // compare with that neighbour, not with the trade before in time.
    const StockTick* previous = position > 0 ? &ticks[static_cast<size_t>(RecordIndexAt(position - 1))] : nullptr;
    const WORD market = stock->code.market;
    CString time;
    if (!FormatTickTime(tick, market, m_lastShownMinute, time))
        return FALSE;
    const LONG reference = m_referencePrice != 0 ? m_referencePrice : previousClose;
    SetCellText(row, 11000, time, kDetailCellFlags, nullptr);
    // The filled-in price is stored in the tick, so the next row and the sort see it too. A first
    // row with a reference price keeps 0, and its change then counts as 0.
    if (tick.price == 0) {
        if (previous != nullptr)
            tick.price = previous->price;
        else if (m_referencePrice == 0)
            tick.price = previousClose;
    }
    SetCellText(row, 11001, LongValueText(tick.price, reference, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    // The change column keeps its leading sign when drawn, so the number after it goes unsigned:
    // a fall reads "-0.10", not "--0.10".
    SetCellText(
        row, 11002,
        LongValueText(tick.price != 0 ? tick.price - reference : 0, 0, priceUnit, decimals, kFormatAbsolute),
        kDetailCellFlags, nullptr);
    SetCellText(row, 11003, LongValueText(tick.bid, reference, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11004, LongValueText(tick.ask, reference, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    char volume[kFormattedValueSize];
    FormatDoubleValue(tick.volume, 0, m_ticks.GetVolumeUnit(), 0, volume, 0);
    // The marker overwrites the leading character of the number: " 10" becomes "+10" or "-10".
    volume[0] = GetTradeDirectionMarker(previous, tick.price);
    SetCellText(row, 11005, volume, kDetailCellFlags, nullptr);
    if (IsDomesticFuturesClass(market)) {
        // Widened before subtracting, because the counts are unsigned: 500 after 510 must give
        // -10.
        const long long change =
            previous != nullptr ? static_cast<long long>(tick.count) - static_cast<long long>(previous->count) : 0;
        char interest[kFormattedValueSize] = " ";
        if (previous != nullptr)
            FormatDoubleValue(static_cast<double>(change), 0, 1, 0, interest, 0);
        SetCellText(row, 11007, interest, kDetailCellFlags, nullptr);
        CString nature = " ";
        if (previous != nullptr) {
            CString kind;
            GetFuturesTradeKind(kind, static_cast<LONG>(tick.volume), static_cast<LONG>(change), tick.kind);
            nature += kind;
        }
        SetCellText(row, 11008, nature, kDetailCellFlags, nullptr);
    }
    // Lets the next row of the same minute show only its second, as in "   .17".
    m_lastShownMinute = static_cast<SHORT>(tick.minute);
    return TRUE;
}

double CGridTrendDetail::GetSortKey(int index, WORD columnId) {
    const StockTick& tick = m_ticks.Ticks()[static_cast<size_t>(index)];
    const StockUserInfo* stock = GetInstrument();
    switch (columnId) {
    case 11000:
        return static_cast<SHORT>(tick.minute);
    case 11001:
        return tick.price;
    case 11002:
        // Subtracting one close from every price shifts all keys alike, so this sorts in the same
        // order as the price column.
        return static_cast<double>(tick.price) - (stock != nullptr ? stock->prevClose : 0);
    case 11003:
        return tick.bid;
    case 11004:
        return tick.ask;
    case 11005:
        return tick.volume;
    case 11007:
        // Sorts by the open interest itself, not by the change the cell shows.
        return tick.count;
    default:
        return 0;
    }
}
