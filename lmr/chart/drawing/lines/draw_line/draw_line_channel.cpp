/*
 * Works out the lines of a channel in screen pixels each time they are asked for: AB itself, its
 * parallel through C and, for the price channel, the mirror of AB beyond C. DrawShape asks the
 * virtual GetSegment for as many parts as there are handles, so the price channel gets its extra
 * line by reporting four handles and answering part 4. Both classes build their parallels from
 * ScreenPoints and ParallelThrough, then put inView back to its earlier value.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_channel.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"

CDrawLParallelLine::CDrawLParallelLine(const RECT& rect, DrawLineHost* host) : CDrawLTriangle(rect, host) {
    // Both ends are opened before the settings are read, so LeftOpen and RightOpen in the "prline"
    // section can still close them. In the other order the stored choice would be lost.
    AddStyle(kLeftOpen | kRightOpen);
    LoadToolDefaults("prline");
    InitShownInPeriods();
}

// The three outputs are written even when the answer is false, so callers must check the result
// before using them.
bool CDrawLParallelLine::ScreenPoints(POINT* a, POINT* b, POINT* c) {
    const DrawLineAnchors& s = GetDrawAnchors();
    *a = DataToScreen(s.first);
    *b = DataToScreen(s.second);
    *c = DataToScreen(ShownThird());
    for (const POINT* p : {a, b, c})
        if (p->x == kNoPixel || p->y == kNoPixel)
            return false;
    return true;
}

CMathBreakLine CDrawLParallelLine::ParallelThrough(POINT a, POINT b, POINT through) {
    // Two anchors on one pixel give no direction, hence no parallel.
    if (a.x == b.x && a.y == b.y)
        return CMathBreakLine();
    // The second point is the first one shifted by AB. For A (100, 200), B (160, 170) and a line
    // through (130, 260) it is (190, 230).
    const POINT along{through.x + (b.x - a.x), through.y + (b.y - a.y)};
    // An upright AB keeps its open ends on the parallel too; any other parallel crosses the chart.
    if (a.x == b.x)
        return ExtendOnChart(POINT{through.x + a.x - b.x, through.y + a.y - b.y}, through, GetStyle());
    return ExtendOnChart(through, along, kLeftOpen | kRightOpen);
}

CMathBreakLine CDrawLParallelLine::GetSegment(int index) {
    POINT a{}, b{}, c{};
    // Parts 1 and 2 are both AB, and its ends follow the line's own open-end style.
    if (index == 1 || index == 2) {
        const DrawLineAnchors& s = GetDrawAnchors();
        return ClipSegmentToChart(s.first, s.second, GetStyle());
    }
    if (index != 3 || !ScreenPoints(&a, &b, &c))
        return CMathBreakLine();
    const int shown = inView;
    const CMathBreakLine piece = ParallelThrough(a, b, c);
    // Whether the line is on view is AB's to say.
    inView = shown;
    return piece;
}

void CDrawLParallelLine::DrawShape(CDC* dc) {
    for (int part = 1; part <= GetHandleCount(); ++part)
        DrawSegment(dc, GetSegment(part));
}

BOOL CDrawLParallelLine::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    // A pointer outside the data area changes nothing, whether a handle or the whole line is
    // dragged. Negative handles pass the next check and go on to the triangle's code.
    if (host == nullptr || !host->GetDataRect().PtInRect(POINT{x, y}))
        return 0;
    if (handle == 0 || handle > 3)
        return 0;
    return CDrawLTriangle::MoveHandle(handle, x, y, view, flags);
}

void CDrawLParallelLine::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    // The sheet edits these copies, and the line's open ends change only when it is closed with
    // kLineSheetOk.
    int left = HasStyle(kLeftOpen) ? 1 : 0;
    int right = HasStyle(kRightOpen) ? 1 : 0;
    LinePropertyTags tags = BaseTags("prline");
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    if (view->EditLevelLineProperties(&left, &right, tags) == kLineSheetOk)
        SetOpenEnds(left, right);
    SendSaveCommand(view);
    view->RedrawObject(host->GetFigure());
}

CDrawLParallelChanneLine::CDrawLParallelChanneLine(const RECT& rect, DrawLineHost* host)
    : CDrawLParallelLine(rect, host) {}

// Handle 4 shares C's place, and MoveHandle maps it to 3 as well, so dragging it moves C.
POINT* CDrawLParallelChanneLine::GetHandlePoint(POINT* out, int handle) {
    return CDrawLParallelLine::GetHandlePoint(out, handle == 4 ? 3 : handle);
}

BOOL CDrawLParallelChanneLine::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    return CDrawLParallelLine::MoveHandle(handle == 4 ? 3 : handle, x, y, view, flags);
}

CMathBreakLine CDrawLParallelChanneLine::GetSegment(int index) {
    POINT a{}, b{}, c{};
    if (index != 4)
        return CDrawLParallelLine::GetSegment(index);
    if (!ScreenPoints(&a, &b, &c))
        return CMathBreakLine();
    // This is the upright case, mirrored sideways: with AB at x = 100 and C at 130, the mirror
    // runs at 160.
    POINT mirror{2 * c.x - a.x, c.y};
    if (a.x != b.x) {
        // Where AB meets C's column, reflected in C.
        const double crossing = a.y + static_cast<double>(c.x - a.x) * (b.y - a.y) / (b.x - a.x);
        // A nearly upright AB can put the crossing far outside the int range, so the result is
        // limited before it becomes a pixel.
        mirror = POINT{c.x, SaturateToInt(2.0 * c.y - crossing)};
    }
    const int shown = inView;
    const CMathBreakLine piece = ParallelThrough(a, b, mirror);
    inView = shown;
    return piece;
}
