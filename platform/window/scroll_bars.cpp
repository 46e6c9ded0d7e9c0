/*
 * Implements scroll bars, both those in a window's frame and the separate control: state, layout,
 * drawing, mouse tracking and the Win32 calls on them. The state sits in one locked map keyed by
 * window; functions copy it out, change the copy and store it back, so the lock is not held while
 * messages are sent. Setting calls for a control arrive as SBM_ messages and join those for frame
 * bars in applyInfo. A mouse press runs its own message loop and sends scroll requests; the
 * receiver moves the position. Entries last until ForgetScrollBars removes them.
 */
#include "platform/window/scroll_bars.h"

#include <algorithm>
#include <mutex>

#include "platform/base/last_error.h"
#include "platform/base/locked_map.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"

using namespace platform;

namespace {

// How long an arrow or page area waits before repeating, and then between repeats.
constexpr UINT kFirstRepeatMs = 250;
constexpr UINT kRepeatMs = 50;
// Reserved for the press loop: a timer the program sets on the same window with this id would be
// replaced, and its ticks taken for repeats.
constexpr UINT_PTR kRepeatTimer = 0xFFF1;
// The shortest thumb, in pixels. A track shorter than this shows no thumb at all.
constexpr int kMinThumb = 8;

// After clamp, min <= max, page is at most the number of positions, and pos and trackPos lie
// between min and maxPosOf. During a drag trackPos follows the mouse while pos keeps the value the
// program last set.
struct BarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
    // A set of ESB_DISABLE_ bits, one for each arrow; zero means both work, and both bits together
    // disable the whole bar.
    UINT disabled = ESB_ENABLE_BOTH;
};

// Indexed by SB_HORZ, SB_VERT and SB_CTL. SB_BOTH would run past the end, so the public calls
// split or reject it before they reach the store.
struct WindowBars {
    BarState bars[3];
    bool known[3] = {};
};

using Store = platform::LockedMap<HWND, WindowBars>;

// Not deleted at exit, so windows destroyed while static objects are torn down can still reach it.
Store& store() {
    static Store* s = new Store;
    return *s;
}

bool windowBar(int bar) {
    return bar == SB_HORZ || bar == SB_VERT;
}

DWORD styleBit(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

bool hasStyle(HWND hwnd, DWORD bits) {
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & bits) != 0;
}

// A copy of a bar's state; a window bar starts with the range 0-100, a control with an empty one.
BarState stateOf(HWND hwnd, int bar) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // A lookup adds no entry, so reading the defaults does not make a bar count as known.
    auto it = s.entries.find(hwnd);
    if (it != s.entries.end() && it->second.known[bar])
        return it->second.bars[bar];
    BarState fresh;
    if (windowBar(bar))
        fresh.max = 100;
    return fresh;
}

bool known(HWND hwnd, int bar) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.entries.find(hwnd);
    return it != s.entries.end() && it->second.known[bar];
}

// Replaces the whole state. A copy taken before a message was sent may be out of date, so it must
// be read again before storing, or it would undo what the handler set.
void storeState(HWND hwnd, int bar, const BarState& state) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    WindowBars& w = s.entries[hwnd];
    w.bars[bar] = state;
    w.known[bar] = true;
}

// The highest position the thumb can reach: the last page starts there.
int maxPosOf(const BarState& s) {
    // With the range 0-100 and a page of 10 the result is 91, as 91 to 100 fill the last page.
    // Pages of 0 and 1 both give 100. The sum is done in 64 bits because extreme ranges overflow
    // an int.
    const int64_t top = static_cast<int64_t>(s.max) - std::max<int64_t>(static_cast<int64_t>(s.page) - 1, 0);
    return static_cast<int>(std::max<int64_t>(top, s.min));
}

