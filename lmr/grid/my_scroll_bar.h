#pragma once
// The scroll bar a report host window gives its grid: a flat bar drawn in the settings' scroll-bar
// colours, keeping its own scroll state and told which window's scrolling it shows. It steps once
// per click (no repeat), drags its thumb within the reachable range and tells its parent of every
// button release. The host lays it out; its visibility is its WS_VISIBLE style.
#include "common/controls/zov_scroll_bar.h"
#include "platform/gdi/gdi_classes.h"

class CMyScrollBar : public CZovScrollBar {
public:
    // The parts a click can land on; none is reported to the parent as code 0xFFFF.
    enum Part { kNone = -1, kFirstArrow = 0, kSecondArrow = 1, kPageBefore = 2, kPageAfter = 3, kThumb = 4 };

    CMyScrollBar();
    // SBS_VERT in the style makes the vertical bar.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Keeps the strip of 9 x 3 tiles (the caller still owns it) for the bar's thickness; the thumb's
    // rectangle as the bar now stands.
    CRect SetSkin(HBITMAP skin);
    void BindTo(CWnd* window) { m_boundWnd = window; }
    CWnd* GetBoundWindow() const { return m_boundWnd; }
    BOOL IsShown() const;

    // The part's rectangle in client coordinates as the scroll state now stands.
    CRect GetPartRect(Part part) const;
    Part HitTestPart(CPoint point) const;
    bool IsThumbHot() const { return m_thumbHot; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int arrowLength() const { return m_thickness + 3; }
    int trackLength() const { return m_barLength - 2 * arrowLength(); }
    // A span [from, to) along the bar, across its whole thickness.
    CRect span(int from, int to) const;
    void dragThumbTo(CPoint point);
    void paintBar(CDC& dc, const CRect& client);
    void paintArrow(CDC& dc, const CRect& arrow, bool pointsToStart);

    CWnd* m_boundWnd = nullptr;
    int m_barLength = 0;
    int m_thickness = 0;
    bool m_thumbHot = false;
    Part m_pressedPart = kNone;
    bool m_pressedPartLeft = false;
    bool m_thumbDragging = false;
    CPoint m_dragPoint;
    int m_dragStartPosition = 0;
    // The thumb's length at the last paint: a drag moves by what the user saw.
    int m_paintedThumbLength = 0;
    CPen m_thinPen;
    CPen m_widePen;
};
