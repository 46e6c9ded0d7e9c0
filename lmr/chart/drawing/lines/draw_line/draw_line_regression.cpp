/*
 * Fits a straight line to bar closes and keeps the result beside the anchors, for the strip and
 * channel together with two parallel outer lines. The end of placement and each later drag step
 * lead to UpdateRegression, where ComputeRegression finds the bars from the anchor times and
 * writes the fitted prices into the anchors; the results are then copied to the fitted and band
 * members. Drawing reads those members, or their track copies while the preview flag is set.
 * SetRect and BeginTrack refresh the track copies before a new fit replaces the members. The
 * strip's overrides run the line's version first and then handle their own bands.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_regression.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/bar_records.h"
#include "platform/base/archive.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <utility>

namespace {

// A whole-tool move that would bring its left edge this near the chart's edge is dropped.
constexpr int kLeftmostMove = 10;

void WriteAnchors(CArchive& ar, const DrawLineAnchors& value) {
    // The order must match ReadAnchors, since the values carry no labels in the archive.
    ar << value.first.x << value.first.y << value.second.x << value.second.y;
}

void ReadAnchors(CArchive& ar, DrawLineAnchors* value) {
    ar >> value->first.x >> value->first.y >> value->second.x >> value->second.y;
}

// Moves the prices only; the times stay, so the result is parallel to the input. A negative amount
// moves it down.
DrawLineAnchors Shifted(const DrawLineAnchors& value, double by) {
    return DrawLineAnchors{{value.first.x, value.first.y + by}, {value.second.x, value.second.y + by}};
}

} // namespace

CDrawLRecursiveLine::CDrawLRecursiveLine(const RECT& rect, DrawLineHost* host)
    : CDrawLRecursiveLine(rect, host, "HGLine") {}

// The key pointer is kept, not the text, and EditProperties uses it later, so the string must
// outlive the tool. The constructors here pass literals.
CDrawLRecursiveLine::CDrawLRecursiveLine(const RECT& rect, DrawLineHost* host, const char* defaultsKey)
    : CDrawLine(rect, host), key(defaultsKey) {
    LoadToolDefaults(defaultsKey);
    fitted = fittedTrack = anchors;
    InitShownInPeriods();
}

void CDrawLRecursiveLine::Serialize(CArchive& ar) {
    CDrawLine::Serialize(ar);
    if (ar.IsStoring()) {
        WriteAnchors(ar, fitted);
        return;
    }
    ReadAnchors(ar, &fitted);
    // The track copy is not stored; it is rebuilt so that a preview starts from the line just
    // read.
    fittedTrack = fitted;
}

bool CDrawLRecursiveLine::ComputeRegression(int* first, int* last, double* slope, double* intercept) {
    if (host == nullptr || !host->HasBars())
        return false;
    CDrawTechKLine* figure = host->GetFigure();
    int i1 = 0, i2 = 0;
    // A first time that cannot be found falls back to the oldest bar.
    if (figure->TimeToIndex(anchors.first.x, &i1) == 0 || i1 < 0)
        i1 = 0;
    if (figure->TimeToIndex(anchors.second.x, &i2) == 0)
        i2 = 0;
    // A negative second index becomes i1, which leads into the no-fit case below.
    if (i2 < 0)
        i2 = i1;
    // Fewer than two bars in time order give no line. The second time is pulled onto the first, so
    // the anchors change even though the result is false.
    if (i1 >= i2) {
        anchors.second.x = anchors.first.x;
        return false;
    }
    // Bars are numbered from 0 at the first anchor. Closes 10, 11, 15 give n = 3, sy = 36, sx = 3,
    // sxy = 41, sxx = 5 and d = 6, so the slope is (123 - 108) / 6 = 2.5 and the intercept 12 -
    // 2.5 = 9.5.
    const int n = i2 - i1 + 1;
    double sy = 0, sx = 0, sxy = 0, sxx = 0;
    for (int i = 0; i < n && i1 + i < figure->dataCount; ++i) {
        const double close = figure->bars[i1 + i].close;
        sy += close;
        sx += i;
        sxy += i * close;
        // The cast comes before the product, so a large i cannot overflow an int.
        sxx += static_cast<double>(i) * i;
    }
    const double d = n * sxx - sx * sx;
    if (d == 0)
        return false;
    *slope = (n * sxy - sy * sx) / d;
    *intercept = sy / n - *slope * sx / n;
    anchors.first.y = *intercept;
    // The last bar is n - 1 steps from the first: in the example above the anchors become 9.5 and
    // 14.5.
    anchors.second.y = *intercept + (n - 1) * *slope;
    *first = i1;
    *last = i2;
    return true;
}

void CDrawLRecursiveLine::UpdateRegression() {
    int first = 0, last = 0;
    double slope = 0, intercept = 0;
    // The result is ignored on purpose of the fallback: without a fit, fitted simply takes the
    // anchors as they stand, which keeps the drawn segment visible.
    ComputeRegression(&first, &last, &slope, &intercept);
    fitted = anchors;
}

void CDrawLRecursiveLine::OnPlacementDone() {
    // ComputeRegression needs the earlier bar first. Whole corners are exchanged, along with the
    // anchors, so each corner keeps its own price.
    if (m_rect.right < m_rect.left) {
        m_rect = RECT{m_rect.right, m_rect.bottom, m_rect.left, m_rect.top};
        std::swap(anchors.first, anchors.second);
    }
    UpdateRegression();
    NotifyChanged();
}

int CDrawLRecursiveLine::SetRect(const RECT& rect, CUOView* view) {
    if (!StoreMovedRect(rect, view, false))
        return 0;
    // Taken before the caller refits, so the track copy holds the line from before this move.
    fittedTrack = fitted;
    return 1;
}

BOOL CDrawLRecursiveLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    // Every step commits, so the release has nothing left to do.
    if (handle > 0 && IsButtonRelease(view))
        return 1;
    RECT rect = m_rect;
    if (handle == 1) {
        rect.left = x;
        rect.top = y;
    } else if (handle == 2) {
        rect.right = x;
        rect.bottom = y;
    } else if (handle < 0) {
        RECT moved = rect;
        OffsetRect(&moved, x - startPoint.x, y - startPoint.y);
        // A dropped step leaves startPoint alone, so the distance keeps adding up until a step is
        // accepted. With left 15, a mouse 10 pixels to the left would give 5 and is dropped.
        if (moved.left > kLeftmostMove) {
            startPoint = POINT{x, y};
            rect = moved;
        }
    } else {
        // Handle 0 and any above 2 are refused, which includes the strip's third.
        return 0;
    }
    SetRect(rect, view);
    // While the tool is still being placed by clicks, the fit waits for OnPlacementDone.
    if (!clickPlacement)
        UpdateRegression();
    NotifyChanged();
    return 1;
}

POINT* CDrawLRecursiveLine::GetHandlePoint(POINT* out, int handle) {
    const CMathBreakLine piece = GetSegment(1);
    // Handles sit on the visible ends of the fitted line, or on the stored rectangle when the line
    // is clipped away.
    const RECT& ends = piece.IsEmpty() ? m_rect : piece.ends;
    *out = handle == 1   ? POINT{ends.left, ends.top}
           : handle == 2 ? POINT{ends.right, ends.bottom}
                         : POINT{0, 0};
    return out;
}

HCURSOR CDrawLRecursiveLine::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

void CDrawLRecursiveLine::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, key);
}

BOOL CDrawLRecursiveLine::OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/, CUOView* /*view*/) {
    // Keys are reported as handled but move nothing.
    return 1;
}