// The order matters: the page limit depends on the range, and the position limit on both. For the
// range 0-9, a page of 20 becomes 10 and any position becomes 0.
void clamp(BarState& s) {
    if (s.max < s.min)
        s.max = s.min;
    const int64_t span = static_cast<int64_t>(s.max) - s.min + 1;
    if (static_cast<int64_t>(s.page) > span)
        s.page = static_cast<UINT>(span);
    s.pos = std::clamp(s.pos, s.min, maxPosOf(s));
    s.trackPos = std::clamp(s.trackPos, s.min, maxPosOf(s));
}

// Whether there is anything to scroll: the range is larger than one page.
bool needed(const BarState& s) {
    // For the range 0-9 a page of 10 shows everything and needs no bar, while a page of 9 does. A
    // page of 0 means no page size was given, so two positions are enough.
    return s.page == 0 ? s.max > s.min : static_cast<int64_t>(s.page) <= static_cast<int64_t>(s.max) - s.min;
}

bool visible(HWND hwnd, int bar) {
    return bar == SB_CTL ? IsWindowVisible(hwnd) != FALSE : hasStyle(hwnd, styleBit(bar));
}

void redraw(HWND hwnd, int bar) {
    if (!IsWindowVisible(hwnd) || !visible(hwnd, bar))
        return;
    // A control draws in its client area, a frame bar in window coordinates; ScrollBarLayout gives
    // its rectangles in the same way.
    HDC dc = bar == SB_CTL ? GetDC(hwnd) : GetWindowDC(hwnd);
    DrawScrollBar(dc, hwnd, bar);
    ReleaseDC(hwnd, dc);
}

// Shows or hides a window's own bar by its style bit; the frame is measured again.
bool showWindowBar(HWND hwnd, int bar, bool show) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD wanted = show ? (style | styleBit(bar)) : (style & ~styleBit(bar));
    // The result tells applyInfo whether the frame was changed; if so, it does not draw the bar a
    // second time.
    if (wanted == style)
        return false;
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

// Returns whether the arrow state changed, not whether anything was drawn.
bool enableArrows(HWND hwnd, int bar, UINT arrows, bool draw) {
    BarState s = stateOf(hwnd, bar);
    if (s.disabled == arrows)
        return false;
    s.disabled = arrows;
    storeState(hwnd, bar, s);
    if (draw)
        redraw(hwnd, bar);
    return true;
}

// Applies a SCROLLINFO to a bar of any kind, with the clamping rules; returns the new position.
int applyInfo(HWND hwnd, int bar, const SCROLLINFO& info, bool draw) {
    BarState s = stateOf(hwnd, bar);
    if (info.fMask & SIF_PAGE)
        s.page = info.nPage;
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = info.nMax;
    }
    if (info.fMask & SIF_POS)
        s.pos = info.nPos;
    // Clamped once after all fields are in, so a position given together with a new range is
    // judged by the new range.
    clamp(s);
    storeState(hwnd, bar, s);
    bool drawn = false;
    // Setting just the position does not show, hide or enable a bar.
    if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
        if (needed(s)) {
            if (windowBar(bar))
                drawn = showWindowBar(hwnd, bar, true);
            // The call stands left of || so that the arrows are enabled even when the bar has just
            // been shown.
            drawn = enableArrows(hwnd, bar, ESB_ENABLE_BOTH, draw) || drawn;
        } else if (info.fMask & SIF_DISABLENOSCROLL) {
            // With SIF_DISABLENOSCROLL a bar with nothing to scroll stays in place, greyed, so the
            // client area keeps its size. Without the flag a frame bar is hidden, while a control
            // is left as it is.
            if (windowBar(bar))
                drawn = showWindowBar(hwnd, bar, true);
            drawn = enableArrows(hwnd, bar, ESB_DISABLE_BOTH, draw) || drawn;
        } else if (windowBar(bar)) {
            drawn = showWindowBar(hwnd, bar, false);
        }
    }
    if (draw && !drawn)
        redraw(hwnd, bar);
    return s.pos;
}

