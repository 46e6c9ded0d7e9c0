#pragma once
// The program's scroll bar: a skinned bar that also passes its scroll notifications on to a notify
// window, with the bar object's address in lParam, and whose scroll-bar operations derived bars can
// replace.
#include "common/controls/skin_scroll_bar.h"

class CZovScrollBar : public CSkinScrollBar {
    DECLARE_DYNAMIC(CZovScrollBar)
public:
    CZovScrollBar() = default;

    // 0 stops the passing on.
    void SetNotifyWnd(HWND notify) { m_notifyWnd = notify; }
    HWND GetNotifyWnd() const { return m_notifyWnd; }

    virtual void OnLButtonDownHook(UINT nFlags, CPoint point);
    virtual int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    virtual void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    virtual void ShowScrollBar(BOOL bShow = TRUE);
    virtual BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    virtual BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnReflectedHScroll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReflectedVScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    HWND m_notifyWnd = nullptr;
};
