/*
 * Implements the native progress bar window and the CProgressCtrl wrapper that talks to it purely
 * by messages. A Progress object holds the range, position, step and colours of one window, and
 * the message table routes PBM messages to its handlers. Changes of position end in moveTo, which
 * keeps the position inside the range and asks for a redraw when it moved; a new range passes
 * through setRange and then moveTo. Painting later reads the stored state and works out the filled
 * share afresh.
 */
#include "platform/controls/progress.h"

#include <algorithm>

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"

namespace {

// The state of a progress bar. It draws no text and so keeps no font: the font messages get the
// default answers, and WM_GETFONT answers null whatever font a dialog gave it.
struct Progress : platform::TableControl<Progress> {
    // kPaintsWhole fits the paint code, which redraws the full client area whatever part is dirty.
    explicit Progress(HWND window) : TableControl(window, kPaintsWhole | kNoFont) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    LRESULT OnSetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange32(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeltaPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStep(WPARAM wParam, LPARAM lParam);
    LRESULT OnStepIt(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBarColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);

    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT is stored as it is and turned into a system colour during painting, so a default
    // bar follows a later change of the system colours.
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
};

void fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Draws background, one-pixel frame and bar, in that order, because the first fill covers the
// whole client area. An inner width of 100 pixels with position 50 in 0..100 gives a bar 50 pixels
// wide.
void paint(HWND hwnd, const Progress& p, HDC dc) {
    RECT r = platform::ClientRectOf(hwnd);
    fill(dc, r, p.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : p.background);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
    // An empty or reversed range draws no bar; this also keeps the division below from dividing by
    // zero.
    if (p.high <= p.low || p.pos <= p.low)
        return;
    double share = static_cast<double>(p.pos - p.low) / (p.high - p.low);
    // Adding 0.5 before the cast rounds to the nearest pixel. A vertical bar keeps its bottom edge
    // and moves the top, so it grows upwards.
    if (GetWindowLong(hwnd, GWL_STYLE) & PBS_VERTICAL)
        r.top = r.bottom - static_cast<LONG>((r.bottom - r.top) * share + 0.5);
    else
        r.right = r.left + static_cast<LONG>((r.right - r.left) * share + 0.5);
    fill(dc, r, p.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.bar);
}

// Sets the position within the range; returns the old one.
LRESULT moveTo(HWND hwnd, Progress& p, int pos) {
    int old = p.pos;
    // std::clamp needs its lower bound first, and a caller may set a reversed range such as
    // 50..10, so the limits are sorted here.
    p.pos = std::clamp(pos, std::min(p.low, p.high), std::max(p.low, p.high));
    if (p.pos != old)
        InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT setRange(HWND hwnd, Progress& p, int low, int high) {
    // The answer packs the low 16 bits of both old limits, so limits outside 16 bits come back cut
    // off. It must be taken before the fields are overwritten.
    LRESULT old = MAKELONG(p.low, p.high);
    p.low = low;
    p.high = high;
    // The new limits have to be stored first, since moveTo clamps against them. Position 0 under a
    // new range 10..50 becomes 10.
    moveTo(hwnd, p, p.pos);
    // moveTo redraws just for a changed position, but a new range changes the filled share even
    // when the position stays.
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Progress::Table& Progress::Messages() {
    static const Table table{
        {PBM_SETRANGE, &Progress::OnSetRange},
        {PBM_SETRANGE32, &Progress::OnSetRange32},
        {PBM_GETRANGE, &Progress::OnGetRange},
        {PBM_SETPOS, &Progress::OnSetPos},
        {PBM_DELTAPOS, &Progress::OnDeltaPos},
        {PBM_GETPOS, &Progress::OnGetPos},
        {PBM_SETSTEP, &Progress::OnSetStep},
        {PBM_STEPIT, &Progress::OnStepIt},
        {PBM_SETBARCOLOR, &Progress::OnSetBarColor},
        {PBM_SETBKCOLOR, &Progress::OnSetBkColor},
    };
    return table;
}

void Progress::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

// Both limits arrive as unsigned 16-bit halves of lParam, so they lie in 0..65535; other limits
// need PBM_SETRANGE32.
LRESULT Progress::OnSetRange(WPARAM, LPARAM lParam) {
    return setRange(hwnd, *this, LOWORD(lParam), HIWORD(lParam));
}

LRESULT Progress::OnSetRange32(WPARAM wParam, LPARAM lParam) {
    return setRange(hwnd, *this, static_cast<int>(wParam), static_cast<int>(lParam));
}

// wParam picks which limit is returned, while a non-null lParam receives both at full width.
LRESULT Progress::OnGetRange(WPARAM wParam, LPARAM lParam) {
    if (lParam)
        *reinterpret_cast<PBRANGE*>(lParam) = {low, high};
    return wParam ? low : high;
}

LRESULT Progress::OnSetPos(WPARAM wParam, LPARAM) {
    return moveTo(hwnd, *this, static_cast<int>(wParam));
}

// The cast to int brings back the sign, so a negative offset moves the bar backwards until moveTo
// stops it at the limit.
LRESULT Progress::OnDeltaPos(WPARAM wParam, LPARAM) {
    return moveTo(hwnd, *this, pos + static_cast<int>(wParam));
}

LRESULT Progress::OnGetPos(WPARAM, LPARAM) {
    return pos;
}

LRESULT Progress::OnSetStep(WPARAM wParam, LPARAM) {
    int old = step;
    step = static_cast<int>(wParam);
    return old;
}

// Past the end the bar starts again from the beginning.
LRESULT Progress::OnStepIt(WPARAM, LPARAM) {
    // With range 10..50, position 45 and step 10, next is 55, 5 past the end, and the bar restarts
    // at 10 + 5 = 15. Landing exactly on the end does not wrap. A negative step does not wrap
    // either: moveTo clamps it, as it does a carry larger than the range.
    int next = pos + step;
    if (next > std::max(low, high))
        next = std::min(low, high) + (next - std::max(low, high));
    return moveTo(hwnd, *this, next);
}

LRESULT Progress::OnSetBarColor(WPARAM, LPARAM lParam) {
    return Recolor(bar, static_cast<COLORREF>(lParam));
}

LRESULT Progress::OnSetBkColor(WPARAM, LPARAM lParam) {
    return Recolor(background, static_cast<COLORREF>(lParam));
}

const platform::SystemClass progressClass(platform::ControlClass(PROGRESS_CLASS,
                                                                 platform::ControlProc<Progress>));

} // namespace

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) {
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    // The cast sign-extends a negative lower limit, and the handler's cast back to int restores
    // it.
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    PBRANGE range{};
    // The limits are read from the structure, as the return value carries just one of them.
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
