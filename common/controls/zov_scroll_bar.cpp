#include "common/controls/zov_scroll_bar.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CZovScrollBar, CSkinScrollBar)

BEGIN_MESSAGE_MAP(CZovScrollBar, CSkinScrollBar)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_REFLECT_BASE + WM_HSCROLL, &CZovScrollBar::OnReflectedHScroll)
ON_MESSAGE(WM_REFLECT_BASE + WM_VSCROLL, &CZovScrollBar::OnReflectedVScroll)
END_MESSAGE_MAP()

void CZovScrollBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CSkinScrollBar::OnLButtonDown(nFlags, point);
    OnLButtonDownHook(nFlags, point);
}

void CZovScrollBar::OnLButtonDownHook(UINT, CPoint) {}

// The receiver casts lParam back to the bar, so it is the object's address, not the window handle.
LRESULT CZovScrollBar::OnReflectedHScroll(WPARAM wParam, LPARAM) {
    if (m_notifyWnd)
        ::SendMessage(m_notifyWnd, WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(this));
    return 0;
}

LRESULT CZovScrollBar::OnReflectedVScroll(WPARAM wParam, LPARAM) {
    if (m_notifyWnd)
        ::SendMessage(m_notifyWnd, WM_VSCROLL, wParam, reinterpret_cast<LPARAM>(this));
    return 0;
}

int CZovScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return CSkinScrollBar::SetScrollPos(nPos, bRedraw);
}

void CZovScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    CSkinScrollBar::SetScrollRange(nMinPos, nMaxPos, bRedraw);
}

void CZovScrollBar::ShowScrollBar(BOOL bShow) {
    CSkinScrollBar::ShowScrollBar(bShow);
}

BOOL CZovScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    return CSkinScrollBar::SetScrollInfo(lpScrollInfo, bRedraw);
}

BOOL CZovScrollBar::EnableScrollBar(UINT nArrowFlags) {
    return CSkinScrollBar::EnableScrollBar(nArrowFlags);
}
