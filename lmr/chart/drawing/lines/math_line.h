#pragma once
// Pixel geometry of the drawing tools: an infinite straight line given by a point and a slope, one
// straight piece of a tool (the line with its two end points), and the crossing of two lines given
// by point pairs. Coordinates are integer pixels, slopes doubles; results are truncated toward zero
// unless stated, and every result that would leave the int range saturates at its bound, so lines
// anchored far outside the chart still give sound pieces.
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <cfloat>

class CArchive;
class CMathBreakLine;

class CMathLine {
public:
    // The slope of a vertical line.
    static constexpr double kVerticalSlope = DBL_MAX;
    // A point nearer than this many pixels to the line lies on it for a click.
    static constexpr int kNearPixels = 6;

    CMathLine() = default;
    CMathLine(int x1, int y1, int x2, int y2);
    // With isSlope the value is the slope, otherwise an angle in radians.
    CMathLine(int x, int y, double value, BOOL isSlope);
    CMathLine(const CMathLine&) = default;
    CMathLine& operator=(const CMathLine&) = default;
    virtual ~CMathLine() = default;
    // Lines are never stored.
    virtual void Serialize(CArchive& /*ar*/) {}

    BOOL YAt(int x, int* y) const;
    BOOL XAt(int y, int* x) const;
    BOOL Intersect(const CMathLine& other, POINT* out) const;
    // Signed distance of the point from the line (negative left of the foot of the perpendicular).
    int Distance(POINT point) const;
    BOOL IsNear(POINT point) const;
    // The line's span across the rectangle's width; the count of ends found (0 or 2).
    int ExtendToRect(const RECT& rect, CMathBreakLine* out) const;
    // The line cut by the rectangle's four edges; the count of ends found (0, 1 or 2).
    int ClipToRect(const RECT& rect, CMathBreakLine* out) const;

    int x0 = 0;
    int y0 = 0;
    double slope = 0;
    int vertical = 0;

private:
    // Spans of the horizontal and vertical lines, shared by both rectangle operations; -1 when the
    // line is neither.
    int AxisSpan(const RECT& rect, CMathBreakLine* out) const;
};

class CMathBreakLine : public CMathLine {
public:
    CMathBreakLine() = default;
    CMathBreakLine(int x1, int y1, int x2, int y2);

    RECT GetEnds() const { return ends; }
    BOOL IsEmpty() const { return ends.left == 0 && ends.top == 0 && ends.right == 0 && ends.bottom == 0; }
    // Inside the piece's x range (or else its y range) and near its line; the x range alone is the
    // caller's to check.
    BOOL HitTest(POINT point) const;

    // left, top = the first end; right, bottom = the second; not normalised.
    RECT ends{0, 0, 0, 0};
};

// The crossing of line AB with line CD, rounded half away from zero; the midpoint of B and C for
// parallel lines.
POINT IntersectLines(POINT a, POINT b, POINT c, POINT d);

// A double truncated toward zero and held inside the int range (0 for a value that is no number).
int SaturateToInt(double value);
