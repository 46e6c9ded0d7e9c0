/*
 * Computes where straight lines meet each other, a point or a rectangle. A line is an anchor point
 * with a slope, and vertical lines carry a flag that is tested before the slope is used in
 * arithmetic. The work is done in doubles and passes through SaturateToInt on its way back to
 * pixels. ExtendToRect and ClipToRect turn an endless line into a piece with two ends, which
 * HitTest then checks against a point.
 */
#include "lmr/chart/drawing/lines/math_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Converting an out-of-range double to int is undefined, so the bounds are tested before the cast.
// NaN goes first because it fails both comparisons and would reach the cast.
int SaturateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

namespace {

// Takes the bounds in either order and includes both.
bool Between(int value, int a, int b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

} // namespace

CMathLine::CMathLine(int x1, int y1, int x2, int y2) : x0(x1), y0(y1) {
    if (x1 == x2) {
        slope = kVerticalSlope;
        vertical = 1;
    } else {
        // Widening before subtracting keeps far-apart coordinates from overflowing int. From (0,0)
        // to (10,5) the slope is 0.5.
        slope = (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1);
    }
}

CMathLine::CMathLine(int x, int y, double value, BOOL isSlope)
    : x0(x), y0(y), slope(isSlope ? value : std::tan(value)) {
    // Only a slope of exactly kVerticalSlope sets the flag, so an upright line is requested by
    // passing that value with isSlope.
    vertical = slope == kVerticalSlope ? 1 : 0;
}

BOOL CMathLine::YAt(int x, int* y) const {
    if (vertical)
        return FALSE;
    *y = SaturateToInt((static_cast<double>(x) - x0) * slope + y0);
    return TRUE;
}

BOOL CMathLine::XAt(int y, int* x) const {
    if (vertical) {
        *x = x0;
        return TRUE;
    }
    if (slope == 0)
        return FALSE;
    *x = SaturateToInt((static_cast<double>(y) - y0) / slope + x0);
    return TRUE;
}

// Returns FALSE and leaves out untouched for lines of equal slope, even when they coincide.
BOOL CMathLine::Intersect(const CMathLine& other, POINT* out) const {
    if (vertical != other.vertical) {
        const CMathLine& upright = vertical ? *this : other;
        const CMathLine& sloped = vertical ? other : *this;
        int y = 0;
        sloped.YAt(upright.x0, &y);
        *out = POINT{upright.x0, y};
        return TRUE;
    }
    if (vertical || slope == other.slope)
        return FALSE;
    const double k1 = slope, k2 = other.slope;
    // Solves both line equations for x. Slope 1 through (0,0) and slope -1 through (10,0) give 10
    // / 2 = 5, and y = 5. The y uses x before truncation.
    const double x = (static_cast<double>(other.y0) - y0 + k1 * x0 - k2 * other.x0) / (k1 - k2);
    const double y = k1 * (x - x0) + y0;
    *out = POINT{SaturateToInt(x), SaturateToInt(y)};
    return TRUE;
}

int CMathLine::Distance(POINT point) const {
    // Testing for zero first also protects the division in -1 / slope below.
    if (slope == 0)
        return SaturateToInt(static_cast<double>(point.y) - y0);
    if (vertical)
        return SaturateToInt(static_cast<double>(point.x) - x0);
    const CMathLine perpendicular(point.x, point.y, -1 / slope, TRUE);
    POINT foot{0, 0};
    Intersect(perpendicular, &foot);
    // Saturated coordinates can differ by more than an int holds, and the squares by more than an
    // int64_t, so the products are doubles.
    const int64_t dy = static_cast<int64_t>(foot.y) - point.y;
    const int64_t dx = static_cast<int64_t>(foot.x) - point.x;
    const double d = std::sqrt(static_cast<double>(dy) * static_cast<double>(dy) +
                               static_cast<double>(dx) * static_cast<double>(dx));
    // For slope 1 through (0,0), the point (10,0) has its foot at (5,5) and gives 7, while (0,10)
    // gives -7.
    return SaturateToInt(point.x < foot.x ? -d : d);
}

BOOL CMathLine::IsNear(POINT point) const {
    const int d = Distance(point);
    return d > -kNearPixels && d < kNearPixels;
}

int CMathLine::AxisSpan(const RECT& rect, CMathBreakLine* out) const {
    if (slope == 0) {
        if (y0 < rect.top || y0 > rect.bottom)
            return 0;
        out->ends = RECT{rect.left, y0, rect.right, y0};
        return 2;
    }
    if (vertical) {
        if (x0 < rect.left || x0 > rect.right)
            return 0;
        out->ends = RECT{x0, rect.top, x0, rect.bottom};
        return 2;
    }
    return -1;
}

// Only x is limited to the rectangle, so the ends may lie above or below it. The output must not
// be this same line, because it is reset before the copy.
int CMathLine::ExtendToRect(const RECT& rect, CMathBreakLine* out) const {
    *out = CMathBreakLine();
    static_cast<CMathLine&>(*out) = *this;
    if (const int n = AxisSpan(rect, out); n >= 0)
        return n;
    int yl = 0, yr = 0;
    YAt(rect.left, &yl);
    YAt(rect.right, &yr);
    out->ends = RECT{rect.left, yl, rect.right, yr};
    return 2;
}

int CMathLine::ClipToRect(const RECT& rect, CMathBreakLine* out) const {
    *out = CMathBreakLine();
    static_cast<CMathLine&>(*out) = *this;
    if (const int n = AxisSpan(rect, out); n >= 0)
        return n;
    int found = 0;
    POINT first{0, 0}, second{0, 0};
    const auto accept = [&](POINT p) {
        (found == 0 ? first : second) = p;
        ++found;
    };
    int v = 0;
    if (YAt(rect.left, &v) && Between(v, rect.top, rect.bottom))
        accept(POINT{rect.left, v});
    if (XAt(rect.top, &v) && Between(v, rect.left, rect.right))
        accept(POINT{v, rect.top});
    if (YAt(rect.right, &v) && Between(v, rect.top, rect.bottom))
        accept(POINT{rect.right, v});
    // The left corner is excluded because the left edge already took it. Counted again, it would
    // replace the far end of a line rising from bottom left to top right.
    if (XAt(rect.bottom, &v) && v > std::min(rect.left, rect.right) && v <= std::max(rect.left, rect.right))
        accept(POINT{v, rect.bottom});
    if (found == 0)
        return 0;
    if (found == 1)
        second = first;
    out->ends = RECT{first.x, first.y, second.x, second.y};
    return std::min(found, 2);
}

CMathBreakLine::CMathBreakLine(int x1, int y1, int x2, int y2) : CMathLine(x1, y1, x2, y2), ends{x1, y1, x2, y2} {}

BOOL CMathBreakLine::HitTest(POINT point) const {
    // One range is enough, so a point slightly beside a flat or steep piece can still hit.
    if (!Between(point.x, ends.left, ends.right) && !Between(point.y, ends.top, ends.bottom))
        return FALSE;
    // On an upright piece x alone would match at any height, so y must be checked too.
    if (vertical && point.x == x0 && !Between(point.y, ends.top, ends.bottom))
        return FALSE;
    return IsNear(point);
}

POINT IntersectLines(POINT a, POINT b, POINT c, POINT d) {
    const double a1 = static_cast<double>(b.y) - a.y, b1 = static_cast<double>(a.x) - b.x;
    const double c1 = a1 * a.x + b1 * a.y;
    const double a2 = static_cast<double>(d.y) - c.y, b2 = static_cast<double>(c.x) - d.x;
    const double c2 = a2 * c.x + b2 * c.y;
    // Each line is written as a * x + b * y = c and solved by determinants. A zero determinant
    // means parallel lines or a pair whose two points coincide.
    const double det = a1 * b2 - a2 * b1;
    double x = 0, y = 0;
    if (std::fabs(det) < 0.000001) {
        x = (static_cast<double>(b.x) + c.x) / 2;
        y = (static_cast<double>(b.y) + c.y) / 2;
    } else {
        x = (b2 * c1 - b1 * c2) / det;
        y = (a1 * c2 - a2 * c1) / det;
    }
    return POINT{SaturateToInt(std::round(x)), SaturateToInt(std::round(y))};
}
