// The rows of the tick list: the answers that carry trades, and each trade turned into a row
// against the last one, buffered while a settlement reference is missing.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_tick_list.h"

#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/settings/value_format.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Tick lists keep their record count at byte 16 and the records from byte 20; answer type 0x0305
// has its own places for both, given below.
constexpr int kTickListHead = 20;
constexpr int kIndexQuoteBytes = 80;
constexpr int kTickAnswerCountAt = 152;
constexpr int kTickAnswerRecordsAt = 156;
// Ticks of these two types are labelled with their position in the list instead of a time.
constexpr WORD kNumberedTicks = 0x0B08;
constexpr WORD kNumberedPush = 0x0B09;

// The top four bits of the market pick the family here and in the tests below, so 0x5100 and
// 0x5200 both match.
bool IsOuterFutures(WORD market) {
    return (market & 0xF000) == 0x5000;
}

bool IsHongKong(WORD market) {
    return (market & 0xF000) == 0x2000;
}

bool IsForex(WORD market) {
    return (market & 0xF000) == 0x8000;
}

// Tick records inside the packet: count records from offset, when they all fit.
bool TicksFit(int length, int offset, LONG count) {
    // Multiplied in 64 bits because the count comes from the packet: 100,000,000 records would
    // overflow a 32-bit product. From offset 20, six records need exactly 164 bytes; a count of 0
    // or less never fits.
    return count >= 1 && offset >= 0 && static_cast<long long>(offset) + 24LL * count <= length;
}

// A change under a ten-thousandth reads as no change; a zero text of a real price as " 0.00".
CString ChangeText(LONG price, LONG reference, int unit, int decimals) {
    CString text;
    // Without a price the difference would read as a fall by the whole reference, so a zero is
    // formatted instead.
    if (price <= 0) {
        CUODrawObj::FormatLong(0, reference, unit, decimals, text, 0);
        return text;
    }
    CUODrawObj::FormatLong(price - reference, 0, unit, decimals, text, 0x80);
    // The size is read back from the formatted text past its sign character, so the test sees the
    // change as the row would show it.
    if (std::fabs(std::atof(text.Mid(1))) < 0.0001)
        CUODrawObj::FormatLong(0, reference, unit, decimals, text, 0);
    if (text == GetZeroValueText())
        text = " 0.00";
    return text;
}

} // namespace

// The listed stock's previous close comes before the one in the list's own record, and a reference
// set on the view overrides both; 0x7FFFFFFF there stands for none. Needs a stock to be set.
int CDrawRStockTick::DefaultReference() const {
    const StockUserInfo& stock = stocks[0];
    const StockUserInfo* listed = FindStockByCode(CodeInfoToText(&stock.code), 0, 1, FALSE);
    int reference = listed != nullptr ? listed->prevClose : stock.prevClose;
    if (m_view != nullptr && m_view->GetTickReferencePrice() != 0x7FFFFFFF)
        reference = m_view->GetTickReferencePrice();
    return reference;
}

// The replay finds texts by position alone, so the order of the calls is the format: time, price,
// row number for the change list; time, price, volume, change, nature, row number for futures.
void CDrawRStockTick::Buffer(const CString& text) {
    bufferedTexts.push_back(text);
}

// Runs before any of the last values are touched, so a tick refused here leaves no trace in the
// comparison for the next one.
bool CDrawRStockTick::IsTickListed(const TickRecord& tick, bool numbered, WORD market) const {
    if (numbered && detailMode != 2)
        return false;
    if ((detailMode == 1 && tick.kind == 3) || (detailMode == 2 && tick.kind == 0))
        return false;
    // In these lists and markets a tick without volume still says something through its price;
    // elsewhere it is dropped.
    const bool anyVolume = columnSet == 2 || columnSet == 3 || columnSet == 4 || IsOuterFutures(market) ||
                           (market & 0xFFF0) == 0x2300;
    return tick.price != 0 && (tick.volume != 0 || anyVolume);
}

