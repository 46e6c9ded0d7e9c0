#pragma once
// A light owner-drawn push button: a filled face showing hover and press, optional 3-D edges,
// centred text in the default GUI font, and the data tip of its dialog while the pointer is over
// it. Derived buttons change the face through DrawBackground.
#include "platform/base/cstring.h"
#include "platform/controls/button.h"

class CZovShadeButton : public CButton {
    DECLARE_DYNAMIC(CZovShadeButton)
public:
    // DrawBackground kinds.
    enum { kFaceNormal = 0, kFaceHover = 1, kFaceFocus = 2 };

    CZovShadeButton();

    // Kind 0 fills with the button face, 1 with the window colour, 2 with the tip background (not
    // while the mouse is down); then a black one-pixel frame. FALSE without a device context.
    virtual BOOL DrawBackground(CDC* pDC, const CRect& rect, int nKind);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    COLORREF SetTextColour(COLORREF colour);
    void SetTipText(LPCTSTR lpszText) { m_strTipText = lpszText ? lpszText : ""; }
    void SetEdged(BOOL bEdged) { m_bEdged = bEdged; }
    bool IsHovered() const { return m_bHovered != 0; }

protected:
    // The window becomes owner-drawn whichever way it is subclassed (DDX_ZovControl included).
    void PreSubclassWindow() override;

    afx_msg LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BYTE m_bHovered = 0;
    BYTE m_bMouseDown = 0;
    CString m_strTipText;
    COLORREF m_crText;
    BOOL m_bEdged = 0;
};
