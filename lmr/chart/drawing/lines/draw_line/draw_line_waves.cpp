/*
 * Draws and hit-tests chains in which leg i runs from point i to point i + 1, so the figures
 * differ mainly in their point count, their colour and what they add after the chain. Each
 * constructor passes its count down to the base class, whose list holds the points after the first
 * two. GetSegment supplies a single leg, and DrawPlacedLegs asks for the legs one by one as far as
 * placement has come. The polyline replaces the fixed count with pointCounter, which is settled
 * when placement ends and stored behind the points.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_waves.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr BYTE kShoulderAlpha = 40;

// Joins two pixels as they stand, without the clipping to the chart that Leg applies.
void DrawPixelLine(CDC* dc, POINT from, POINT to) {
    dc->MoveTo(from);
    dc->LineTo(to);
}

} // namespace

CDrawLThirdLangLine::CDrawLThirdLangLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, 4, kWaveColour) {}

// With 4 handles the list gets 3 entries: points 3 and 4 use entries 0 and 1, and entry 2 is the
// spare. The list size also fixes how many point records Serialize reads and writes, so changing
// it changes the stored layout.
CDrawLThirdLangLine::CDrawLThirdLangLine(const RECT& rect, DrawLineHost* host, int handles, COLORREF colour)
    : CDrawLXABCDLine(rect, host, handles, handles - 1, colour) {}

int CDrawLThirdLangLine::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    // The legs are tried only when HitTestStart has not settled the result.
    if (int result = 0; HitTestStart(x, y, view, GetAnchorCount(), &result))
        return result;
    return HitPart(x, y, GetLegCount(), false);
}

CMathBreakLine CDrawLThirdLangLine::GetSegment(int index) {
    if (index < 1 || IsListShort())
        return CMathBreakLine();
    return Leg(index, index + 1);
}

void CDrawLThirdLangLine::DrawChain(CDC* dc) {
    if (points.size() >= 3)
        DrawPlacedLegs(dc, GetHandleCount() - 1, true);
}

void CDrawLThirdLangLine::DrawShape(CDC* dc) {
    DrawChain(dc);
}

CDrawLFiveLangLine::CDrawLFiveLangLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, 6, kWaveColour) {}

CDrawLEighthLangLine::CDrawLEighthLangLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, 9, kWaveColour) {}

CDrawLMTopWLowLine::CDrawLMTopWLowLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, 5, kWaveColour) {}

CDrawLHeadTopLine::CDrawLHeadTopLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, 7, kWaveColour) {}

void CDrawLHeadTopLine::DrawShape(CDC* dc) {
    DrawChain(dc);
    // Shading waits until placement is over, because the triangles read all seven points.
    if (points.size() <= 2 || fill == 0 || clickPlacement == 1)
        return;
    {
        ScopedPen dotted(dc->m_hDC, PS_DOT, 1, pen.lopnColor);
        DrawSegment(dc, Leg(3, 5));
    }
    const POINT p1 = PointPixel(1), p2 = PointPixel(2), p3 = PointPixel(3), p4 = PointPixel(4);
    const POINT p5 = PointPixel(5), p6 = PointPixel(6), p7 = PointPixel(7);
    const POINT head[] = {p3, p5, p4};
    FillTranslucent(dc, head, 3, pen.lopnColor, kShoulderAlpha);
    // Each shoulder reaches where its outer leg meets the neckline.
    const POINT left = IntersectLines(p1, p2, p3, p5);
    const POINT right = IntersectLines(p6, p7, p3, p5);
    // A zero in either coordinate counts as no meeting point, and that shoulder stays unshaded.
    if (left.x != 0 && left.y != 0) {
        const POINT shoulder[] = {p2, p3, left};
        FillTranslucent(dc, shoulder, 3, pen.lopnColor, kShoulderAlpha);
    }
    if (right.x != 0 && right.y != 0) {
        const POINT shoulder[] = {p5, p6, right};
        FillTranslucent(dc, shoulder, 3, pen.lopnColor, kShoulderAlpha);
    }
}

CDrawSQXTLine::CDrawSQXTLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, 7, kPatternColour) {}

void CDrawSQXTLine::DrawShape(CDC* dc) {
    DrawChain(dc);
    // Points 3 to 7 take five list entries.
    if (points.size() < 5)
        return;
    {
        ScopedPen dotted(dc->m_hDC, PS_DOT, 1, pen.lopnColor);
        const double first = PointValue(1).y;
        // A dotted line is left out when the price of point 4 or 6 equals that of point 1.
        if (PointValue(4).y != first)
            DrawPixelLine(dc, PointPixel(2), PointPixel(4));
        if (PointValue(6).y != first)
            DrawPixelLine(dc, PointPixel(6), PointPixel(4));
    }
    const CDoublePoint v2 = PointValue(2), v3 = PointValue(3), v4 = PointValue(4), v5 = PointValue(5),
                       v6 = PointValue(6);
    // The position in this list matters: DrawLabels decides by it whether a ratio shows during
    // placement. With prices 20, 10 and 15 at points 2, 3 and 4, the first ratio is |15 - 10| /
    // |20 - 10| = 0.500, drawn midway between points 2 and 4.
    DrawLabels(dc, {{"", CString(), 0, 0},
                    {"", CString(), 0, 0},
                    {"", CString(), 0, 0},
                    {"", FormatRatio(v4, v2, v3), 2, 4},
                    {"", CString(), 0, 0},
                    {"", FormatRatio(v6, v4, v5), 4, 6},
                    {"", CString(), 0, 0}});
}

CDrawLBrokenLine::CDrawLBrokenLine(const RECT& rect, DrawLineHost* host)
    : CDrawLThirdLangLine(rect, host, kMostPoints, kWaveColour) {}

void CDrawLBrokenLine::Serialize(CArchive& ar) {
    // The base writes 99 point records however many points were placed, and the counter follows
    // them; reading must keep that order.
    CDrawLXABCDLine::Serialize(ar);
    if (ar.IsStoring()) {
        ar << pointCounter;
        return;
    }
    ar >> pointCounter;
    // A counter from a damaged file still names a chain the list can hold.
    pointCounter = std::clamp(pointCounter, 2, kMostPoints);
}

void CDrawLBrokenLine::DrawShape(CDC* dc) {
    // With pointCounter at 6 the handle count is 4, so legs 1 to 4 join points 1 to 5.
    if (static_cast<int>(points.size()) >= kMostPoints - 1)
        DrawPlacedLegs(dc, GetHandleCount(), true);
}
