#include "platform/controls/trackbar.h"

#include <algorithm>

#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"

namespace {

using platform::ControlStyle;

constexpr int kThumbLength = 11; // along the channel
constexpr int kTrackMargin = 8;

struct Trackbar {
    int low = 0;
    int high = 100;
    int pos = 0;
    int line = 1;
    int page = 20;
    int ticFrequency = 1;
    bool dragging = false;
    bool paging = false;
};

bool vertical(HWND hwnd) {
    return ControlStyle(hwnd) & TBS_VERT;
}

// The channel in client coordinates, along the control's length with room for the thumb at both ends.
RECT channel(HWND hwnd) {
    RECT r = platform::ClientRectOf(hwnd);
    if (vertical(hwnd)) {
        int cx = (r.left + r.right) / 2;
        return {cx - 2, r.top + kTrackMargin, cx + 2, r.bottom - kTrackMargin};
    }
    int cy = (r.top + r.bottom) / 2;
    return {r.left + kTrackMargin, cy - 2, r.right - kTrackMargin, cy + 2};
}

int pixelOf(HWND hwnd, const Trackbar& t, int pos) {
    RECT c = channel(hwnd);
    int length = vertical(hwnd) ? c.bottom - c.top : c.right - c.left;
    int start = vertical(hwnd) ? c.top : c.left;
    if (t.high <= t.low)
        return start;
    return start + static_cast<int>(static_cast<long long>(pos - t.low) * length / (t.high - t.low));
}

int posAt(HWND hwnd, const Trackbar& t, POINT pt) {
    RECT c = channel(hwnd);
    int length = vertical(hwnd) ? c.bottom - c.top : c.right - c.left;
    int offset = vertical(hwnd) ? pt.y - c.top : pt.x - c.left;
    if (length <= 0)
        return t.low;
    long long pos = t.low + (static_cast<long long>(offset) * (t.high - t.low) + length / 2) / length;
    return std::clamp(static_cast<int>(pos), t.low, std::max(t.low, t.high));
}

RECT thumb(HWND hwnd, const Trackbar& t) {
    RECT r = platform::ClientRectOf(hwnd);
    int at = pixelOf(hwnd, t, t.pos);
    if (vertical(hwnd))
        return {r.left + 2, at - kThumbLength / 2, r.right - 2, at + kThumbLength / 2 + 1};
    return {at - kThumbLength / 2, r.top + 2, at + kThumbLength / 2 + 1, r.bottom - 2};
}

void paint(HWND hwnd, const Trackbar& t, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    FillRect(dc, &client, platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC));
    RECT c = channel(hwnd);
    DrawEdge(dc, &c, EDGE_SUNKEN, BF_RECT);
    if ((ControlStyle(hwnd) & TBS_AUTOTICKS) && !(ControlStyle(hwnd) & TBS_NOTICKS) && t.ticFrequency > 0 &&
        t.high > t.low)
        for (int v = t.low; v <= t.high; v += t.ticFrequency) {
            int at = pixelOf(hwnd, t, v);
            RECT tick = vertical(hwnd) ? RECT{client.right - 4, at, client.right - 1, at + 1}
                                       : RECT{at, client.bottom - 4, at + 1, client.bottom - 1};
            FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
        }
    if (ControlStyle(hwnd) & TBS_NOTHUMB)
        return;
    RECT th = thumb(hwnd, t);
    FillRect(dc, &th, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
}

void notify(HWND hwnd, const Trackbar& t, int code) {
    WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(t.pos) : 0;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                    reinterpret_cast<LPARAM>(hwnd));
}

