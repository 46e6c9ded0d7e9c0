#pragma once
// The colour picker's windows. CFODropColorPaletteWnd hosts one palette, paints it off-screen,
// hands it the mouse (while the button is held) and the keys, and passes its result messages on to
// the window that opened it. CFOPopupColorPaletteWnd opens beside the control the user clicked,
// inside the work area, and chooses the current colour when it loses activation. A pop-up hides
// after every result; the caller deletes it at its next opening.
#include "common/controls/fo_drop_color_palette_control.h"

#include <memory>

class CFODropColorPaletteWnd : public CWnd {
public:
    CFODropColorPaletteWnd();
    ~CFODropColorPaletteWnd() override;

    BOOL Create(DWORD style, int left, int top, int right, int bottom, CWnd* parent, UINT id, COLORREF colour,
                BOOL popup);
    void SetColor(COLORREF colour);
    CFODropColorPaletteControl* GetPalette() const { return m_palette.get(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CFODropColorPaletteControl> m_palette;
    CWnd* m_pNotify = nullptr;
};

class CFOPopupColorPaletteWnd : public CFODropColorPaletteWnd {
public:
    // anchor in screen coordinates; style bit 1 opens under the anchor's left edge (else at its
    // lower-right corner), flipping up or left where the work area has no room. 1 on success.
    virtual BOOL ShowPopup(DWORD style, const CRect& anchor, CWnd* notify, COLORREF colour, int width,
                           int height, DWORD reserved);
    // Where ShowPopup puts a window of that size.
    static CRect PopupRect(DWORD style, const CRect& anchor, int width, int height, const CRect& workArea);

protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()
};