bool CDrawRStockTick::TakeTickTime(const TickRecord& tick, bool numbered, WORD market, bool converts,
                                   const CTime& clock) {
    // Seconds of the day: 09:31 and second 5 give 32400 + 1860 + 5 = 34265. A minute that does not
    // convert gives -1.
    const int stamp = converts ? clock.GetHour() * 3600 + clock.GetMinute() * 60 + tick.second : -1;
    // Drops the last digit, then rounds the next away: 12345 and 12339 both give 123, so set 4
    // treats them as one price.
    const auto hundredth = [](LONG price) { return static_cast<LONG>(std::lround((price / 10) / 10.0)); };
    const bool samePrice =
        columnSet == 4 ? hundredth(tick.price) == hundredth(lastPrice) : tick.price == lastPrice;
    if (samePrice && lastStamp == stamp)
        return false;
    // Stored before the checks below, so a tick they refuse still counts for the next repeat test.
    lastStamp = stamp;
    lastPrice = tick.price;
    // These ticks skip the check of minute and second order.
    if (numbered || (IsHongKong(market) && tick.count != 65))
        return true;
    if (!converts)
        return false;
    if (tick.minuteIndex == lastMinute) {
        // Within a minute the seconds may stand still but not go back. lastMinute is just compared
        // here; RememberTickQuote moves it after the row is written, so WriteTickTime can still
        // see the previous row's minute.
        if (tick.second < lastSecond)
            return false;
        lastSecond = tick.second;
        return true;
    }
    if (lastMinute > tick.minuteIndex) {
        // A new day: the rows start over.
        cellTexts.assign(static_cast<size_t>(rowCount) * columnCount * groupCount, CString());
        itemCount = 0;
    }
    lastSecond = 0;
    return true;
}

bool CDrawRStockTick::TakeTickVolume(const TickRecord& tick, bool numbered, WORD market) {
    // Held at 1 or more, as it is used below as the smallest trade size and as the unit for
    // formatting.
    volumeUnit = static_cast<DWORD>(std::max(GetVolumeUnitOfCode(&stocks[0].code, 0), 1));
    if (numbered || IsOuterFutures(market) || IsHongKong(market) || columnSet == 4)
        return true;
    if (tick.volume == lastVolume)
        return columnSet != 2 && itemCount <= 0;
    // A rise of less than one unit waits: with unit 100 and last volume 5000, a tick of 5050 is
    // passed over and lastVolume stays, so a following 5120 counts 120.
    if ((market & 0xF000) == 0x1000 && tick.volume > lastVolume && tick.volume - lastVolume < volumeUnit)
        return false;
    // Volumes are unsigned, so subtracting a larger last volume would wrap to a huge trade. After
    // 9000, a tick of 300 becomes the new base and a following 500 counts 200.
    if (tick.volume < lastVolume) {
        // A volume that falls restarts the count from this tick, which writes no row.
        lastVolume = tick.volume;
        lastCount = tick.count;
        lastBid = tick.bid;
        lastAsk = tick.ask;
        lastPrice = tick.price;
        return false;
    }
    return true;
}

void CDrawRStockTick::WriteTickTime(const TickRecord& tick, int row, bool numbered, WORD market,
                                    const CTime& clock, bool buffered) {
    CString text;
    if (numbered) {
        // itemCount already includes this row, so the first one reads " 01".
        text.Format(" %02d", itemCount);
    } else if (IsHongKong(market) && tick.count != 65) {
        // The count field holds a character code here: 80 at 09:31 gives "09:31P". 65 is left to
        // the plain forms below.
        text.Format("%02d:%02d%c", clock.GetHour(), clock.GetMinute(), static_cast<char>(tick.count));
    } else if (tick.minuteIndex == lastMinute) {
        // A further tick in the same minute shows its seconds alone, as in "   .05s"; the hour and
        // minute stand in the row that opened the minute.
        text.Format("%-3s.%02ds", "", tick.second);
    } else {
        text.Format("%02d:%02d", clock.GetHour(), clock.GetMinute());
    }
    if (buffered)
        Buffer(text);
    else
        SetCellText(0, row, text);
}

