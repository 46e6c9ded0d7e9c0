/*
 * Each scan folds a stretch of minutes into an extreme, beginning with a value from the caller, so
 * a figure can continue from its earlier result and walk only the new minutes. A negative start
 * index is raised to 0, while the end is trusted to lie within the array. A null series returns
 * the start value, or zeros for high and low.
 */
#include "lmr/chart/trend/intraday_scans.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool HasIntValue(int v) {
    return v != TrendDataPack::kNoValue;
}

// Subtracts in 64 bits, because two ints of opposite sign can lie further apart than an int can
// hold.
int Deviation(int value, int reference) {
    return static_cast<int>(std::llabs(static_cast<long long>(value) - reference));
}

} // namespace

// The caller must set *min beforehand. Unlike in the deviation scans, 0 counts as a value: {5, 0,
// 9} with startMax 3 and *min 7 returns 9 and leaves 0.
int ScanSeriesRange(const int* values, int from, int to, int startMax, int* min) {
    int max = startMax;
    if (values == nullptr)
        return max;
    for (int i = std::max(from, 0); i < to; ++i) {
        if (!HasIntValue(values[i]))
            continue;
        max = std::max(max, values[i]);
        if (min != nullptr)
            *min = std::min(*min, values[i]);
    }
    return max;
}

int ScanRecordsDeviation(const TrendMinuteRecord* records, int from, int to, int reference, int start) {
    int deviation = start;
    if (records == nullptr)
        return deviation;
    for (int i = std::max(from, 0); i < to; ++i) {
        const int price = records[i].price;
        if (price != 0 && HasIntValue(price))
            deviation = std::max(deviation, Deviation(price, reference));
    }
    return deviation;
}

int ScanSeriesDeviation(const int* values, int from, int to, int reference, int start) {
    int deviation = start;
    int highest = 0;
    if (values == nullptr)
        return deviation;
    for (int i = std::max(from, 0); i < to; ++i) {
        if (!HasIntValue(values[i]) || values[i] == 0)
            continue;
        deviation = std::max(deviation, Deviation(values[i], reference));
        highest = std::max(highest, values[i]);
    }
    if (start == 0 && deviation == 0 && highest != 0)
        return highest - reference;
    return deviation;
}

void ScanRecordsHighLow(const TrendMinuteRecord* records, int from, int to, int* high, int* low) {
    *high = 0;
    *low = 0;
    if (records == nullptr)
        return;
    // Zero marks "no price yet", so the first price replaces both ends; a plain minimum would keep
    // low at 0.
    for (int i = std::max(from, 0); i < to; ++i) {
        const int price = records[i].price;
        if (price == 0 || !HasIntValue(price))
            continue;
        *high = *high == 0 ? price : std::max(*high, price);
        *low = *low == 0 ? price : std::min(*low, price);
    }
}
