/*
 * Keeps a figure of several points consistent through dragging, key moves, period changes, storage
 * and drawing. The data values are the lasting position; DrawLine derives the pixels from them
 * before it hands over to the base class, and labels and shading read those pixels. While the
 * button is held, TrackHandle leads to TrackToEx or PreviewMove, which fill the tracked copies; on
 * release MoveHandle ends in CommitMove, which writes the final ones. Point n beyond the second
 * sits at list index n - 3, so most entry points give up early when the list is shorter than
 * extraCount.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_xabcd.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Out of 255, so the triangles let the chart show through.
constexpr BYTE kPatternAlpha = 60;
constexpr COLORREF kLabelText = RGB(255, 255, 255);
// Pixels between a point and the near edge of its label box.
constexpr int kPatternLabelGap = 5;
// Added to the text width as a whole, so about 3 pixels on each side.
constexpr int kRatioPadding = 6;

// The extent of a text; an empty text is one line of the font high.
SIZE PatternTextSize(CDC* dc, const CString& text) {
    SIZE size = TextExtentOf(*dc, text);
    if (size.cy == 0) {
        TEXTMETRIC metrics{};
        ::GetTextMetrics(dc->m_hDC, &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

// A box filled with the colour holding the text centred in white.
void DrawTextBox(CDC* dc, RECT box, const CString& text, COLORREF colour) {
    // The box arrives by value, so neither call can alter the caller's rectangle.
    dc->FillSolidRect(&box, colour);
    ScopedTextColor white(dc->m_hDC, kLabelText);
    const int mode = dc->SetBkMode(TRANSPARENT);
    ::DrawText(dc->m_hDC, text, text.GetLength(), &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    dc->SetBkMode(mode);
}

} // namespace

CDrawLXABCDLine::CDrawLXABCDLine(const RECT& rect, DrawLineHost* host) : CDrawLRect(rect, host) {
    Construct(rect, 5, 3, kPatternColour);
}

CDrawLXABCDLine::CDrawLXABCDLine(const RECT& rect, DrawLineHost* host, int handles, int extras, COLORREF colour)
    : CDrawLRect(rect, host) {
    Construct(rect, handles, extras, colour);
}

// Shared by both constructors. The pen starts as a copy of the common line pen and only its colour
// is replaced.
void CDrawLXABCDLine::Construct(const RECT& rect, int handles, int extras, COLORREF colour) {
    pen = allLinesPen;
    pen.lopnColor = colour;
    handleTotal = handles;
    extraCount = extras;
    // Every point not placed yet waits at the click.
    PointDate click;
    click.point = click.trackPoint = POINT{rect.right, rect.bottom};
    // Without a host, or when the click has no data position, the entries keep the value (0, 0).
    if (host != nullptr) {
        ScreenToAnchors(rect, &anchors);
        if (const CDoublePoint at = ScreenToData(rect.right, rect.bottom); at.x != kNoPixel)
            click.value = click.trackValue = at;
    }
    points.assign(static_cast<size_t>(extraCount), click);
    // Must follow the conversion above, so that the tracked anchors start equal to the final ones.
    trackAnchors = anchors;
    InitShownInPeriods();
    ReadFillSetting();
}

// Figures derived from this class read the same setting through Construct. For those that draw
// with needsFill it decides whether the chain shows at all, not just the shading.
void CDrawLXABCDLine::ReadFillSetting() {
    fill = ReadFillFlag("XABCD形态", 1);
}

// The number of points is not stored: reader and writer both rely on extraCount, so a figure must
// load with the count it was saved with. Each record is a zero tag, the time and the price.
void CDrawLXABCDLine::Serialize(CArchive& ar) {
    CDrawLine::Serialize(ar);
    if (ar.IsStoring()) {
        // A figure that was not moved writes back the values as they were read, so a load and save
        // does not shift them through later conversions.
        const bool saved = !committed && static_cast<int>(savedValues.size()) == extraCount;
        for (int i = 0; i < extraCount; ++i) {
            const CDoublePoint& v = saved ? savedValues[i] : points[i].value;
            ar << static_cast<UINT>(0) << v.x << v.y;
        }
        return;
    }
    // A full list is updated in place and gets its pixels at once. Otherwise the list is rebuilt
    // from the values alone, and the pixels stay at (0, 0) until DrawLine fills them.
    const bool full = static_cast<int>(points.size()) == extraCount;
    if (!full)
        points.clear();
    for (int i = 0; i < extraCount; ++i) {
        UINT tag = 0;
        CDoublePoint v{0, 0};
        ar >> tag >> v.x >> v.y;
        if (!full) {
            PointDate entry;
            entry.value = entry.trackValue = v;
            points.push_back(entry);
            continue;
        }
        PointDate& entry = points[i];
        entry.value = entry.trackValue = v;
        entry.point = entry.trackPoint = DataToScreen(v);
    }
}

// Handles 1 and 2 come from the rectangle through the base class, and the rest from the list:
// handle 5 is entry 2. A handle with no point yields (-1, -1), which GetBoundRect skips.
POINT* CDrawLXABCDLine::GetHandlePoint(POINT* out, int handle) {
    if (IsListShort() || handle < 1 || handle > handleTotal)
        *out = POINT{-1, -1};
    else if (handle <= 2)
        return CDrawLRect::GetHandlePoint(out, handle);
    else
        *out = points[handle - 3].point;
    return out;
}

// A negative handle stands for the whole figure and gets the move cursor, while a positive one is
// a single point.
HCURSOR CDrawLXABCDLine::GetHandleCursor(int handle) {
    if (handle == 0)
        return nullptr;
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

// There is no range check here: n must lie between 1 and points.size() + 2, as Leg makes sure
// before it calls.
CDoublePoint CDrawLXABCDLine::PointValue(int n) const {
    const bool preview = HasFlag(kPreview);
    if (n == 1 || n == 2) {
        const DrawLineAnchors& a = preview ? trackAnchors : anchors;
        return n == 1 ? a.first : a.second;
    }
    const PointDate& entry = points[n - 3];
    return preview ? entry.trackValue : entry.value;
}

// Reads the final pixels in the preview as well; during placement or a handle drag, RedrawNow
// keeps them current through CommitTracked.
POINT CDrawLXABCDLine::PointPixel(int n) const {
    if (n == 1)
        return POINT{m_rect.left, m_rect.top};
    if (n == 2)
        return POINT{m_rect.right, m_rect.bottom};
    return points[n - 3].point;
}

CMathBreakLine CDrawLXABCDLine::Leg(int a, int b) {
    // Three entries plus the two anchors make 5 the last valid point; a leg past it comes back
    // empty.
    const int last = static_cast<int>(points.size()) + 2;
    if (a > last || b > last)
        return CMathBreakLine();
    return ClipSegmentToChart(PointValue(a), PointValue(b), GetStyle());
}

CMathBreakLine CDrawLXABCDLine::GetSegment(int index) {
    // Index 6, for example, is the leg from point 4 to point 5. DrawShape fetches only the first
    // six and draws the last two connections from the ends of other legs.
    static constexpr int kLegs[][2] = {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {3, 5}, {4, 5}, {2, 4}, {1, 5}};
    if (index < 1 || index > 8 || IsListShort())
        return CMathBreakLine();
    return Leg(kLegs[index - 1][0], kLegs[index - 1][1]);
}

// Takes both drag origins and copies the final position into the tracked one, so that the first
// tracking step starts from where the figure stands.
void CDrawLXABCDLine::BeginTrack(int x, int y, CUOView* /*view*/) {
    if (!IsShownInPeriod() || IsListShort())
        return;
    startPoint = trackStart = POINT{x, y};
    trackAnchors = anchors;
    tracking = 1;
    trackRect = m_rect;
    for (PointDate& entry : points) {
        entry.trackValue = entry.value;
        entry.trackPoint = entry.point;
    }
}

