/*
 * Turns two anchors and a list of ratios into horizontal level lines that are drawn, labelled, hit
 * and dragged. Parts 1 and 2 are the guide lines and part 3 + k is level k, while a level's handle
 * is firstHandle + k, so part and handle numbers differ where firstHandle is 4. DrawShape walks
 * the parts through GetSegment, which asks LevelPrice for the price and BuildLevelSegment for the
 * pixels. Two fields carry state between calls: levelPrice passes the last built level's price to
 * LevelLabel, and inView records whether the line counts as on the chart.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_percent.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>

namespace {

// While the view reports this state (a button held on the chart) the level labels rest.
constexpr DWORD kLabelsResting = 0x200000;
// DrawText clips to its box, so the left side lies far outside the chart to keep long
// right-aligned labels whole on short lines.
constexpr int kLabelLeft = -300;

constexpr double kPercentLevels[] = {0.125, 0.25, 0.33, 0.375, 0.5, 0.625, 0.667, 0.75, 0.875};
constexpr double kWaveBandLevels[] = {0.25, 0.33, 0.5};
// The last two ratios lie beyond B: with A at 10 and B at 20, 1.618 gives 26.18.
constexpr double kGoldenLevels[] = {0.236, 0.382, 0.5, 0.618, 1.618, 2.618};

// The number after each array is its length, written by hand, so adding or removing a ratio means
// changing both.
const LevelToolKind kPercentKind{"百分比线", kPercentLevels, 9, false, LevelToolKind::Fill::FilledByDefault};
const LevelToolKind kWaveBandKind{"波段线", kWaveBandLevels, 3, false, LevelToolKind::Fill::FilledByDefault};
const LevelToolKind kGoldenKind{"黄金分割线", kGoldenLevels, 6, true, LevelToolKind::Fill::EmptyByDefault};

bool IsUnplaced(POINT p) {
    return p.x == CDrawLine::kNoPixel || p.y == CDrawLine::kNoPixel;
}

} // namespace

CDrawLPercentLine::CDrawLPercentLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPercentLine(rect, host, kPercentKind, "PercentLine", 4) {}

CDrawLPercentLine::CDrawLPercentLine(const RECT& rect, DrawLineHost* host, const LevelToolKind& toolKind,
                                     const char* defaultsKey, int firstLevelHandle)
    : CDrawLLevelTool(rect, host, toolKind, defaultsKey), firstHandle(firstLevelHandle) {
    // Right open is set before the defaults are loaded, so a stored RightOpen=0 can still turn it
    // off.
    AddStyle(kRightOpen);
    LoadToolDefaults(defaultsKey);
}

bool CDrawLPercentLine::LevelPrice(int k, double* price) {
    if (!levels.IsShown(k))
        return false;
    const DrawLineAnchors& s = GetDrawAnchors();
    // The signed difference lets B lie below A: from 20 down to 10, ratio 0.25 gives 17.5.
    const double value = s.first.y + levels.ratios[k] * (s.second.y - s.first.y);
    if (!IsLevelValueUsable(value))
        return false;
    *price = value;
    return true;
}

CMathBreakLine CDrawLPercentLine::BuildLevelSegment(const CDoublePoint& p, const CDoublePoint& q,
                                                    DWORD flags) {
    const POINT from = DataToScreen(p);
    if (host == nullptr || IsUnplaced(from)) {
        inView = 0;
        return CMathBreakLine();
    }
    // Guide lines pass through here too, so with levelsNeedDiagonal set they stay off together
    // with the levels until inView is set again.
    if (levelsNeedDiagonal && !inView)
        return CMathBreakLine();
    const CRect chart = host->GetChartRect();
    if (from.y < chart.top || from.y > chart.bottom) {
        // A tool that needs its diagonal keeps inView here; otherwise one far level, such as
        // 2.618, would switch off the levels built after it.
        if (!levelsNeedDiagonal)
            inView = 0;
        return CMathBreakLine();
    }
    inView = 1;
    POINT start = from, end{DataToScreen(q).x, from.y};
    // The order of the two flag tests matters. Left open alone runs from the chart's left edge to
    // P; when right open is set as well, the next test moves the end to the right edge.
    if (flags & kLeftOpen) {
        end = from;
        start = POINT{chart.left, from.y};
    }
    if (flags & kRightOpen)
        end = POINT{chart.right, from.y};
    // Q's pixel matters only when neither side is open, since both flags replace the end taken
    // from it.
    if (end.x == kNoPixel)
        return CMathBreakLine();
    return CMathBreakLine(start.x, start.y, end.x, end.y);
}

CMathBreakLine CDrawLPercentLine::GetDiagonal() {
    const DrawLineAnchors& s = GetDrawAnchors();
    // Flags of 0 keep the diagonal between the anchors, whatever open ends the style asks for.
    return ClipSegmentToChart(s.first, s.second, 0);
}

CMathBreakLine CDrawLPercentLine::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    const DWORD flags = GetStyle();
    if (index == 1)
        return BuildLevelSegment(s.first, CDoublePoint{s.second.x, s.first.y}, flags);
    // B's guide line also starts at A's time, so both guides cover the same span.
    if (index == 2)
        return BuildLevelSegment(CDoublePoint{s.first.x, s.second.y}, s.second, flags);
    double price = 0;
    if (index < 3 || !LevelPrice(index - 3, &price))
        return CMathBreakLine();
    // Stored before the segment is built, because LevelLabel reads it rather than working the
    // price out again.
    levelPrice = price;
    return BuildLevelSegment(CDoublePoint{s.first.x, price}, CDoublePoint{s.second.x, price}, flags);
}

// A level's handle sits where the level crosses the diagonal between A and B. The result stays
// (-1, -1) when the level is not shown, either piece is clipped away, or the diagonal is flat and
// has no single crossing.
POINT* CDrawLPercentLine::GetHandlePoint(POINT* out, int handle) {
    *out = POINT{-1, -1};
    if (handle == 1 || handle == 2) {
        *out = handle == 1 ? POINT{m_rect.left, m_rect.top} : POINT{m_rect.right, m_rect.bottom};
        return out;
    }
    double price = 0;
    if (!LevelPrice(LevelOfHandle(handle), &price))
        return out;
    // Finding a handle must not change whether the line counts as on view.
    const int shown = inView;
    const DrawLineAnchors& s = GetDrawAnchors();
    const CMathBreakLine diagonal = ClipSegmentToChart(s.first, s.second, 0);
    const CMathBreakLine level =
        ClipSegmentToChart(CDoublePoint{s.first.x, price}, CDoublePoint{s.second.x, price}, 0);
    inView = shown;
    const RECT& d = diagonal.ends;
    if (diagonal.IsEmpty() || level.IsEmpty() || d.top == d.bottom)
        return out;
    const POINT at =
        IntersectLines(POINT{d.left, d.top}, POINT{d.right, d.bottom}, POINT{level.ends.left, level.ends.top},
                       POINT{level.ends.right, level.ends.bottom});
    // Rejects crossings outside the visible diagonal, as for ratio 1.618, whose price lies past B.
    if (at.x >= std::min(d.left, d.right) && at.x <= std::max(d.left, d.right) &&
        at.y >= std::min(d.top, d.bottom) && at.y <= std::max(d.top, d.bottom))
        *out = at;
    return out;
}

HCURSOR CDrawLPercentLine::GetHandleCursor(int handle) {
    // With firstHandle at 4, handle 3 belongs to no level, and MoveHandle ignores it too.
    if (handle == 3)
        return ::LoadCursor(nullptr, IDC_ARROW);
    if (handle < 0)
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    if (handle == 1 || handle == 2 || levels.IsPositive(LevelOfHandle(handle)))
        return ::LoadCursor(nullptr, IDC_SIZENWSE);
    return nullptr;
}

// Anchor and negative handles go to DragTwoPoints; a level handle changes only that level's ratio
// and leaves the anchors alone.
BOOL CDrawLPercentLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (handle < 0 || handle == 1 || handle == 2)
        return DragTwoPoints(handle, x, y, view);
    if (handle == 0 || handle == 3)
        return 0;
    const int k = LevelOfHandle(handle);
    tracking = 0;
    if (!levels.IsShown(k))
        return 0;
    const int top = m_rect.top, bottom = m_rect.bottom;
    // The row must lie strictly between the anchors' rows, which keeps a dragged ratio above 0 and
    // below 1 and rules out a zero divisor below.
    if (top == bottom || y <= std::min(top, bottom) || y >= std::max(top, bottom))
        return 0;
    if (host != nullptr && view != nullptr) {
        // With A at row 300 and B at row 100, dropping at row 250 gives 50 / 200 = 0.25. The cast
        // comes before the division, since integers would give 0.
        levels.ratios[k] = static_cast<double>(top - y) / (top - bottom);
        view->RedrawObject(host->GetFigure());
    }
    return EndTrack(m_rect, view);
}

// Valid only right after GetSegment has built the same level, because levelPrice holds just the
// latest one.
CString CDrawLPercentLine::LevelLabel(int k) {
    CString text;
    text.Format("%.3f", levels.ratios[k]);
    return text + " \\ " + FormatLevelValue(levelPrice);
}

void CDrawLPercentLine::DrawShape(CDC* dc) {
    CUOView* view = host != nullptr ? host->GetView() : nullptr;
    const bool labels = view == nullptr || view->TestState(kLabelsResting) == 0;
    const int style = static_cast<int>(pen.lopnStyle), width = pen.lopnWidth.x;
    CMathBreakLine previous;
    for (int part = 1; part <= GetHandleCount(); ++part) {
        const CMathBreakLine piece = GetSegment(part);
        if (piece.IsEmpty())
            continue;
        const int k = part - 3;
        // Guide lines have negative k, so they take the pen's colour and never index the level
        // colours.
        const COLORREF colour = k >= 0 ? levels.colours[k] : pen.lopnColor;
        {
            ScopedPen scoped(dc->m_hDC, k >= 0 ? style : PS_DOT, k >= 0 ? width : 1, colour);
            DrawSegment(dc, piece);
        }
        // A band runs from the last piece that was not empty to this level, in this level's
        // colour. A hidden level is therefore bridged, and the first shown level closes a band
        // that starts at B's guide line.
        if (fill && !HasFlag(kPreview) && k >= 0 && selectedPass == 0 && !previous.IsEmpty())
            FillBand(dc, POINT{previous.ends.left, previous.ends.top},
                     POINT{piece.ends.right, piece.ends.bottom}, colour);
        // Updated before the label test, so resting labels do not disturb the bands.
        previous = piece;
        if (!labels || k < 0)
            continue;
        ScopedTextColor text(dc->m_hDC, colour);
        const int y = piece.ends.top;
        RECT box{kLabelLeft, y - 15, std::max(piece.ends.left, piece.ends.right) - 5, y + 25};
        ::DrawText(dc->m_hDC, LevelLabel(k), -1, &box, DT_RIGHT | DT_SINGLELINE);
    }
    ScopedPen guide(dc->m_hDC, PS_DOT, 1, pen.lopnColor);
    // Drawn last: clipping the diagonal can bring inView back, so levels held off in this pass
    // return in the next one.
    DrawSegment(dc, GetDiagonal());
}

CDrawLWaveBandLine::CDrawLWaveBandLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPercentLine(rect, host, kWaveBandKind, "bdline", 4) {}

CDrawLGoldenLine::CDrawLGoldenLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPercentLine(rect, host, kGoldenKind, "GoldenLine", 3) {
    levelsNeedDiagonal = true;
    // Runs after the base constructor has loaded the defaults, so the tool starts unfilled
    // whatever they held.
    fill = 0;
}

HCURSOR CDrawLGoldenLine::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle == 1 || handle == 2 ? IDC_SIZENWSE : IDC_SIZEALL);
}

// Only the two anchor handles are returned as handles; a point on a level handle falls through to
// the part test like the rest of the line.
int CDrawLGoldenLine::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (!inView || !IsShownInPeriod())
        return 0;
    // Level handles only show where the levels cross the diagonal; they are not grabbed.
    if (const int handle = HitHandle(x, y, view, GetPartCount()); handle == 1 || handle == 2)
        return handle;
    if (IsButtonMessage(view))
        BeginTrack(x, y, view);
    return HitPart(x, y, GetPartCount(), false);
}

BOOL CDrawLGoldenLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (handle == 0)
        return 0;
    // Handles other than 1 and 2 become -1, so no drag can reach a level's ratio.
    return DragTwoPoints(handle == 1 || handle == 2 ? handle : -1, x, y, view);
}
