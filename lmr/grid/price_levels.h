#pragma once
// The F2 price distribution of one instrument's day: one level per traded price, highest first,
// with its volume split into the part traded at the bid (inside) and at the ask (outside), built
// from the day's ticks and kept current from real-time records; and the share bar drawn for a level.
#include "common/stock/intraday_records.h"
#include "platform/base/win_types.h"

#include <vector>

// One traded price; kept in memory only.
struct PriceLevel {
    LONG price = 0;
    DWORD volume = 0;
    DWORD inside = 0;
    DWORD outside = 0;
    float ticks = 0;
    float average = 0;
    LONG spare = 0;
};

// What a real-time record tells the distribution: latest price, day total and best quotes.
struct PriceLevelQuote {
    LONG price = 0;
    DWORD totalVolume = 0;
    LONG bid = 0;
    LONG ask = 0;
};

class CPriceLevels {
public:
    // The index of price, or (not found) the index of the first level with a lower price.
    bool FindPriceLevel(LONG price, int& index) const;
    void Clear();
    // Counts ticks into the levels. perTradeVolumes: Hong Kong and outer futures ticks carry their
    // own trade's volume, the others the day total. dayLength is the trading day's minute count.
    void AddTicks(const StockTick* ticks, int count, bool perTradeVolumes, int dayLength);
    // Counts a real-time record; splitSides is off for indexes, which have no bid and ask. True when
    // it opened a new level.
    bool AddRealTime(const PriceLevelQuote& quote, bool splitSides);

    const std::vector<PriceLevel>& Levels() const { return levels; }
    std::vector<PriceLevel>& Levels() { return levels; }
    DWORD GetDayVolume() const { return dayVolume; }
    // The sum of every level's volume, in 64 bits.
    unsigned long long GetTotalVolume() const;

private:
    void SplitTickVolume(PriceLevel& level, const StockTick& tick);
    void SplitRealTimeVolume(PriceLevel& level, const PriceLevelQuote& quote);

    std::vector<PriceLevel> levels;
    DWORD lastTotal = 0;
    DWORD dayVolume = 0;
    StockTick lastTick{};
    PriceLevelQuote lastQuote{};
};

// The volume range the share bars are scaled to, in volume units; false when no level has an
// inside or outside volume (no bar is drawn).
bool GetShareBarRange(const std::vector<PriceLevel>& levels, int volumeUnit, double& mx, double& mn);

// Pixel lengths of a row's inside and outside bar parts within area pixels, from its inside and
// outside volumes in the unit of mx and mn; 0 for a part not drawn, at least 1 for a drawn one.
struct ShareBarParts {
    int inside = 0;
    int outside = 0;
};
ShareBarParts GetShareBarParts(double inside, double outside, double mx, double mn, int area);