bool queryInfo(HWND hwnd, int bar, SCROLLINFO& info) {
    const BarState s = stateOf(hwnd, bar);
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.min;
        info.nMax = s.max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = s.page;
    if (info.fMask & SIF_POS)
        info.nPos = s.pos;
    // Outside a drag there is no tracked position, so the current one stands in for it.
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = s.tracking ? s.trackPos : s.pos;
    return (info.fMask & SIF_ALL) != 0;
}

// A window's own bars exist while its style shows them or once a program has set them up.
bool hasWindowBar(HWND hwnd, int bar) {
    if (!IsWindow(hwnd))
        return false;
    // A bar that was set up and then hidden still answers. One that is neither shown nor known
    // fails here, which is why SetScrollPos cannot create a bar but SetScrollInfo and
    // SetScrollRange can.
    if (hasStyle(hwnd, styleBit(bar)) || known(hwnd, bar))
        return true;
    SetLastError(ERROR_NO_SCROLLBARS);
    return false;
}

RECT partsRect(const ScrollBarParts& p, int from, int to) {
    RECT r = p.bar;
    if (p.vertical) {
        r.top = from;
        r.bottom = to;
    } else {
        r.left = from;
        r.right = to;
    }
    return r;
}

int along(const ScrollBarParts& p, POINT pt) {
    return p.vertical ? pt.y : pt.x;
}

int startOf(const ScrollBarParts& p, const RECT& r) {
    return p.vertical ? r.top : r.left;
}

int endOf(const ScrollBarParts& p, const RECT& r) {
    return p.vertical ? r.bottom : r.right;
}

// Where the thumb lies for a position, along the bar.
ScrollBarParts layoutParts(RECT bar, bool vertical, const BarState& s) {
    ScrollBarParts p;
    p.bar = bar;
    p.vertical = vertical;
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    // Arrows are square unless the bar is too short: a bar 20 long and 16 thick gets two arrows of
    // 10 and no track.
    const int arrow = std::min(thickness, length / 2);
    const int start = vertical ? bar.top : bar.left;
    p.upArrow = partsRect(p, start, start + arrow);
    p.downArrow = partsRect(p, start + length - arrow, start + length);
    const int track = length - 2 * arrow;
    // No thumb is placed on a disabled bar or one with a single position; drawing and hit testing
    // check for that with IsRectEmpty.
    if (s.disabled == ESB_DISABLE_BOTH || s.max <= s.min)
        return p;
    // For a vertical bar 16 wide and 232 high the arrows take 16 each and the track is 200. With
    // the range 0-100 and a page of 20, the thumb is 200 * 20 / 101 = 39 long.
    const int64_t span = static_cast<int64_t>(s.max) - s.min + 1;
    int thumb =
        s.page ? static_cast<int>(std::max<int64_t>(track * static_cast<int64_t>(s.page) / span, kMinThumb))
               : std::min(thickness, track);
    if (thumb > track || track < kMinThumb)
        return p;
    const int maxPos = maxPosOf(s);
    const int shown = s.tracking ? s.trackPos : s.pos;
    // The thumb's free room is shared over the reachable positions. In the same bar the room is
    // 161 and the highest position 81, so position 40 gives 161 * 40 / 81 = 79 and the thumb
    // covers 95 to 134.
    const int offset = maxPos > s.min
                           ? static_cast<int>(static_cast<int64_t>(track - thumb) * (shown - s.min) /
                                              (static_cast<int64_t>(maxPos) - s.min))
                           : 0;
    p.thumb = partsRect(p, start + arrow + offset, start + arrow + offset + thumb);
    return p;
}

