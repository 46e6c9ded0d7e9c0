#pragma once
// Painting: update regions, WM_ERASEBKGND and WM_PAINT, and device contexts over the one backing
// surface of each top-level window, with children and siblings clipped as their styles ask.
#include "platform/gdi/gdi_api.h"
#include "platform/window/window_api.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

namespace platform {

// What DefWindowProc does for WM_ERASEBKGND: fills the client area with the class brush; returns
// whether it erased.
BOOL EraseWithClassBrush(HWND hwnd, HDC dc);
// A window of the thread with something to paint, parents before children (null when none): the
// message loop turns it into WM_PAINT when nothing else is waiting.
HWND NextWindowToPaint(DWORD threadId);
// The backing surface of a top-level window (created on first use, at the window's size).
std::shared_ptr<BitmapObject> WindowSurface(HWND topLevel);
// Hands what painting changed to the display: a rectangle of the window's client area, or the
// whole window when rect is null. EndPaint and ReleaseDC do this; code that writes a surface in
// other ways calls it itself.
void PresentWindowArea(HWND hwnd, const RECT* clientRect);
// A pixel of what a window shows, in its client coordinates (CLR_INVALID outside the surface).
COLORREF WindowPixel(HWND hwnd, POINT client);
// Writes a top-level window's surface as a PNG file; false on failure.
bool WriteWindowPng(HWND topLevel, const char* path);

} // namespace platform