int CDrawRStockTick::WriteTickVolume(const TickRecord& tick, int row, bool numbered, WORD market) {
    CString text;
    int traded = 0;
    if (IsHongKong(market) || IsOuterFutures(market) || numbered) {
        // A total that did not rise counts as 0, since the unsigned difference would wrap. Above
        // 10000 the text switches to ten-thousands: 25000 reads " 2.50万".
        traded = tick.volume > lastVolume ? static_cast<int>(tick.volume - lastVolume) : 0;
        if (traded <= 10000)
            text.Format(" %d", traded);
        else
            text.Format(" %.2f万", traded / 10000.0);
    } else if ((market & 0xF000) == 0x4000 && lastVolume == 0) {
        FormatLong(0, 0, static_cast<int>(volumeUnit), 0, text, 0);
    } else {
        traded = static_cast<int>(tick.volume - lastVolume);
        FormatUnsigned(tick.volume - lastVolume, 0, static_cast<int>(volumeUnit), 0, text, 0);
    }
    // With no earlier quote, the tick is judged against its own bid and ask.
    if (lastBid == 0)
        lastBid = tick.bid;
    if (lastAsk == 0)
        lastAsk = tick.ask;
    if (!text.IsEmpty()) {
        // The previous tick's quote decides: with bid 1000 and ask 1002, a price of 1000 gets '-',
        // 1002 gets '+' and 1001 a blank. The mark replaces the first character, which is why the
        // formats above start with a space.
        const char marker = tick.price <= lastBid ? '-' : tick.price >= lastAsk ? '+' : ' ';
        text.SetAt(0, marker);
    }
    if (bufferFutures)
        Buffer(text);
    else
        SetCellText(2, row, text);
    return traded;
}

void CDrawRStockTick::WriteTickTrades(const TickRecord& tick, int row, int traded) {
    CString text;
    if (columnSet == 1) {
        // For kind 3 the count is the tick's own figure; for the others it is a running total, so
        // the difference to the last one is shown, never below 0.
        const DWORD trades =
            tick.kind == 3 ? tick.count : (tick.count > lastCount ? tick.count - lastCount : 0);
        FormatUnsigned(trades, 0, 1, 0, text, 3);
        SetCellText(3, row, detailMode == 2 ? CString("　") : text);
    } else if (columnSet == 2) {
        // Without an earlier figure the whole open interest would pass for a change, so the first
        // tick shows 0.
        const int change = lastCount != 0 ? static_cast<int>(tick.count - lastCount) : 0;
        FormatLong(change, 0, 1, 0, text, 0x80);
        // Compares with the tick's own bid, whereas the volume mark uses the quote of the tick
        // before.
        const CString nature = " " + GetFuturesTradeNature(traded, change, tick.price == tick.bid);
        if (bufferFutures) {
            Buffer(text);
            Buffer(nature);
            // The row number closes the group of six; itemCount was raised before this, hence the
            // - 1.
            text.Format("%d", itemCount - 1);
            Buffer(text);
        } else {
            SetCellText(3, row, text);
            SetCellText(4, row, nature);
        }
    }
}

// Called last for a written row, because the volume mark and the time text still need the previous
// values. Volume and count are left to AddTickRow, since the change lists do not track them.
void CDrawRStockTick::RememberTickQuote(const TickRecord& tick) {
    lastBid = tick.bid;
    lastAsk = tick.ask;
    lastPrice = tick.price;
    lastMinute = tick.minuteIndex;
}