// The position a thumb whose leading edge is at `edge` stands for.
int positionAt(const ScrollBarParts& p, const BarState& s, int edge) {
    // Reverses the offset step of layoutParts. Adding half the room rounds to the nearest
    // position: edge 95 gives offset 79 and (79 * 81 + 80) / 161 = 40, where plain division would
    // give 39 and the thumb would slip back.
    const int track = startOf(p, p.downArrow) - endOf(p, p.upArrow);
    const int room = track - (endOf(p, p.thumb) - startOf(p, p.thumb));
    const int maxPos = maxPosOf(s);
    if (room <= 0)
        return s.min;
    const int64_t offset = std::clamp<int64_t>(edge - endOf(p, p.upArrow), 0, room);
    return static_cast<int>(s.min + (offset * (static_cast<int64_t>(maxPos) - s.min) + room / 2) / room);
}

// Fills a triangle pointing the way an arrow button scrolls.
void drawArrow(HDC dc, const RECT& r, bool vertical, bool forward, bool enabled) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int size = std::max<int>(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
    POINT tri[3];
    if (vertical) {
        // The tip lies a little past the centre so the triangle looks centred. In a 16 by 16
        // button at the origin, size is 4 and the centre 8, so a forward arrow has its tip at 11
        // and its base at 7.
        const int tip = forward ? cy + size / 2 + 1 : cy - size / 2 - 1;
        const int base = forward ? tip - size : tip + size;
        tri[0] = POINT{cx, tip};
        tri[1] = POINT{cx - size, base};
        tri[2] = POINT{cx + size, base};
    } else {
        const int tip = forward ? cx + size / 2 + 1 : cx - size / 2 - 1;
        const int base = forward ? tip - size : tip + size;
        tri[0] = POINT{tip, cy};
        tri[1] = POINT{base, cy - size};
        tri[2] = POINT{base, cy + size};
    }
    const COLORREF color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    {
        // The inner block ends the selections before the brush and pen are deleted, as a GDI
        // object must not be deleted while selected into a DC.
        platform::ScopedSelect useBrush(dc, brush);
        platform::ScopedSelect usePen(dc, pen);
        Polygon(dc, tri, 3);
    }
    DeleteObject(brush);
    DeleteObject(pen);
}

// A flat button face: the face colour inside a one-pixel shadow line.
void drawButtonFace(HDC dc, const RECT& r) {
    // Lets DrawScrollBar pass a missing thumb without a test of its own.
    if (IsRectEmpty(&r))
        return;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
}

// A control reports to its parent and names itself in lParam; a frame bar reports to its own
// window with lParam 0, which is how a handler tells them apart. A control without a parent yields
// null, and notify then sends nothing.
HWND notifyTarget(HWND hwnd, int bar, UINT& message, LPARAM& lParam) {
    if (bar == SB_CTL) {
        message = hasStyle(hwnd, SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        lParam = reinterpret_cast<LPARAM>(hwnd);
        return GetParent(hwnd);
    }
    message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    lParam = 0;
    return hwnd;
}

void notify(HWND hwnd, int bar, int code, int pos = 0) {
    UINT message;
    LPARAM lParam;
    HWND target = notifyTarget(hwnd, bar, message, lParam);
    // The message carries just 16 bits of position: 70000 arrives as 4464. A handler with a larger
    // range reads the full value through ScrollTrackPos.
    if (target)
        SendMessage(target, message, MAKEWPARAM(code, static_cast<WORD>(pos)), lParam);
}

// A screen point in the coordinates ScrollBarLayout uses for the bar.
POINT barPoint(HWND hwnd, int bar, POINT screen) {
    if (bar == SB_CTL) {
        ScreenToClient(hwnd, &screen);
        return screen;
    }
    RECT w{};
    GetWindowRect(hwnd, &w);
    return POINT{screen.x - w.left, screen.y - w.top};
}

} // namespace

