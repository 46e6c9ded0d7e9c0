/*
 * Rounds to the nearest whole number, halves going outward: -2.5 gives -3.
 */
#include "lmr/chart/round_half_away.h"

#include <cmath>

double RoundHalfAway(double value) {
    return value > 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}
