// The page's side of the mouse: clicks, moves and releases go to the current pane after the view
// base's tools and selection have had them; a click makes the page the frame's active one and the
// program's last clicked page; a right click in pan mode with both pan styles ends pan mode; a right
// click while a polyline is being placed finishes it.
#include "lmr/chart/drawing/lines/draw_polyline_finish.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/input_api.h"

namespace {
// The view base's own tools: the polyline and the drawing tools.
constexpr int kPolylineTool = 1;
constexpr DWORD kContextHelpOption = 0x10000000;
constexpr DWORD kSecondPanStyle = 0x20000;
constexpr DWORD kNoRightClickState = 0x10000;
} // namespace

BOOL CViewCutPage::InContextHelpMode() {
    return GetPublicData()->TestOptionBits(kContextHelpOption, 0);
}

BOOL CViewCutPage::IsViewTool() const {
    const int tool = GetCurrentTool();
    return tool == kPolylineTool || (tool >= 0 && kLineToolCommands.Contains(static_cast<UINT>(tool)));
}

void CViewCutPage::ActivateByClick() {
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->ActivatePage(this);
    SetLastClickedPage(this);
}

int CViewCutPage::OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) {
    // A click activates the page through its own press handling, never by the frame's default view
    // activation: a right-hand panel beside a chart leaves the chart the view that typed codes and
    // menu commands reach.
    if (dynamic_cast<CView*>(topLevel) == nullptr)
        return CWnd::OnMouseActivate(topLevel, hitTest, message);
    if (IsDisplayMode(2))
        m_bActive = 1;
    return CUOBaseView::OnMouseActivate(topLevel, hitTest, message);
}

void CViewCutPage::OnViewLButtonDown(UINT flags, int x, int y) {
    if (GetPageChildFrame() == nullptr || currentCut == nullptr || InContextHelpMode())
        return;
    if (IsLinkedWindowMode()) {
        if (CWnd* grid = GetLinkedTableWnd())
            grid->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(x, y));
        return;
    }
    CUOBaseView::OnViewLButtonDown(flags, x, y);
    if (!m_bToolCursorArmed) {
        // This click only arms the tool cursor again; the next one reaches the pane.
        m_bToolCursorArmed = 1;
        return;
    }
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    if (IsRightPanelView() || IsDisplayMode(2)) {
        if (TestState(kStateInSplitPage))
            ActivateByClick();
        // A panel of a comprehensive page leaves its page's main chart the active one.
        if (CViewCutPage* main = GetHostView()->m_pMainView; main != nullptr && main != this)
            if (CPageFrameBase* frame = GetPageChildFrame())
                frame->ActivatePage(main);
        if (currentCut->OnLButtonDown(flags, logical.x, logical.y, nullptr))
            return;
        SetFocus();
        return;
    }
    ActivateByClick();
    if (GetCurrentTool() == 0)
        currentCut->OnLButtonDown(flags, logical.x, logical.y, nullptr);
}

void CViewCutPage::OnViewLButtonUp(UINT flags, int x, int y) {
    if (InContextHelpMode()) {
        if (currentCut != nullptr)
            ShowContextHelpAt(x, y);
        return;
    }
    CUOBaseView::OnViewLButtonUp(flags, x, y);
    if (currentCut != nullptr)
        currentCut->OnLButtonUp(flags, x, y, nullptr);
}

// The help of the object under the release, shown there; the question ends help mode.
void CViewCutPage::ShowContextHelpAt(int x, int y) {
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    const CString caption = currentCut->GetHelpTextAt(logical.x, logical.y);
    CPoint screen(x, y);
    ClientToScreen(&screen);
    CPublicData* settings = GetPublicData();
    settings->ShowTipMessage(screen.x, screen.y, caption, settings->GetHelpID(caption), 0, 0);
    settings->ClearOptionBits(kContextHelpOption, 0);
}

void CViewCutPage::OnViewLButtonDblClk(UINT flags, int x, int y) {
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    if (currentCut != nullptr)
        currentCut->OnLButtonDblClk(flags, logical.x, logical.y, nullptr);
}

void CViewCutPage::OnViewMouseMove(UINT flags, int x, int y) {
    if (CPoint(x, y) == m_ptLastMove)
        return;
    m_bActive = 1;
    CUOBaseView::OnViewMouseMove(flags, x, y);
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    if (flags != MK_LBUTTON) {
        if (InContextHelpMode()) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
            return;
        }
        if (currentCut != nullptr)
            currentCut->OnMouseMove(flags, logical.x, logical.y, nullptr);
        return;
    }
    if (!GetSelection().empty() && currentCut != nullptr && IsActivePage())
        currentCut->OnMouseMove(flags, logical.x, logical.y, nullptr);
}

void CViewCutPage::OnViewRButtonDown(UINT flags, int x, int y) {
    if (GetCurrentTool() == kPolylineTool && OfferRightButtonToPolyline(currentCut, this, FALSE))
        return;
    if (GetPageChildFrame() == nullptr || InContextHelpMode() || TestState(kNoRightClickState))
        return;
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    if (!(IsRightPanelView() || IsDisplayMode(2)) || TestState(kStateInSplitPage))
        ActivateByClick();
    int result = 0;
    if (currentCut != nullptr)
        currentCut->OnRButtonDown(flags, logical.x, logical.y, this, &result);
}

void CViewCutPage::OnViewRButtonUp(UINT flags, int x, int y) {
    if (GetCurrentTool() == kPolylineTool && OfferRightButtonToPolyline(currentCut, this, TRUE))
        return;
    if (InContextHelpMode()) {
        GetPublicData()->ClearOptionBits(kContextHelpOption, 0);
        return;
    }
    if (TestState(kNoRightClickState))
        return;
    if (TestCutStyle(kCutPanMode)) {
        // With both pan styles set, the right click ends pan mode instead of opening a menu.
        if (TestCutStyle(kSecondPanStyle))
            RemoveCutStyle(kCutPanMode | kSecondPanStyle, TRUE);
        return;
    }
    if (currentCut == nullptr)
        return;
    // A pane that opens its menu on the press sends the release itself, without a point: the menu
    // goes where the pointer is.
    if (x == 0 && y == 0) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        x = cursor.x;
        y = cursor.y;
    }
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    // The pane's answer to a right-button release is its context action; a pane with none leaves
    // the page's chart menu.
    int result = 0;
    if (!currentCut->OnContextMenu(flags, logical.x, logical.y, this, &result))
        ShowChartMenu(x, y, 0);
}
