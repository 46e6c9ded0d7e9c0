#pragma once
// A draggable bar between two child windows of a dialog that lie one above the other: the bar is
// the gap between them. The dialog derives from this as a second base, hands it its mouse messages
// and moves its children when the bar reports how far it was dragged (WM_USER + 1001, lParam the
// offset, sent only for a non-zero one). While dragging, an inverted bar follows the mouse.
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

class CWnd;

class CUOSplitterBase {
public:
    static constexpr UINT kOffsetMessage = 0x0400 + 1001;
    // Panes stacked: a horizontal bar that moves up and down.
    static constexpr int kStacked = 2;

    CUOSplitterBase();
    virtual ~CUOSplitterBase();
    CUOSplitterBase(const CUOSplitterBase&) = delete;
    CUOSplitterBase& operator=(const CUOSplitterBase&) = delete;

    virtual void OnMouseMove(UINT flags, CPoint* point, CWnd* host);
    virtual void OnLButtonUp(UINT flags, CPoint* point, CWnd* host);
    virtual void OnLButtonDown(UINT flags, CPoint* point, CWnd* host);
    // The dialog stores itself as the host and its two windows as the panes; whether both exist.
    virtual BOOL AttachPanes() = 0;
    virtual void DrawTracker(const CRect& rect);
    // The bar between the panes in the host's client coordinates; false without host and panes or
    // when the panes touch.
    virtual bool GetBarRect(CRect& rect);

    void SetHost(CWnd* host) { m_host = host; }
    void SetFirstPane(CWnd* pane) { m_upper = pane; }
    void SetSecondPane(CWnd* pane) { m_lower = pane; }
    bool IsTracking() const { return m_tracking != FALSE; }
    // Moves a child's edge by the offset: edge 1 its bottom (right), 0 its top (left), 2 the whole
    // window down (right); horizontal picks left and right. Other edges change nothing.
    void MoveChildEdge(CWnd* child, int offset, int edge, bool horizontal);

private:
    // The point's y kept twice the bar's height inside the host's client area.
    int LimitedY(int y) const;

    CWnd* m_upper = nullptr;
    CWnd* m_lower = nullptr;
    int m_layout = kStacked;
    CWnd* m_host = nullptr;
    BOOL m_tracking = FALSE;
    CPoint m_start{-1, -1};
    CPoint m_last{-1, -1};
    CSize m_barSize;
    CRect m_tracker;
    HCURSOR m_cursor = nullptr;
};
