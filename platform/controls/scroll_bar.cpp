// The SCROLLBAR control: a bar filling its client area, horizontal or vertical by SBS_VERT. Its state
// lives with the window scroll bars' (SB_CTL); it reports to its parent with WM_HSCROLL/WM_VSCROLL
// carrying its own handle. CScrollBar is the class library's object over it.
#include "platform/controls/scroll_bar.h"

#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/system_classes.h"

namespace {

// Zero counts as a scroll key, since SB_LINEUP is 0; only a negative result means the key does not
// scroll.
bool isScrollKey(UINT vk) {
    return platform::ScrollRequestForKey(vk) >= 0;
}

// State messages go to the shared scroll-bar code, while mouse and keyboard input turn into
// notifications to the parent. Nothing here moves the thumb for a key: the parent receives the
// request and decides on the new position.
LRESULT CALLBACK scrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETPOS:
    case SBM_GETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_GETRANGE:
    case SBM_ENABLE_ARROWS:
    case SBM_SETSCROLLINFO:
    case SBM_GETSCROLLINFO:
    case SBM_GETSCROLLBARINFO:
        return platform::ScrollBarControlMessage(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE; // the bar covers its whole client area
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        platform::DrawScrollBar(dc, hwnd, SB_CTL);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so the second of two quick presses arrives as this
    // message. Without the case, rapid clicking on an arrow would lose every other step.
    case WM_LBUTTONDBLCLK:
        // The bar takes the focus on a click only if it is a tab stop; otherwise the focus stays
        // where it was.
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP)
            SetFocus(hwnd);
        // The GET_*_LPARAM macros keep the sign of the client coordinates.
        platform::TrackScrollBar(hwnd, SB_CTL, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_KEYDOWN: {
        const int code = platform::ScrollRequestForKey(static_cast<UINT>(wParam));
        if (code >= 0)
            platform::NotifyScroll(hwnd, SB_CTL, code);
        return 0;
    }
    // A held key repeats WM_KEYDOWN but is released once, so the parent gets a run of requests
    // closed by a single SB_ENDSCROLL.
    case WM_KEYUP:
        if (isScrollKey(static_cast<UINT>(wParam)))
            platform::NotifyScroll(hwnd, SB_CTL, SB_ENDSCROLL);
        return 0;
    // Inside a dialog this keeps the arrow keys coming to the bar instead of moving the focus to
    // another control.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        // No erase is requested, as the paint covers the whole client area.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    // The last message a window receives, so no later one can need the state; dropping it here
    // also keeps a reused handle from inheriting it.
    case WM_NCDESTROY:
        platform::ForgetScrollBars(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

WNDCLASSEX scrollBarClass() {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = scrollBarProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_SCROLLBAR;
    return wc;
}

const platform::SystemClass scrollBarSystemClass(scrollBarClass());

} // namespace

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const {
    // The CWnd:: prefix is required here and in the methods below: this class's method of the same
    // name hides the base one that takes the bar argument.
    return CWnd::GetScrollPos(SB_CTL);
}
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return CWnd::SetScrollPos(SB_CTL, nPos, bRedraw);
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    CWnd::GetScrollRange(SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    CWnd::SetScrollRange(SB_CTL, nMinPos, nMaxPos, bRedraw);
}
void CScrollBar::ShowScrollBar(BOOL bShow) {
    CWnd::ShowScrollBar(SB_CTL, bShow);
}
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) {
    return CWnd::EnableScrollBar(SB_CTL, nArrowFlags);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
}
int CScrollBar::GetScrollLimit() {
    return CWnd::GetScrollLimit(SB_CTL);
}
BOOL CScrollBar::GetScrollBarInfo(PSCROLLBARINFO pScrollInfo) const {
    // Sent as a message, so a derived class's WindowProc sees the request before the control does.
    // The result is FALSE when cbSize is wrong.
    return static_cast<BOOL>(
        ::SendMessage(m_hWnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(pScrollInfo)));
}
