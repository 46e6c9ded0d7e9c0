/*
 * Frames the rectangle left after the left and right axis margins are taken off the figure's own.
 */
#include "lmr/chart/trend/draw_news_info.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "platform/gdi/cdc.h"

CDrawNewsInfo::CDrawNewsInfo(const RECT& rect, const RECT& margins, DWORD style)
    : CIntradayFigure(rect, margins, style) {}

CRect CDrawNewsInfo::GetNewsArea() const {
    const CRect margins = graphics->GetAxisMargins();
    CRect area(m_rect);
    area.left += margins.left;
    area.right -= margins.right;
    return area;
}

void CDrawNewsInfo::Draw(CDC* dc, CUOView* /*view*/) {
    if (dc == nullptr || ::IsRectEmpty(&m_rect))
        return;
    const CRect area = GetNewsArea();
    ScopedPen pen(*dc, PS_SOLID, 1, ChartColor("图形边框线"));
    // The left and top lines run one pixel outside the area, and the right and bottom ones on its
    // exclusive edges, so the frame covers no pixel of the area itself.
    dc->MoveTo(area.left - 1, area.top - 1);
    dc->LineTo(area.right, area.top - 1);
    dc->LineTo(area.right, area.bottom);
    dc->LineTo(area.left - 1, area.bottom);
    dc->LineTo(area.left - 1, area.top - 1);
}