// Turns one tick into a row in a fixed order: filter, time check, volume check, row, cells, then
// the last values. Without a settlement reference the texts go to the buffer, and TakeQuoteItem
// has them replayed once a quote brings one.
void CDrawRStockTick::AddTickRow(const TickRecord& tick, int row, int reference, const AnswerView* answer) {
    const WORD market = Market();
    bufferAll = IsSettlementReferenceMarket(market) && referencePrice <= 0;
    bufferFutures = false;
    // Set 2 buffers six texts a row, not three, so this flag replaces the other; both at once
    // would mix the two layouts.
    if (columnSet == 2 && referencePrice <= 0) {
        bufferFutures = true;
        bufferAll = false;
    }
    const bool numbered =
        answer != nullptr && (answer->Type() == kNumberedTicks || answer->Type() == kNumberedPush);
    if (!IsTickListed(tick, numbered, market))
        return;
    CTime clock;
    const bool converts = MinuteIndexToTime(clock, market, tick.minuteIndex, FALSE) != 0;
    // The time check comes first because it may clear the list for a new day, and the volume check
    // then looks at itemCount to accept a first row.
    if (!TakeTickTime(tick, numbered, market, converts, clock) || !TakeTickVolume(tick, numbered, market))
        return;
    if (GetCurrentMainFrame(m_view) == nullptr)
        return;
    // Taken after the checks, so the first tick of a new day gets row 0.
    if (row == -1)
        row = itemCount;
    if (row < 0 || CellIndex(0, row) < 0)
        AddRows(1);
    // Raised before the cells are written: the position label and the buffered row numbers count
    // on it.
    ++itemCount;
    // The first total becomes the base, so the first row shows a trade of 0 instead of the day's
    // whole volume.
    if (IsOuterFutures(market) && answer != nullptr && lastVolume == 0)
        lastVolume = tick.volume;
    const int R = reference != 0 ? reference : DefaultReference();
    const bool buffered = bufferAll || bufferFutures;
    WriteTickTime(tick, row, numbered, market, clock, buffered);
    // A known settlement reference takes the place of the previous close for set 2 and the
    // settlement markets.
    const LONG R1 =
        (columnSet == 2 || IsSettlementReferenceMarket(market)) && referencePrice > 0 ? referencePrice : R;
    CString text;
    if (buffered) {
        // The raw price is kept, because its final text depends on a reference that is not known
        // yet.
        text.Format("%ld", static_cast<long>(tick.price));
        Buffer(text);
    } else {
        FormatLong(tick.price, R1, priceUnit, priceDecimals, text, 0);
        SetCellText(1, row, text);
    }
    if (columnSet == 3 || columnSet == 4) {
        // These lists show the change where others show the volume, and count no trades.
        const LONG R3 =
            columnSet == 3 && IsSettlementReferenceMarket(market) && referencePrice != 0 ? referencePrice : R;
        if (columnSet == 3 && bufferAll) {
            text.Format("%d", itemCount - 1);
            Buffer(text);
        } else {
            SetCellText(2, row, ChangeText(tick.price, R3, priceUnit, priceDecimals));
        }
        RememberTickQuote(tick);
        return;
    }
    const int traded = WriteTickVolume(tick, row, numbered, market);
    WriteTickTrades(tick, row, traded);
    // Moved after the two writers above, which subtract the old values from this tick's.
    lastCount = tick.count;
    lastVolume = tick.volume;
    RememberTickQuote(tick);
}

// Runs once referencePrice is set, as both price and change are worked out from it. Texts go in
// threes, and a last group that is not complete is passed over.
void CDrawRStockTick::ReplayBufferedRows(CUOView* view) {
    if (view == nullptr)
        return;
    for (size_t i = 0; i + 2 < bufferedTexts.size(); i += 3) {
        const int row = std::atoi(bufferedTexts[i + 2]);
        const LONG price = std::atol(bufferedTexts[i + 1]);
        CString text;
        SetCellText(0, row, bufferedTexts[i]);
        FormatLong(price, referencePrice, priceUnit, priceDecimals, text, 0);
        SetCellText(1, row, text);
        FormatLong(price - referencePrice, 0, priceUnit, priceDecimals, text, 0x80);
        SetCellText(2, row, text);
    }
    // TakeQuoteItem replays whenever the buffer holds something, so texts left here would be
    // written again with each quote.
    bufferedTexts.clear();
}

void CDrawRStockTick::ReplayBufferedFuturesRows(CUOView* view) {
    if (view == nullptr)
        return;
    for (size_t i = 0; i + 5 < bufferedTexts.size(); i += 6) {
        const int row = std::atoi(bufferedTexts[i + 5]);
        CString text;
        // Of the six texts only the price waited for the reference; the others were in final form
        // when buffered.
        FormatLong(std::atol(bufferedTexts[i + 1]), referencePrice, priceUnit, priceDecimals, text, 0);
        SetCellText(0, row, bufferedTexts[i]);
        SetCellText(1, row, text);
        SetCellText(2, row, bufferedTexts[i + 2]);
        SetCellText(3, row, bufferedTexts[i + 3]);
        SetCellText(4, row, bufferedTexts[i + 4]);
    }
    bufferedTexts.clear();
}

void CDrawRStockTick::ScrollToNewest(int extra) {
    // With 30 items and 18 rows the first shown row is 12; an extra of 1 makes it 13 and leaves a
    // line free below the newest.
    ScrollTo(m_view, 0, itemCount - rowCount + extra);
}

