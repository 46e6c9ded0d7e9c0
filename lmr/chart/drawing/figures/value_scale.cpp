/*
 * Turns a divisor into its printed mark, and a top value into a rounded step and top for
 * whole-number labels; both functions work from their arguments alone and share no state.
 */
#include "lmr/chart/drawing/figures/value_scale.h"

#include <cmath>
#include <limits>

CString FormatExponent(int divisor) {
    switch (divisor) {
    case 10:
        return "x10";
    case 100:
        return "x百";
    case 1000:
        return "x千";
    case 10000:
        return "x万";
    case 100000:
        return "x10万";
    case 1000000:
        return "x百万";
    case 10000000:
        return "x仟万";
    case 100000000:
        return "x亿";
    case 1000000000:
        return "x10亿";
    default:
        return "越界";
    }
}

IntegerScale CalcIntegerScale(double top, int labels) {
    if (labels <= 0)
        return {0, 0};
    const double raw = std::floor(top / labels) + 1;
    // Kept to what a label's int holds; whatever lies beyond is not a scale anyone reads.
    const double limit = static_cast<double>(std::numeric_limits<int>::max() / 8) / labels;
    // An infinite or NaN quotient becomes 0 here, since casting such a double to an integer is
    // undefined; step and top then both come out as 0.
    long long step =
        static_cast<long long>(std::isfinite(raw) ? std::fmax(std::fmin(raw, limit), -limit) : 0);
    if (step < 5)
        step += step % 2 != 0 ? 1 : 0;
    else if (step % 5 != 0)
        step += 5 - step % 5;
    return {static_cast<int>(step), static_cast<int>(step * labels)};
}
