/*
 * Draws a fixed-size arrow at its first anchor and lets the user pick it and drag it as a whole.
 * The buffered pass turns the anchors into pixels and stores the resulting box in m_rect, and the
 * hit test and the final drop both start from that box, so they depend on an earlier paint. A
 * press inside the box starts tracking, moves shift the tracked rectangle, and the button release
 * commits the box shifted by the whole distance. The tool number given at construction selects
 * both the polygon and the settings section.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_arrow_mark.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

namespace {

constexpr int kArrowPoints = 7;

// Corner points are in local pixels with x = 6 as the middle column. DrawShape moves them to the
// screen and adds dy to set the arrow below the top of its box.
struct ArrowShape {
    int tool;
    const char* key;
    POINT points[kArrowPoints];
    int dy;
};

constexpr ArrowShape kArrowShapes[] = {
    {CDrawLArrow::kUpTool, "UpArrow", {{4, 10}, {4, 6}, {0, 6}, {6, 0}, {12, 6}, {8, 6}, {8, 10}}, 4},
    {CDrawLArrow::kDownTool, "DownArrow", {{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}}, 2},
    {CDrawLArrow::kLeftTool, "LeftArrow", {{10, 8}, {6, 8}, {6, 12}, {0, 6}, {6, 0}, {6, 4}, {10, 4}}, 2},
    {CDrawLArrow::kRightTool, "RightArrow", {{0, 8}, {6, 8}, {6, 12}, {12, 6}, {6, 0}, {6, 4}, {0, 4}}, 4},
};

// An unknown tool number falls back to the first entry, the up arrow, so callers get a valid
// reference into the static table in every case.
const ArrowShape& ShapeOf(int tool) {
    for (const ArrowShape& shape : kArrowShapes)
        if (shape.tool == tool)
            return shape;
    return kArrowShapes[0];
}

} // namespace

CDrawLArrow::CDrawLArrow(const RECT& rect, DrawLineHost* host, int tool) : CDrawLine(rect, host) {
    // toolId has to be set before TypeKey() runs, because the section name is looked up from it.
    toolId = tool;
    LoadToolDefaults(TypeKey());
    InitShownInPeriods();
}

// These are the four numbers of kArrowShapes. A tool accepted here but absent from that table
// would be drawn and saved as an up arrow.
bool CDrawLArrow::IsArrowTool(int tool) {
    return tool == kUpTool || tool == kDownTool || tool == kLeftTool || tool == kRightTool;
}

const char* CDrawLArrow::TypeKey() const {
    return ShapeOf(toolId).key;
}

HCURSOR CDrawLArrow::GetHandleCursor(int handle) {
    return (handle >= 1 && handle <= 8) || handle < 0 ? ::LoadCursor(nullptr, IDC_SIZEALL) : nullptr;
}

void CDrawLArrow::DrawHandles(CDC* dc, int state, const RECT* clip) {
    if (host == nullptr || !Intersects(clip) || !HasStyle(kHandlesStyle) || state < 1 || state > 3)
        return;
    const CRect data = host->GetDataRect();
    // State 3 marks every handle, while states 1 and 2 mark the first one only.
    const int last = state == 3 ? GetHandleCount() : 1;
    for (int i = 1; i <= last; ++i) {
        POINT p{0, 0};
        GetHandlePoint(&p, i);
        if (!data.PtInRect(p))
            continue;
        // RECT leaves out its right and bottom edges, so -2 to +3 gives a block of 5 x 5 pixels
        // centred on the handle. Inverting the same block a second time would erase it.
        const RECT block{p.x - 2, p.y - 2, p.x + 3, p.y + 3};
        dc->InvertRect(&block);
    }
}

int CDrawLArrow::HitTest(int x, int y, CUOView* view, UINT /*message*/, UINT /*flags*/) {
    if (IsButtonRelease(view) && host != nullptr)
        view->RedrawObject(host->GetFigure());
    // The box is tested before the handles. The first anchor is the box's top left corner, so a
    // button press there starts a move of the whole arrow instead of picking a handle.
    if (::PtInRect(&m_rect, POINT{x, y}) && IsButtonMessage(view)) {
        BeginTrack(x, y, view);
        return -1;
    }
    if (const int handle = HitHandle(x, y, view, GetAnchorCount()); handle != 0)
        return handle;
    return HitPart(x, y, 7, false);
}

BOOL CDrawLArrow::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    // A start point of (-1, -1) means that no press is being tracked, so there is nothing to
    // measure a move from.
    if (startPoint.x == -1 && startPoint.y == -1)
        return 0;
    if (handle >= 1 && handle <= 8)
        return EndTrack(MovedSincePress(x, y), view);
    if (handle >= 0)
        return 0;
    // The drop is measured from the press point and not summed from the single moves: pressed at
    // (100, 100) and released at (130, 90), the box shifts by (30, -10).
    if (IsButtonRelease(view)) {
        RECT rect = m_rect;
        OffsetRect(&rect, x - startPoint.x, y - startPoint.y);
        return EndTrack(rect, view);
    }
    return TrackTo(MovedSinceLastMove(x, y), view);
}

void CDrawLArrow::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    LinePropertyTags tags = BaseTags(TypeKey());
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    view->EditLineProperties(tags);
    SendSaveCommand(view);
}

void CDrawLArrow::DrawLine(CDC* dc, const RECT& /*rect*/, int flag) {
    if (host == nullptr || !IsShownInPeriod() || flag != 0)
        return;
    const RECT pixels = AnchorsToScreen(anchors);
    if (pixels.left == kNoPixel || pixels.right == kNoPixel || pixels.top == kNoPixel ||
        pixels.bottom == kNoPixel)
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(host->GetChartRect());
    m_rect = RECT{pixels.left, pixels.top, pixels.left + kWidth, pixels.top + kHeight};
    {
        ScopedPen scopedPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
        DrawShape(dc);
    }
    // Only the line the host holds as current keeps its tracking state after a paint.
    if (!host->IsCurrentLine(this))
        tracking = 0;
    dc->RestoreDC(saved);
}

CMathBreakLine CDrawLArrow::GetSegment(int index) {
    // The odd parts 1 to 7 are the box's sides.
    if (index % 2 == 1)
        return ClipAnchorBoxSide(index / 2);
    return CMathBreakLine();
}

void CDrawLArrow::DrawShape(CDC* dc) {
    const RECT& box = HasFlag(kPreview) ? trackRect : m_rect;
    const ArrowShape& shape = ShapeOf(toolId);
    // Half the box width is taken off so that local column 6 lands on the anchor. With a 12 pixel
    // box at left 200 and top 100, the up arrow's tip (6, 0) is drawn at (200, 104).
    const int dx = box.left - (box.right - box.left) / 2;
    const int dy = box.top + shape.dy;
    POINT points[kArrowPoints];
    for (int i = 0; i < kArrowPoints; ++i)
        points[i] = POINT{shape.points[i].x + dx, shape.points[i].y + dy};
    // The brush is declared before the scope that selects it, so it is deselected before it is
    // destroyed.
    CBrush brush(pen.lopnColor);
    platform::ScopedSelect brushScope(dc->m_hDC, static_cast<HBRUSH>(brush));
    dc->SetPolyFillMode(ALTERNATE);
    dc->Polygon(points, kArrowPoints);
}
