#pragma once
// An owner-drawn tab bar of trapezoid tabs, wider at the top as sheet tabs at the foot of a window,
// painted through a double buffer with the selected tab drawn last over its neighbours. The derived
// bar supplies colours, pen, font and images; without them the bar uses the system's colours.
#include "common/controls/zov_tab_ctrl.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"

class CZovDrawTabCtrl : public CZovTabCtrl {
    DECLARE_DYNAMIC(CZovDrawTabCtrl)
public:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;

    virtual void OnSelChange(NMHDR* pNotify, LRESULT* pResult);
    virtual void DrawTab(CDC* pDC, const TCITEM& item, const CRect& rect);
    virtual const COLORREF* GetTextColour() { return nullptr; }
    virtual const COLORREF* GetTabColour() { return nullptr; }
    virtual const COLORREF* GetBackColour() { return nullptr; }
    virtual const COLORREF* GetSelTextColour() { return nullptr; }
    virtual const COLORREF* GetSelTabColour() { return nullptr; }
    virtual const COLORREF* GetExtraColour() { return nullptr; }
    // Creates the outline pen in pen; left empty, the outline is black.
    virtual void GetLinePen(CPen& pen) { (void)pen; }
    virtual CFont* GetTabFont() { return nullptr; }
    virtual CImageList* GetImageList() { return nullptr; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void makeLinePen(CPen& pen);
};
