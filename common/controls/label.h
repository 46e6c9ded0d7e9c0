#pragma once
// A static label in colours and a font of its own that can act as a link: with the notify style a
// click opens its link (or, without one, its own text) in the desktop's browser, and a cursor of
// its own shows over it. Only http and https addresses are opened; any other text is refused and
// the refusal logged, so a label never starts a local file or program.
#include "platform/base/cstring.h"
#include "platform/controls/static_control.h"
#include "platform/gdi/gdi_classes.h"

class CLabel : public CStatic {
public:
    CLabel();

    CLabel& SetTextColor(COLORREF colour);
    // Shows at the next repaint.
    CLabel& SetBkColor(COLORREF colour);
    // Without the notify style the label hears no clicks.
    CLabel& SetLinkNotify(BOOL on);
    // Null leaves the cursor to the default handling.
    void SetLinkCursor(HCURSOR cursor) { m_hLinkCursor = cursor; }
    void SetLink(const CString& link) { m_strLink = link; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crText;
    CBrush m_background;
    LOGFONT m_logFont{};
    CFont m_font;
    HCURSOR m_hLinkCursor = nullptr;
    CString m_strLink;
};
