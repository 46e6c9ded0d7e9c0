#pragma once
// The quiet small tables of the right-hand panels: their own font, columns stretched to the width,
// no grid lines, no row marking, no horizontal bar and no column sets; the instrument is the page's,
// and the keys and double clicks that matter to the page go to the hosting panel.
#include "lmr/grid/uo_grid/uo_grid_table.h"

class CGridRightBase : public CUOGridTable {
    DECLARE_DYNCREATE(CGridRightBase)
public:
    // The font setting of the right-hand small tables.
    static constexpr short kSideTableFontId = 2023;

    CFont* GetCustomFont() override;
    virtual BOOL IsFixedLayout() { return FALSE; }
    // Stretched columns and the grid-line mode.
    virtual DWORD GetInitialStyle() { return kGridStretchColumns | kGridNoLines; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    // The panel gets the double click; no instrument is opened.
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // The numeric keypad's plus and minus belong to the panel.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    CString GetTitle() override { return CString(); }
    void SelectRows(CDC* dc, int firstRow, int lastRow, BOOL select, int flags) override;
    BOOL HasHorzScrollBar() override { return FALSE; }
    // The current instrument of the page frame the grid lies in; null outside one.
    StockUserInfo* GetFocusStock() override;
    BOOL CanSwitchColumnGroup() override { return FALSE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