void moveTo(HWND hwnd, Trackbar& t, int pos) {
    pos = std::clamp(pos, t.low, std::max(t.low, t.high));
    if (pos != t.pos) {
        t.pos = pos;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// A key's request: its code and where it takes the thumb.
bool keyRequest(const Trackbar& t, UINT vk, int* code, int* pos) {
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        *code = TB_LINEUP;
        *pos = t.pos - t.line;
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        *code = TB_LINEDOWN;
        *pos = t.pos + t.line;
        return true;
    case VK_PRIOR:
        *code = TB_PAGEUP;
        *pos = t.pos - t.page;
        return true;
    case VK_NEXT:
        *code = TB_PAGEDOWN;
        *pos = t.pos + t.page;
        return true;
    case VK_HOME:
        *code = TB_TOP;
        *pos = t.low;
        return true;
    case VK_END:
        *code = TB_BOTTOM;
        *pos = t.high;
        return true;
    default:
        return false;
    }
}

void setRange(HWND hwnd, Trackbar& t, int low, int high, bool redraw) {
    t.low = low;
    t.high = high;
    t.pos = std::clamp(t.pos, t.low, std::max(t.low, t.high));
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK trackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Trackbar* t = platform::ControlState<Trackbar>(hwnd, message);
    if (!t)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, *t, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT th = thumb(hwnd, *t);
        SetCapture(hwnd);
        if (PtInRect(&th, pt)) {
            t->dragging = true;
            return 0;
        }
        // A press beside the thumb pages toward the press.
        t->paging = true;
        bool before = vertical(hwnd) ? pt.y < th.top : pt.x < th.left;
        moveTo(hwnd, *t, t->pos + (before ? -t->page : t->page));
        notify(hwnd, *t, before ? TB_PAGEUP : TB_PAGEDOWN);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (t->dragging) {
            int pos = posAt(hwnd, *t, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (pos != t->pos) {
                moveTo(hwnd, *t, pos);
                notify(hwnd, *t, TB_THUMBTRACK);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (t->dragging || t->paging) {
            bool dragged = t->dragging;
            t->dragging = t->paging = false;
            ReleaseCapture();
            if (dragged)
                notify(hwnd, *t, TB_THUMBPOSITION);
            if (IsWindow(hwnd))
                notify(hwnd, *t, TB_ENDTRACK);
        }
        return 0;
    case WM_CAPTURECHANGED:
        t->dragging = t->paging = false;
        return 0;
    case WM_KEYDOWN: {
        int code, pos;
        if (keyRequest(*t, static_cast<UINT>(wParam), &code, &pos)) {
            moveTo(hwnd, *t, pos);
            notify(hwnd, *t, code);
        }
        return 0;
    }
    case WM_KEYUP: {
        int code, pos;
        if (keyRequest(*t, static_cast<UINT>(wParam), &code, &pos))
            notify(hwnd, *t, TB_ENDTRACK);
        return 0;
    }
    case TBM_GETPOS:
        return t->pos;
    case TBM_SETPOS:
        moveTo(hwnd, *t, static_cast<int>(lParam));
        return 0;
    case TBM_GETRANGEMIN:
        return t->low;
    case TBM_GETRANGEMAX:
        return t->high;
    case TBM_SETRANGE:
        setRange(hwnd, *t, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam);
        return 0;
    case TBM_SETRANGEMIN:
        setRange(hwnd, *t, static_cast<int>(lParam), t->high, wParam);
        return 0;
    case TBM_SETRANGEMAX:
        setRange(hwnd, *t, t->low, static_cast<int>(lParam), wParam);
        return 0;
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
        int& slot = message == TBM_SETPAGESIZE ? t->page : t->line;
        int old = slot;
        slot = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETPAGESIZE:
        return t->page;
    case TBM_GETLINESIZE:
        return t->line;
    case TBM_SETTICFREQ:
        t->ticFrequency = static_cast<int>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_GETTHUMBRECT:
        *reinterpret_cast<RECT*>(lParam) = thumb(hwnd, *t);
        return 0;
    case TBM_GETCHANNELRECT:
        *reinterpret_cast<RECT*>(lParam) = channel(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Without double clicks: quick presses each move the thumb.
const platform::SystemClass trackbarClass(platform::ControlClass(TRACKBAR_CLASS, trackbarProc, IDC_ARROW, 0));

} // namespace

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const {
    return static_cast<int>(SendMessage(TBM_GETPOS));
}
void CSliderCtrl::SetPos(int nPos) {
    SendMessage(TBM_SETPOS, TRUE, nPos);
}
int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN));
}
int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}
int CSliderCtrl::GetLineSize() const {
    return static_cast<int>(SendMessage(TBM_GETLINESIZE));
}
int CSliderCtrl::SetLineSize(int nSize) {
    return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize));
}
int CSliderCtrl::GetPageSize() const {
    return static_cast<int>(SendMessage(TBM_GETPAGESIZE));
}
int CSliderCtrl::SetPageSize(int nSize) {
    return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize));
}
void CSliderCtrl::SetTicFreq(int nFreq) {
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}
void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
