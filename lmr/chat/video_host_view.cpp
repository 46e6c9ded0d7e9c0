/*
 * Passes each message except background erasing to the base page, adding the hosted window's
 * creation and sizing around it.
 */
#include "lmr/chat/video_host_view.h"

IMPLEMENT_DYNAMIC(CVideoHostView, CViewCutPage)

LRESULT CVideoHostView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // The base goes first, so the parent is set up; -1 means its creation failed.
        const LRESULT made = CViewCutPage::WindowProc(message, wParam, lParam);
        if (made != -1 && HostedWindow() == nullptr)
            MakeHostedWindow();
        return made;
    }
    case WM_SIZE:
        if (CWnd* hosted = HostedWindow())
            hosted->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
