/*
 * Relies on std::round, which ignores the current floating-point rounding mode.
 */
#include "lmr/chart/framework/round_half_away.h"

#include <cmath>

double RoundHalfAway(double value) {
    return std::round(value);
}