BOOL CDrawLXABCDLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (IsListShort())
        return 0;
    const BOOL released = IsButtonRelease(view);
    if (!released)
        return TrackHandle(handle, x, y, view);
    // A handle drag has already moved the figure through RedrawNow, so the release ignores x and y
    // and commits the position reached.
    if (handle > 0) {
        if (drawState == kLastPlacementClick)
            drawState = kNormal;
        if (snapAnchor != 0)
            m_rect = trackRect;
    }
    RECT rect = m_rect;
    std::vector<POINT> pts;
    for (const PointDate& entry : points)
        pts.push_back(entry.point);
    if (handle < 0) {
        // startPoint stays at the press until release, so this is the whole distance. Press at x =
        // 100 and release at 125, and the final points, untouched by the preview, move by 25.
        const int dx = x - startPoint.x, dy = y - startPoint.y;
        OffsetRect(&rect, dx, dy);
        for (POINT& p : pts)
            p = POINT{p.x + dx, p.y + dy};
        startPoint = POINT{x, y};
    } else if (handle == 0 || handle > handleTotal) {
        return 0;
    }
    return CommitMove(rect, pts, view);
}

BOOL CDrawLXABCDLine::TrackHandle(int handle, int x, int y, CUOView* view) {
    if (handle < 0) {
        RECT rect = trackRect;
        // The distance since the previous step, not since the press: moves to 110 and then 125
        // from 100 shift the tracked copies by 10 and then by 15. That is why trackStart advances
        // below.
        const int dx = x - trackStart.x, dy = y - trackStart.y;
        OffsetRect(&rect, dx, dy);
        std::vector<POINT> pts;
        for (const PointDate& entry : points)
            pts.push_back(POINT{entry.trackPoint.x + dx, entry.trackPoint.y + dy});
        trackStart = POINT{x, y};
        // No list entry matches -1, so CommitMove snaps none of them and the figure keeps its
        // shape.
        snapAnchor = -1;
        return PreviewMove(rect, pts, view);
    }
    if (handle == 0 || handle > handleTotal)
        return 0;
    POINT at{x, y};
    if (host != nullptr)
        host->ClampToBars(&at);
    // A point taken off the chart's data area has no place there: the drag leaves it where it was.
    if (host == nullptr || !host->GetDataRect().PtInRect(at))
        return 0;
    RECT rect = m_rect;
    // TrackToEx needs a point it can convert even when an anchor is dragged. The first list point
    // serves for handles 1 and 2, and is not written back because snapAnchor is below 3.
    POINT tracked = at;
    if (handle == 1)
        rect.left = at.x, rect.top = at.y, tracked = points[0].point;
    else if (handle == 2)
        rect.right = at.x, rect.bottom = at.y, tracked = points[0].point;
    // Both must be set before TrackToEx: snapAnchor picks the entry it writes, and drawState makes
    // RedrawNow adopt the result.
    snapAnchor = handle;
    drawState = kLastPlacementClick;
    const int result = TrackToEx(rect, tracked, view);
    if (view != nullptr && host != nullptr)
        view->RedrawObject(host->GetFigure());
    return result;
}

