/*
 * Creates the panel as a plain child window and does its painting, clicks, pointer and font in
 * WindowProc. A new colour is stored and shown with the next WM_PAINT, and a click goes to the
 * parent as WM_COMMAND, so the parent needs no access to the panel's mouse messages.
 */
#include "inkpane/farb_panel.h"

#include "inkpane/font_size.h"
#include "inkpane/window_helpers.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {

BOOL TFarbPanel::Erzeugen(CWnd* parent, UINT id, const RECT& lage, const std::string& caption) {
    // The window class has no background brush; WM_PAINT fills the whole client area instead.
    if (!CreateEx(0, AfxRegisterWndClass(0), caption.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER, lage.left,
                  lage.top, lage.right - lage.left, lage.bottom - lage.top, parent->m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    // Above the group box it stands in, so the clicks reach it.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Arrives in this class's own WM_SETFONT case, which keeps the handle without owning it. The
    // parent's font must therefore outlive the panel.
    SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), FALSE);
    return TRUE;
}

void TFarbPanel::FarbeSetzen(COLORREF colour) {
    farbe_ = colour;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT TFarbPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        FlaecheFuellen(dc, client, farbe_);
        TextZeichnen(dc, FensterText(*this), FensterSchrift(m_hWnd), client,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(0, 0, 0));
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONUP:
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), STN_CLICKED),
                      reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    case WM_SETCURSOR:
        // Returning TRUE stops further handling, which would otherwise set the pointer again.
        // Without HandCursor the base class decides.
        if (HandCursor) {
            ::SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