void CDrawLRecursiveLine::DrawLine(CDC* dc, const RECT& rect, int flag) {
    // The tool lives in the buffered picture, handles and labels included.
    if (flag == 0)
        CDrawLine::DrawLine(dc, rect, 1);
}

void CDrawLRecursiveLine::BeginTrack(int x, int y, CUOView* view) {
    CDrawLine::BeginTrack(x, y, view);
    fittedTrack = fitted;
}

CMathBreakLine CDrawLRecursiveLine::GetSegment(int /*index*/) {
    const DrawLineAnchors& line = ShownFitted();
    // Style 0 opens neither end, so the line stops at its anchors.
    return ClipSegmentToChart(line.first, line.second, 0);
}

void CDrawLRecursiveLine::DrawShape(CDC* dc) {
    DrawSegment(dc, GetSegment(1));
}

CDrawLRecursiveStrip::CDrawLRecursiveStrip(const RECT& rect, DrawLineHost* host)
    : CDrawLRecursiveStrip(rect, host, "HGDLine") {}

CDrawLRecursiveStrip::CDrawLRecursiveStrip(const RECT& rect, DrawLineHost* host, const char* defaultsKey)
    : CDrawLRecursiveLine(rect, host, defaultsKey) {
    upperTrack = lowerTrack = fitted;
}

