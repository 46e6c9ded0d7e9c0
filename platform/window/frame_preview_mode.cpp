// A frame giving its place to a print preview and taking it back.
#include "platform/window/frame_wnd.h"
#include "platform/window/menu_api.h"
#include "platform/window/print_preview_state.h"
#include "platform/window/view.h"

namespace {

// Renumbers the frame's child from one pane id to another, hiding or showing it; false when none.
bool movePane(CFrameWnd& frame, UINT fromId, UINT toId, int nCmdShow) {
    HWND pane = ::GetDlgItem(frame.m_hWnd, static_cast<int>(fromId));
    if (!pane)
        return false;
    ::ShowWindow(pane, nCmdShow);
    ::SetWindowLongPtr(pane, GWLP_ID, static_cast<LONG_PTR>(toId));
    return true;
}

} // namespace

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (!pState || !m_hWnd || pState->bInPreview == bPreview)
        return;
    if (bPreview) {
        for (CControlBar* bar : m_listControlBars) {
            if (bar->m_hWnd && bar->IsWindowVisible() && bar->GetDlgCtrlID() != AFX_IDW_PREVIEW_BAR) {
                pState->hiddenBars.push_back(bar->m_hWnd);
                bar->ShowWindow(SW_HIDE);
            }
        }
        pState->hMenu = ::GetMenu(m_hWnd);
        if (pState->hMenu)
            ::SetMenu(m_hWnd, nullptr);
        pState->hWndViewActiveOld = m_pViewActive ? m_pViewActive->m_hWnd : nullptr;
        SetActiveView(nullptr, FALSE);
        movePane(*this, pState->nIDMainPane, AFX_IDW_PANE_SAVE, SW_HIDE);
    } else {
        movePane(*this, AFX_IDW_PANE_SAVE, pState->nIDMainPane, SW_SHOW);
        if (pState->hMenu && ::IsMenu(pState->hMenu))
            ::SetMenu(m_hWnd, pState->hMenu);
        for (HWND bar : pState->hiddenBars)
            if (::IsWindow(bar))
                ::ShowWindow(bar, SW_SHOWNOACTIVATE);
        pState->hiddenBars.clear();
        auto* old = dynamic_cast<CView*>(CWnd::FromHandlePermanent(pState->hWndViewActiveOld));
        if (old && old->GetParentFrame() == this)
            SetActiveView(old);
    }
    pState->bInPreview = bPreview;
    RecalcLayout();
}
