/*
 * Sets up how the side tables behave: their style bits are applied once the window exists, keypad
 * plus and minus and double clicks are sent to the parent window, and the instrument is found by
 * walking up the chain of parents.
 */
#include "lmr/grid/grid_right_base.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_base_view.h"

IMPLEMENT_DYNCREATE(CGridRightBase, CUOGridTable)

CFont* CGridRightBase::GetCustomFont() {
    return GridSettingsFont(kSideTableFontId);
}

LRESULT CGridRightBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CUOGridTable::WindowProc(message, wParam, lParam);
    // The bits are replaced after a successful create. Calling the virtual GetInitialStyle here
    // rather than in a constructor lets a derived class's override take effect.
    if (message == WM_CREATE && result != -1)
        style = (style & ~(kGridLineStyleMask | kGridStretchColumns)) | GetInitialStyle();
    return result;
}

void CGridRightBase::OnLButtonDown(UINT flags, CPoint point) {
    CUOGridCtrl::OnLButtonDown(flags, point);
}

void CGridRightBase::OnLButtonDblClk(UINT flags, CPoint point) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_LBUTTONDBLCLK, flags, MAKELPARAM(point.x, point.y));
}

void CGridRightBase::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_ADD || key == VK_SUBTRACT) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, key, 0);
        return;
    }
    CUOGridTable::OnKeyDown(key, repeat, flags);
}

void CGridRightBase::SelectRows(CDC* dc, int firstRow, int lastRow, BOOL, int flags) {
    CUOGridTable::SelectRows(dc, firstRow, lastRow, FALSE, flags);
}

StockUserInfo* CGridRightBase::GetFocusStock() {
    for (CWnd* window = GetParent(); window != nullptr; window = window->GetParent())
        if (auto* frame = dynamic_cast<CPageFrameBase*>(window)) {
            // The nearest page frame settles the answer: if it has no current view the result is
            // null, and no outer frame is tried.
            CUOBaseView* view = frame->GetCurrentView();
            return view != nullptr ? view->GetStock() : nullptr;
        }
    return nullptr;
}
