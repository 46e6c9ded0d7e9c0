#pragma once
// A pop-up colour palette: a grid of colour cells and a "更多颜色..." button under them. A click on
// a cell posts kColorChosen with wParam = the colour, a right click kOtherColorChosen; the button
// posts kMoreColors with wParam = the palette's current colour, asking the owner for the full
// colour dialog. The owner creates, shows and deletes it.
#include "platform/base/win_geometry.h"
#include "platform/window/wnd.h"

class CFOPopupColorPaletteWnd : public CWnd {
public:
    static constexpr UINT kColorChosen = 1244;
    static constexpr UINT kOtherColorChosen = 1245;
    static constexpr UINT kMoreColors = 1246;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;

    // anchor is in screen coordinates; the palette opens below it.
    BOOL Create(DWORD dwStyle, const RECT& anchor, CWnd* pNotify, COLORREF current, SIZE size);
    COLORREF GetCurrentColor() const { return m_current; }
    static COLORREF CellColor(int index);
    // The cell's rectangle in client coordinates; the button's for index kColumns * kRows.
    CRect CellRect(int index) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int hitTest(CPoint point) const;
    void report(UINT message, WPARAM colour);

    CWnd* m_pNotify = nullptr;
    COLORREF m_current = 0;
};