int CDrawLXABCDLine::TrackToEx(const RECT& rect, POINT pt, CUOView* view) {
    if (view == nullptr || host == nullptr || IsListShort())
        return 0;
    RECT kept = rect;
    host->ClampRectToTimeAxis(&kept);
    host->ClampToBars(&pt);
    DrawLineAnchors converted;
    const CDoublePoint value = ScreenToData(pt.x, pt.y);
    // Both conversions must succeed before anything is stored, so a refused step leaves the
    // tracked position as it was.
    if (!ScreenToAnchors(kept, &converted) || value.x == kNoPixel)
        return 0;
    trackAnchors = converted;
    trackRect = kept;
    // For snapAnchor 4 this is entry 1; the other entries keep their tracked place.
    if (snapAnchor >= 3 && snapAnchor <= handleTotal) {
        PointDate& entry = points[snapAnchor - 3];
        entry.trackPoint = pt;
        entry.trackValue = value;
    }
    RedrawNow(view);
    return 1;
}

// Used while the whole figure is dragged. It writes only tracked copies, leaving the final
// position to CommitMove.
int CDrawLXABCDLine::PreviewMove(const RECT& rect, const std::vector<POINT>& pts, CUOView* view) {
    DrawLineAnchors converted;
    if (view == nullptr || host == nullptr || !ScreenToAnchors(rect, &converted))
        return 0;
    trackAnchors = converted;
    trackRect = rect;
    for (size_t i = 0; i < points.size() && i < pts.size(); ++i) {
        const CDoublePoint value = ScreenToData(pts[i].x, pts[i].y);
        if (value.x == kNoPixel)
            return 0;
        points[i].trackPoint = pts[i];
        points[i].trackValue = value;
    }
    RedrawNow(view);
    return 1;
}

