#include "lmr/chart/drawing/figures/arbitrage_pair.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"

#include <cmath>

namespace {

constexpr LONG kNoValue = static_cast<LONG>(0x80000000u);
// Times below this are days (YYYYMMDD); above, minutes with the year in front.
constexpr DWORD kFirstMinuteKey = 100000001;

LONG Truncated(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return kNoValue;
    return static_cast<LONG>(value);
}

// Writes the date and the four prices and leaves the other fields of out as they are, so a
// rewritten bar keeps its volume.
void FillSpreadBar(StockDay* out, const StockDay& first, const StockDay& second, SpreadUnits units,
                   const CString& relation) {
    out->date = first.date;
    out->open = SpreadPrice(first.open, second.open, units.first, units.second, relation);
    out->high = SpreadPrice(first.high, second.high, units.first, units.second, relation);
    out->low = SpreadPrice(first.low, second.low, units.first, units.second, relation);
    out->close = SpreadPrice(first.close, second.close, units.first, units.second, relation);
}

// With five-minute bars 09:33 is minute 573 and slot 114, 09:36 is minute 576 and slot 115. The
// caller must rule out a minutesPerBar of 0.
int MinuteSlot(DWORD key, int minutesPerBar) {
    const DWORD hhmm = key % 10000;
    return static_cast<int>((hhmm / 100) * 60 + hhmm % 100) / minutesPerBar;
}

// Whether the leg's newest time lies in a later bar than the main series' newest.
bool LegMovedOn(DWORD main, DWORD leg, int minutesPerBar) {
    if (main < kFirstMinuteKey)
        return main < leg;
    return minutesPerBar > 0 && MinuteSlot(main, minutesPerBar) < MinuteSlot(leg, minutesPerBar);
}

} // namespace

// Defined here because destroying the unique_ptr members needs the full OverlayStockData, which
// the header only declares.
ArbitragePair::ArbitragePair() = default;
ArbitragePair::~ArbitragePair() = default;

void ArbitragePair::ResetLegs() {
    for (OverlayStockData* holder : {firstHolder.get(), secondHolder.get()})
        if (holder != nullptr)
            holder->Clear();
    firstReceived = 0;
    secondReceived = 0;
}

LONG SpreadPrice(LONG first, LONG second, int firstUnit, int secondUnit, const CString& relation) {
    if (firstUnit == 0 || secondUnit == 0)
        return kNoValue;
    // (a / u1 - b / u2) * u1 and (a / u1) / (b / u2) * u1, with the units multiplied out first: the
    // divisions by the units would cost a whole unit to rounding (10.056 - 6.056 giving 3.999).
    if (relation.CompareNoCase("-") == 0)
        return Truncated(static_cast<double>(first) - static_cast<double>(second) * firstUnit / secondUnit);
    if (relation.CompareNoCase("/") == 0)
        return second == 0 ? kNoValue : Truncated(static_cast<double>(first) * secondUnit / second);
    return 0;
}

std::vector<StockDay> BuildSpreadSeries(const OverlayStockData& first, const OverlayStockData& second,
                                        SpreadUnits units, const CString& relation) {
    std::vector<StockDay> spread;
    if (second.GetCount() <= 0)
        return spread;
    int partner = 0;
    // Each partner found adds a bar, so an empty spread also means that no partner is known yet
    // and the starting value 0 is never used as one.
    for (int j = 0; j < first.GetCount(); ++j) {
        const StockDay& bar = first.GetBar(j);
        int before = -1;
        const int found = KLineDataFindBar(&second, bar.date, &before);
        if (found >= 0)
            partner = found;
        else if (spread.empty())
            continue;
        StockDay out{};
        FillSpreadBar(&out, bar, second.GetBar(partner), units, relation);
        spread.push_back(out);
    }
    return spread;
}

void UpdateLastSpreadBar(std::vector<StockDay>* bars, const OverlayStockData& first,
                         const OverlayStockData& second, SpreadUnits units, const CString& relation,
                         int append, int minutesPerBar) {
    if (bars->empty() || second.GetCount() <= 0 || first.GetCount() < static_cast<int>(bars->size()))
        return;
    const StockDay& firstLast = first.GetBar(first.GetCount() - 1);
    const StockDay& secondLast = second.GetBar(second.GetCount() - 1);
    if (append != 0) {
        const DWORD newest = bars->back().date;
        // One leg moving on is enough. The blank bar added here is filled below, and a call adds
        // at most one.
        if (LegMovedOn(newest, firstLast.date, minutesPerBar) ||
            LegMovedOn(newest, secondLast.date, minutesPerBar))
            bars->push_back(StockDay{});
    }
    int before = -1;
    const int found = KLineDataFindBar(&second, firstLast.date, &before);
    const StockDay& partner = found >= 0 ? second.GetBar(found) : secondLast;
    StockDay& out = bars->back();
    // Another relation prices every field as 0, so the close held before is kept aside and put
    // back.
    const LONG close = out.close;
    FillSpreadBar(&out, firstLast, partner, units, relation);
    if (relation.CompareNoCase("-") != 0 && relation.CompareNoCase("/") != 0)
        out.close = close;
}
