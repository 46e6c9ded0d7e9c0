#include "lmr/grid/price_levels.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The side a trade at price took: +1 the ask (outside), -1 the bid (inside), 0 exactly between.
int TradeSide(LONG price, LONG bid, LONG ask) {
    const long long toAsk = std::llabs(static_cast<long long>(price) - ask);
    const long long toBid = std::llabs(static_cast<long long>(price) - bid);
    if (toAsk == toBid)
        return 0;
    return toAsk < toBid ? 1 : -1;
}

// Adds traded volume to the side of the level it was struck on (TradeSide); a trade exactly between
// the quotes puts half inside and midOutside outside.
void AddToSide(PriceLevel& level, int side, DWORD traded, DWORD midOutside) {
    switch (side) {
    case 0:
        level.inside += traded / 2;
        level.outside += midOutside;
        break;
    case 1:
        level.outside += traded;
        break;
    default:
        level.inside += traded;
        break;
    }
}

// Adds a trade to the level; its average is left to the caller.
void AddToLevel(PriceLevel& level, long long volume) {
    level.volume = static_cast<DWORD>(level.volume + volume);
    level.ticks += 1;
}

void CountOnLevel(PriceLevel& level, long long volume) {
    AddToLevel(level, volume);
    level.average = static_cast<float>(level.volume) / level.ticks;
}

PriceLevel NewLevel(LONG price, long long volume) {
    PriceLevel level;
    level.price = price;
    level.volume = static_cast<DWORD>(volume);
    level.ticks = 1;
    level.average = static_cast<float>(level.volume);
    return level;
}

// A part of computed width w: nothing below 0, at least one pixel when drawn.
int BarPartPixels(double width) {
    if (width < 0)
        return 0;
    return width < 1 ? 1 : static_cast<int>(width);
}

} // namespace

bool CPriceLevels::FindPriceLevel(LONG price, int& index) const {
    const auto it = std::lower_bound(levels.begin(), levels.end(), price,
                                     [](const PriceLevel& level, LONG value) { return level.price > value; });
    index = static_cast<int>(it - levels.begin());
    return it != levels.end() && it->price == price;
}

void CPriceLevels::Clear() {
    levels.clear();
    lastTick = StockTick{};
    lastQuote = PriceLevelQuote{};
}

unsigned long long CPriceLevels::GetTotalVolume() const {
    unsigned long long total = 0;
    for (const PriceLevel& level : levels)
        total += level.volume;
    return total;
}

void CPriceLevels::SplitTickVolume(PriceLevel& level, const StockTick& tick) {
    const long long moved = static_cast<long long>(tick.volume) - lastTick.volume;
    const auto traded = static_cast<DWORD>(std::max(0LL, moved));
    // A tick's odd share between the quotes is on neither side.
    AddToSide(level, TradeSide(tick.price, tick.bid, tick.ask), traded, traded / 2);
    lastTick = tick;
    lastQuote.bid = tick.bid;
    lastQuote.ask = tick.ask;
    lastQuote.totalVolume = tick.volume;
}

void CPriceLevels::SplitRealTimeVolume(PriceLevel& level, const PriceLevelQuote& quote) {
    const DWORD traded = quote.totalVolume - lastQuote.totalVolume;
    // A quote's odd share between the quotes counts outside.
    AddToSide(level, TradeSide(quote.price, quote.bid, quote.ask), traded, traded - traded / 2);
    lastQuote = quote;
}

void CPriceLevels::AddTicks(const StockTick* ticks, int count, bool perTradeVolumes, int dayLength) {
    if (ticks == nullptr || count <= 0)
        return;
    lastTotal = 0;
    lastTick = StockTick{};
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const StockTick& tick = ticks[i];
        if (tick.price == 0)
            continue;
        if (perTradeVolumes) {
            lastTick.volume = 0;
            lastTotal = 0;
        }
        if (tick.volume == lastTick.volume &&
            (static_cast<SHORT>(tick.minute) < dayLength || tick.price == lastTick.price))
            continue;
        const long long traded = static_cast<long long>(tick.volume) - lastTotal;
        // Trades mostly repeat the price before them: that level is tried before searching.
        if ((index < static_cast<int>(levels.size()) &&
             levels[static_cast<size_t>(index)].price == tick.price) ||
            FindPriceLevel(tick.price, index))
            AddToLevel(levels[static_cast<size_t>(index)], traded);
        else
            levels.insert(levels.begin() + index, NewLevel(tick.price, traded));
        SplitTickVolume(levels[static_cast<size_t>(index)], tick);
        dayVolume = tick.volume;
        lastTotal = tick.volume;
    }
    // Each level's average once, after its trades are counted.
    for (PriceLevel& level : levels)
        if (level.ticks > 0)
            level.average = static_cast<float>(level.volume) / level.ticks;
}

bool CPriceLevels::AddRealTime(const PriceLevelQuote& quote, bool splitSides) {
    const long long traded = static_cast<long long>(quote.totalVolume) - lastTotal;
    int index = 0;
    bool inserted = false;
    if (FindPriceLevel(quote.price, index)) {
        PriceLevel& level = levels[static_cast<size_t>(index)];
        CountOnLevel(level, traded);
        if (splitSides)
            SplitRealTimeVolume(level, quote);
    } else {
        if (traded < 1)
            return false;
        PriceLevel level = NewLevel(quote.price, traded);
        if (splitSides)
            SplitRealTimeVolume(level, quote);
        levels.insert(levels.begin() + index, level);
        inserted = true;
    }
    lastTotal = quote.totalVolume;
    dayVolume = quote.totalVolume;
    return inserted;
}

bool GetShareBarRange(const std::vector<PriceLevel>& levels, int volumeUnit, double& mx, double& mn) {
    DWORD sideMax = 0, volumeMax = 0;
    for (const PriceLevel& level : levels) {
        sideMax = std::max({sideMax, level.inside, level.outside});
        volumeMax = std::max(volumeMax, level.volume);
    }
    if (sideMax == 0)
        return false;
    // The bars start at the cell's left edge, so the range starts at 0 whatever the smallest
    // inside, outside or level volume, and ends at the busiest price.
    const double unit = volumeUnit > 0 ? volumeUnit : 1;
    mx = volumeMax / unit;
    mn = 0;
    return true;
}

ShareBarParts GetShareBarParts(double inside, double outside, double mx, double mn, int area) {
    ShareBarParts parts;
    const double sum = inside + outside;
    if (sum <= 0)
        return parts;
    // One traded price leaves no range: its bar is full length.
    const double fraction = mx > mn ? (sum - mn) / (mx - mn) : 1.0;
    const double length = area * fraction;
    parts.inside = inside > 0 ? BarPartPixels(length * inside / sum) : 0;
    parts.outside = outside > 0 ? BarPartPixels(length * outside / sum) : 0;
    return parts;
}