int CDrawLXABCDLine::CommitMove(const RECT& rect, const std::vector<POINT>& pts, CUOView* view) {
    DrawLineAnchors converted;
    if (view == nullptr || host == nullptr || pts.size() < points.size() || !ScreenToAnchors(rect, &converted))
        return 0;
    // All points are converted before the first is stored; if one has no data position, the figure
    // remains where it was.
    std::vector<CDoublePoint> values;
    for (size_t i = 0; i < points.size(); ++i) {
        values.push_back(ScreenToData(pts[i].x, pts[i].y));
        if (values.back().x == kNoPixel)
            return 0;
    }
    anchors = converted;
    m_rect = rect;
    for (size_t i = 0; i < points.size(); ++i) {
        PointDate& entry = points[i];
        entry.point = pts[i];
        entry.value = values[i];
        // Only the dragged list point snaps to a bar: snapAnchor 3 matches entry 0. Anchors 1 and
        // 2 never match here.
        if (snapAnchor == static_cast<int>(i) + 3)
            SnapToBar(&entry.value, &entry.point);
        entry.trackValue = entry.value;
        entry.trackPoint = entry.point;
    }
    FinishDrag(view);
    return 1;
}

void CDrawLXABCDLine::CommitTracked() {
    anchors = trackAnchors;
    m_rect = trackRect;
    for (PointDate& entry : points) {
        entry.value = entry.trackValue;
        entry.point = entry.trackPoint;
    }
}

// TrackToEx and PreviewMove both end here, so the base class redraws after the tracked position
// has been adopted.
void CDrawLXABCDLine::RedrawNow(CUOView* view) {
    // While points are placed or a handle is dragged, the tracked place is the figure's place.
    if (drawState < 0)
        CommitTracked();
    CDrawLRect::RedrawNow(view);
}

BOOL CDrawLXABCDLine::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/, CUOView* view) {
    if (host == nullptr || IsListShort())
        return 0;
    RECT rect{};
    // A negative result means the key is not handled here and gives 0; zero gives 1 without moving
    // anything.
    if (const int moved = KeyMoveRect(key, &rect); moved <= 0)
        return moved == 0;
    // Without Ctrl the whole figure moves; with it everything but the first anchor does.
    const int dx = rect.right - m_rect.right, dy = rect.bottom - m_rect.bottom;
    DrawLineAnchors converted;
    if (!PlaceKeyMove(&rect, view, &converted))
        return 0;
    // The shift is tried on a copy, so a point that leaves the data range cancels the move for the
    // whole list.
    std::vector<PointDate> moved = points;
    for (PointDate& entry : moved) {
        entry.point = entry.trackPoint = POINT{entry.point.x + dx, entry.point.y + dy};
        entry.value = entry.trackValue = ScreenToData(entry.point.x, entry.point.y);
        if (entry.value.x == kNoPixel)
            return 0;
    }
    points = moved;
    StoreKeyMove(rect, converted, view);
    return 1;
}

// The figure is skipped in the pass with flag 0 while drawState is negative, that is, while it is
// being placed or a handle is dragged. passFlag is set before any return because ShadeTriangle
// reads it.
void CDrawLXABCDLine::DrawLine(CDC* dc, const RECT& rect, int flag) {
    passFlag = flag;
    if (host == nullptr || IsListShort() || !IsShownInPeriod() || (!flag && drawState < 0))
        return;
    const RECT pixels = AnchorsToScreen(anchors);
    if (pixels.left == kNoPixel || pixels.right == kNoPixel)
        return;
    // Pixels are gathered first and stored only if every point converts, so old and new pixels
    // never mix.
    std::vector<POINT> pts;
    for (const PointDate& entry : points) {
        pts.push_back(DataToScreen(entry.value));
        if (pts.back().x == kNoPixel)
            return;
    }
    for (size_t i = 0; i < points.size(); ++i)
        points[i].point = pts[i];
    CDrawLRect::DrawLine(dc, rect, flag);
}

