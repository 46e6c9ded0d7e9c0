/*
 * Keeps the state that Gann tools share, which is start date and time, zoom, offset and
 * rectangles, and changes it on mouse and zoom calls. A new zoom clears m_layoutDone and runs
 * RecalcLayout, while a new offset only asks the view for a redraw. Draw sets the rectangles
 * before it calls RecalcLayout, so the layout works with the current area.
 */
#include "lmr/chart/drawing/lines/draw_gann_base.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/win_time.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDrawGannBase, CUODrawObj)

namespace {

// The right and bottom edges lie outside, so a point on the border between caption and drawing
// belongs to just one of them.
bool GannContains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

CDrawGannBase::CDrawGannBase() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    m_startDate = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    // Packed as decimal digits without a leading zero: 09:07:30 becomes 90730.
    m_startTime = now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
}

CDrawGannBase::~CDrawGannBase() = default;

void CDrawGannBase::SetStartDate(int date, int time) {
    m_startDate = date;
    m_startTime = time;
}

void CDrawGannBase::GetStartDate(int& date, int& time) const {
    date = m_startDate;
    time = m_startTime;
}

void CDrawGannBase::GetGridRect(CRect& out) const {
    const CRect area = DrawingArea();
    // The zoom counts in tenths of the drawing area: at 10 the grid fills it, at 15 a width of 400
    // becomes 600. The top left corner stays fixed.
    out = CRect(area.left, area.top, area.left + static_cast<int>(area.Width() * m_zoom / 10.0),
                area.top + static_cast<int>(area.Height() * m_zoom / 10.0));
}

void CDrawGannBase::RedrawTool() {
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

void CDrawGannBase::Zoom(BOOL in) {
    // At a limit the clamp leaves the zoom unchanged, yet layout and redraw still run.
    m_zoom = std::clamp(m_zoom + (in ? 1 : -1), kZoomMin, kZoomMax);
    m_layoutDone = 0;
    RecalcLayout();
    RedrawTool();
}

BOOL CDrawGannBase::Pan(POINT delta, BOOL reset, BOOL resetZoom) {
    if (reset) {
        m_pan = POINT{0, 0};
    } else {
        m_pan.x += delta.x;
        m_pan.y += delta.y;
    }
    if (resetZoom && m_zoom != kZoomNormal) {
        m_zoom = kZoomNormal;
        m_layoutDone = 0;
        RecalcLayout();
    }
    RedrawTool();
    return TRUE;
}

void CDrawGannBase::SetRects(const CRect& rect) {
    m_rect = rect;
    // In a pane lower than the caption the band ends at the pane's bottom, which leaves m_oldRect
    // empty instead of inverted.
    m_caption = RECT{rect.left, rect.top, rect.right, std::min(rect.top + kCaptionHeight, rect.bottom)};
    m_oldRect = RECT{rect.left, m_caption.bottom, rect.right, rect.bottom};
}

void CDrawGannBase::FillBackground(CDC* dc) {
    dc->FillSolidRect(&m_rect, ChartColor("背景"));
}

RECT* CDrawGannBase::GetOldRect(RECT* out) const {
    *out = m_rect;
    return out;
}

BOOL CDrawGannBase::OnLButtonDown(UINT, int x, int y, CUOView*) {
    if (!GannContains(m_oldRect, x, y) && m_view == nullptr)
        return FALSE;
    m_dragging = 1;
    m_lastPoint = POINT{x, y};
    return TRUE;
}

BOOL CDrawGannBase::OnLButtonDblClk(UINT, int x, int y, CUOView*) {
    if (GannContains(m_caption, x, y))
        EditSettings();
    else
        OnCellClick(POINT{x, y});
    return FALSE;
}

BOOL CDrawGannBase::OnLButtonUp(UINT, int, int, CUOView*) {
    m_dragging = 0;
    return TRUE;
}

BOOL CDrawGannBase::OnMouseMove(UINT, int x, int y, CUOView*) {
    if (m_view == nullptr || m_view->GetWnd() == nullptr)
        return FALSE;
    if (m_dragging) {
        // Adds only the distance since the last move, so m_lastPoint has to follow each time;
        // otherwise earlier distances would be added again.
        m_pan.x += x - m_lastPoint.x;
        m_pan.y += y - m_lastPoint.y;
        RedrawTool();
        m_lastPoint = POINT{x, y};
    }
    return TRUE;
}

BOOL CDrawGannBase::GetTipText(GannTip* tip, POINT) {
    *tip = GannTip{};
    tip->text = "江恩分析公具";
    return TRUE;
}

void CDrawGannBase::Draw(CDC* dc, CUOView*) {
    Draw(dc, m_rect);
}

void CDrawGannBase::Draw(CDC*, const RECT& rect) {
    SetRects(CRect(rect));
    RecalcLayout();
}

// Returns 0 when this call marks the layout as done, and 1 when it was done already or the area is
// empty. An empty area leaves the flag clear, so a later call with a real area still goes through.
int CDrawGannBase::RecalcLayout() {
    if (m_layoutDone || DrawingArea().IsRectEmpty())
        return 1;
    m_layoutDone = 1;
    return 0;
}

void CDrawGannBase::ReplaceOwnFont(BOOL small, BOOL plainSmall) {
    LOGFONT log{};
    if (CFont* settings = FindChartFont("横向坐标"))
        settings->GetLogFont(&log);
    if (small) {
        log.lfHeight = 12;
        log.lfWidth = 4;
        // Counts only together with small; with small alone, weight and character set stay those
        // of the settings font.
        if (plainSmall) {
            log.lfWeight = 400;
            log.lfCharSet = 0;
            log.lfOutPrecision = 0;
            log.lfQuality = 0;
            log.lfPitchAndFamily = 0;
        }
    }
    // The assignment deletes the previous font, so that one must not be selected into a device
    // context at this moment.
    m_ownFont = std::make_unique<CFont>();
    m_ownFont->CreateFontIndirect(&log);
}

void CDrawGannBase::DrawCaption(CDC* dc) {
    ScopedFont font(dc->m_hDC, FindChartFont("图元顶部标题"));
    const COLORREF back = ChartColor("背景");
    dc->FillSolidRect(&m_caption, back);
    ScopedTextColor colour(dc->m_hDC, InverseColor(back));
    RECT band = m_caption;
    band.left += 1;
    const CString caption = GetCaption();
    ::DrawText(dc->m_hDC, caption, -1, &band, DT_SINGLELINE | DT_VCENTER);
    ScopedPen pen(dc->m_hDC, PS_DOT, 1, ChartColor("竖线"));
    // The bottom edge is exclusive, so the dotted line runs along the last pixel row inside the
    // caption.
    dc->MoveTo(band.left, band.bottom - 1);
    dc->LineTo(band.right, band.bottom - 1);
}
