#include "inkpane/screen_form.h"

#include "platform/gdi/gdi_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {

TScreenForm::~TScreenForm() {
    if (m_hWnd)
        Schliessen();
    if (drawing_)
        DeleteObject(drawing_);
}

BOOL TScreenForm::Zeigen(HBITMAP picture, const RECT& bounds, CWnd* owner) {
    if (drawing_)
        DeleteObject(drawing_);
    drawing_ = picture;
    owner_ = owner;
    if (!m_hWnd && !CreateEx(0, AfxRegisterWndClass(0), "Inkpane", WS_POPUP, bounds.left, bounds.top,
                             bounds.right - bounds.left, bounds.bottom - bounds.top,
                             owner ? owner->m_hWnd : nullptr, nullptr)) {
        return FALSE;
    }
    ::MoveWindow(m_hWnd, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 FALSE);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

void TScreenForm::Schliessen() {
    closing_ = true;
    DestroyWindow();
    closing_ = false;
}

void TScreenForm::Malen() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, drawing_);
    const RECT& area = ps.rcPaint;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left,
           area.top, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(m_hWnd, &ps);
}

LRESULT TScreenForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Malen();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        // Alt+F4 on the surface ends the whole program, through the tool window's own close.
        if (!closing_ && owner_) {
            ::PostMessage(owner_->m_hWnd, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
