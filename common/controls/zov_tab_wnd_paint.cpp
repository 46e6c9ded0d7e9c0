// Painting of the tab window: the page background, the tab strip, the tabs of either look and the
// splitter before the shared scroll bar.
#include "common/controls/zov_tab_wnd.h"

#include "common/controls/global_ui_data.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

constexpr int kCornerCut = 2;
constexpr int kActiveStrip = 3;

void fillSolid(HDC dc, const CRect& r, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

void tabLine(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

} // namespace

LRESULT CZovTabWnd::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE; // the paint covers the whole client area
}

void CZovTabWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC paintDc = ::BeginPaint(m_hWnd, &ps);
    CDC dc;
    dc.Attach(paintDc);
    CRect client;
    GetClientRect(&client);
    CRect strip = client;
    if (m_bTabsAtTop) {
        strip.bottom = m_rectTabsArea.bottom;
        fillSolid(dc, CRect(client.left, strip.bottom, client.right, client.bottom), GetBkColor());
    } else {
        strip.top = m_rectTabsArea.top;
        fillSolid(dc, CRect(client.left, client.top, client.right, strip.top), GetBkColor());
    }
    fillSolid(dc, strip, GetSysColor(COLOR_BTNFACE));
    if (m_bFlat)
        PaintFlat(dc);
    else
        Paint3D(dc);
    dc.Detach();
    ::EndPaint(m_hWnd, &ps);
}

void CZovTabWnd::PaintFlat(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    HPEN border = ::CreatePen(PS_SOLID, 1, GetTabBorderColor());
    {
        platform::ScopedSelect pen(dc, border);
        tabLine(dc, client.left, m_rectTabsArea.top, client.right, m_rectTabsArea.top);
    }
    if (!m_rectTabSplitter.IsRectEmpty()) {
        fillSolid(dc, m_rectTabSplitter, GetBkColor());
        CRect frame = m_rectTabSplitter;
        ::DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    }
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, m_rectTabsArea.left, m_rectTabsArea.top, m_rectTabsArea.right,
                        m_rectTabsArea.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    {
        platform::ScopedSelect pen(dc, border);
        platform::ScopedSelect brush(dc, m_brush.GetSafeHandle());
        platform::ScopedSelect font(dc, m_fntTabs.GetSafeHandle());
        ::SetTextColor(dc, GetTabTextColor());
        for (int i = 0; i < m_nTabs; ++i)
            if (i != m_iActiveTab)
                DrawFlatTab(&dc, m_arTabs[i], FALSE);
    }
    if (m_iActiveTab >= 0) {
        HBRUSH activeBrush = ::CreateSolidBrush(GetActiveTabBkColor());
        {
            platform::ScopedSelect pen(dc, border);
            platform::ScopedSelect brush(dc, activeBrush);
            platform::ScopedSelect font(dc, m_fntTabsBold.GetSafeHandle());
            ::SetTextColor(dc, GetActiveTabTextColor());
            DrawFlatTab(&dc, m_arTabs[m_iActiveTab], TRUE);
        }
        ::DeleteObject(activeBrush);
    }
    ::RestoreDC(dc, saved);
    ::DeleteObject(border);
}

