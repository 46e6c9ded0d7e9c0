// The cursor of the star-field pane: a cross of XOR lines over the chart of the child under the mouse,
// erased by drawing it again, and the value texts of the point.
#include "lmr/chart/drawing/figures/draw_tip.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_star_field.h"
#include "lmr/chart/right/draw_t_star_field.h"

#include "platform/gdi/cdc.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

// Drawing twice at one point restores the pixels, so callers erase a cross by repeating the call
// with the same child, chart rectangle and pen. The point is stored even when it lies outside the
// chart and nothing is drawn, but a null dc or an unsuitable child returns before that and leaves
// the cursor as it was.
void CCutStarField::DrawCursorCross(CDC* dc, int x, int y) {
    auto* child = dynamic_cast<CUOMinuteFigure*>(current);
    if (dc == nullptr || child == nullptr)
        return;
    const CRect chart = child->GetGraphics() != nullptr ? child->GetGraphics()->GetChartRect() : CRect();
    if (chart.PtInRect(CPoint(x, y))) {
        int style = PS_SOLID;
        int width = 1;
        COLORREF colour = RGB(128, 128, 128);
        if (const ColorProperty* entry = FindChartColor("移动光标线")) {
            style = EntryPenStyle(*entry);
            width = entry->width > 0 ? static_cast<int>(entry->width) : 1;
            colour = entry->colour;
        }
        const int mode = dc->SetROP2(R2_XORPEN);
        {
            ScopedPen pen(dc->m_hDC, style, width, colour);
            // LineTo leaves out its end pixel: with a one-pixel pen, a chart from 10 to 200 gets a
            // vertical line over rows 11 to 198, clear of the frame.
            dc->MoveTo(x, chart.top + 1);
            dc->LineTo(x, chart.bottom - 1);
            dc->MoveTo(chart.left + 1, y);
            dc->LineTo(chart.right - 1, y);
        }
        dc->SetROP2(mode);
    }
    cursorX = x;
    cursorY = y;
}

RECT CCutStarField::GetCursorRect() {
    if (figure == nullptr || figure->GetGraphics() == nullptr)
        return RECT{};
    return figure->GetGraphics()->GetChartRect();
}

// The first call must erase at the old cursor before the second overwrites it with the new point.
// Without a window only the point is kept.
void CCutStarField::MoveCursor(int x, int y, CUOView* view) {
    if (view == nullptr || view->GetWnd() == nullptr) {
        cursorX = x;
        cursorY = y;
        return;
    }
    CClientDC dc(view->GetWnd());
    view->PrepareDC(&dc, nullptr);
    DrawCursorCross(&dc, cursorX, cursorY);
    DrawCursorCross(&dc, x, y);
}

void CCutStarField::Draw(CDC* dc, CUOView*) {
    DrawCursorCross(dc, cursorX, cursorY);
}

int CCutStarField::HitTestHandles(int x, int y, CUOView* view, int message, int flags) {
    // The first visible hit wins; with no hit the earlier child stays current and still takes the
    // point.
    for (CUODrawObj* child : m_arFigures) {
        RECT r{};
        child->GetRect(&r);
        if (child->IsVisible() && ::PtInRect(&r, POINT{x, y})) {
            current = child;
            break;
        }
    }
    if (current == nullptr)
        return 0;
    if (auto* child = dynamic_cast<CUODrawObj*>(current))
        child->HitTestHandles(x, y, view, message, flags);
    MoveCursor(x, y, view);
    // Only the pane's own figure yields texts. Otherwise the value label is emptied while the time
    // label keeps its last text.
    const BOOL texts = current == figure && figure->GetValueTexts(&valueText, POINT{x, y});
    if (texts && m_pTimeTip != nullptr && m_pValueTip != nullptr) {
        m_pTimeTip->SetTipText(valueText.horizontal);
        m_pValueTip->SetTipText(valueText.vertical);
    } else if (m_pValueTip != nullptr) {
        m_pValueTip->SetTipText("");
    }
    return 0;
}

BOOL CCutStarField::OnMouseMove(UINT flags, int x, int y, CUOView* view) {
    CCutBase::OnMouseMove(flags, x, y, view);
    if (figure == nullptr || figure->GetGraphics() == nullptr || m_pTimeTip == nullptr ||
        m_pValueTip == nullptr)
        return FALSE;
    // A label fits itself to its text from the corner it is given.
    constexpr int kLabelSpan = 100;
    const CRect m = figure->GetGraphics()->GetAxisMargins();
    RECT f{};
    figure->GetRect(&f);
    // With a right edge of 400, x = 350 would reach 450, so the label spans 250 to 350 and ends at
    // the point.
    if (x + kLabelSpan > f.right) {
        m_pTimeTip->AddStyle(CDrawTip::kRightAligned);
        m_pTimeTip->SetRect(RECT{x - kLabelSpan, f.bottom - m.bottom + 1, x, f.bottom}, view);
    } else {
        m_pTimeTip->RemoveStyle(CDrawTip::kRightAligned);
        x = std::max(x, static_cast<int>(f.left + m.left));
        m_pTimeTip->SetRect(RECT{x, f.bottom - m.bottom + 1, x + kLabelSpan, f.bottom}, view);
    }
    const int lowest = m_rect.bottom - m.bottom;
    // With the axis starting at 280, y = 200 gives a label from 100 to 200, and y = 290 is first
    // pulled up to 280.
    if (y + kLabelSpan > lowest) {
        y = std::min(y, lowest);
        m_pValueTip->SetRect(RECT{f.left, y - kLabelSpan, f.left + m.left, y}, view);
    } else {
        y = std::max(y, static_cast<int>(f.top + m.top));
        m_pValueTip->SetRect(RECT{f.left, y, f.left + m.left, y + kLabelSpan}, view);
    }
    for (CDrawTip* tip : {m_pTimeTip, m_pValueTip}) {
        if (!tip->IsVisible())
            tip->SetVisible(TRUE, nullptr, TRUE);
    }
    return TRUE;
}
