/*
 * Reads ticks out of packets, makes the time text and direction marker of a tick, and keeps the
 * list that answers, real-time records and pushes feed. TakeAnswerTicks starts the list over and
 * sets lastTotalVolume, the base from which AppendRealTime takes its differences, so an answer has
 * to be taken before the records that follow it. AppendPushed stores volumes as they come and
 * leaves that base alone.
 */
#include "lmr/grid/trend_detail_ticks.h"

#include "common/stock/minute_axis.h"
#include "lmr/grid/counted_answer_records.h"

#include <cstring>

namespace {

constexpr int kTickAnswerCountOffset = 16;
constexpr int kTickAnswerTicksOffset = 20;
constexpr WORD kHongKongClass = 0x2000;
constexpr WORD kHongKongZeroVolumeGroup = 0x2300;
constexpr BYTE kHongKongOrdinaryTrade = 'A';

bool IsHongKongMarket(WORD market) { return (market & 0xF000) == kHongKongClass; }

bool IsAnyFuturesMarket(WORD market) {
    const WORD marketClass = market & 0xF000;
    return marketClass == 0x4000 || marketClass == 0x5000;
}

} // namespace

bool ReadTickAnswer(const BYTE* packet, int length, std::vector<StockTick>& ticks) {
    return ReadCountedRecords<LONG>(packet, length, kTickAnswerCountOffset, kTickAnswerTicksOffset, ticks);
}

bool ReadPushedTickEntry(const BYTE* packet, int length, int offset, std::vector<StockTick>& ticks) {
    constexpr int kEntriesOffset = 20;
    constexpr int kEntryCountOffset = 8;
    constexpr int kEntryTicksOffset = 12;
    // The constants are taken from length instead of added to offset, so a huge offset cannot
    // overflow the sum. A 32-byte packet allows offset 0 only.
    if (packet == nullptr || offset < 0 || length < kEntriesOffset || offset > length - kEntriesOffset - kEntryTicksOffset)
        return false;
    const BYTE* entry = packet + kEntriesOffset + offset;
    const long long room = length - kEntriesOffset - offset - kEntryTicksOffset;
    LONG count = 0;
    std::memcpy(&count, entry + kEntryCountOffset, sizeof(count));
    // Dividing the room avoids overflow in count times tick size: 48 bytes hold two 24-byte ticks,
    // so a count of 3 fails. The test stands before the resize, which keeps ticks untouched on
    // failure.
    if (count <= 0 || count > room / static_cast<long long>(sizeof(StockTick)))
        return false;
    ticks.resize(static_cast<size_t>(count));
    std::memcpy(ticks.data(), entry + kEntryTicksOffset, ticks.size() * sizeof(StockTick));
    return true;
}

char GetTradeDirectionMarker(const StockTick* previous, LONG price) {
    if (previous == nullptr)
        return ' ';
    // The bid is tested first, so a price equal to both bid and ask gives '-'.
    if (price <= previous->bid)
        return '-';
    if (price >= previous->ask)
        return '+';
    return ' ';
}

bool FormatTickTime(const StockTick& tick, WORD market, int lastShownMinute, CString& text) {
    const auto minute = static_cast<SHORT>(tick.minute);
    const auto tradeType = static_cast<BYTE>(tick.count);
    if (IsHongKongMarket(market) && tradeType != kHongKongOrdinaryTrade) {
        const int clock = IndexToClockMinute(market, minute);
        text.Format("%02d:%02d%c", clock / 60, clock % 60, tradeType);
        return true;
    }
    const int clock = MinuteIndexToClock(market, minute, FALSE);
    if (clock < 0)
        return false;
    // A tick at second 0 gets the full time even in a repeated minute.
    if (minute == lastShownMinute && tick.second != 0)
        text.Format("%3s.%02d", "", tick.second);
    else
        text.Format("%02d:%02d", clock / 60, clock % 60);
    return true;
}

void CTrendDetailTicks::TakeAnswerTicks(const std::vector<StockTick>& answer, WORD market) {
    ticks.clear();
    if (IsHongKongMarket(market)) {
        // The mask ignores the last four bits: 0x2301 belongs to the group, 0x2310 does not.
        const bool keepZeroVolumes = (market & 0xFFF0) == kHongKongZeroVolumeGroup;
        for (const StockTick& tick : answer)
            if (tick.volume != 0 || keepZeroVolumes)
                ticks.push_back(tick);
        lastTotalVolume = 0;
        return;
    }
    const StockTick* previous = nullptr;
    for (const StockTick& tick : answer) {
        if (previous != nullptr && tick.volume != previous->volume) {
            const long long moved = static_cast<long long>(tick.volume) - previous->volume;
            // The dropped tick still becomes the base, so its volume is lost to the list: with
            // unit 100, totals 1000, 1050, 1300 store 1000 and 250. An equal total is not dropped
            // but stored with volume 0.
            if (moved > -volumeUnit && moved < volumeUnit) {
                previous = &tick;
                continue;
            }
        }
        StockTick stored = tick;
        // A day total that went down is no trade; it shows as none rather than wrapping round.
        if (previous != nullptr)
            stored.volume = tick.volume >= previous->volume ? tick.volume - previous->volume : 0;
        ticks.push_back(stored);
        previous = &tick;
    }
    // The raw total of the last tick sent, even if that tick was dropped above.
    lastTotalVolume = answer.empty() ? 0 : answer.back().volume;
}

bool CTrendDetailTicks::AppendRealTime(StockTick tick, DWORD totalVolume, WORD market) {
    const bool forex = (market & 0xF000) == 0x8000;
    if (!forex) {
        if (totalVolume == lastTotalVolume || totalVolume == 0)
            return false;
        // Without a base the whole day total would show as one trade. Totals 70 and then 90 add a
        // single tick of 20.
        if (IsAnyFuturesMarket(market) && static_cast<LONG>(lastTotalVolume) <= 0) {
            lastTotalVolume = totalVolume;
            return false;
        }
    }
    const long long traded = static_cast<long long>(totalVolume) - lastTotalVolume;
    // A falling total leaves the base as it was: after 1600, a record of 1500 is refused and one
    // of 1700 adds 100.
    if (traded < 0)
        return false;
    tick.volume = static_cast<DWORD>(traded);
    lastTotalVolume = totalVolume;
    ticks.push_back(tick);
    return true;
}

// Each tick is compared with the last one stored, including those this call has just added. pushed
// must not point into this list, since push_back may move its storage.
int CTrendDetailTicks::AppendPushed(const StockTick* pushed, int count) {
    int appended = 0;
    for (int i = 0; i < count; ++i) {
        const StockTick& tick = pushed[i];
        if (!ticks.empty()) {
            const StockTick& last = ticks.back();
            if (static_cast<SHORT>(tick.minute) < static_cast<SHORT>(last.minute) || tick.price == last.price)
                break;
        }
        ticks.push_back(tick);
        ++appended;
    }
    return appended;
}