void CZovTabWnd::DrawFlatTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive) {
    const CRect r = pTab->m_rect;
    const int slant = r.Height() / 2;
    POINT corners[4] = {
        {r.left, r.top}, {r.right, r.top}, {r.right - slant, r.bottom - 1}, {r.left + slant, r.bottom - 1}};
    ::Polygon(*pDC, corners, 4);
    if (bActive) {
        HPEN page = ::CreatePen(PS_SOLID, 1, GetActiveTabBkColor());
        platform::ScopedSelect pen(*pDC, page);
        tabLine(*pDC, r.left + 1, r.top, r.right - 1, r.top);
    } else {
        tabLine(*pDC, r.left + slant, r.bottom - 1, r.right - slant, r.bottom - 1);
    }
    CRect text = r;
    if (m_sizeImage.cx > 0) {
        // A small arrow in the text colour marks the zone that asks for the tab's menu.
        const int x = r.left + m_sizeImage.cx, y = r.top + r.Height() / 2 - 1;
        HBRUSH glyph = ::CreateSolidBrush(::GetTextColor(*pDC));
        HPEN glyphPen = ::CreatePen(PS_SOLID, 1, ::GetTextColor(*pDC));
        {
            platform::ScopedSelect brush(*pDC, glyph);
            platform::ScopedSelect pen(*pDC, glyphPen);
            POINT arrow[3] = {{x, y - 2}, {x + 4, y - 2}, {x + 2, y + 1}};
            ::Polygon(*pDC, arrow, 3);
        }
        ::DeleteObject(glyph);
        ::DeleteObject(glyphPen);
        text.left += m_sizeImage.cx;
    }
    ::DrawText(*pDC, pTab->m_displayText, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CZovTabWnd::Paint3D(CDC& dc) {
    ::SetBkMode(dc, TRANSPARENT);
    CFont* font = GetGlobalUiData().InterfaceFont();
    platform::ScopedSelect selected(dc, font ? font->GetSafeHandle() : nullptr);
    ::SetTextColor(dc, GetTabTextColor());
    for (int i = 0; i < m_nTabs; ++i)
        if (i != m_iActiveTab)
            Draw3DTab(&dc, m_arTabs[i], FALSE);
    if (m_iActiveTab >= 0)
        Draw3DTab(&dc, m_arTabs[m_iActiveTab], TRUE);
}

void CZovTabWnd::Draw3DTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive) {
    HDC dc = *pDC;
    CRect r = pTab->m_rect;
    if (!bActive) {
        if (m_bTabsAtTop)
            r.top += 2;
        else
            r.bottom -= 2;
    }
    fillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    HPEN light = ::CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = ::CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN black = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // The side away from the page carries the cut corners.
    const int far = m_bTabsAtTop ? r.top : r.bottom - 1;
    const int near = m_bTabsAtTop ? r.bottom - 1 : r.top;
    const int inward = m_bTabsAtTop ? kCornerCut : -kCornerCut;
    {
        platform::ScopedSelect pen(dc, light);
        tabLine(dc, r.left, near, r.left, far + inward);
        tabLine(dc, r.left, far + inward, r.left + kCornerCut, far);
    }
    {
        platform::ScopedSelect pen(dc, black);
        tabLine(dc, r.left + kCornerCut, far, r.right - 1 - kCornerCut, far);
        tabLine(dc, r.right - 1 - kCornerCut, far, r.right - 1, far + inward);
        tabLine(dc, r.right - 1, far + inward, r.right - 1, near);
    }
    {
        platform::ScopedSelect pen(dc, shadow);
        tabLine(dc, r.left + kCornerCut, far - (m_bTabsAtTop ? -1 : 1), r.right - 1 - kCornerCut,
                far - (m_bTabsAtTop ? -1 : 1));
        tabLine(dc, r.right - 2, far + inward, r.right - 2, near);
    }
    if (bActive) {
        const CRect page = m_bTabsAtTop ? CRect(r.left + 1, r.bottom - kActiveStrip, r.right - 2, r.bottom)
                                        : CRect(r.left + 1, r.top, r.right - 2, r.top + kActiveStrip);
        fillSolid(dc, page, GetBkColor());
    }
    ::DeleteObject(light);
    ::DeleteObject(shadow);
    ::DeleteObject(black);
    if (r.Width() < m_sizeImage.cx + 1)
        return;
    if (m_Images.GetSafeHandle() && pTab->m_image >= 0)
        ImageList_Draw(m_Images, pTab->m_image, dc, r.left + 1, r.top + (r.Height() - m_sizeImage.cy) / 2,
                       ILD_TRANSPARENT);
    CRect text(r.left + m_sizeImage.cx + 4, r.top, r.right, r.bottom);
    ::DrawText(dc, pTab->m_displayText, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
