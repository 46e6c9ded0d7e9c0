#include "platform/controls/up_down.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/scroll_bars.h"

namespace {

using platform::ControlStyle;

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelayMs = 400;
constexpr UINT kRepeatMs = 100;
constexpr char kBuddyProc[] = "lmr.updown.proc";
constexpr char kBuddyOwner[] = "lmr.updown.owner";

struct UpDown {
    // The original's default range runs from 100 down to 0.
    int low = 100;
    int high = 0;
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    std::vector<UDACCEL> accel{{0, 1}};
    int pressed = 0; // +1 the up (right) arrow, -1 the down (left) one
    bool tracking = false;
};

bool horizontal(HWND hwnd) {
    return ControlStyle(hwnd) & UDS_HORZ;
}

bool buddyShowsInt(HWND hwnd, const UpDown& u) {
    return u.buddy && (ControlStyle(hwnd) & UDS_SETBUDDYINT);
}

std::string formatPos(HWND hwnd, const UpDown& u) {
    if (u.base == 16) {
        char text[16];
        snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(u.pos));
        return text;
    }
    std::string digits = std::to_string(std::abs(static_cast<long long>(u.pos)));
    if (!(ControlStyle(hwnd) & UDS_NOTHOUSANDS))
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(static_cast<size_t>(i), ",");
    return (u.pos < 0 ? "-" : "") + digits;
}

void showInBuddy(HWND hwnd, const UpDown& u) {
    if (buddyShowsInt(hwnd, u))
        SetWindowText(u.buddy, formatPos(hwnd, u).c_str());
}

// Reads the position back from the buddy's text; false when it is not a number within the range.
bool readBuddy(HWND hwnd, UpDown& u) {
    if (!buddyShowsInt(hwnd, u))
        return true;
    std::string text;
    for (char c : platform::WindowTextOf(u.buddy))
        if (c != ',' && c != ' ')
            text += c;
    if (text.empty())
        return false;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, u.base == 16 ? 16 : 10);
    if (*end || value < std::min(u.low, u.high) || value > std::max(u.low, u.high))
        return false;
    u.pos = static_cast<int>(value);
    return true;
}

int clampPos(const UpDown& u, int pos) {
    return std::clamp(pos, std::min(u.low, u.high), std::max(u.low, u.high));
}

// One step of the arrows: the parent may refuse it through UDN_DELTAPOS; past an end the position
// wraps with UDS_WRAP and stops otherwise; then the buddy and the parent's scroll message follow.
void step(HWND hwnd, UpDown& u, int direction) {
    readBuddy(hwnd, u);
    int increment = u.accel.empty() ? 1 : static_cast<int>(u.accel.front().nInc);
    int delta = direction * increment * (u.high >= u.low ? 1 : -1);
    NMUPDOWN nm{};
    nm.iPos = u.pos;
    nm.iDelta = delta;
    if (platform::NotifyParentRecord(hwnd, nm.hdr, UDN_DELTAPOS) || !IsWindow(hwnd))
        return;
    long long next = static_cast<long long>(u.pos) + nm.iDelta;
    int lo = std::min(u.low, u.high), hi = std::max(u.low, u.high);
    if (next > hi)
        next = (ControlStyle(hwnd) & UDS_WRAP) ? lo : hi;
    else if (next < lo)
        next = (ControlStyle(hwnd) & UDS_WRAP) ? hi : lo;
    u.pos = static_cast<int>(next);
    showInBuddy(hwnd, u);
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, u.pos),
                    reinterpret_cast<LPARAM>(hwnd));
}

void endScroll(HWND hwnd) {
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                    reinterpret_cast<LPARAM>(hwnd));
}

// The arrow halves: the first is the up (or, horizontally, the left) arrow.
RECT half(HWND hwnd, bool first) {
    RECT r = platform::ClientRectOf(hwnd);
    if (horizontal(hwnd))
        (first ? r.right : r.left) = (r.left + r.right) / 2;
    else
        (first ? r.bottom : r.top) = (r.top + r.bottom) / 2;
    return r;
}

void drawArrow(HDC dc, RECT r, int direction, bool horizontalArrow, bool pressed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
        int d = direction > 0 ? i : 2 - i;
        RECT line = horizontalArrow ? RECT{cx - 1 + i, cy - d, cx + i, cy + d + 1}
                                    : RECT{cx - d, cy - 1 + i, cx + d + 1, cy + i};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
    }
}

void paint(HWND hwnd, const UpDown& u, HDC dc) {
    bool h = horizontal(hwnd);
    // Up and right arrows point toward larger values: the up arrow sits first vertically, the left
    // arrow (toward smaller) first horizontally.
    drawArrow(dc, half(hwnd, true), h ? -1 : 1, h, u.pressed == (h ? -1 : 1));
    drawArrow(dc, half(hwnd, false), h ? 1 : -1, h, u.pressed == (h ? 1 : -1));
}

