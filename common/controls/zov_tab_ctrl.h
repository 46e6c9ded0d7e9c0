#pragma once
// The library's tab control base: its message handlers are virtual operations, so derived tab bars
// change painting, sizing and mouse handling by overriding one, and its background takes the
// dialog face colour of the control colour table.
#include "platform/controls/tab_control.h"

class CZovTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(CZovTabCtrl)
public:
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    virtual CSize GetTabAreaOffset() { return CSize(0, 0); }
    virtual BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    virtual int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    virtual BOOL HighlightItem(int nItem, BOOL bHighlight = TRUE);

    // Owner-drawn fixed tabs, and at least one of them.
    BOOL HasOwnerDrawnTabs() const;
    // Moves the tab control's scroll arrows beside the tabs' area.
    void RepositionUpDown();

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
