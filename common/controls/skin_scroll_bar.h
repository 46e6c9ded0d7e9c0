#pragma once
// A scroll bar painted from one skin bitmap and keeping its own scroll state. The bitmap holds nine
// square tiles per row (arrows, thumb and track of both directions), in a normal, a hot and a pressed
// row. It reports to its parent with WM_VSCROLL / WM_HSCROLL as a system scroll bar does, but never
// with SB_ENDSCROLL.
#include "platform/controls/scroll_bar.h"

class CSkinScrollBar : public CScrollBar {
    DECLARE_DYNAMIC(CSkinScrollBar)
public:
    enum Row { kRowNormal = 0, kRowHot = 1, kRowPressed = 2 };

    CSkinScrollBar();

    // Keeps the bitmap (the caller still owns it) and returns where the bar should go: its window
    // rectangle in the parent's client coordinates, as thick as one tile. Nothing is repainted.
    CRect SetBitmap(HBITMAP bitmap);
    BOOL IsVertical() const;
    // The part code (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK) under a client
    // point, or -1 before the bar.
    int HitTest(CPoint point) const;
    CRect GetRect(int code) const;
    CRect GetImageRect(int code, int row = kRowNormal) const;
    void TileBlt(HDC target, CRect destination, CRect tile) const;
    void DrawThumb(HDC target, CRect destination, CRect tile) const;
    void DrawArrow(int code, int row);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

protected:
    // WM_VSCROLL or WM_HSCROLL to the parent window, with the bar's window in lParam.
    void NotifyParent(int code, int position);
    // The point's coordinate along the bar.
    int Along(CPoint point) const { return IsVertical() ? point.y : point.x; }

    HBITMAP m_skin = nullptr;
    int m_tile = 0;
    int m_length = 0;
    SCROLLINFO m_info;
    bool m_dragging = false;
    CPoint m_dragStart;
    int m_dragStartPos = 0;
    int m_clickedPart = -1;
    bool m_repeating = false;
    int m_hotPart = -1;
    bool m_paused = false;
    bool m_leaveTracking = false;

private:
    // Draws with the skin selected into a memory context, straight into the window.
    template <typename Fn> void withSkin(HDC target, Fn draw) const;
    void drawPart(HDC target, int code, int row) const;
    void repaintTrackAndThumb();
    void repeatTick();
    void dragTo(CPoint point);
    LRESULT setScrollInfo(const SCROLLINFO& info, bool redraw);
};