void CDrawRStockTick::TakeQuoteItem(const BoundedBytes& item, const AnswerView& received) {
    const WORD market = Market();
    // Offsets into quote count from the end of the item's head, those into item from its start.
    // Where the figures lie depends on the market family, hence the branches.
    const BoundedBytes quote = item.Part(kQuoteEntryHeadSize, item.Size());
    TickRecord tick{};
    tick.minuteIndex = item.Field<SHORT>(8);
    tick.second = item.Field<signed char>(10);
    tick.price = quote.Field<LONG>(12);
    if ((market & 0xF000) == 0x4000 || IsOuterFutures(market)) {
        tick.volume = static_cast<DWORD>(quote.Field<LONG>(16));
        tick.bid = quote.Field<LONG>(24);
        tick.ask = quote.Field<LONG>(32);
        tick.count = static_cast<DWORD>(quote.Field<LONG>(20));
        volumeUnit = static_cast<DWORD>(GetVolumeUnitOfCode(&stocks[0].code, quote.Field<WORD>(68)));
        if ((market & 0xF000) == 0x4000 || IsSettlementReferenceMarket(market)) {
            // Set and replayed before the tick is added, so that AddTickRow sees the reference and
            // writes the new row directly after the finished old ones.
            referencePrice = quote.Field<LONG>(40);
            if (!bufferedTexts.empty()) {
                if ((market & 0xF000) == 0x4000 || columnSet == 2)
                    ReplayBufferedFuturesRows(m_view);
                else
                    ReplayBufferedRows(m_view);
            }
        }
    } else if (IsForex(market)) {
        // No volume is read for these markets, so tick.volume stays 0.
        tick.bid = quote.Field<LONG>(16);
        tick.ask = quote.Field<LONG>(20);
        volumeUnit = static_cast<DWORD>(GetVolumeUnitOfCode(&stocks[0].code, 0));
    } else {
        tick.volume = static_cast<DWORD>(quote.Field<LONG>(16));
        tick.bid = quote.Field<LONG>(24);
        tick.ask = quote.Field<LONG>(64);
        volumeUnit = static_cast<DWORD>(GetVolumeUnitOfCode(&stocks[0].code, quote.Field<WORD>(104)));
        tick.count = static_cast<DWORD>(item.Field<LONG>(28));
    }
    // A smaller volume at an earlier minute is a new day. After 9000 at minute 239, a quote of 300
    // at minute 0 makes 300 the base; AddTickRow then clears the list and, outside set 2, keeps
    // the quote as first row instead of dropping it as a falling volume.
    if (tick.volume < lastVolume && tick.volume != 0 && lastMinute > tick.minuteIndex)
        lastVolume = tick.volume;
    // A smaller volume without an earlier minute is an out-of-date quote and adds nothing.
    if (tick.volume >= lastVolume || tick.volume == 0) {
        const int before = itemCount;
        AddTickRow(tick, -1, 0, &received);
        if (itemCount != before && m_view != nullptr)
            m_view->StartUpdateTimer(0);
        // Set even when no row was written, so the next tick is tested for a repeat against this
        // price.
        lastPrice = tick.price;
    }
    ScrollToNewest(0);
}

