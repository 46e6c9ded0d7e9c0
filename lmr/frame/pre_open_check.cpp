/*
 * Tells whether a given moment lies in a short window before some market's next opening.
 * AddPreOpenStock keeps a list to one code per market group, DescribePreOpenMarkets turns such
 * codes into plain records, and IsInPreOpenWindow tests the records. Dates and hours are worked
 * out in the machine's local time zone.
 */
#include "lmr/frame/pre_open_check.h"

#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"

#include <ctime>

namespace {

// Drops the low four bits, so 0x1101 and 0x1102 both belong to group 0x1100.
constexpr WORD kMarketGroupMask = 0xFFF0;
// This market's data is re-initialised earlier.
constexpr WORD kEarlyMarket = 0x5190;
constexpr int kEarlyLeadMinutes = 15;
constexpr int kLeadMinutes = 8;
constexpr int kWindowMinutes = 2;
constexpr SHORT kLatestMinuteOfDay = 1430;
constexpr int kSaturday = 6;
constexpr int kSunday = 0;
constexpr int kFriday = 5;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerDay = 86400;

// The local time of the market's first session on its trading date; false when it cannot be formed.
bool OpeningTime(const PreOpenMarket& market, int64_t* seconds, int* weekday) {
    // An opening at minute 0 is midnight and valid, while a date of 0 is not.
    if (market.tradeDate <= 0 || market.firstOpen < 0)
        return false;
    std::tm day{};
    // The date is packed as year, month and day digits: an ending of 0308 gives month index 2 and
    // day 8. The opening counts minutes, so 570 is 9:30.
    day.tm_year = market.tradeDate / 10000 - 1900;
    day.tm_mon = market.tradeDate / 100 % 100 - 1;
    day.tm_mday = market.tradeDate % 100;
    day.tm_hour = market.firstOpen / 60;
    day.tm_min = market.firstOpen % 60;
    // Leaves it to mktime to find out whether daylight saving time applies.
    day.tm_isdst = -1;
    const std::time_t time = std::mktime(&day);
    if (time == static_cast<std::time_t>(-1))
        return false;
    *seconds = static_cast<int64_t>(time);
    *weekday = day.tm_wday;
    return true;
}

} // namespace

bool IsInPreOpenWindow(int64_t nowSeconds, const std::vector<PreOpenMarket>& markets) {
    const std::time_t now = static_cast<std::time_t>(nowSeconds);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr || local.tm_wday == kSaturday || local.tm_wday == kSunday)
        return false;
    for (const PreOpenMarket& market : markets) {
        int64_t opening = 0;
        int weekday = 0;
        // A market without a usable date is passed over, so the others still count.
        if (!OpeningTime(market, &opening, &weekday))
            continue;
        // The next trading day: Monday after a Friday.
        opening += (weekday == kFriday ? 3 : 1) * kSecondsPerDay;
        int lead = kLeadMinutes;
        // The early market is also exempt from the minute limit that rules out other markets at
        // 1430 or later.
        if ((market.market & kMarketGroupMask) == kEarlyMarket)
            lead = kEarlyLeadMinutes;
        else if (market.minuteOfDay >= kLatestMinuteOfDay)
            continue;
        // For a 9:30 opening the window runs from 9:22 up to but not including 9:24, or from 9:15
        // to 9:17 for the early market.
        const int64_t start = opening - lead * kSecondsPerMinute;
        if (nowSeconds >= start && nowSeconds < start + kWindowMinutes * kSecondsPerMinute)
            return true;
    }
    return false;
}

std::vector<PreOpenMarket> DescribePreOpenMarkets(const std::vector<CodeInfo>& stocks) {
    std::vector<PreOpenMarket> markets;
    for (const CodeInfo& code : stocks) {
        const CUOBourseInfo* bourse = GetBourseInfo(code.market);
        const MarketKindEntry* kind = GetMarketTypeEntry(code.market);
        // Codes without both descriptors are dropped, so positions in the result need not match
        // those in the input.
        if (bourse == nullptr || kind == nullptr)
            continue;
        markets.push_back(PreOpenMarket{static_cast<WORD>(code.market & kMarketGroupMask), bourse->tradeDate,
                                        kind->periods[0].open, kind->elapsedMinutes});
    }
    return markets;
}

// The first code of a group stays and later ones are ignored.
void AddPreOpenStock(std::vector<CodeInfo>& list, const CodeInfo& code) {
    for (const CodeInfo& held : list)
        if ((held.market & kMarketGroupMask) == (code.market & kMarketGroupMask))
            return;
    list.push_back(code);
}
