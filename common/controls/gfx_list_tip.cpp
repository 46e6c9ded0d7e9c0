#include "common/controls/gfx_list_tip.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

constexpr char kTipClass[] = "ZGfxListTip";
// The non-client press of the middle button.
constexpr UINT kNcMiddleButtonDown = 0x00A7;

// The class of every list's tip, registered when the first tip is made.
bool RegisterTipClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = ::GetSysColorBrush(COLOR_INFOBK);
        wc.lpszClassName = kTipClass;
        return ::RegisterClass(&wc) != 0;
    }();
    return registered;
}

POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

BOOL CGfxListTip::CreateTip(CWnd* owner) {
    m_owner = owner;
    if (!RegisterTipClass())
        return FALSE;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                    nullptr, nullptr);
}

void CGfxListTip::ShowTip(const CRect& cell, const CString& text, int offset) {
    if (!m_hWnd || !m_owner || cell.IsRectEmpty() || text.IsEmpty() || IsWindowVisible() ||
        ::GetFocus() == nullptr)
        return;
    m_cell = CRect(-offset - 1, -1, cell.Width() - offset, cell.Height() + 1);
    CRect screen = cell;
    m_owner->ClientToScreen(&screen);
    CClientDC dc(this);
    HGDIOBJ old = dc.SelectObject(reinterpret_cast<HFONT>(m_owner->SendMessage(WM_GETFONT)));
    SIZE size{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    const CRect tip(screen.left + offset, screen.top, screen.left + offset + size.cx + 3, screen.bottom);
    if (screen.right - offset < tip.right) {
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, tip.left, tip.top, tip.Width(), tip.Height(),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        dc.SetBkMode(TRANSPARENT);
        ::TextOut(dc, 0, 0, text, text.GetLength());
        SetCapture();
    }
    dc.SelectObject(old);
}

void CGfxListTip::Hide() {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Hiding sends the tip messages of its own, which it handles as any window does.
    m_hiding = true;
    ShowWindow(SW_HIDE);
    m_hiding = false;
}

HWND CGfxListTip::WindowBelow(POINT screen, LRESULT* hit) const {
    HWND below = ::WindowFromPoint(screen);
    if (below == nullptr || below == m_hWnd)
        below = m_owner->m_hWnd;
    *hit = ::SendMessage(below, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    return below;
}

void CGfxListTip::PassMouse(UINT clientMessage, UINT nonClientMessage, POINT screen, WPARAM keys) {
    Hide();
    LRESULT hit = HTNOWHERE;
    HWND below = WindowBelow(screen, &hit);
    if (hit == HTCLIENT) {
        POINT client = screen;
        ::ScreenToClient(below, &client);
        ::PostMessage(below, clientMessage, keys, MAKELPARAM(client.x, client.y));
    } else {
        ::PostMessage(below, nonClientMessage, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    }
}

BOOL CGfxListTip::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (!m_owner || m_hiding || !IsWindowVisible())
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    POINT screen = PointOf(lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_cell.PtInRect(screen))
            return TRUE;
        ClientToScreen(&screen);
        PassMouse(WM_MOUSEMOVE, WM_NCMOUSEMOVE, screen, wParam);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        m_owner->PostMessage(message, wParam, lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        ClientToScreen(&screen);
        const UINT nonClient = message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                               : message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                           : kNcMiddleButtonDown;
        PassMouse(message, nonClient, screen, wParam);
        return TRUE;
    }
    case WM_LBUTTONDBLCLK:
        Hide();
        m_owner->SendMessage(WM_LBUTTONDBLCLK, 0, 0);
        return TRUE;
    default:
        if (::GetFocus() == nullptr)
            Hide();
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
}
