/*
 * Turns a set of candidate instruments into 32-bit sort keys for one report column and sorts those
 * keys together with their index array. ComputeRankingValues reads the aux stored in each item, so
 * that member has to be filled for the same column beforehand, which is what RankingAuxValue
 * supplies. A key is either copied straight out of the quote record or worked out by
 * SpecialRankValue, whose computed results pass through SaturatedRankValue. Nothing is remembered
 * between calls.
 */
#include "common/store/ranking_values.h"

#include "common/config/period_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>
#include <vector>

namespace {

// Real-time record fields read as 32-bit values.
struct RankingQuote {
    LONG open, high, low, latest, volume;
    float amount;
    // Sums of five levels, which can pass 32 bits.
    long long buys, sells;
};

// A level takes 8 bytes, of which the first 4 are read: buys start at 28 and sells at 68, so the
// last read ends at byte 104 of the 112. memcpy is used because the packed item gives no alignment
// guarantee.
RankingQuote RankingQuoteOf(const RankingSortItem& item) {
    RankingQuote quote{};
    const BYTE* r = item.realTime;
    std::memcpy(&quote.open, r, 4);
    std::memcpy(&quote.high, r + 4, 4);
    std::memcpy(&quote.low, r + 8, 4);
    std::memcpy(&quote.latest, r + 12, 4);
    std::memcpy(&quote.volume, r + 16, 4);
    std::memcpy(&quote.amount, r + 20, 4);
    for (int level = 0; level < 5; ++level) {
        LONG buy = 0;
        LONG sell = 0;
        std::memcpy(&buy, r + 28 + 8 * level, 4);
        std::memcpy(&sell, r + 68 + 8 * level, 4);
        quote.buys += buy;
        quote.sells += sell;
    }
    return quote;
}

// Values past 32 bits are held at the largest value short of the missing marks, so a ranking still
// orders them and never takes them for missing.
LONG SaturatedRankValue(long double value) {
    // std::clamp would let a NaN through, and converting one to an integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr long double kHighest = 0x7FFFFFFE;
    constexpr long double kLowest = -static_cast<long double>(0x7FFFFFFF);
    return static_cast<LONG>(std::clamp(value, kLowest, kHighest));
}

// The value of a column with a special rule; false when the item has none.
constexpr int kSpecialRankFields[] = {10050, 10052, 10057, 10059, 10060, 10065, 10066, 10069,
                                      10070, 10071, 10072, 10122, 10123, 10124, 10175};

// The cases here and kSpecialRankFields have to name the same columns: a column outside that array
// is turned away before this call, and a listed one without a case would come out as missing for
// every item.
bool SpecialRankValue(int fieldId, const RankingSortItem& item, LONG* value) {
    const RankingQuote q = RankingQuoteOf(item);
    // Widened to 64 bits so that the differences and products below do not overflow 32 bits.
    const long long aux = item.aux;
    switch (fieldId) {
    case 10050:
        if (aux == 0 || q.latest == 0)
            return false;
        *value = SaturatedRankValue(static_cast<long double>((q.latest - aux) * 10000));
        return true;
    case 10052:
    case 10059:
    case 10123:
    case 10175:
        *value = item.aux;
        return true;
    // Change relative to aux in ten-thousandths, by integer division: latest 1100 and aux 1000
    // give 100 * 10000 / 1000 = 1000.
    case 10057:
        if (aux == 0 || q.latest == 0)
            return false;
        *value = SaturatedRankValue(static_cast<long double>((q.latest - aux) * 10000 / aux));
        return true;
    case 10060: {
        // Zero minutes would make x zero and leave the items without a value, so one minute is
        // assumed. With aux 2400 and 120 minutes x is 12, and a volume of 24 gives 2.
        int minutes = GetKindElapsedMinutes(0x1100);
        if (minutes == 0)
            minutes = 1;
        const double x = static_cast<double>(aux) * minutes / 24000.0;
        if (x == 0 || q.latest <= 0)
            return false;
        *value = SaturatedRankValue(q.volume / x);
        return true;
    }
    case 10065:
    case 10066:
        *value = 0;
        return true;
    case 10069:
        if (q.volume == 0)
            return false;
        *value = SaturatedRankValue(static_cast<double>(q.amount) * 10000.0 / q.volume);
        return true;
    case 10070:
        if (aux <= 0 || q.latest <= 0)
            return false;
        *value = SaturatedRankValue(
            static_cast<long double>((static_cast<long long>(q.high) - q.low) * 10000 / aux));
        return true;
    // Buys of 300 against sells of 100 give 200 / 400 * 10000 = 5000. The division is done in
    // double because an integer one would drop 200 / 400 to 0.
    case 10071: {
        const long long sum = q.buys + q.sells;
        if (sum <= 0 || q.latest <= 0)
            return false;
        *value = SaturatedRankValue(static_cast<double>(q.buys - q.sells) / static_cast<double>(sum) * 10000);
        return true;
    }
    case 10072:
        if (q.latest <= 0)
            return false;
        *value = SaturatedRankValue(static_cast<long double>(q.buys - q.sells));
        return true;
    case 10122:
    case 10124: {
        // Both columns divide by a finance figure, so an instrument without finance data, or with
        // an invalid or zero figure, has no value.
        const HisFinanceData* finance = FindFinanceData(&item.code);
        if (!finance || q.latest <= 0)
            return false;
        if (fieldId == 10124) {
            const double e = GetFinanceFieldValue(finance, 11195);
            if (e == kInvalidFieldValue || e == 0)
                return false;
            *value = SaturatedRankValue(q.latest / e);
            return true;
        }
        double h = GetCirculatingHands(finance, &item.code);
        if (h == kInvalidFieldValue || h == 0)
            return false;
        if (h > 10000)
            h /= 10000;
        *value = SaturatedRankValue(q.volume / h);
        return true;
    }
    default:
        return false;
    }
}

// Sorts positions lo to hi, both inclusive, rather than the data itself, then applies the
// resulting order to both arrays. The order must be strict, as std::sort requires, and equal
// values may end up in either order.
template <typename Order> void SortRankPairs(int lo, int hi, WORD* indexes, LONG* values, Order before) {
    if (!indexes || !values || lo >= hi || lo < 0)
        return;
    const int n = hi - lo + 1;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), lo);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return before(values[a], values[b]); });
    std::vector<WORD> sortedIndexes(static_cast<size_t>(n));
    std::vector<LONG> sortedValues(static_cast<size_t>(n));
    // Gathered into separate buffers first, since writing in place would overwrite entries that
    // are still to be read.
    for (int i = 0; i < n; ++i) {
        sortedIndexes[static_cast<size_t>(i)] = indexes[order[static_cast<size_t>(i)]];
        sortedValues[static_cast<size_t>(i)] = values[order[static_cast<size_t>(i)]];
    }
    std::copy(sortedIndexes.begin(), sortedIndexes.end(), indexes + lo);
    std::copy(sortedValues.begin(), sortedValues.end(), values + lo);
}

} // namespace

