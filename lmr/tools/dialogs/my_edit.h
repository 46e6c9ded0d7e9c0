#pragma once
// The hint box of the screen capture: a read-only text on a sky picture that jumps to the other top
// corner of the screen whenever the mouse comes over it, so it never hides what is being captured.
// It shows no caret.
#include "common/controls/zov_edit.h"

class CMyEdit : public CZovEdit {
public:
    static constexpr UINT kBackground = 10393;
    static constexpr int kCornerMargin = 10;
    // How far from the screen's right edge the box goes in the right corner.
    static constexpr int kRightCornerOffset = 180;

    bool JumpsToLeft() const { return m_jumpToLeft; }
    void SetTextColour(COLORREF colour) { m_textColour = colour; }

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool m_jumpToLeft = true;
    COLORREF m_textColour = 0;
};