LRESULT CALLBACK buddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kBuddyProc));
    auto owner = static_cast<HWND>(GetProp(hwnd, kBuddyOwner));
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(owner)) {
        SendMessage(owner, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveProp(hwnd, kBuddyProc);
        RemoveProp(hwnd, kBuddyOwner);
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return CallWindowProc(old, hwnd, message, wParam, lParam);
}

// Takes a buddy: aligns beside it when asked, shows the position in it, and hears its arrow keys.
void attachBuddy(HWND hwnd, UpDown& u, HWND buddy) {
    u.buddy = buddy;
    if (!buddy)
        return;
    DWORD style = ControlStyle(hwnd);
    if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        RECT b, self;
        GetWindowRect(buddy, &b);
        GetWindowRect(hwnd, &self);
        HWND parent = GetParent(hwnd);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
        int width = self.right - self.left;
        int x = (style & UDS_ALIGNRIGHT) ? b.right - width : b.left;
        MoveWindow(hwnd, x, b.top, width, b.bottom - b.top, TRUE);
        MoveWindow(buddy, (style & UDS_ALIGNLEFT) ? b.left + width : b.left, b.top, b.right - b.left - width,
                   b.bottom - b.top, TRUE);
    }
    if ((style & UDS_ARROWKEYS) && !GetProp(buddy, kBuddyProc)) {
        SetProp(buddy, kBuddyOwner, hwnd);
        SetProp(buddy, kBuddyProc, reinterpret_cast<HANDLE>(GetWindowLongPtr(buddy, GWLP_WNDPROC)));
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buddyProc));
    }
    showInBuddy(hwnd, u);
}

LRESULT setPos(HWND hwnd, UpDown& u, int pos) {
    readBuddy(hwnd, u);
    int old = u.pos;
    u.pos = clampPos(u, pos);
    showInBuddy(hwnd, u);
    return old;
}

LRESULT CALLBACK upDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    UpDown* u = platform::ControlState<UpDown>(hwnd, message);
    if (!u)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        if (ControlStyle(hwnd) & UDS_AUTOBUDDY)
            attachBuddy(hwnd, *u, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, *u, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT first = half(hwnd, true);
        bool inFirst = PtInRect(&first, pt);
        // The up arrow (first, vertical) and the right arrow (second, horizontal) increase.
        u->pressed = horizontal(hwnd) ? (inFirst ? -1 : 1) : (inFirst ? 1 : -1);
        u->tracking = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        step(hwnd, *u, u->pressed);
        if (IsWindow(hwnd))
            SetTimer(hwnd, kRepeatTimer, kFirstDelayMs, nullptr);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kRepeatTimer && u->tracking) {
            SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
            step(hwnd, *u, u->pressed);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (u->tracking) {
            u->tracking = false;
            u->pressed = 0;
            KillTimer(hwnd, kRepeatTimer);
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
            InvalidateRect(hwnd, nullptr, TRUE);
            endScroll(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            step(hwnd, *u, wParam == VK_UP ? 1 : -1);
            if (IsWindow(hwnd))
                endScroll(hwnd);
        }
        return 0;
    case UDM_SETRANGE:
        u->high = static_cast<short>(LOWORD(lParam));
        u->low = static_cast<short>(HIWORD(lParam));
        u->pos = clampPos(*u, u->pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(u->high, u->low);
    case UDM_SETRANGE32:
        u->low = static_cast<int>(wParam);
        u->high = static_cast<int>(lParam);
        u->pos = clampPos(*u, u->pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = u->low;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = u->high;
        return 0;
    case UDM_SETPOS:
        return setPos(hwnd, *u, static_cast<short>(LOWORD(lParam)));
    case UDM_SETPOS32:
        return setPos(hwnd, *u, static_cast<int>(lParam));
    case UDM_GETPOS: {
        bool ok = readBuddy(hwnd, *u);
        return MAKELONG(u->pos, ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        bool ok = readBuddy(hwnd, *u);
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = !ok;
        return u->pos;
    }
    case UDM_SETBUDDY: {
        HWND old = u->buddy;
        attachBuddy(hwnd, *u, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(u->buddy);
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        int old = u->base;
        u->base = static_cast<int>(wParam);
        showInBuddy(hwnd, *u);
        return old;
    }
    case UDM_GETBASE:
        return u->base;
    case UDM_SETACCEL: {
        auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        if (!accel || wParam == 0)
            return FALSE;
        u->accel.assign(accel, accel + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        size_t n = std::min<size_t>(wParam, u->accel.size());
        if (out)
            std::copy_n(u->accel.begin(), n, out);
        return static_cast<LRESULT>(u->accel.size());
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass upDownClass(platform::ControlClass(UPDOWN_CLASS, upDownProc));

} // namespace

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
    return static_cast<BOOL>(
        SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
    return static_cast<UINT>(
        SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
int CSpinButtonCtrl::SetBase(int nBase) {
    return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase)));
}
UINT CSpinButtonCtrl::GetBase() const {
    return static_cast<UINT>(SendMessage(UDM_GETBASE));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}
int CSpinButtonCtrl::SetPos(int nPos) {
    return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)));
}
int CSpinButtonCtrl::GetPos() const {
    return static_cast<int>(SendMessage(UDM_GETPOS));
}
int CSpinButtonCtrl::SetPos32(int nPos) {
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos));
}
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
DWORD CSpinButtonCtrl::GetRange() const {
    return static_cast<DWORD>(SendMessage(UDM_GETRANGE));
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    DWORD range = GetRange();
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