void CDrawRStockTick::TakePushedTicks(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const WORD market = Market();
    if ((market & 0xF000) == 0x1000 && detailMode != 2)
        return;
    // Blocks after the head: code, count, then the count's records.
    long offset = kTickListHead;
    const BYTE* block = nullptr;
    LONG count = 0;
    while (offset + 12 <= length) {
        CodeInfo code{};
        std::memcpy(&code, packet + offset, sizeof(code));
        count = ReadFieldWithin<LONG>(packet, static_cast<size_t>(length), static_cast<size_t>(offset) + 8)
                    .value_or(-1);
        // A negative count or records running past the packet end the walk with nothing taken;
        // this also bounds the copy further down.
        if (count < 0 || !TicksFit(length, static_cast<int>(offset) + 12, std::max<LONG>(count, 1)))
            return;
        if (code == stocks[0].code) {
            block = packet + offset + 12;
            break;
        }
        // Steps over another instrument's block: with 2 records the next one starts 12 + 48 = 60
        // bytes on.
        offset += 12 + 24L * count;
    }
    if (block == nullptr || count < 1)
        return;
    std::vector<TickRecord> ticks(static_cast<size_t>(count));
    std::memcpy(ticks.data(), block, sizeof(TickRecord) * ticks.size());
    // The first tick of the group is marked against its own quote, not one from before the push.
    lastBid = ticks.front().bid;
    lastAsk = ticks.front().ask;
    const bool everyRecord =
        IsForex(market) || IsOuterFutures(market) || IsHongKong(market) || (market & 0xFFF0) == 0x2300;
    for (const TickRecord& tick : ticks) {
        if (everyRecord) {
            // Without the answer, AddTickRow treats the tick as unnumbered and does not take its
            // volume as the base for outer futures.
            AddTickRow(tick, -1, 0, nullptr);
        } else if (!(tick.kind == 3 && tick.count <= lastCount) && tick.volume != 0) {
            AddTickRow(tick, -1, 0, &received);
        }
    }
    if (detailMode == 2)
        lastCount = ticks.back().count;
    ScrollToNewest(0);
}

BOOL CDrawRStockTick::TakeTickList(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const WORD type = received.Type();
    const WORD market = Market();
    const bool pastDay = HasStyle(kPastDay) != 0;
    int offset = kTickListHead;
    const BoundedBytes bytes(packet, static_cast<size_t>(length));
    LONG count = bytes.Field<LONG>(16);
    if (type == 0x0305) {
        if (length < kTickAnswerRecordsAt)
            return FALSE;
        count = bytes.Field<LONG>(kTickAnswerCountAt);
        offset = kTickAnswerRecordsAt;
    }
    // Tested against the full count before trimming, so the records stepped over below are known
    // to lie in the packet.
    if (!TicksFit(length, offset, count))
        return FALSE;
    if (type == 0x0305 && count > kShownTicks) {
        // Keeps the newest 18: of 50 records the first 32 are skipped, which moves the offset from
        // 156 to 156 + 768 = 924.
        offset += 24 * (count - kShownTicks);
        count = kShownTicks;
    }
    std::vector<TickRecord> ticks(static_cast<size_t>(count));
    std::memcpy(ticks.data(), packet + offset, sizeof(TickRecord) * ticks.size());
    if (type == 0x0604) {
        if (!pastDay)
            return FALSE;
        // The first tick's total serves as the base, so volume traded before the list begins is
        // not shown as one trade. If the last tick has no volume, the base is 0.
        lastVolume = ticks.back().volume == 0 ? 0 : ticks.front().volume;
        itemCount = 0;
        lastBid = ticks.front().bid;
        lastAsk = ticks.front().ask;
        lastCount = ticks.front().count;
        for (const TickRecord& tick : ticks) {
            if (IsForex(market) || tick.volume != 0)
                AddTickRow(tick, -1, historyReferencePrice, nullptr);
        }
        return TRUE;
    }
    if (pastDay)
        return FALSE;
    // The answer replaces the list, so the rows are built again from nothing. With lastMinute at
    // -1, no tick looks like the same minute or a new day at the start, and the first row shows
    // hour and minute.
    lastVolume = 0;
    lastCount = 0;
    lastPrice = 0;
    itemCount = 0;
    lastBid = ticks.front().bid;
    lastAsk = ticks.front().ask;
    lastMinute = -1;
    const bool everyRecord = IsForex(market) || IsOuterFutures(market) || (market & 0xFFF0) == 0x2300;
    for (const TickRecord& tick : ticks) {
        if (everyRecord || tick.volume != 0)
            AddTickRow(tick, -1, 0, &received);
    }
    ScrollToNewest(1);
    return TRUE;
}

