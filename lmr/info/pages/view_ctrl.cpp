/*
 * Puts a mini page view where a dialog's static control stood, without scroll bars or extended
 * styles.
 */
#include "lmr/info/pages/view_ctrl.h"

#include "platform/controls/static_control.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CViewCtrl, CViewMini)

BEGIN_MESSAGE_MAP(CViewCtrl, CViewMini)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CViewCtrl::CreateInDialog(UINT controlId, CWnd* dialog) {
    if (dialog == nullptr)
        return FALSE;
    CStatic placeholder;
    if (!placeholder.SubclassDlgItem(controlId, dialog))
        return FALSE;
    CRect rect;
    placeholder.GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    // The rectangle is taken first; then the control goes, so that its id is free for the view.
    placeholder.DestroyWindow();
    return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, dialog, controlId, nullptr);
}

BOOL CViewCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle = 0;
    cs.style &= ~(WS_HSCROLL | WS_VSCROLL);
    return CUOBaseView::PreCreateWindow(cs);
}

int CViewCtrl::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) {
    // Goes straight to CWnd, past any handling by the view classes in between.
    return CWnd::OnMouseActivate(desktop, hitTest, message);
}
