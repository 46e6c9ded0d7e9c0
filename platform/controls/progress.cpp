#include "platform/controls/progress.h"

#include <algorithm>

#include "platform/controls/control_support.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"

namespace {

struct Progress {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
};

void fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void paint(HWND hwnd, const Progress& p, HDC dc) {
    RECT r = platform::ClientRectOf(hwnd);
    fill(dc, r, p.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : p.background);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
    if (p.high <= p.low || p.pos <= p.low)
        return;
    double share = static_cast<double>(p.pos - p.low) / (p.high - p.low);
    if (GetWindowLong(hwnd, GWL_STYLE) & PBS_VERTICAL)
        r.top = r.bottom - static_cast<LONG>((r.bottom - r.top) * share + 0.5);
    else
        r.right = r.left + static_cast<LONG>((r.right - r.left) * share + 0.5);
    fill(dc, r, p.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.bar);
}

// Sets the position within the range; returns the old one.
LRESULT moveTo(HWND hwnd, Progress& p, int pos) {
    int old = p.pos;
    p.pos = std::clamp(pos, std::min(p.low, p.high), std::max(p.low, p.high));
    if (p.pos != old)
        InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT setRange(HWND hwnd, Progress& p, int low, int high) {
    LRESULT old = MAKELONG(p.low, p.high);
    p.low = low;
    p.high = high;
    moveTo(hwnd, p, p.pos);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT CALLBACK progressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Progress* p = platform::ControlState<Progress>(hwnd, message);
    if (!p)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, *p, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case PBM_SETRANGE:
        return setRange(hwnd, *p, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return setRange(hwnd, *p, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        if (lParam)
            *reinterpret_cast<PBRANGE*>(lParam) = {p->low, p->high};
        return wParam ? p->low : p->high;
    case PBM_SETPOS:
        return moveTo(hwnd, *p, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return moveTo(hwnd, *p, p->pos + static_cast<int>(wParam));
    case PBM_GETPOS:
        return p->pos;
    case PBM_SETSTEP: {
        int old = p->step;
        p->step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Past the end the bar starts again from the beginning.
        int next = p->pos + p->step;
        if (next > std::max(p->low, p->high))
            next = std::min(p->low, p->high) + (next - std::max(p->low, p->high));
        return moveTo(hwnd, *p, next);
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        COLORREF& slot = message == PBM_SETBARCOLOR ? p->bar : p->background;
        COLORREF old = slot;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

const platform::SystemClass progressClass(platform::ControlClass(PROGRESS_CLASS, progressProc));

} // namespace

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) {
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendMessage(PBM_GETPOS));
}
int CProgressCtrl::SetPos(int nPos) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::OffsetPos(int nPos) {
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::SetStep(int nStep) {
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}
int CProgressCtrl::StepIt() {
    return static_cast<int>(SendMessage(PBM_STEPIT));
}
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, clrBar));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
    return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, clrNew));
}