BOOL CDrawRStockTick::TakeIndexAnswer(const BYTE* packet, int length, BOOL list) {
    if (length < kTickListHead)
        return FALSE;
    const StockUserInfo& index = stocks[0];
    const int before = itemCount;
    // A list answer writes its rows from the top, while a push updates or adds to those already
    // there.
    if (list)
        itemCount = 0;
    SHORT count = 0;
    std::memcpy(&count, packet + 16, sizeof(count));
    int written = 0;
    WalkRealTimeRecords(packet, length, kTickListHead, count, 0, nullptr, [&](int, const BYTE* entry, int) {
        // A member is read as an index quote, whatever size its code's market gives the item.
        if (entry + kQuoteEntryHeadSize + kIndexQuoteBytes > packet + length)
            return false;
        CodeInfo code{};
        std::memcpy(&code, entry, sizeof(code));
        const StockUserInfo* member = GetStockByCodeInfo(&code, TRUE);
        // From a list, any index with a latest price above 0 is taken; from a push, those whose
        // market agrees with this index's in all but the last four bits.
        const bool usable = member != nullptr && IsIndexMarket(member->code.market) &&
                            !member->GetName().IsEmpty() &&
                            (list ? ReadFieldWithin<LONG>(entry, static_cast<size_t>(packet + length - entry),
                                                          kQuoteEntryHeadSize + 12)
                                            .value_or(0) > 0
                                  : (member->code.market & 0xFFF0) == (index.code.market & 0xFFF0));
        if (usable) {
            BYTE record[8 + kIndexQuoteBytes];
            std::memcpy(record, &code, 8);
            // Puts the quote directly behind the 8-byte code, the layout in which AddIndexRow
            // looks for the latest price.
            std::memcpy(record + 8, entry + kQuoteEntryHeadSize, kIndexQuoteBytes);
            AddIndexRow(record, member);
            ++written;
        }
        return true;
    });
    if (list && written == 0)
        itemCount = before;
    return TRUE;
}

// The pushed types arrive without a request and are told apart by type; all other answers come
// from this list's own requests.
void CDrawRStockTick::ListenForAnswers(AnswerReceivers& receivers) {
    for (const WORD pushed : {kAskSubscribeQuotes, WORD{0x0A06}, WORD{0x0B09}})
        receivers.ListenToType(this, pushed);
    receivers.ListenToOwnRequests(this);
}

void CDrawRStockTick::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const WORD market = Market();
    const bool pastDay = HasStyle(kPastDay) != 0;
    // The two pushed kinds are handled before the code comparison below, because they can carry
    // several instruments and have to be searched for this one.
    if (IsAnswerType(packet, length, 0)) {
        if (pastDay || IsHongKong(market))
            return;
        if (IsIndexMarket(market)) {
            TakeIndexAnswer(packet, length, FALSE);
        } else {
            const BYTE* item = nullptr;
            if (FindQuoteItem(packet, length, stocks[0].code, &item) < 0 || item == nullptr)
                return;
            // The item's size follows from the stock's own code, so reads in TakeQuoteItem are
            // confined to this instrument's part of the packet.
            const auto itemSize =
                static_cast<size_t>(kQuoteEntryHeadSize + GetRealTimeRecordSize(&stocks[0].code, 0));
            TakeQuoteItem(received.Part(static_cast<size_t>(item - packet), itemSize), received);
        }
        // Pushes repaint the list while its pane shows it (the pane hands it the answers).
        if (IsVisible() && view != nullptr)
            view->RedrawObject(this);
        return;
    }
    if (IsAnswerType0A06or0B09(packet, length)) {
        if (pastDay)
            return;
        TakePushedTicks(received);
        if (IsVisible() && view != nullptr)
            view->RedrawObject(this);
        return;
    }
    if (!IsSameCode(&received.Code(), &stocks[0].code))
        return;
    switch (received.Type()) {
    case 0x0201:
        if (pastDay || !IsIndexMarket(market))
            return;
        TakeIndexAnswer(packet, length, TRUE);
        break;
    case 0x0601:
    case 0x0603:
    case 0x0B08:
    case 0x0305:
    case 0x0604:
        if (!TakeTickList(received))
            return;
        break;
    default:
        return;
    }
    // More rows lie below the first shown one than fit: with 30 items, 18 rows and row 5 first, 18
    // < 25, so the list moves to row 12 and selects it. Otherwise the newest row is already in
    // view and a redraw is enough.
    if (rowCount < itemCount - scrollPos.y) {
        ScrollTo(view, 0, itemCount - rowCount);
        selectedCell = POINT{0, itemCount - rowCount};
    } else if (view != nullptr) {
        view->RedrawObject(this);
    }
}
