#include "platform/controls/trackbar.h"

#include <algorithm>
#include <utility>

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"

namespace {

using platform::ControlStyle;

constexpr int kThumbLength = 11; // along the channel
constexpr int kTrackMargin = 8;

// The state of a trackbar. It shows no text and keeps no font; focus and enabling leave its look as
// it is.
struct Trackbar : platform::TableControl<Trackbar> {
    explicit Trackbar(HWND window) : TableControl(window, kPaintsWhole | kNoFont) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRangeMin(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRangeMax(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTicFreq(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetThumbRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetChannelRect(WPARAM wParam, LPARAM lParam);
    // The queries that answer one of the numbers below (TBM_GETPOS, TBM_GETPAGESIZE ...).
    template <int Trackbar::*Number> LRESULT Answer(WPARAM, LPARAM) { return this->*Number; }
    // TBM_SETLINESIZE and TBM_SETPAGESIZE, which answer the size they replace.
    template <int Trackbar::*Size> LRESULT OnSetSize(WPARAM, LPARAM lParam) {
        return std::exchange(this->*Size, static_cast<int>(lParam));
    }

    void Press(POINT pt);
    void Drag(POINT pt);
    void MoveTo(int position);
    void SetRange(int lower, int upper, bool redraw);
    void Report(int code) const;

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

void Trackbar::Paint(HDC dc, const RECT&) {
    RECT client = platform::ClientRectOf(hwnd);
    FillRect(dc, &client, platform::ControlColors(hwnd, dc, WM_CTLCOLORSTATIC));
    RECT c = channel(hwnd);
    DrawEdge(dc, &c, EDGE_SUNKEN, BF_RECT);
    if ((ControlStyle(hwnd) & TBS_AUTOTICKS) && !(ControlStyle(hwnd) & TBS_NOTICKS) && ticFrequency > 0 &&
        high > low)
        for (int v = low; v <= high; v += ticFrequency) {
            int at = pixelOf(hwnd, *this, v);
            RECT tick = vertical(hwnd) ? RECT{client.right - 4, at, client.right - 1, at + 1}
                                       : RECT{at, client.bottom - 4, at + 1, client.bottom - 1};
            FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
        }
    if (ControlStyle(hwnd) & TBS_NOTHUMB)
        return;
    RECT th = thumb(hwnd, *this);
    FillRect(dc, &th, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
}

// Tells the parent with WM_HSCROLL (WM_VSCROLL when vertical); only the thumb's codes carry the position.
void Trackbar::Report(int code) const {
    WORD at = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, at),
                    reinterpret_cast<LPARAM>(hwnd));
}

void Trackbar::MoveTo(int position) {
    position = std::clamp(position, low, std::max(low, high));
    if (position != pos) {
        pos = position;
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

void Trackbar::SetRange(int lower, int upper, bool redraw) {
    low = lower;
    high = upper;
    pos = std::clamp(pos, low, std::max(low, high));
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Trackbar::Table& Trackbar::Messages() {
    static const Table table{
        {WM_GETDLGCODE, &Trackbar::OnGetDlgCode},
        {WM_LBUTTONDOWN, &Trackbar::AtPoint<&Trackbar::Press>},
        {WM_MOUSEMOVE, &Trackbar::AtPoint<&Trackbar::Drag>},
        {WM_LBUTTONUP, &Trackbar::OnButtonUp},
        {WM_CAPTURECHANGED, &Trackbar::OnCaptureChanged},
        {WM_KEYDOWN, &Trackbar::OnKeyDown},
        {WM_KEYUP, &Trackbar::OnKeyUp},
        {TBM_GETPOS, &Trackbar::Answer<&Trackbar::pos>},
        {TBM_SETPOS, &Trackbar::OnSetPos},
        {TBM_GETRANGEMIN, &Trackbar::Answer<&Trackbar::low>},
        {TBM_GETRANGEMAX, &Trackbar::Answer<&Trackbar::high>},
        {TBM_SETRANGE, &Trackbar::OnSetRange},
        {TBM_SETRANGEMIN, &Trackbar::OnSetRangeMin},
        {TBM_SETRANGEMAX, &Trackbar::OnSetRangeMax},
        {TBM_SETPAGESIZE, &Trackbar::OnSetSize<&Trackbar::page>},
        {TBM_SETLINESIZE, &Trackbar::OnSetSize<&Trackbar::line>},
        {TBM_GETPAGESIZE, &Trackbar::Answer<&Trackbar::page>},
        {TBM_GETLINESIZE, &Trackbar::Answer<&Trackbar::line>},
        {TBM_SETTICFREQ, &Trackbar::OnSetTicFreq},
        {TBM_GETTHUMBRECT, &Trackbar::OnGetThumbRect},
        {TBM_GETCHANNELRECT, &Trackbar::OnGetChannelRect},
    };
    return table;
}

LRESULT Trackbar::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTARROWS;
}

void Trackbar::Press(POINT pt) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    RECT th = thumb(hwnd, *this);
    SetCapture(hwnd);
    if (PtInRect(&th, pt)) {
        dragging = true;
        return;
    }
    // A press beside the thumb pages toward the press.
    paging = true;
    bool before = vertical(hwnd) ? pt.y < th.top : pt.x < th.left;
    MoveTo(pos + (before ? -page : page));
    Report(before ? TB_PAGEUP : TB_PAGEDOWN);
}

void Trackbar::Drag(POINT pt) {
    if (!dragging)
        return;
    int at = posAt(hwnd, *this, pt);
    if (at != pos) {
        MoveTo(at);
        Report(TB_THUMBTRACK);
    }
}

LRESULT Trackbar::OnButtonUp(WPARAM, LPARAM) {
    if (dragging || paging) {
        bool dragged = dragging;
        dragging = paging = false;
        ReleaseCapture();
        if (dragged)
            Report(TB_THUMBPOSITION);
        if (IsWindow(hwnd))
            Report(TB_ENDTRACK);
    }
    return 0;
}

LRESULT Trackbar::OnCaptureChanged(WPARAM, LPARAM) {
    dragging = paging = false;
    return 0;
}

LRESULT Trackbar::OnKeyDown(WPARAM wParam, LPARAM) {
    int code, to;
    if (keyRequest(*this, static_cast<UINT>(wParam), &code, &to)) {
        MoveTo(to);
        Report(code);
    }
    return 0;
}

// Releasing a key that moved the thumb ends the move.
LRESULT Trackbar::OnKeyUp(WPARAM wParam, LPARAM) {
    int code, to;
    if (keyRequest(*this, static_cast<UINT>(wParam), &code, &to))
        Report(TB_ENDTRACK);
    return 0;
}

LRESULT Trackbar::OnSetPos(WPARAM, LPARAM lParam) {
    MoveTo(static_cast<int>(lParam));
    return 0;
}

// Both ends as signed words: the lower in the low word, the upper in the high word.
LRESULT Trackbar::OnSetRange(WPARAM wParam, LPARAM lParam) {
    SetRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam);
    return 0;
}

LRESULT Trackbar::OnSetRangeMin(WPARAM wParam, LPARAM lParam) {
    SetRange(static_cast<int>(lParam), high, wParam);
    return 0;
}

LRESULT Trackbar::OnSetRangeMax(WPARAM wParam, LPARAM lParam) {
    SetRange(low, static_cast<int>(lParam), wParam);
    return 0;
}

LRESULT Trackbar::OnSetTicFreq(WPARAM wParam, LPARAM) {
    ticFrequency = static_cast<int>(wParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT Trackbar::OnGetThumbRect(WPARAM, LPARAM lParam) {
    *reinterpret_cast<RECT*>(lParam) = thumb(hwnd, *this);
    return 0;
}

LRESULT Trackbar::OnGetChannelRect(WPARAM, LPARAM lParam) {
    *reinterpret_cast<RECT*>(lParam) = channel(hwnd);
    return 0;
}

// Without double clicks: quick presses each move the thumb.
const platform::SystemClass
    trackbarClass(platform::ControlClass(TRACKBAR_CLASS, platform::ControlProc<Trackbar>, IDC_ARROW, 0));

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
