/*
 * Builds the straight-line tools on one shared base, where construction sets the open ends and
 * loads stored defaults, GetSegment turns the shown anchors into a clipped piece and DrawShape
 * paints it. The two-point segment also copies the painted piece back into m_rect, which its
 * handles and later drags start from. The horizontal line uses just the first anchor's price and
 * keeps a fixed-width rectangle for dragging. Whole-line drags run through TrackTo while the mouse
 * moves and through EndTrack on release, which commits the anchors. The attribute object edits the
 * shared pen and period flags along with its own style word.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>

namespace {

constexpr int kPenBlockSize = 16;
constexpr const char* kLevelLabelFont = "图形坐标刻度";

} // namespace

CDrawLTrendLine::CDrawLTrendLine(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, "trendline", 0, TRUE) {}

// The open ends are set before the stored defaults are read, so a stored setting can still open
// another end: RightOpen=1 under trendline makes a new segment right-open. A null key skips the
// defaults altogether.
CDrawLTrendLine::CDrawLTrendLine(const RECT& rect, DrawLineHost* host, const char* defaultsKey, DWORD openEnds,
                                 BOOL takePeriodDefaults)
    : CDrawLine(rect, host) {
    AddStyle(openEnds);
    if (defaultsKey != nullptr)
        LoadToolDefaults(defaultsKey);
    if (takePeriodDefaults)
        InitShownInPeriods();
}

// Handles count from 1 and sit on the rectangle's corners as stored. The rectangle is not
// normalised, so handle 1 is the first anchor even when it lies to the right of the second. Other
// numbers give the origin.
POINT* CDrawLTrendLine::GetHandlePoint(POINT* out, int handle) {
    *out = handle == 1 ? POINT{m_rect.left, m_rect.top} : handle == 2 ? POINT{m_rect.right, m_rect.bottom} : POINT{0, 0};
    return out;
}

HCURSOR CDrawLTrendLine::GetHandleCursor(int handle) {
    // A negative number is a hit on the line's body, as HitPart reports it, and means the whole
    // line will move.
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

BOOL CDrawLTrendLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    return DragTwoPoints(handle, x, y, view);
}

void CDrawLTrendLine::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, "trendline");
}

// The index is ignored because there is a single piece. The style goes along because it says which
// ends run on to the chart's edge.
CMathBreakLine CDrawLTrendLine::GetSegment(int /*index*/) {
    const DrawLineAnchors& shown = GetDrawAnchors();
    return ClipSegmentToChart(shown.first, shown.second, GetStyle());
}

void CDrawLTrendLine::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    DrawSegment(dc, piece);
    // The rectangle follows what was painted, so the handles sit on the visible ends: a right-open
    // line has its second handle on the chart's right edge. An empty piece or a preview leaves the
    // rectangle as it was.
    if (!piece.IsEmpty() && !HasFlag(kPreview))
        m_rect = piece.ends;
}

CDrawLLongLine::CDrawLLongLine(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, "LongLine", kLeftOpen | kRightOpen, TRUE) {}

void CDrawLLongLine::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    int left = HasStyle(kLeftOpen) ? 1 : 0;
    int right = HasStyle(kRightOpen) ? 1 : 0;
    view->EditLevelLineProperties(&left, &right, StyleLineTags("LongLine"));
    SendSaveCommand(view);
    view->RedrawObject(host->GetFigure());
}

// Unlike the base, this does not store the piece in m_rect, so painting does not carry the handles
// out to the chart's edges.
void CDrawLLongLine::DrawShape(CDC* dc) {
    DrawSegment(dc, GetSegment(1));
}

CDrawLHalfLine::CDrawLHalfLine(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, "halfline", kRightOpen, FALSE) {}

void CDrawLHalfLine::EditProperties(int /*handle*/, CUOView* view) {
    EditStyleLineProperties(view, "HalfLine");
}

void CDrawLHalfLine::DrawShape(CDC* dc) {
    DrawSegment(dc, GetSegment(1));
}

CDrawLLevelLine::CDrawLLevelLine(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, "LevelLine", kLeftOpen | kRightOpen, TRUE) {}

int CDrawLLevelLine::AdjustMoveRect(RECT* rect) {
    KeepInChart(rect, host);
    return 1;
}

