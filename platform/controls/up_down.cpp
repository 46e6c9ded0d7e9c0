#include "platform/controls/up_down.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/control_base.h"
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

// The state of an up-down control. It shows no text and keeps no font; focus and enabling leave its
// look as it is.
struct UpDown : platform::TableControl<UpDown> {
    explicit UpDown(HWND window) : TableControl(window, kPaintsWhole | kNoFont) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    // The end of a press: the button's release, which lets the capture go, or the capture lost.
    template <bool ReleasesCapture> LRESULT OnPressEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange32(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRange32(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPos32(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPos32(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBuddy(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBuddy(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBase(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBase(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetAccel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetAccel(WPARAM wParam, LPARAM lParam);

    // A press (or the second press of a double click) on an arrow.
    void Press(POINT pt);
    void Step(int direction);
    bool BuddyShowsInt() const;
    std::string FormattedPos() const;
    void ShowInBuddy() const;
    bool ReadBuddy();
    int Clamped(int position) const;
    LRESULT MoveTo(int position);
    void AttachBuddy(HWND window);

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

bool UpDown::BuddyShowsInt() const {
    return buddy && (ControlStyle(hwnd) & UDS_SETBUDDYINT);
}

std::string UpDown::FormattedPos() const {
    if (base == 16) {
        char text[16];
        snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(pos));
        return text;
    }
    std::string digits = std::to_string(std::abs(static_cast<long long>(pos)));
    if (!(ControlStyle(hwnd) & UDS_NOTHOUSANDS))
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(static_cast<size_t>(i), ",");
    return (pos < 0 ? "-" : "") + digits;
}

void UpDown::ShowInBuddy() const {
    if (BuddyShowsInt())
        SetWindowText(buddy, FormattedPos().c_str());
}

// Reads the position back from the buddy's text; false when it is not a number within the range.
bool UpDown::ReadBuddy() {
    if (!BuddyShowsInt())
        return true;
    std::string text;
    for (char c : platform::WindowTextOf(buddy))
        if (c != ',' && c != ' ')
            text += c;
    if (text.empty())
        return false;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, base == 16 ? 16 : 10);
    if (*end || value < std::min(low, high) || value > std::max(low, high))
        return false;
    pos = static_cast<int>(value);
    return true;
}

int UpDown::Clamped(int position) const {
    return std::clamp(position, std::min(low, high), std::max(low, high));
}

// One step of the arrows: the parent may refuse it through UDN_DELTAPOS; past an end the position
// wraps with UDS_WRAP and stops otherwise; then the buddy and the parent's scroll message follow.
void UpDown::Step(int direction) {
    ReadBuddy();
    int increment = accel.empty() ? 1 : static_cast<int>(accel.front().nInc);
    int delta = direction * increment * (high >= low ? 1 : -1);
    NMUPDOWN nm{};
    nm.iPos = pos;
    nm.iDelta = delta;
    if (Notify(&nm.hdr, UDN_DELTAPOS) || !IsWindow(hwnd))
        return;
    long long next = static_cast<long long>(pos) + nm.iDelta;
    int lo = std::min(low, high), hi = std::max(low, high);
    if (next > hi)
        next = (ControlStyle(hwnd) & UDS_WRAP) ? lo : hi;
    else if (next < lo)
        next = (ControlStyle(hwnd) & UDS_WRAP) ? hi : lo;
    pos = static_cast<int>(next);
    ShowInBuddy();
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos),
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

void UpDown::Paint(HDC dc, const RECT&) {
    bool h = horizontal(hwnd);
    // Up and right arrows point toward larger values: the up arrow sits first vertically, the left
    // arrow (toward smaller) first horizontally.
    drawArrow(dc, half(hwnd, true), h ? -1 : 1, h, pressed == (h ? -1 : 1));
    drawArrow(dc, half(hwnd, false), h ? 1 : -1, h, pressed == (h ? 1 : -1));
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
void UpDown::AttachBuddy(HWND window) {
    buddy = window;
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
    ShowInBuddy();
}

// Sets the position within the range; returns the one it replaces.
LRESULT UpDown::MoveTo(int position) {
    ReadBuddy();
    int old = pos;
    pos = Clamped(position);
    ShowInBuddy();
    return old;
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const UpDown::Table& UpDown::Messages() {
    static const Table table{
        {WM_CREATE, &UpDown::OnCreate},
        {WM_LBUTTONDOWN, &UpDown::AtPoint<&UpDown::Press>},
        {WM_LBUTTONDBLCLK, &UpDown::AtPoint<&UpDown::Press>},
        {WM_TIMER, &UpDown::OnTimer},
        {WM_LBUTTONUP, &UpDown::OnPressEnded<true>},
        {WM_CAPTURECHANGED, &UpDown::OnPressEnded<false>},
        {WM_KEYDOWN, &UpDown::OnKeyDown},
        {UDM_SETRANGE, &UpDown::OnSetRange},
        {UDM_GETRANGE, &UpDown::OnGetRange},
        {UDM_SETRANGE32, &UpDown::OnSetRange32},
        {UDM_GETRANGE32, &UpDown::OnGetRange32},
        {UDM_SETPOS, &UpDown::OnSetPos},
        {UDM_SETPOS32, &UpDown::OnSetPos32},
        {UDM_GETPOS, &UpDown::OnGetPos},
        {UDM_GETPOS32, &UpDown::OnGetPos32},
        {UDM_SETBUDDY, &UpDown::OnSetBuddy},
        {UDM_GETBUDDY, &UpDown::OnGetBuddy},
        {UDM_SETBASE, &UpDown::OnSetBase},
        {UDM_GETBASE, &UpDown::OnGetBase},
        {UDM_SETACCEL, &UpDown::OnSetAccel},
        {UDM_GETACCEL, &UpDown::OnGetAccel},
    };
    return table;
}

LRESULT UpDown::OnCreate(WPARAM, LPARAM) {
    if (ControlStyle(hwnd) & UDS_AUTOBUDDY)
        AttachBuddy(GetWindow(hwnd, GW_HWNDPREV));
    return 0;
}

void UpDown::Press(POINT pt) {
    RECT first = half(hwnd, true);
    bool inFirst = PtInRect(&first, pt);
    // The up arrow (first, vertical) and the right arrow (second, horizontal) increase.
    pressed = horizontal(hwnd) ? (inFirst ? -1 : 1) : (inFirst ? 1 : -1);
    tracking = true;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    Step(pressed);
    if (IsWindow(hwnd))
        SetTimer(hwnd, kRepeatTimer, kFirstDelayMs, nullptr);
}

// Held down, the arrow steps again after a first pause, then at the quicker repeat rate.
LRESULT UpDown::OnTimer(WPARAM wParam, LPARAM) {
    if (wParam == kRepeatTimer && tracking) {
        SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
        Step(pressed);
    }
    return 0;
}

template <bool ReleasesCapture> LRESULT UpDown::OnPressEnded(WPARAM, LPARAM) {
    if (!tracking)
        return 0;
    tracking = false;
    pressed = 0;
    KillTimer(hwnd, kRepeatTimer);
    if constexpr (ReleasesCapture)
        ReleaseCapture();
    InvalidateRect(hwnd, nullptr, TRUE);
    endScroll(hwnd);
    return 0;
}

LRESULT UpDown::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam == VK_UP || wParam == VK_DOWN) {
        Step(wParam == VK_UP ? 1 : -1);
        if (IsWindow(hwnd))
            endScroll(hwnd);
    }
    return 0;
}

// The sixteen-bit range: the upper end in the low word, the lower end in the high word.
LRESULT UpDown::OnSetRange(WPARAM, LPARAM lParam) {
    high = static_cast<short>(LOWORD(lParam));
    low = static_cast<short>(HIWORD(lParam));
    pos = Clamped(pos);
    return 0;
}

LRESULT UpDown::OnGetRange(WPARAM, LPARAM) {
    return MAKELONG(high, low);
}

LRESULT UpDown::OnSetRange32(WPARAM wParam, LPARAM lParam) {
    low = static_cast<int>(wParam);
    high = static_cast<int>(lParam);
    pos = Clamped(pos);
    return 0;
}

LRESULT UpDown::OnGetRange32(WPARAM wParam, LPARAM lParam) {
    if (wParam)
        *reinterpret_cast<int*>(wParam) = low;
    if (lParam)
        *reinterpret_cast<int*>(lParam) = high;
    return 0;
}

LRESULT UpDown::OnSetPos(WPARAM, LPARAM lParam) {
    return MoveTo(static_cast<short>(LOWORD(lParam)));
}

LRESULT UpDown::OnSetPos32(WPARAM, LPARAM lParam) {
    return MoveTo(static_cast<int>(lParam));
}

// The position in the low word, and in the high word whether the buddy's text failed to read.
LRESULT UpDown::OnGetPos(WPARAM, LPARAM) {
    bool ok = ReadBuddy();
    return MAKELONG(pos, ok ? 0 : 1);
}

LRESULT UpDown::OnGetPos32(WPARAM, LPARAM lParam) {
    bool ok = ReadBuddy();
    if (lParam)
        *reinterpret_cast<BOOL*>(lParam) = !ok;
    return pos;
}

LRESULT UpDown::OnSetBuddy(WPARAM wParam, LPARAM) {
    HWND old = buddy;
    AttachBuddy(reinterpret_cast<HWND>(wParam));
    return reinterpret_cast<LRESULT>(old);
}

LRESULT UpDown::OnGetBuddy(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(buddy);
}

// Only tens and sixteens are counted in; another base is refused with 0.
LRESULT UpDown::OnSetBase(WPARAM wParam, LPARAM) {
    if (wParam != 10 && wParam != 16)
        return 0;
    int old = base;
    base = static_cast<int>(wParam);
    ShowInBuddy();
    return old;
}

LRESULT UpDown::OnGetBase(WPARAM, LPARAM) {
    return base;
}

LRESULT UpDown::OnSetAccel(WPARAM wParam, LPARAM lParam) {
    auto* steps = reinterpret_cast<const UDACCEL*>(lParam);
    if (!steps || wParam == 0)
        return FALSE;
    accel.assign(steps, steps + wParam);
    return TRUE;
}

// Copies as many accelerations as the caller has room for; answers how many there are.
LRESULT UpDown::OnGetAccel(WPARAM wParam, LPARAM lParam) {
    auto* out = reinterpret_cast<UDACCEL*>(lParam);
    size_t n = std::min<size_t>(wParam, accel.size());
    if (out)
        std::copy_n(accel.begin(), n, out);
    return static_cast<LRESULT>(accel.size());
}

const platform::SystemClass upDownClass(platform::ControlClass(UPDOWN_CLASS, platform::ControlProc<UpDown>));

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
