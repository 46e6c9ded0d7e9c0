#pragma once
// The figures of 区间统计 over the day's ticks of an instrument: each tick in the range classed as
// an active buy ("主买", traded at the ask) or sell ("主卖") and as a large or small trade against the
// user's threshold, the eighteen value texts, the five volume shares of the pie, and the large
// trades. Worked out again from the held ticks on every paint.
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"
#include "platform/base/win_types.h"

#include <array>
#include <vector>

// One held tick: the first 24 bytes of a tick as the server sends it.
struct AreaTick {
    WORD minute;
    WORD unused2;
    LONG price;
    DWORD volume;
    LONG ask;
    LONG bid;
    DWORD unused20;
};
static_assert(sizeof(AreaTick) == 24);

// One large trade of the list.
struct BigTick {
    char direction[5];
    LONG price;
    LONG hands;
    LONG priceUnit;
    char date[6];
    char time[6];
};

// What an answer did with the held ticks: replaced them, was of another type, or could not be used
// (not a whole tick answer, empty, or a count past its bytes).
enum class TickAnswer { Ticks, OtherType, Unusable };
// Reads the ticks of a 0x0601 answer (24-byte ticks) or a 0x0602/0x0607 answer (96-byte ticks, of
// which the first 24 bytes are kept).
TickAnswer ReadTickAnswer(const BYTE* packet, int length, std::vector<AreaTick>* ticks);

struct TickStatInput {
    WORD market = 0;
    int hand = 100;
    int threshold = 500;
    int priceUnit = 1;
    int decimals = 2;
    // The trade day's first and last minute, and the range's clock times (hhmm; 0 or less for the
    // whole day).
    CTime dayStart;
    CTime dayEnd;
    int startClock = 0;
    int endClock = 0;
    int tradingMinutes = 0;
};

// The five classes of the shares, in the order of the legend and the pie.
enum TickClass { kLargeBuy, kSmallBuy, kLargeSell, kSmallSell, kUnknownTrade, kTickClassCount };

struct TickStatResult {
    int ticks = 0;
    int minutes = 0;
    LONG first = 0;
    LONG last = 0;
    LONG high = 0;
    LONG low = 0;
    long long total = 0;
    double priceVolume = 0;
    std::array<long long, 4> sums{};
    std::array<int, 4> counts{};
    std::vector<BigTick> bigTicks;
};

TickStatResult ComputeTickStatistics(const std::vector<AreaTick>& ticks, const TickStatInput& input);
// The texts of the fields 起始时间 to 主卖大单, in order; all empty without a counted tick.
constexpr int kTickFieldCount = 18;
std::array<CString, kTickFieldCount> TickFieldTexts(const TickStatResult& result, const TickStatInput& input);
// The five truncated percentages; all 0 when the range traded nothing.
std::array<int, kTickClassCount> TickShares(const TickStatResult& result);
