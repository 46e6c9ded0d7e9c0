/*
 * Turns two anchors into a row of upright lines and draws, labels and hit-tests them. GetSegment
 * maps a part number to a bar and then a time, and TimeLine maps that time to a clipped screen
 * line; DrawParts walks the parts through GetSegment, so the lines, the bands and the labels share
 * one geometry. Bars are looked up in the host's figure at each call, and a part without a bar
 * comes back empty and is skipped. The Fibonacci tool reuses all this by pinning B one bar after
 * A, which makes the interval 1 and each ratio a plain number of bars.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_time_cycle.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Default ratios by level index. Index 0, the ratio 1, is the line through B, which GetSegment
// takes from the anchor itself; it reads ratios from index 1 on.
constexpr double kPeriodicLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr double kFibonacciLevels[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
const LevelToolKind kPeriodicKind{"周期线", kPeriodicLevels, 12, false, LevelToolKind::Fill::FilledByDefault};
const LevelToolKind kFibonacciKind{"斐波拉契线", kFibonacciLevels, 12, false,
                                   LevelToolKind::Fill::FilledByDefault};
constexpr int kLabelWidth = 60;
constexpr int kLabelHeight = 20;
// The parts whose level a Fibonacci tool writes beside its line.
constexpr int kFirstLabelledPart = 3;
// Part 13 is level index 11, the twelfth ratio (233 by default). Parts 1 and 2 stand on A and B
// and get no number.
constexpr int kLastLabelledPart = 13;

} // namespace

CDrawLPeriodicLine::CDrawLPeriodicLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPeriodicLine(rect, host, kPeriodicKind, "dengbi") {}

CDrawLPeriodicLine::CDrawLPeriodicLine(const RECT& rect, DrawLineHost* host, const LevelToolKind& toolKind,
                                       const char* defaultsKey)
    : CDrawLLevelTool(rect, host, toolKind, defaultsKey) {
    // With both ends open TimeLine runs from the top of the chart to its bottom; without them a
    // line would span only the rows between the two anchors.
    AddStyle(kLeftOpen | kRightOpen);
    LoadToolDefaults(defaultsKey);
}

// On false, a may already be set while b is untouched, so callers must not use either.
bool CDrawLPeriodicLine::AnchorBars(int* a, int* b) {
    if (host == nullptr)
        return false;
    CDrawTechKLine* figure = host->GetFigure();
    const DrawLineAnchors& s = GetDrawAnchors();
    return figure->TimeToIndex(s.first.x, a) != 0 && figure->TimeToIndex(s.second.x, b) != 0;
}

// With anchors at rows 120 and 80 on a chart from 0 to 300, closed ends give 80 to 120 and open
// ends 0 to 300. Closed ends on the same row leave no height, so the result is empty. A time left
// or right of the chart gives no line.
CMathBreakLine CDrawLPeriodicLine::TimeLine(double time) {
    const DrawLineAnchors& s = GetDrawAnchors();
    const POINT top = DataToScreen(CDoublePoint{time, s.first.y});
    const POINT bottom = DataToScreen(CDoublePoint{time, s.second.y});
    if (host == nullptr || top.x == kNoPixel || top.y == kNoPixel || bottom.y == kNoPixel)
        return CMathBreakLine();
    const CRect chart = host->GetChartRect();
    if (top.x < chart.left || top.x > chart.right)
        return CMathBreakLine();
    const int y1 = HasStyle(kLeftOpen) ? chart.top : std::max<int>(std::min(top.y, bottom.y), chart.top);
    const int y2 =
        HasStyle(kRightOpen) ? chart.bottom : std::min<int>(std::max(top.y, bottom.y), chart.bottom);
    return y1 < y2 ? CMathBreakLine(top.x, y1, top.x, y2) : CMathBreakLine();
}

CMathBreakLine CDrawLPeriodicLine::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    if (index == 1)
        return TimeLine(s.first.x);
    if (index == 2)
        return TimeLine(s.second.x);
    // Parts 1 and 2 are the anchors, so part 3 is level 1. With A on bar 10, B on bar 15 and the
    // default ratios, part 4 reads ratio 3 and lands on bar 10 + 5 * 3 = 25.
    const int k = index - 2;
    int a = 0, b = 0;
    if (k < 1 || k >= LevelSettings::kCount || !levels.IsShown(k) || !AnchorBars(&a, &b))
        return CMathBreakLine();
    const double bar = std::trunc(a + static_cast<double>(b - a) * levels.ratios[k]);
    // The value is tested while still a double, because converting one outside the range of int is
    // undefined.
    if (!IsLevelValueUsable(bar))
        return CMathBreakLine();
    double time = 0;
    const int found = host->GetFigure()->IndexToTime(static_cast<int>(bar), &time);
    if (found == 0 || found == 3)
        return CMathBreakLine();
    // Reached only for a level line whose bar has a time; parts 1 and 2 and failed lookups leave
    // the earlier value.
    lastIndex = static_cast<int>(bar);
    return TimeLine(time);
}

POINT* CDrawLPeriodicLine::GetHandlePoint(POINT* out, int handle) {
    return AnchorHandlePoint(out, handle);
}

HCURSOR CDrawLPeriodicLine::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

int CDrawLPeriodicLine::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    // HitTestStart can settle the answer on its own; the lines are tried only when it does not.
    if (int result = 0; HitTestStart(x, y, view, GetHandleCount(), &result))
        return result;
    // Upright lines are hit along their height.
    return HitPart(x, y, GetPartCount(), true);
}

BOOL CDrawLPeriodicLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    return DragAnchorHandles(handle, x, y, view);
}

CString CDrawLPeriodicLine::PartLabel(int part) {
    int a = 0, b = 0;
    CString text;
    // Only the line at B carries the interval: bars 10 and 15 give "5". The absolute value covers
    // a B placed left of A.
    if (part == 2 && AnchorBars(&a, &b))
        text.Format("%i", std::abs(b - a));
    return text;
}

// An empty part is skipped without clearing previous, so a band reaches from the last line drawn
// to the next one and bridges a hidden level. Bands are left out while tracking, in a preview and
// in a selected pass.
void CDrawLPeriodicLine::DrawParts(CDC* dc, int last) {
    CMathBreakLine previous;
    const bool washed = fill && tracking == 0 && !HasFlag(kPreview) && selectedPass == 0;
    for (int part = 1; part <= last; ++part) {
        const CMathBreakLine piece = GetSegment(part);
        if (piece.IsEmpty())
            continue;
        // The clamp keeps a part number beyond the colour table on the last colour.
        const COLORREF colour = levels.colours[std::clamp(PartColour(part), 0, LevelSettings::kColours - 1)];
        {
            ScopedPen linePen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, colour);
            DrawSegment(dc, piece);
        }
        const RECT& e = piece.ends;
        if (washed && part >= 2 && !previous.IsEmpty()) {
            const RECT& p = previous.ends;
            // The two lines may differ in height, so the band covers the highest and lowest of
            // their four ends.
            FillBand(dc, POINT{p.left, std::min({p.top, p.bottom, e.top, e.bottom})},
                     POINT{e.left, std::max({p.top, p.bottom, e.top, e.bottom})}, colour);
        }
        previous = piece;
        const CString label = PartLabel(part);
        if (label.IsEmpty())
            continue;
        // The label sits right of the line at its lower end: for a line ending at row 300 the box
        // covers rows 280 to 300. Text wider than 60 pixels is clipped.
        const int lowest = std::max(e.top, e.bottom);
        ScopedTextColor text(dc->m_hDC, colour);
        const int mode = dc->SetBkMode(TRANSPARENT);
        RECT box{e.left, lowest - kLabelHeight, e.left + kLabelWidth, lowest};
        ::DrawText(dc->m_hDC, label, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
        // Puts back the background mode the caller had set on the context.
        dc->SetBkMode(mode);
    }
}

void CDrawLPeriodicLine::DrawShape(CDC* dc) {
    int a = 0, b = 0;
    if (!AnchorBars(&a, &b))
        return;
    // Slots with the ratio -1 are not counted. Hidden levels still are, since they keep their part
    // number and GetSegment returns them empty. Twelve ratios give parts 1 to 12, the last one 11
    // intervals after A.
    const int lines = static_cast<int>(std::count_if(std::begin(levels.ratios), std::end(levels.ratios),
                                                     [](double ratio) { return ratio != -1; }));
    DrawParts(dc, lines);
}

CDrawLFibonacciLine::CDrawLFibonacciLine(const RECT& rect, DrawLineHost* host)
    : CDrawLPeriodicLine(rect, host, kFibonacciKind, "FeiBoNaQi") {}

// The tool is not placed by a drag, so B gets its bar here, after the base setup.
void CDrawLFibonacciLine::InitTool() {
    CDrawLPeriodicLine::InitTool();
    ForceSecondBar();
}

// Changes only B's time and keeps its price: A on bar 40 puts B on bar 41. Outside a preview
// trackAnchors gets the same time, so both sets agree on B's bar.
bool CDrawLFibonacciLine::ForceSecondBar() {
    if (host == nullptr)
        return false;
    CDrawTechKLine* figure = host->GetFigure();
    int a = 0;
    double next = 0;
    if (figure->TimeToIndex(anchors.first.x, &a) == 0 || figure->IndexToTime(a + 1, &next) != 2)
        return false;
    anchors.second.x = next;
    if (!HasFlag(kPreview))
        trackAnchors.second.x = next;
    return true;
}

// A negative handle moves the whole tool. Handles 1 and 2 take only y from the mouse, so they
// change a price and never a bar.
BOOL CDrawLFibonacciLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (handle < 0)
        return DragTwoPoints(-1, x, y, view);
    if ((handle != 1 && handle != 2) || host == nullptr)
        return 0;
    // A keeps its bar whichever way the handle goes; B stays on the bar after it.
    int a = 0;
    double next = 0;
    CDrawTechKLine* figure = host->GetFigure();
    if (figure->TimeToIndex(anchors.first.x, &a) == 0 || figure->IndexToTime(a + 1, &next) != 2)
        return 0;
    RECT rect = AnchorsToScreen(anchors);
    if (handle == 1) {
        rect.top = y;
    } else {
        // B's column is worked out from the bar after A, not from the mouse.
        rect.right = DataToScreen(CDoublePoint{next, anchors.second.y}).x;
        rect.bottom = y;
    }
    // A side without a pixel is no place to move to, so the drag is refused.
    if (rect.left == kNoPixel || rect.right == kNoPixel)
        return 0;
    return EndTrack(rect, view);
}

void CDrawLFibonacciLine::DrawLine(CDC* dc, const RECT& rect, int flag) {
    // B is pinned again at each draw, before anything is measured. Nothing is drawn when A has no
    // following bar or B has no pixel.
    if (!ForceSecondBar() || DataToScreen(anchors.second).x == kNoPixel || !Intersects(&rect))
        return;
    CDrawLPeriodicLine::DrawLine(dc, rect, flag);
}

CString CDrawLFibonacciLine::PartLabel(int part) {
    CString text;
    const int k = part - 2;
    // The range is tested first because k is -1 for part 1. Part 7 reads index 5 and writes "13";
    // a ratio of 2.5 would show as "2", which is also the bar its line falls on.
    if (part >= kFirstLabelledPart && part <= kLastLabelledPart && levels.states[k] == 1)
        text.Format("%i", static_cast<int>(levels.ratios[k]));
    return text;
}

void CDrawLFibonacciLine::DrawShape(CDC* dc) {
    const int lines = static_cast<int>(std::count_if(std::begin(levels.states), std::end(levels.states),
                                                     [](int state) { return state != -1; }));
    // A's own line comes before the levels, hence one part more: twelve levels give 13 parts.
    DrawParts(dc, lines + 1);
}
