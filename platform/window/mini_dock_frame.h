#pragma once
// The small frame a floating control bar lives in: a captioned pop-up window owned by the bar's
// frame, holding one floating dock bar (AFX_IDW_DOCKBAR_FLOAT) and sized to the bar it holds.
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"

class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    // A hidden mini frame owned by pParent (the dock site) at the screen point.
    BOOL Create(CFrameWnd* pParent, POINT ptScreen);
    // The window fits the floating bar's size around the client.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Grows a client rectangle by the mini frame's caption and border to its window rectangle;
    // bSizable: the sizing border a frame holding a dynamic-size bar has.
    static void CalcBorders(LPRECT lpClientRect, BOOL bSizable = FALSE);
    // A frame holding a dynamic-size bar gets a sizing border, which resizes the bar.
    void SetSizable(BOOL bSizable);

    CDockBar m_wndDockBar;

protected:
    // Closing the mini frame hides its bar; the frame stays for the next time the bar floats.
    afx_msg void OnClose();
    // The caption drags the floating bar (it may dock again), a double click docks it back; the
    // sizing border of a dynamic-size bar's frame resizes the bar.
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    // The floating bar with a dock context, or null.
    CControlBar* DraggableBar() const;
    DECLARE_MESSAGE_MAP()
};
