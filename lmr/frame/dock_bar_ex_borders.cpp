// The dock bars' flat borders: a line of the window on each side the style names, painted around
// the client that holds the docked bars.
#include "lmr/frame/dock_bar_ex.h"
#include "lmr/frame/own_frame_paint.h"

#include <algorithm>

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

BEGIN_MESSAGE_MAP(CDockBarEx, CDockBar)
ON_MESSAGE(WM_NCCALCSIZE, &CDockBarEx::OnNcCalcSize)
ON_WM_NCPAINT()
ON_WM_PAINT()
END_MESSAGE_MAP()

void CDockBarEx::DrawBorders(CDC* pDC, CRect& rect) {
    const DWORD style = m_dwStyle;
    if ((style & CBRS_BORDER_ANY) == 0)
        return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int borderWidth = ::GetSystemMetrics(SM_CXBORDER);
    const int borderHeight = ::GetSystemMetrics(SM_CYBORDER);
    const bool threeD = (style & CBRS_BORDER_3D) != 0;
    const int w = rect.Width(), h = rect.Height();
    const int innerRight = threeD ? w - 1 : w;
    const int innerBottom = threeD ? h - 1 : h;
    // The side lines run between the top and the bottom lines.
    const int bandTop = (style & CBRS_BORDER_TOP) ? borderHeight : 0;
    const int bandBottom = (style & CBRS_BORDER_BOTTOM) && !IsVertical() ? innerBottom - borderHeight : h;
    for (int pass = 0; pass < (threeD ? 2 : 1); ++pass) {
        const int left = pass == 0 ? 0 : 1;
        const int right = pass == 0 ? innerRight : w;
        const int bottom = pass == 0 ? innerBottom : h;
        if (style & CBRS_BORDER_LEFT)
            pDC->FillSolidRect(left, bandTop, 1, bandBottom - bandTop, face);
        if (style & CBRS_BORDER_TOP)
            pDC->FillSolidRect(0, left, w, 1, face);
        if (style & CBRS_BORDER_RIGHT)
            pDC->FillSolidRect(right - 1, bandTop, 1, bandBottom - bandTop, face);
        if ((style & CBRS_BORDER_BOTTOM) && !IsVertical())
            pDC->FillSolidRect(0, bottom - 1, w, 1, face);
    }
    if (!IsVertical()) {
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        if (style & CBRS_BORDER_TOP)
            pDC->FillSolidRect(0, 0, w, 1, shadow);
        if (style & CBRS_BORDER_BOTTOM)
            pDC->FillSolidRect(0, innerBottom - 1, w, 1, shadow);
    }
    if (style & CBRS_BORDER_LEFT)
        rect.left += borderWidth;
    if (style & CBRS_BORDER_TOP)
        rect.top += borderHeight;
    if (style & CBRS_BORDER_RIGHT)
        rect.right -= borderWidth;
    if ((style & CBRS_BORDER_BOTTOM) && !IsVertical())
        rect.bottom -= borderHeight;
}

LRESULT CDockBarEx::OnNcCalcSize(WPARAM, LPARAM lParam) {
    auto* proposed = reinterpret_cast<RECT*>(lParam);
    if (proposed == nullptr)
        return 0;
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, !IsVertical());
    proposed->left += inside.left;
    proposed->top += inside.top;
    proposed->right = std::max(proposed->left, proposed->right + inside.right);
    proposed->bottom = std::max(proposed->top, proposed->bottom + inside.bottom);
    return 0;
}

void CDockBarEx::OnNcPaint() {
    PaintOwnFrame(this, [this](CDC* dc, CRect& rect) { DrawBorders(dc, rect); });
}

void CDockBarEx::OnPaint() {
    // The docked bars paint themselves; the dock bar shows no face of its own. Beginning the paint
    // brings its border lines up to date.
    CPaintDC dc(this);
}