RECT CDrawLXABCDLine::GetBoundRect() {
    CRect bound(m_rect);
    // The second point may lie left of or above the first, and the minimum and maximum steps below
    // need ordered sides.
    bound.NormalizeRect();
    for (int i = 1; i <= GetHandleCount(); ++i) {
        POINT p{-1, -1};
        GetHandlePoint(&p, i);
        // GetHandleCount gives 8 here but only 5 handles have points, so 6 to 8 arrive as (-1, -1)
        // and must not stretch the bounds.
        if (p.x == -1 && p.y == -1)
            continue;
        bound.left = std::min(bound.left, p.x);
        bound.top = std::min(bound.top, p.y);
        bound.right = std::max(bound.right, p.x);
        bound.bottom = std::max(bound.bottom, p.y);
    }
    return bound;
}

CString CDrawLXABCDLine::FormatRatio(const CDoublePoint& p, const CDoublePoint& q, const CDoublePoint& r) const {
    if (host == nullptr || host->GetStock() == nullptr)
        return CString();
    // A unit of zero is replaced by 1 to keep the divisions defined.
    const double unit = host->GetPriceUnit() != 0 ? host->GetPriceUnit() : 1;
    // With X at 10, A at 20 and B at 14, the call for A gives |14 - 20| / |10 - 20|, shown as
    // 0.600.
    const double ratio = std::fabs((p.y / unit - r.y / unit) / (q.y / unit - r.y / unit));
    // A flat leg divides by zero; both legs flat give no number either.
    if (std::isnan(ratio) || ratio >= DBL_MAX)
        return "Infinity";
    CString text;
    text.Format("%.3f", ratio);
    return text;
}

bool CDrawLXABCDLine::IsLabelAbove(int w) const {
    const int reference = w == 1 ? 2 : w - 1;
    // Screen y grows downward, so the smaller value is the higher point. A peak gets its label
    // above and a trough below.
    return PointPixel(w).y < PointPixel(reference).y;
}

RECT CDrawLXABCDLine::LabelBox(CDC* dc, int w, const char* text, bool above) const {
    const SIZE size = PatternTextSize(dc, text);
    // The box is a square centred on the point. A 9 by 16 text at (100, 200) gives side 16: x from
    // 92 to 108, and y from 179 to 195 above or from 205 to 221 below.
    const int s = std::max(size.cx, size.cy);
    const POINT at = PointPixel(w);
    const int top = above ? at.y - s - kPatternLabelGap : at.y + kPatternLabelGap;
    return RECT{at.x - s / 2, top, at.x - s / 2 + s, top + s};
}

// There may be no more labels than points, since each position is used as a point number.
void CDrawLXABCDLine::DrawLabels(CDC* dc, const std::vector<PointLabel>& labels) {
    for (int w = 1; w <= static_cast<int>(labels.size()); ++w) {
        const PointLabel& label = labels[w - 1];
        // During placement only points up to the one following the mouse have a label.
        if (clickPlacement == 0 || w <= snapAnchor)
            DrawTextBox(dc, LabelBox(dc, w, label.text, IsLabelAbove(w)), label.text, pen.lopnColor);
        if (label.ratioFrom == 0)
            continue;
        // During placement, ratios 1 to 3 wait until the point after them is reached, and those
        // from 4 on appear together once point 4 is. With snapAnchor 3, ratio 2 shows and ratio 3
        // does not.
        if (clickPlacement != 0 && !(w < snapAnchor && w < 4) && !(snapAnchor >= 4 && w >= 4))
            continue;
        const SIZE size = PatternTextSize(dc, label.ratio);
        const POINT a = PointPixel(label.ratioFrom), b = PointPixel(label.ratioTo);
        const POINT centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const int width = size.cx + kRatioPadding;
        // The right side is computed from the left plus the full width, so halving an odd width
        // loses no pixel: width 37 runs from centre - 18 to centre + 19.
        const RECT box{centre.x - width / 2, centre.y - size.cy / 2, centre.x - width / 2 + width,
                       centre.y - size.cy / 2 + size.cy};
        DrawTextBox(dc, box, label.ratio, pen.lopnColor);
    }
}

void CDrawLXABCDLine::ShadeTriangle(CDC* dc, int a, int b, int c, BYTE alpha) {
    // Reads passFlag as DrawLine last set it, so it depends on being called within that draw.
    if (fill == 0 || passFlag != 0)
        return;
    const POINT corners[] = {PointPixel(a), PointPixel(b), PointPixel(c)};
    FillTranslucent(dc, corners, 3, pen.lopnColor, alpha);
}

