#pragma once
// Scroll bars: the two a window gets from WS_VSCROLL/WS_HSCROLL (drawn in its non-client area) and the
// SCROLLBAR control (SB_CTL), with one set of calls for both and the SB_* notifications they send.
#include "platform/gdi/gdi_api.h"
#include "platform/window/window_api.h"

// Which bar
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// WM_HSCROLL / WM_VSCROLL request codes
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

// Scroll-bar control styles
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEGRIP 0x0010L

// Scroll-bar control messages
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SBM_GETSCROLLBARINFO 0x00EB

#define WC_SCROLLBAR "ScrollBar"

#define ERROR_NO_SCROLLBARS 1447L

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

#define CCHILDREN_SCROLLBAR 5
struct SCROLLBARINFO {
    DWORD cbSize;
    RECT rcScrollBar; // screen coordinates
    int dxyLineButton;
    int xyThumbTop; // from the bar's top (or left) edge
    int xyThumbBottom;
    int reserved;
    // The bar, the up arrow, the page area above the thumb, the thumb, the page area below, the down
    // arrow.
    DWORD rgstate[CCHILDREN_SCROLLBAR + 1];
};
typedef SCROLLBARINFO* PSCROLLBARINFO;

#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)

#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_PRESSED 0x00000008
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_OFFSCREEN 0x00010000

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// Returns the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// wArrows: ESB_*; FALSE when the arrows were already so.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
// objectId: OBJID_VSCROLL, OBJID_HSCROLL or OBJID_CLIENT for a scroll-bar control.
BOOL GetScrollBarInfo(HWND hwnd, LONG objectId, PSCROLLBARINFO info);

namespace platform {

// The parts of a bar along its length, in the coordinates of the rectangle it was laid out in.
struct ScrollBarParts {
    RECT bar{};
    RECT upArrow{};
    RECT downArrow{};
    RECT thumb{}; // empty when the bar is too short for one, or disabled
    bool vertical = true;
};

// What a point on a bar is over.
enum class ScrollHit { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

// The bar's parts as the bar of `hwnd` given (SB_HORZ, SB_VERT in window coordinates; SB_CTL in the
// control's client coordinates) is now laid out.
ScrollBarParts ScrollBarLayout(HWND hwnd, int bar);
ScrollHit HitScrollBar(const ScrollBarParts& parts, POINT pt);
// Draws a bar in the plain flat look (arrows, track, thumb).
void DrawScrollBar(HDC dc, HWND hwnd, int bar);
// Runs the mouse on a bar until the button comes up: arrows and page areas repeat while held, the
// thumb follows the mouse. pt is where the button went down, in the coordinates of ScrollBarLayout.
void TrackScrollBar(HWND hwnd, int bar, POINT pt);
// A key on a focused scroll-bar control: the request it makes, or -1.
int ScrollRequestForKey(UINT vk);
// What a scrolled position needs to follow a request: where it stands, how far a line and a page
// take it, where its far end is and where the thumb is being dragged to.
struct ScrollSteps {
    int pos = 0;
    int line = 1;
    int page = 1;
    int end = 0;
    int thumb = 0;
};
// Where a request (SB_*) takes the position: a line or a page either way, SB_TOP to 0, SB_BOTTOM to
// the end, the thumb's requests to the thumb; the others leave it. The caller keeps it in range.
int ScrollRequestTarget(int code, const ScrollSteps& steps);
// Where the thumb of a window's bar is being dragged to.
int ScrollTrackPos(HWND hwnd, int bar);
// The SBM_* messages of a scroll-bar control, answered from the store the window bars share.
LRESULT ScrollBarControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a request (SB_*) as the bar does: WM_HSCROLL/WM_VSCROLL to the window, or to a control's parent
// with the control's handle.
void NotifyScroll(HWND hwnd, int bar, int code);
// Forgets a window's bars as it goes.
void ForgetScrollBars(HWND hwnd);

} // namespace platform