void CDrawLLevelLine::KeepInChart(RECT* rect, const DrawLineHost* host) {
    if (host == nullptr)
        return;
    // The figure's right edge less its right axis margin is the chart's right edge.
    const int limit = host->GetChartRect().right - kEdgeGap;
    // With the chart's right edge at 800 the limit is 790: a rectangle ending at 850 becomes 690
    // to 790, one starting at -5 becomes 10 to 110, and 300 to 300 becomes 300 to 400. Rows are
    // left alone.
    if (limit < rect->right) {
        rect->right = limit;
        rect->left = limit - kWidth;
    } else if (rect->left < 0 || rect->right < 0) {
        rect->left = kEdgeGap;
        rect->right = kEdgeGap + kWidth;
    } else if (rect->left == rect->right) {
        rect->right = rect->left + kWidth;
    }
}

// The line moves only as a whole, so handle numbers from 0 up are refused. The stored rectangle is
// brought into the chart first, since the release is measured from it.
BOOL CDrawLLevelLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    AdjustMoveRect(&m_rect);
    if (handle >= 0)
        return 0;
    if (view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP)) {
        RECT rect = MovedSincePress(x, y);
        AdjustMoveRect(&rect);
        return EndTrack(rect, view);
    }
    // A value other than 1 or 2 makes SnapEndedAnchor do nothing, so the price stays where the
    // mouse left it.
    snapAnchor = -1;
    return TrackTo(MovedSinceLastMove(x, y), view);
}

void CDrawLLevelLine::EditProperties(int /*handle*/, CUOView* view) {
    if (EditStyleLineProperties(view, "LevelLine"))
        view->RedrawObject(host->GetFigure());
}

CMathBreakLine CDrawLLevelLine::GetSegment(int /*index*/) {
    if (host == nullptr)
        return CMathBreakLine();
    const POINT a = DataToScreen(GetDrawAnchors().first);
    const CRect chart = host->GetChartRect();
    // An anchor without a pixel, or one above or below the chart, gives an empty piece and clears
    // inView, which makes the hit test answer 0 early. A row exactly on the top or bottom edge
    // still counts as inside.
    if (a.x == kNoPixel || a.y == kNoPixel || a.y < chart.top || a.y > chart.bottom) {
        inView = 0;
        return CMathBreakLine();
    }
    inView = 1;
    return CMathBreakLine(chart.left, a.y, chart.right, a.y);
}

void CDrawLLevelLine::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    DrawSegment(dc, piece);
    if (piece.IsEmpty() || host == nullptr)
        return;
    ScopedFont font(dc->m_hDC, FindChartFont(kLevelLabelFont));
    ScopedTextColor colour(dc->m_hDC, pen.lopnColor);
    const CDoublePoint a = GetDrawAnchors().first;
    const int y = DataToScreen(a).y;
    const CString text = host->FormatPrice(a.y);
    // For a line on row 200 the box covers rows 185 to 205, and single-line text starts at its
    // top, so the price stands above the line. The text is right-aligned; the far left side only
    // leaves it room.
    RECT box{-300, y - 15, std::max(piece.ends.left, piece.ends.right), y + 5};
    ::DrawText(dc->m_hDC, text, -1, &box, DT_RIGHT | DT_SINGLELINE);
}

CDrawLAttribute::CDrawLAttribute(const RECT& rect, DrawLineHost* host)
    : CDrawLTrendLine(rect, host, nullptr, 0, FALSE) {}

// Dragging a corner commits through EndTrack on every call, with no tracking stage. The work is
// done on a copy of the rectangle, so a position that cannot be converted changes nothing.
BOOL CDrawLAttribute::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    RECT rect = m_rect;
    if (handle == 1 || handle == 2) {
        (handle == 1 ? rect.left : rect.right) = x;
        (handle == 1 ? rect.top : rect.bottom) = y;
        return EndTrack(rect, view);
    }
    if (handle >= 0)
        return 0;
    if (view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP))
        return EndTrack(MovedSincePress(x, y), view);
    return TrackTo(MovedSinceLastMove(x, y), view);
}

void CDrawLAttribute::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    // The editor is given the addresses and byte sizes of the live fields, not copies. The type
    // key is a string literal behind its cast and must not be written to.
    view->EditLineProperties({{LinePropertyTag::kLine, this, 0},
                              {LinePropertyTag::kFigure, host->GetFigure(), 0},
                              {LinePropertyTag::kTypeKey, const_cast<char*>("allline"), 0},
                              {LinePropertyTag::kPen, &allLinesPen, kPenBlockSize},
                              {LinePropertyTag::kStyleWord, &m_style, sizeof(m_style)},
                              {LinePropertyTag::kPeriodFlags, defaultShownInPeriod, sizeof(defaultShownInPeriod)}});
}