LONG RankingAuxValue(int fieldId, const CodeInfo& code, const BYTE* supplementary) {
    switch (fieldId) {
    case 10049:
    case 10050:
    case 10057:
    case 10059:
    case 10070:
    case 10060:
    case 10123: {
        // An unknown instrument yields 0, which the columns that divide by aux, and 10050, then
        // treat as having no value.
        const StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
        if (!stock)
            return 0;
        return fieldId == 10060 || fieldId == 10123 ? static_cast<LONG>(stock->avgVolume5) : stock->prevClose;
    }
    case 10052: {
        LONG value = 0;
        if (supplementary)
            std::memcpy(&value, supplementary + 4, 4);
        return value;
    }
    default:
        return 0;
    }
}

int ComputeRankingValues(int fieldId, int count, const RankingSortItem* items, LONG* values, LONG missing) {
    if (!items || !values || count < 0)
        return 0;
    const int field = RealTimeFieldOfColumn(fieldId);
    // 28 fields of 4 bytes fill the 112-byte record exactly. The bits are copied unconverted, and
    // missing is not used on this path.
    if (field >= 0 && field < 28) {
        for (int i = 0; i < count; ++i)
            std::memcpy(&values[i], items[i].realTime + 4 * field, 4);
        return 1;
    }
    if (std::find(std::begin(kSpecialRankFields), std::end(kSpecialRankFields), fieldId) ==
        std::end(kSpecialRankFields))
        return 0;
    for (int i = 0; i < count; ++i) {
        LONG value = 0;
        values[i] = SpecialRankValue(fieldId, items[i], &value) ? value : missing;
    }
    return 1;
}

// Pair with kRankMissingDescending, the smallest LONG, so that items without a value sink to the
// end.
void SortDescending(int lo, int hi, WORD* indexes, LONG* values) {
    SortRankPairs(lo, hi, indexes, values, [](LONG a, LONG b) { return a > b; });
}

// Pair with kRankMissingAscending, the largest LONG, which puts items without a value last here as
// well.
void SortAscending(int lo, int hi, WORD* indexes, LONG* values) {
    SortRankPairs(lo, hi, indexes, values, [](LONG a, LONG b) { return a < b; });
}
