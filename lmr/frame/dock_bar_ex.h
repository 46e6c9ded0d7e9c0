#pragma once
// The frame's dock bars for the customisable tool bars: bars keep rows as on the platform's dock
// bar, but flat customisable tool bars sit edge to edge where other bars overlap by two pixels, and
// a row that runs past the frame's width wraps its first bar that starts beyond it.
#include "platform/window/dock_bar.h"

class CFrameWnd;

class CDockBarEx : public CDockBar {
    DECLARE_DYNAMIC(CDockBarEx)
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The flat border lines on the sides the style names, in the button face; a horizontal dock
    // bar's top and bottom lines in the shadow. A vertical dock bar has no bottom line. The
    // rectangle comes back inside the lines.
    void DrawBorders(CDC* pDC, CRect& rect);

protected:
    // The border lines take a line of the window on each side that has one.
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool IsVertical() const { return (m_dwStyle & CBRS_ORIENT_HORZ) == 0; }
};

// Dock bars of this kind on the frame's sides that dwDockStyle names, in place of the platform's.
void EnableFrameDocking(CFrameWnd* pFrame, DWORD dwDockStyle);
