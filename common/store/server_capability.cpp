/*
 * Answers whether the quote server serves a period by looking the multiple up in a fixed list for
 * its unit, with the shared capability word read anew on each call.
 */
#include "common/store/server_capability.h"

#include <algorithm>
#include <iterator>

std::atomic<WORD> ServerCapabilityWord{0};

int IsServerPeriod(WORD unit, int multiple) {
    if (!(ServerCapabilityWord.load() & kServerServesStandardPeriods))
        return 0;
    static const int dayMultiples[] = {0, 1, 7, 30, 90, 360};
    static const int fiveMinuteMultiples[] = {0, 1, 3, 6, 12};
    static const int minuteMultiples[] = {0, 1};
    // Taking the list by const reference keeps its array type, so std::end finds the right end for
    // lists of different lengths.
    const auto servedIn = [multiple](const auto& multiples) {
        return std::find(std::begin(multiples), std::end(multiples), multiple) != std::end(multiples) ? 1 : 0;
    };
    if (unit == 16)
        return servedIn(dayMultiples);
    if (unit == 48)
        return servedIn(fiveMinuteMultiples);
    if (unit == 192)
        return servedIn(minuteMultiples);
    return 0;
}
