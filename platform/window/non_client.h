#pragma once
// The plain non-client area the layer draws for windows that ask for one: frame, caption with its
// buttons, client edge and the window scroll bars; where each part lies, what a point is over, how it
// is painted and what a click on it does.
#include "platform/gdi/gdi_api.h"
#include "platform/window/window_api.h"

// WM_NCHITTEST results beyond the client and caption
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTREDUCE HTMINBUTTON
#define HTMAXBUTTON 9
#define HTZOOM HTMAXBUTTON
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20
#define HTHELP 21

// WM_SYSCOMMAND commands (the low four bits are the system's own)
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_CONTEXTHELP 0xF180

// WM_SIZING edges
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232

namespace platform {

// The parts of a window's non-client area, in window coordinates (0,0 is the window's top-left
// corner). Absent parts are empty rectangles.
struct NonClientLayout {
    RECT window{};
    int frame = 0; // the border, dialog or sizing frame around everything
    bool sizing = false;
    RECT caption{};
    RECT closeButton{};
    RECT maxButton{};
    RECT minButton{};
    // The "?" of a context-help window, beside the close button; a caption with minimise or
    // maximise boxes has none.
    RECT helpButton{};
    RECT menu{}; // the menu bar, below the caption
    RECT edge{}; // inside the client edge, when the window has one
    int edgeWidth = 0;
    RECT vScroll{};
    RECT hScroll{};
    RECT sizeBox{}; // the corner between two scroll bars
    RECT client{};
};

NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, SIZE window, int menuHeight = 0);
NonClientLayout LayoutNonClient(HWND hwnd);
// The client rectangle of a window rectangle (both in the same coordinates).
RECT ClientFromWindow(DWORD style, DWORD exStyle, RECT window, int menuHeight = 0);

// Mouse input, client or non-client, the wheel aside: what the tracking loops of the frame and the
// scroll bars follow. Input is routed when it arrives, so a button may come up as either kind.
bool IsMouseInput(UINT message);
bool IsLeftButtonUp(UINT message);

// What DefWindowProc does for the non-client messages.
LRESULT NonClientHitTest(HWND hwnd, POINT screen);
// Paints the frame, caption and scroll bars into the window's surface.
void PaintNonClient(HWND hwnd);
LRESULT NonClientActivate(HWND hwnd, BOOL active);
// The cursor over a part of the frame (a WM_NCHITTEST result): the sizing arrows over the sizing
// borders and corners, null elsewhere.
HCURSOR FrameCursor(UINT hit);
void NonClientButtonDown(HWND hwnd, UINT hit, POINT screen);
void NonClientDoubleClick(HWND hwnd, UINT hit, POINT screen);
void SystemCommand(HWND hwnd, UINT command, POINT screen);

} // namespace platform
