// The zoom button of a grid inside a page view: while the page shares its frame with other views, a
// small button at the top right of the cells zooms that view in or out.
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/window_api.h"

namespace {

constexpr const char* kGridZoomButtonSpec = "放大.bmp,0,15,,,放大/缩小本视图";
constexpr int kGridZoomSquare = 16;
// "放大/缩小单元" of the page frames.

} // namespace

CViewCutPage* CUOGridCtrl::GetHostPage() {
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        if (auto* page = dynamic_cast<CViewCutPage*>(parent))
            return page;
    return nullptr;
}

void CUOGridCtrl::AddZoomButton() {
    if (zoomButton != nullptr || GetHostPage() == nullptr)
        return;
    zoomButton = std::make_unique<CDrawBitBut>();
    zoomButton->AddButton(kGridZoomButtonSpec, 0);
}

RECT CUOGridCtrl::ZoomButtonSquare() {
    RECT client;
    GetClientRect(&client);
    return RECT{client.right - kGridZoomSquare, client.top, client.right, client.top + kGridZoomSquare};
}

BOOL CUOGridCtrl::IsZoomButtonShown() {
    CViewCutPage* page = GetHostPage();
    if (zoomButton == nullptr || page == nullptr || !page->IsInMultiViewFrame())
        return FALSE;
    RECT client;
    GetClientRect(&client);
    const long long needed = static_cast<long long>(pageCount) * rowsPerSection * defaultRowHeight *
                             std::max<int>(1, displayParam.sectionCount);
    return needed < client.bottom - client.top ? TRUE : FALSE;
}

void CUOGridCtrl::DrawZoomButton(CDC* dc) {
    if (!IsZoomButtonShown())
        return;
    const RECT square = ZoomButtonSquare();
    zoomButton->Draw(dc, square);
    // The page hit-tests and tips its buttons in its own coordinates (a grid painted before its
    // button is made has none to place).
    CViewCutPage* page = GetHostPage();
    if (zoomButton->GetCount() == 0 || page == nullptr)
        return;
    RECT logical = square;
    MapWindowPoints(page, &logical);
    page->DeviceToLogicalRect(&logical);
    zoomButton->GetButton(0)->rect = logical;
}

int CUOGridCtrl::TrackZoomButton(CPoint point) {
    if (!IsZoomButtonShown())
        return 0;
    CViewCutPage* page = GetHostPage();
    POINT logical = point;
    MapWindowPoints(page, &logical, 1);
    page->DeviceToLogicalPoint(&logical);
    const int taken = zoomButton->OnMouseMove(logical.x, logical.y, page);
    if (taken == 0) {
        RECT square = ZoomButtonSquare();
        MapWindowPoints(page, &square);
        page->InvalidateRect(&square, FALSE);
    }
    return taken;
}

BOOL CUOGridCtrl::PressZoomButton(CPoint point) {
    const RECT square = ZoomButtonSquare();
    if (!IsZoomButtonShown() || !PtInRect(&square, point))
        return FALSE;
    if (CWnd* frame = GetActiveGridFrame())
        frame->SendMessage(WM_COMMAND, kZoomCellCommand, 0);
    return TRUE;
}