namespace platform {

ScrollBarParts ScrollBarLayout(HWND hwnd, int bar) {
    const BarState s = stateOf(hwnd, bar);
    if (bar == SB_CTL) {
        RECT r{};
        GetClientRect(hwnd, &r);
        return layoutParts(r, hasStyle(hwnd, SBS_VERT), s);
    }
    const NonClientLayout nc = LayoutNonClient(hwnd);
    return layoutParts(bar == SB_VERT ? nc.vScroll : nc.hScroll, bar == SB_VERT, s);
}

ScrollHit HitScrollBar(const ScrollBarParts& p, POINT pt) {
    if (!PtInRect(&p.bar, pt))
        return ScrollHit::None;
    if (PtInRect(&p.upArrow, pt))
        return ScrollHit::UpArrow;
    if (PtInRect(&p.downArrow, pt))
        return ScrollHit::DownArrow;
    // Without a thumb the track has no page areas, so a press there does nothing.
    if (IsRectEmpty(&p.thumb))
        return ScrollHit::None;
    if (PtInRect(&p.thumb, pt))
        return ScrollHit::Thumb;
    return along(p, pt) < startOf(p, p.thumb) ? ScrollHit::PageUp : ScrollHit::PageDown;
}

void DrawScrollBar(HDC dc, HWND hwnd, int bar) {
    const BarState s = stateOf(hwnd, bar);
    const ScrollBarParts p = ScrollBarLayout(hwnd, bar);
    if (IsRectEmpty(&p.bar))
        return;
    FillRect(dc, &p.bar, GetSysColorBrush(COLOR_SCROLLBAR));
    drawButtonFace(dc, p.upArrow);
    drawButtonFace(dc, p.downArrow);
    // An arrow is greyed when its own bit is set, and also when the range holds a single position.
    if (!IsRectEmpty(&p.upArrow))
        drawArrow(dc, p.upArrow, p.vertical, false, !(s.disabled & ESB_DISABLE_UP) && s.max > s.min);
    if (!IsRectEmpty(&p.downArrow))
        drawArrow(dc, p.downArrow, p.vertical, true, !(s.disabled & ESB_DISABLE_DOWN) && s.max > s.min);
    drawButtonFace(dc, p.thumb);
}

namespace {

// A press on a bar, followed while the bar holds the capture.
struct BarPress {
    HWND hwnd;
    int bar;
    ScrollHit hit;
    // Laid out again for each arrow or page request, but kept from the press during a thumb drag,
    // where the thumb's length and the track are what count.
    ScrollBarParts parts;
    POINT pt; // the mouse, in the bar's coordinates
    int grab; // where along the thumb it was taken
};

// A bar takes no press at all while disabled, and none on an arrow disabled on its own.
bool takesPress(const BarState& s, ScrollHit hit) {
    if (hit == ScrollHit::None || s.disabled == ESB_DISABLE_BOTH)
        return false;
    return !((hit == ScrollHit::UpArrow && (s.disabled & ESB_DISABLE_UP)) ||
             (hit == ScrollHit::DownArrow && (s.disabled & ESB_DISABLE_DOWN)));
}

int requestOf(ScrollHit hit) {
    switch (hit) {
    case ScrollHit::UpArrow:
        return SB_LINEUP;
    case ScrollHit::DownArrow:
        return SB_LINEDOWN;
    case ScrollHit::PageUp:
        return SB_PAGEUP;
    case ScrollHit::PageDown:
        return SB_PAGEDOWN;
    default:
        return -1;
    }
}

// The request an arrow or page area makes while the mouse stays over it; -1 once it has left. The
// parts are laid out again, since each request may have moved the thumb.
int repeatRequest(BarPress& press) {
    // Paging towards the mouse ends by itself: once the thumb arrives under the pointer the hit is
    // Thumb, not the page area pressed, and the answer is -1.
    press.parts = ScrollBarLayout(press.hwnd, press.bar);
    return HitScrollBar(press.parts, press.pt) == press.hit ? requestOf(press.hit) : -1;
}

void dragThumb(const BarPress& press) {
    BarState now = stateOf(press.hwnd, press.bar);
    // Subtracting grab keeps the same point of the thumb under the mouse. With the thumb at 95
    // taken at 100, grab is 5; moving to 120 puts the edge at 115, which in the bar traced above
    // is position 50.
    const int pos = positionAt(press.parts, now, along(press.parts, press.pt) - press.grab);
    if (pos != now.trackPos) {
        // Stored before the notification so that a handler asking for SIF_TRACKPOS gets the new
        // position.
        now.trackPos = pos;
        storeState(press.hwnd, press.bar, now);
        notify(press.hwnd, press.bar, SB_THUMBTRACK, pos);
        redraw(press.hwnd, press.bar);
    }
}

// Runs until the button comes up or the capture is lost: the repeat timer makes requests, the mouse
// drags the thumb, and every other message is dispatched as usual.
void followPress(BarPress& press) {
    MSG msg;
    // The capture is checked before each message, since a handler run from here may take it away
    // or destroy the window.
    while (GetCapture() == press.hwnd && GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.hwnd == press.hwnd && msg.message == WM_TIMER && msg.wParam == kRepeatTimer) {
            // Setting the same timer id again replaces the longer first delay with the repeat
            // interval.
            SetTimer(press.hwnd, kRepeatTimer, kRepeatMs, nullptr);
            const int code = repeatRequest(press);
            // The timer keeps running while the mouse is off the pressed area, so requests resume
            // when it comes back.
            if (code >= 0)
                notify(press.hwnd, press.bar, code);
            continue;
        }
        if (!IsMouseInput(msg.message)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // Mouse messages are used up here and not dispatched. msg.pt is in screen coordinates for
        // client and non-client messages alike, so one conversion serves both.
        press.pt = barPoint(press.hwnd, press.bar, msg.pt);
        // The release also counts as a move, so the last position is tracked before the loop ends.
        if (press.hit == ScrollHit::Thumb &&
            (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE || IsLeftButtonUp(msg.message)))
            dragThumb(press);
        if (IsLeftButtonUp(msg.message))
            break;
    }
}

// The thumb is let go where it was last tracked; the program moves the bar itself.
void dropThumb(HWND hwnd, int bar) {
    BarState now = stateOf(hwnd, bar);
    const int pos = now.trackPos;
    // Sent while tracking is still set, so SIF_TRACKPOS gives the dropped position during the
    // handler.
    notify(hwnd, bar, SB_THUMBPOSITION, pos);
    // The handler may have set a new position. Storing the copy read before the notification would
    // put the old one back.
    now = stateOf(hwnd, bar);
    now.tracking = false;
    storeState(hwnd, bar, now);
    redraw(hwnd, bar);
}

} // namespace

void TrackScrollBar(HWND hwnd, int bar, POINT pt) {
    BarState s = stateOf(hwnd, bar);
    BarPress press{hwnd, bar, ScrollHit::None, ScrollBarLayout(hwnd, bar), pt, 0};
    press.hit = HitScrollBar(press.parts, pt);
    if (!takesPress(s, press.hit))
        return;
    // Has a meaning just for a thumb press; the other areas do not use it.
    press.grab = along(press.parts, pt) - startOf(press.parts, press.parts.thumb);
    if (press.hit == ScrollHit::Thumb) {
        // Tracking starts from the current position, so a press without movement sends no
        // SB_THUMBTRACK and drops the thumb where it was.
        s.tracking = true;
        s.trackPos = s.pos;
        storeState(hwnd, bar, s);
    }
    SetCapture(hwnd);
    if (press.hit != ScrollHit::Thumb) {
        // The first request goes out at once, so a short click scrolls one step; the timer is for
        // a button held down.
        notify(hwnd, bar, repeatRequest(press));
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    }
    followPress(press);
    KillTimer(hwnd, kRepeatTimer);
    // The loop may have ended because another window took the capture, which must then be left
    // alone.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Also reached when the capture was lost, so that tracking does not stay set. Handlers may
    // have destroyed the window, hence this check and the one after it.
    if (press.hit == ScrollHit::Thumb && IsWindow(hwnd))
        dropThumb(hwnd, bar);
    if (IsWindow(hwnd))
        notify(hwnd, bar, SB_ENDSCROLL);
}

// The result is not limited to the range: position 3 with a line of 5 gives -2 on SB_LINEUP, so
// the caller has to clamp it. Codes that ask for no move, such as SB_ENDSCROLL, return the current
// position.
int ScrollRequestTarget(int code, const ScrollSteps& steps) {
    switch (code) {
    case SB_LINEUP:
        return steps.pos - steps.line;
    case SB_LINEDOWN:
        return steps.pos + steps.line;
    case SB_PAGEUP:
        return steps.pos - steps.page;
    case SB_PAGEDOWN:
        return steps.pos + steps.page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return steps.end;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return steps.thumb;
    default:
        return steps.pos;
    }
}

// Returns the position in full width, or 0 when the bar cannot be queried, as the structure starts
// zeroed.
int ScrollTrackPos(HWND hwnd, int bar) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd, bar, &si);
    return si.nTrackPos;
}

