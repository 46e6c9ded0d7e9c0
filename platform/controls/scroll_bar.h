#pragma once
// The class library's CScrollBar over the "SCROLLBAR" control: the control's position, range, page and
// arrows, read and set through the same calls as a window's own bars (SB_CTL), so that a class deriving
// from it which answers the SBM_* messages itself is served by them too.
#include "platform/window/wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    // dwStyle takes SBS_HORZ or SBS_VERT with the window styles.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    // Returns the previous position.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The highest position the thumb can reach: the range's end less the page.
    int GetScrollLimit();
    // The caller sets cbSize to sizeof(SCROLLBARINFO).
    BOOL GetScrollBarInfo(PSCROLLBARINFO pScrollInfo) const;
};
