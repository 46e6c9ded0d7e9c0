/*
 * Draws four figures from short lists of anchor points. GetSegment turns a one-based side number
 * into a piece of line and gives an empty piece for an unknown number or a short point list, so
 * the drawing code tests IsEmpty before it reads a piece's ends. The DrawShape methods join those
 * pieces with closing lines, labels and translucent fills. Inherited state decides what appears:
 * fill and passFlag gate the fills, while clickPlacement and snapAnchor hold back parts of a
 * figure that is still being placed.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_abcd.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr BYTE kApexAlpha = 60;
constexpr int kWaveLabelGap = 5;

// The end of a piece farther from the point (its second end on a tie).
POINT FartherEnd(const CMathBreakLine& piece, POINT from) {
    // Distances are cut to whole numbers before they are compared, so ends at 5.9 and 5.1 pixels
    // both count as 5 and the second end wins.
    const auto distance = [from](POINT p) {
        const double dx = p.x - from.x, dy = p.y - from.y;
        return static_cast<long long>(std::sqrt(dx * dx + dy * dy));
    };
    const POINT first{piece.ends.left, piece.ends.top}, second{piece.ends.right, piece.ends.bottom};
    return distance(first) > distance(second) ? first : second;
}

} // namespace

CDrawLABCDLine::CDrawLABCDLine(const RECT& rect, DrawLineHost* host) : CDrawLABCDLine(rect, host, kAbcdColour) {}

CDrawLABCDLine::CDrawLABCDLine(const RECT& rect, DrawLineHost* host, COLORREF colour)
    : CDrawLXABCDLine(rect, host, 4, 2, colour) {}

CMathBreakLine CDrawLABCDLine::GetSegment(int index) {
    // Point pairs for indexes 1 to 5: A-B, B-C, C-A, C-D and B-D. The order inside a pair matters,
    // because DrawShape takes B from the start of B-C and D from the end of C-D.
    static constexpr int kLegs[][2] = {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {2, 4}};
    if (index < 1 || index > 5 || IsListShort())
        return CMathBreakLine();
    return Leg(kLegs[index - 1][0], kLegs[index - 1][1]);
}

void CDrawLABCDLine::DrawAbcdLabels(CDC* dc) {
    const CDoublePoint a = PointValue(1), b = PointValue(2), c = PointValue(3), d = PointValue(4);
    // The last two numbers name the points whose side carries the ratio, 1 and 3 for A-C; letters
    // without a ratio have zeros there.
    DrawLabels(dc, {{"A", CString(), 0, 0},
                    {"B", FormatRatio(c, a, b), 1, 3},
                    {"C", FormatRatio(d, b, c), 2, 4},
                    {"D", CString(), 0, 0}});
}

void CDrawLABCDLine::DrawShape(CDC* dc) {
    if (points.size() < 2)
        return;
    // Side 5, B-D, is not drawn here; the line below closes it from the ends of the B-C and C-D
    // pieces.
    for (int i = 1; i <= 4; ++i)
        DrawSegment(dc, GetSegment(i));
    const CMathBreakLine bc = GetSegment(2), cd = GetSegment(4);
    if (!bc.IsEmpty() && !cd.IsEmpty()) {
        dc->MoveTo(bc.ends.left, bc.ends.top);
        dc->LineTo(cd.ends.right, cd.ends.bottom);
    }
    DrawAbcdLabels(dc);
}

CDrawSJXTLine::CDrawSJXTLine(const RECT& rect, DrawLineHost* host) : CDrawLABCDLine(rect, host, kPatternColour) {}

void CDrawSJXTLine::DrawShape(CDC* dc) {
    if (host == nullptr || host->GetView() == nullptr || points.size() < 2)
        return;
    // D still at A's price has not left the creation click: no C-D leg and no apex yet.
    const bool dPlaced = PointValue(4).y != PointValue(1).y;
    DrawSegment(dc, GetSegment(1));
    DrawSegment(dc, GetSegment(2));
    if (dPlaced)
        DrawSegment(dc, GetSegment(4));
    // If either side is empty or the two do not meet, the dotted lines and the fill are left out,
    // but the legs and labels still appear.
    const CMathBreakLine ca = GetSegment(3), bd = GetSegment(5);
    POINT apex{0, 0};
    if (dPlaced && !ca.IsEmpty() && !bd.IsEmpty() && ca.Intersect(bd, &apex)) {
        // Starting from the farther end makes a dotted line cover its whole side and run on to an
        // apex that lies beyond it.
        const POINT farCa = FartherEnd(ca, apex), farBd = FartherEnd(bd, apex);
        {
            ScopedPen dotted(dc->m_hDC, PS_DOT, 1, pen.lopnColor);
            dc->MoveTo(farCa);
            dc->LineTo(apex);
            dc->MoveTo(farBd);
            dc->LineTo(apex);
        }
        if (fill != 0 && passFlag == 0) {
            const POINT corners[] = {farCa, farBd, apex};
            FillTranslucent(dc, corners, 3, pen.lopnColor, kApexAlpha);
        }
    }
    DrawAbcdLabels(dc);
}

CDrawLTriangleWaveLine::CDrawLTriangleWaveLine(const RECT& rect, DrawLineHost* host)
    : CDrawLXABCDLine(rect, host, 6, 4, kWaveColour) {}

CMathBreakLine CDrawLTriangleWaveLine::GetSegment(int index) {
    if (index < 1 || index > 5 || IsListShort())
        return CMathBreakLine();
    // Six points give five legs: index 1 joins points 1 and 2, index 5 joins points 5 and 6.
    return Leg(index, index + 1);
}

void CDrawLTriangleWaveLine::DrawShape(CDC* dc) {
    if (points.size() < 4)
        return;
    DrawPlacedLegs(dc, 5, true);
    static const char* const kNames[] = {"(0)", "(A)", "(B)", "(C)", "(D)", "(E)"};
    // The labels alternate sides, the first above when point 2 dips below both its neighbours.
    bool above = PointPixel(2).y > PointPixel(1).y && PointPixel(2).y > PointPixel(3).y;
    ScopedTextColor colour(dc->m_hDC, pen.lopnColor);
    const int mode = dc->SetBkMode(TRANSPARENT);
    // The side flips in the loop header, so a point skipped by the continue still takes its turn
    // and the later labels keep their sides.
    for (int w = 1; w <= 6; ++w, above = !above) {
        if (clickPlacement != 0 && w > snapAnchor)
            continue;
        const CString text = w == 1 && passFlag == 0 && host != nullptr && host->IsCurrentLine(this) ? "" : kNames[w - 1];
        // The size comes from the wave name rather than from the text to be drawn, so the box does
        // not depend on which text was chosen.
        SIZE size{0, 0};
        ::GetTextExtentPoint32(dc->m_hDC, kNames[w - 1], static_cast<int>(std::strlen(kNames[w - 1])), &size);
        // The label box is a square with the text's longer side. A 20 by 12 text for a point at
        // (100, 200) gets x 90 to 110, and y 175 to 195 above the point or 205 to 225 below it.
        const int s = std::max(size.cx, size.cy);
        const POINT at = PointPixel(w);
        const int top = above ? at.y - s - kWaveLabelGap : at.y + kWaveLabelGap;
        RECT box{at.x - s / 2, top, at.x - s / 2 + s, top + s};
        ::DrawText(dc->m_hDC, text, text.GetLength(), &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    dc->SetBkMode(mode);
}

CDrawLTetragonLine::CDrawLTetragonLine(const RECT& rect, DrawLineHost* host)
    : CDrawLXABCDLine(rect, host, 3, 1, kPatternColour) {
    // Although virtual, this call made during construction runs this class's version, even when
    // the object belongs to a derived class.
    ReadParallelogramFillSetting();
}

void CDrawLTetragonLine::ReadParallelogramFillSetting() {
    fill = ReadFillFlag("平行四边形", 1);
}

CDoublePoint CDrawLTetragonLine::FourthCorner() {
    // The sum is done in pixels so that opposite sides are parallel on screen. P1 (10, 50), P2
    // (30, 20) and P3 (70, 20) give P4 (50, 50).
    const POINT p1 = DataToScreen(PointValue(1)), p2 = DataToScreen(PointValue(2)), p3 = DataToScreen(PointValue(3));
    // A point without a pixel must stop the sum here, or the marker value would be added in as if
    // it were a real coordinate.
    for (const POINT& p : {p1, p2, p3})
        if (p.x == kNoPixel || p.y == kNoPixel)
            return CDoublePoint{kNoPixel, 0};
    return ScreenToData(p1.x + p3.x - p2.x, p1.y + p3.y - p2.y);
}

CMathBreakLine CDrawLTetragonLine::GetSegment(int index) {
    if (IsListShort())
        return CMathBreakLine();
    // Sides 3 and 4 run to the derived corner, which has no point number, so they are clipped from
    // coordinates instead of going through Leg.
    switch (index) {
    case 1: return Leg(1, 2);
    case 2: return Leg(2, 3);
    case 3: return ClipSegmentToChart(PointValue(1), FourthCorner(), GetStyle());
    case 4: return ClipSegmentToChart(PointValue(3), FourthCorner(), GetStyle());
    default: return CMathBreakLine();
    }
}

void CDrawLTetragonLine::DrawShape(CDC* dc) {
    if (points.empty())
        return;
    const CMathBreakLine p1p2 = GetSegment(1), p2p3 = GetSegment(2), p1p4 = GetSegment(3);
    DrawSegment(dc, p1p2);
    // While the second anchor is being placed by clicks, only the first side is drawn as a line.
    if (!p2p3.IsEmpty() && !(clickPlacement == 1 && snapAnchor == 2)) {
        DrawSegment(dc, p2p3);
        if (!p1p4.IsEmpty() && !p1p2.IsEmpty()) {
            // One pen path from P3 through P4 back to P1 closes the outline, which is why side 4
            // is not fetched.
            dc->MoveTo(p2p3.ends.right, p2p3.ends.bottom);
            dc->LineTo(p1p4.ends.right, p1p4.ends.bottom);
            dc->LineTo(p1p2.ends.left, p1p2.ends.top);
        }
    }
    if (fill != 0 && passFlag == 0 && !p1p4.IsEmpty()) {
        // The corners must go round the outline in order; swapping two neighbours would make the
        // filled shape cross itself.
        const POINT corners[] = {PointPixel(1), PointPixel(2), PointPixel(3), {p1p4.ends.right, p1p4.ends.bottom}};
        FillTranslucent(dc, corners, 4, pen.lopnColor, kApexAlpha);
    }
}