void CDrawLXABCDLine::DrawPlacedLegs(CDC* dc, int count, bool needsFill) {
    for (int i = 1; i <= count; ++i) {
        if (needsFill && fill == 0)
            return;
        // Leg i ends at point i + 1, so with point 3 following the mouse legs 1 and 2 are drawn.
        // This holds only for figures whose GetSegment numbers its legs that way.
        if (clickPlacement == 1 && i > snapAnchor - 1)
            return;
        DrawSegment(dc, GetSegment(i));
    }
}

void CDrawLXABCDLine::DrawShape(CDC* dc) {
    if (points.size() <= 2)
        return;
    // Slot 0 stays unused so that the indexes match those of GetSegment.
    CMathBreakLine legs[7];
    for (int i = 1; i <= 6; ++i) {
        legs[i] = GetSegment(i);
        DrawSegment(dc, legs[i]);
    }
    // A to C after B-C, X to D after B-D.
    const auto join = [dc](const CMathBreakLine& from, const CMathBreakLine& to) {
        if (from.IsEmpty() || to.IsEmpty())
            return;
        // Runs from the start of one clipped leg to the end of the other; if either was clipped
        // away there is no end to join.
        dc->MoveTo(from.ends.left, from.ends.top);
        dc->LineTo(to.ends.right, to.ends.bottom);
    };
    join(legs[2], legs[4]);
    join(legs[1], legs[5]);
    // While C follows the mouse D has no place of its own yet, so the two ratios that depend on D
    // get no text.
    const bool placingC = clickPlacement == 1 && snapAnchor == 4;
    const CDoublePoint x = PointValue(1), a = PointValue(2), b = PointValue(3), c = PointValue(4), d = PointValue(5);
    DrawLabels(dc, {{"X", CString(), 0, 0},
                    {"A", FormatRatio(b, x, a), 1, 3},
                    {"B", FormatRatio(c, a, b), 2, 4},
                    {"C", placingC ? CString() : FormatRatio(d, b, c), 3, 5},
                    {"D", placingC ? CString() : FormatRatio(d, x, a), 1, 5}});
    ShadeTriangle(dc, 1, 2, 3, kPatternAlpha);
    ShadeTriangle(dc, 3, 4, 5, kPatternAlpha);
}

void CDrawLXABCDLine::OnPeriodChanged(int period, WORD market) {
    // Only the times are re-encoded, in place through these pointers; prices stay. The list must
    // not be resized before ReencodeTimes returns, or the pointers would dangle.
    std::vector<double*> times{&anchors.first.x, &anchors.second.x};
    for (PointDate& entry : points)
        times.push_back(&entry.value.x);
    ReencodeTimes(period, market, times);
    trackAnchors = anchors;
    for (PointDate& entry : points)
        entry.trackValue = entry.value;
}

// The copies serve Serialize, which prefers them as long as the figure is not committed.
void CDrawLXABCDLine::TakeSavedCopies() {
    CDrawLRect::TakeSavedCopies();
    savedValues.clear();
    for (const PointDate& entry : points)
        savedValues.push_back(entry.value);
}

std::vector<CDoublePoint> CDrawLXABCDLine::GetExtraPoints() const {
    std::vector<CDoublePoint> values;
    for (const PointDate& entry : points)
        values.push_back(entry.value);
    return values;
}

void CDrawLXABCDLine::DrawAxisLabels(CDC* dc, int which) {
    if (host == nullptr || IsListShort())
        return;
    std::vector<CDoublePoint> shown;
    // PointValue gives the tracked position in the preview, so the axis labels follow a drag.
    for (int n = 1; n <= static_cast<int>(points.size()) + 2; ++n)
        shown.push_back(PointValue(n));
    DrawPointLabels(dc, which, shown);
}

void CDrawLXABCDLine::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    LinePropertyTags tags = BaseTags("xabcdline");
    tags.push_back({LinePropertyTag::kFill, &fill, sizeof(fill)});
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    view->EditLineProperties(tags);
    // Sent whatever the outcome of the edit, as its result is not examined.
    SendSaveCommand(view);
}