void CDrawLRecursiveStrip::Serialize(CArchive& ar) {
    CDrawLRecursiveLine::Serialize(ar);
    if (ar.IsStoring()) {
        // Both the distances and the band lines are stored, so reading needs no bars and no new
        // fit.
        ar << upperDistance << lowerDistance;
        WriteAnchors(ar, upper);
        WriteAnchors(ar, lower);
        return;
    }
    ar >> upperDistance >> lowerDistance;
    ReadAnchors(ar, &upper);
    ReadAnchors(ar, &lower);
    upperTrack = upper;
    lowerTrack = lower;
}

void CDrawLRecursiveStrip::UpdateRegression() {
    int first = 0, last = 0;
    double slope = 0, intercept = 0;
    // Without a fit the bands and the fitted line keep their last values, unlike in the plain
    // line.
    if (!ComputeRegression(&first, &last, &slope, &intercept))
        return;
    const StockDay* bars = host->GetFigure()->bars;
    // Starting from 0 keeps the distances from going negative: if no high lies above the fit, the
    // upper line falls on it.
    upperDistance = lowerDistance = 0;
    for (int j = first; j <= last; ++j) {
        const double v = ValueAt(slope, j, first, intercept);
        upperDistance = std::max(upperDistance, bars[j].high - v);
        lowerDistance = std::max(lowerDistance, v - bars[j].low);
    }
    // The bands and fitted must be taken before the anchor prices are overwritten below.
    upper = Shifted(anchors, upperDistance);
    lower = Shifted(anchors, -lowerDistance);
    fitted = anchors;
    // The anchors span the whole band.
    anchors.first.y = upper.first.y;
    // Fitted prices 9.5 and 14.5 with distances 1 and 0.5 leave the anchors at 10.5 and 14. The
    // next fit is not disturbed, since it reads only the anchor times.
    anchors.second.y = lower.second.y;
}

int CDrawLRecursiveStrip::SetRect(const RECT& rect, CUOView* view) {
    if (!CDrawLRecursiveLine::SetRect(rect, view))
        return 0;
    upperTrack = upper;
    lowerTrack = lower;
    return 1;
}

void CDrawLRecursiveStrip::BeginTrack(int x, int y, CUOView* view) {
    CDrawLRecursiveLine::BeginTrack(x, y, view);
    upperTrack = upper;
    lowerTrack = lower;
}

POINT* CDrawLRecursiveStrip::GetHandlePoint(POINT* out, int handle) {
    // The third handle is counted but gets no place of its own.
    return handle == 3 ? (*out = POINT{0, 0}, out) : CDrawLRecursiveLine::GetHandlePoint(out, handle);
}

// Piece 0 is the raw segment between the anchors, 1 the fitted line, 2 the upper and 3 the lower
// line.
CMathBreakLine CDrawLRecursiveStrip::GetSegment(int index) {
    const bool preview = HasFlag(kPreview);
    switch (index) {
    case 0: {
        const DrawLineAnchors& shown = GetDrawAnchors();
        return ClipSegmentToChart(shown.first, shown.second, 0);
    }
    case 1:
        return CDrawLRecursiveLine::GetSegment(1);
    case 2: {
        const DrawLineAnchors& line = preview ? upperTrack : upper;
        return ClipSegmentToChart(line.first, line.second, BandStyle());
    }
    case 3: {
        const DrawLineAnchors& line = preview ? lowerTrack : lower;
        return ClipSegmentToChart(line.first, line.second, BandStyle());
    }
    default:
        return CMathBreakLine();
    }
}

void CDrawLRecursiveStrip::DrawShape(CDC* dc) {
    // Until the placement ends there is no fit to show, so only the raw segment is drawn.
    if (clickPlacement) {
        DrawSegment(dc, GetSegment(0));
        return;
    }
    for (int part = 1; part <= 3; ++part) {
        const CMathBreakLine piece = GetSegment(part);
        // The first empty piece ends the drawing, so the outer lines appear only if the fitted
        // line is visible.
        if (piece.IsEmpty())
            return;
        DrawSegment(dc, piece);
    }
}

CDrawLRecursiveChunnel::CDrawLRecursiveChunnel(const RECT& rect, DrawLineHost* host)
    : CDrawLRecursiveStrip(rect, host, "HGChannel") {
    // BandStyle passes this style to the outer lines only; the fitted line is clipped with style 0
    // and stays closed.
    AddStyle(kRightOpen);
}
