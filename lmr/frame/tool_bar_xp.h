#pragma once
// A resource tool bar that paints its buttons in the program's flat look: a light face, a framed
// pale fill on the hot, checked or pressed button, lifted icons when hot, grey silhouettes when
// disabled, a split drop-down part and its own separator lines.
#include "lmr/frame/uo_cj_tool_bar.h"

class CToolBarXP : public CUOCJToolBar {
    DECLARE_DYNAMIC(CToolBarXP)
public:
    BOOL LoadToolBar(UINT nIDResource);
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // 0 outside a layout, 1 while a horizontal one is computed, 2 while a vertical one is.
    BYTE GetLayoutDirection() const { return m_layoutDirection; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void PaintButton(CDC& dc, int index, int hot, CImageList* images, CPoint cursor, const CRect& client);
    BYTE m_layoutDirection = 0;
};
