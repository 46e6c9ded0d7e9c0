/*
 * Sizes a label to its text and paints it, in two stages that share m_rect. SetRect measures the
 * text into m_rect and asks the view for a redraw; Draw measures again from there, moves the box
 * if it would leave the area, and stores the painted rectangle back. The text has to be set before
 * SetRect, which otherwise measures the old one.
 */
#include "lmr/chart/drawing/figures/draw_tip.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/wnd.h"

namespace {

constexpr COLORREF kTipFill = RGB(0, 0, 255);
constexpr COLORREF kTipText = RGB(255, 255, 255);

// DT_CALCRECT makes DrawText size the rectangle without drawing. The other flags match those Draw
// paints with, so the measured box fits the painted text.
UINT MeasureFlags() {
    return DT_CALCRECT | DT_WORDBREAK | DT_SINGLELINE;
}

} // namespace

RECT CDrawTip::Measure(CDC* dc, const RECT& from) const {
    RECT measured = from;
    ScopedFont font(dc->m_hDC, FindChartFont("图元顶部标题"));
    ::DrawText(dc->m_hDC, m_text, -1, &measured, MeasureFlags());
    return measured;
}

BOOL CDrawTip::SetRect(const RECT& rect, CUOView* view) {
    CWnd* window = view != nullptr ? view->GetWnd() : (m_view != nullptr ? m_view->GetWnd() : nullptr);
    if (view == nullptr) {
        // A window found without a view argument came from m_view, so m_view is not null inside
        // this block.
        if (window != nullptr) {
            CClientDC dc(window);
            m_view->PrepareDC(&dc, nullptr);
            dc.FillSolidRect(&m_rect, ChartColor("背景"));
        }
        return FALSE;
    }
    // Without a window there is no context to measure with, and the given rectangle is taken as it
    // is.
    RECT measured = rect;
    if (window != nullptr) {
        CClientDC dc(window);
        view->PrepareDC(&dc, nullptr);
        measured = Measure(&dc, rect);
    }
    m_rect = measured;
    m_oldRect = measured;
    view->RedrawObject(this);
    return TRUE;
}

void CDrawTip::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr || !IsVisible() || m_text.IsEmpty())
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ScopedFont font(dc->m_hDC, FindChartFont("图元顶部标题"));
    RECT box = Measure(dc, m_rect);
    UINT flags = DT_WORDBREAK | DT_SINGLELINE;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (HasStyle(kValueLabel)) {
        box.left = m_rect.left;
        box.right = m_rect.right;
        // A text too tall for the area is put above it: with an area from 50 to 60 and a height of
        // 14, the box 50 to 64 becomes 36 to 50.
        if (box.bottom > m_rect.bottom) {
            box.bottom = m_rect.top;
            box.top = m_rect.top - height;
            m_rect = box;
        }
        if (!IsChartOption(0x100000))
            flags |= DT_RIGHT;
    } else if (HasStyle(kTimeLabel)) {
        if (HasStyle(kRightAligned)) {
            flags |= DT_RIGHT;
            box.left = m_rect.right - width - 1;
            box.right = m_rect.right;
        }
        // A text too wide is turned to the left of its start: with an area from 100 to 130 and a
        // width of 40, the box 100 to 140 becomes 60 to 100.
        if (box.right > m_rect.right) {
            box.right = box.left;
            box.left = box.right - width;
            m_rect = box;
        }
    }
    dc->FillSolidRect(&box, kTipFill);
    const ColorProperty* frame = FindChartColor("图形边框线");
    {
        ScopedPen pen(dc->m_hDC, frame != nullptr ? EntryPenStyle(*frame) : PS_SOLID,
                      frame != nullptr ? static_cast<int>(frame->width) : 1,
                      frame != nullptr ? frame->colour : RGB(128, 128, 128));
        // A time label gets its left, right and bottom edges and stays open at the top; other
        // labels get only top and bottom.
        if (HasStyle(kTimeLabel)) {
            dc->MoveTo(box.left, box.top);
            dc->LineTo(box.left, box.bottom);
            dc->MoveTo(box.right, box.top);
            dc->LineTo(box.right, box.bottom);
            dc->MoveTo(box.left, box.bottom);
            dc->LineTo(box.right, box.bottom);
        } else {
            dc->MoveTo(box.left, box.top);
            dc->LineTo(box.right, box.top);
            dc->MoveTo(box.left, box.bottom);
            dc->LineTo(box.right, box.bottom);
        }
    }
    {
        ScopedTextColor colour(dc->m_hDC, kTipText);
        ::DrawText(dc->m_hDC, m_text, -1, &box, flags);
    }
    m_rect = box;
    // The frame lines run on the right and bottom coordinates, which lie just outside a filled
    // rectangle, so the stored area is widened to take them in.
    if (HasStyle(kTimeLabel)) {
        m_rect.left -= 1;
        m_rect.right += 2;
        m_rect.bottom += 1;
    } else {
        m_rect.top -= 1;
        m_rect.bottom += 2;
    }
    dc->SetBkMode(oldMode);
}
