/*
 * Keeps a caption's text and paints it inside m_rect; SetText stores the new text before it asks
 * for the redraw, so the repaint shows it.
 */
#include "lmr/chart/drawing/figures/draw_title.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

IMPLEMENT_SERIAL(CDrawTitle, CUODrawObj, 0)

CDrawTitle::CDrawTitle(const RECT& rect, const CString& text, const COLORREF* colour, UINT format)
    : CUODrawObj(rect), m_text(text), m_colour(colour), m_format(format) {}

void CDrawTitle::SetText(const CString& text, CUOView* view) {
    m_text = text;
    m_oldRect = m_rect;
    // Without a view the text changes silently and shows at the next paint.
    if (view != nullptr)
        view->RedrawObject(this);
}

void CDrawTitle::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr)
        return;
    ScopedFont font(dc->m_hDC, FindChartFont("名称标题文本"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    {
        ScopedTextColor colour(dc->m_hDC, m_colour != nullptr ? *m_colour : ChartColor("名称文本"));
        // DrawText takes a writable rectangle, so it gets a copy.
        RECT area = m_rect;
        ::DrawText(dc->m_hDC, m_text, -1, &area, m_format);
    }
    dc->SetBkMode(oldMode);
}