// Vertical and horizontal arrow keys give the same codes, so the caller chooses the bar. A result
// of -1 means the key does not scroll.
int ScrollRequestForKey(UINT vk) {
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

// Window handles can be reused; an entry left behind would give its range and position to a later
// window.
void ForgetScrollBars(HWND hwnd) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.entries.erase(hwnd);
}

LRESULT ScrollBarControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<LPCSCROLLINFO>(lParam);
        return info ? applyInfo(hwnd, SB_CTL, *info, wParam != 0) : 0;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<LPSCROLLINFO>(lParam);
        return info && queryInfo(hwnd, SB_CTL, *info);
    }
    case SBM_SETPOS: {
        // Read before the change because SBM_SETPOS answers with the previous position, unlike
        // SBM_SETSCROLLINFO, which answers with the new one.
        const int old = stateOf(hwnd, SB_CTL).pos;
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        applyInfo(hwnd, SB_CTL, info, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return stateOf(hwnd, SB_CTL).pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        const int old = stateOf(hwnd, SB_CTL).pos;
        applyInfo(hwnd, SB_CTL, info, message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE: {
        const BarState s = stateOf(hwnd, SB_CTL);
        // Either pointer may be null when the caller wants just one end of the range.
        if (auto* minPos = reinterpret_cast<LPINT>(wParam))
            *minPos = s.min;
        if (auto* maxPos = reinterpret_cast<LPINT>(lParam))
            *maxPos = s.max;
        return 0;
    }
    case SBM_ENABLE_ARROWS:
        return enableArrows(hwnd, SB_CTL, static_cast<UINT>(wParam), true);
    case SBM_GETSCROLLBARINFO:
        // GetScrollBarInfo reads the stored state itself and sends no message to the control, so
        // this does not recurse.
        return GetScrollBarInfo(hwnd, OBJID_CLIENT, reinterpret_cast<PSCROLLBARINFO>(lParam));
    default:
        return 0;
    }
}

void NotifyScroll(HWND hwnd, int bar, int code) {
    notify(hwnd, bar, code);
}

} // namespace platform

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info || !IsWindow(hwnd))
        return 0;
    // Sent as a message so that the control's own window procedure handles it, including one that
    // a program has put in its place.
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    if (!windowBar(bar))
        return 0;
    return applyInfo(hwnd, bar, *info, redraw != FALSE);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return IsWindow(hwnd) && SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info));
    if (!windowBar(bar) || !hasWindowBar(hwnd, bar))
        return FALSE;
    return queryInfo(hwnd, bar, *info);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL)
        return IsWindow(hwnd) ? static_cast<int>(SendMessage(hwnd, SBM_SETPOS, pos, redraw)) : 0;
    if (!windowBar(bar) || !hasWindowBar(hwnd, bar))
        return 0;
    const int old = stateOf(hwnd, bar).pos;
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    applyInfo(hwnd, bar, info, redraw != FALSE);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    // A result of 0 may be a real position or a failed query; GetScrollInfo tells the two apart.
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL) {
        // A negative minimum survives the trip through WPARAM, as the receiver casts it back to
        // int.
        SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
        return TRUE;
    }
    if (!windowBar(bar))
        return FALSE;
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    applyInfo(hwnd, bar, info, redraw != FALSE);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    const BOOL ok = GetScrollInfo(hwnd, bar, &info);
    // On failure the outputs are set to 0 rather than left unset.
    if (minPos)
        *minPos = ok ? info.nMin : 0;
    if (maxPos)
        *maxPos = ok ? info.nMax : 0;
    return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!IsWindow(hwnd))
        return FALSE;
    switch (bar) {
    case SB_CTL:
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    case SB_BOTH:
        // Changes just the style bits; range, page and position are kept for when the bars are
        // shown again.
        showWindowBar(hwnd, SB_HORZ, show != FALSE);
        showWindowBar(hwnd, SB_VERT, show != FALSE);
        return TRUE;
    case SB_HORZ:
    case SB_VERT:
        showWindowBar(hwnd, bar, show != FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    if (!IsWindow(hwnd))
        return FALSE;
    switch (bar) {
    case SB_CTL:
        return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    case SB_BOTH: {
        // Both calls are made before the results are combined, as || on the calls themselves would
        // skip the second bar once the first had changed.
        const bool h = enableArrows(hwnd, SB_HORZ, arrows, true);
        const bool v = enableArrows(hwnd, SB_VERT, arrows, true);
        return h || v;
    }
    case SB_HORZ:
    case SB_VERT:
        return enableArrows(hwnd, static_cast<int>(bar), arrows, true);
    default:
        return FALSE;
    }
}

BOOL GetScrollBarInfo(HWND hwnd, LONG objectId, PSCROLLBARINFO info) {
    if (!info || info->cbSize != sizeof(SCROLLBARINFO) || !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int bar;
    if (objectId == OBJID_VSCROLL)
        bar = SB_VERT;
    else if (objectId == OBJID_HSCROLL)
        bar = SB_HORZ;
    else if (objectId == OBJID_CLIENT)
        bar = SB_CTL;
    else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BarState s = stateOf(hwnd, bar);
    const ScrollBarParts p = ScrollBarLayout(hwnd, bar);
    RECT screen = p.bar;
    // The layout is relative to the client area for a control and to the window's corner for a
    // frame bar, so each needs its own way to screen coordinates.
    if (bar == SB_CTL) {
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<LPPOINT>(&screen), 2);
    } else {
        RECT w{};
        GetWindowRect(hwnd, &w);
        OffsetRect(&screen, w.left, w.top);
    }
    *info = SCROLLBARINFO{};
    info->cbSize = sizeof(SCROLLBARINFO);
    info->rcScrollBar = screen;
    info->dxyLineButton = endOf(p, p.upArrow) - startOf(p, p.upArrow);
    // Measured from the start of the bar, not of the window: a thumb from 125 to 164 in a bar that
    // begins at 30 gives 95 and 134.
    info->xyThumbTop = IsRectEmpty(&p.thumb) ? 0 : startOf(p, p.thumb) - startOf(p, p.bar);
    info->xyThumbBottom = IsRectEmpty(&p.thumb) ? 0 : endOf(p, p.thumb) - startOf(p, p.bar);
    if (!visible(hwnd, bar))
        info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
    // Entry 0 of rgstate describes the whole bar, 1 and 5 the arrows, 3 the thumb, and 2 and 4 the
    // page areas on either side of it.
    if (s.disabled == ESB_DISABLE_BOTH)
        info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
    if (s.disabled & ESB_DISABLE_UP)
        info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
    if (s.disabled & ESB_DISABLE_DOWN)
        info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
    if (IsRectEmpty(&p.thumb))
        info->rgstate[2] = info->rgstate[3] = info->rgstate[4] = STATE_SYSTEM_INVISIBLE;
    if (s.tracking)
        info->rgstate[3] |= STATE_SYSTEM_PRESSED;
    return TRUE;
}
