// The size-parent layout: a parent asks each of its bars in turn to take its room from the rectangle
// left by the bars before it, then gives what is left to one remaining child (the view or the MDI
// client). Placements are deferred so the children move together.
#include "platform/window/reposition_bars.h"
#include "platform/window/frame_ids.h"
#include "platform/window/wnd.h"

// Bars can call this in a measuring pass too: the layout then holds no deferral handle, so it
// returns at the first test and moves nothing.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
    if (!lpLayout || !lpLayout->hDWP || !::IsWindow(hWnd))
        return;
    RECT current;
    ::GetWindowRect(hWnd, &current);
    // GetWindowRect gives screen coordinates while lpRect is in the parent's client coordinates,
    // so the corners are converted before the two are compared.
    HWND parent = ::GetParent(hWnd);
    if (parent) {
        POINT corners[2] = {{current.left, current.top}, {current.right, current.bottom}};
        ::ScreenToClient(parent, &corners[0]);
        ::ScreenToClient(parent, &corners[1]);
        current = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    if (current.left == lpRect->left && current.top == lpRect->top && current.right == lpRect->right &&
        current.bottom == lpRect->bottom)
        return;
    // DeferWindowPos may hand back a different handle, so the result replaces the old one. After a
    // failure it is null, and later calls for this layout return early.
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                      lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                      SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    if (!m_hWnd)
        return;
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // Masking out reposNoPosLeftOver lets a query combined with that flag still count as a query.
    bool query = (nFlags & ~reposNoPosLeftOver) == reposQuery;
    // The 8 is a first guess at the number of windows; the deferral list grows when more are
    // added.
    if (!query)
        layout.hDWP = ::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    // Children are visited in Z order, which therefore decides who takes room first: a bar higher
    // in the order gets the outer edge.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // Tested before the range, so the left-over child is not asked to take room even when its
        // id lies between nIDFirst and nIDLast.
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && CWnd::FromHandlePermanent(child))
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (query) {
        if (lpRectParam) {
            // A stretched query answers with the room left over; otherwise the answer is the total
            // size the bars asked for, placed at the origin.
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                *lpRectParam = {0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        }
        return;
    }
    // Here lpRectParam holds four border widths, not a rectangle: {2, 2, 2, 2} turns a left-over
    // area of (0, 0, 200, 100) into (2, 2, 198, 98).
    if (nFlags == reposExtra && lpRectParam) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (leftOver && !(nFlags & reposNoPosLeftOver))
        AfxRepositionWindow(&layout, leftOver, &layout.rect);
    ::EndDeferWindowPos(layout.hDWP);
}
