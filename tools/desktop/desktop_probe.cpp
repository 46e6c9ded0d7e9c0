// The desktop fixture's own test program: a chart window that draws a cross where it is clicked, and
// over it an owned dialog with one button, modal as a message box is (the chart's window disabled).
// After the dialog shows, the chart's window is brought to the top of the program's own order of
// windows while the window manager keeps the owned dialog above it: the program's order and the
// display's disagree, as they do when a later window of the program took the activation.
// It tells on its standard output what the clicks reached ("chart X Y", "pressed"), and the dialog's
// title says when its button was pressed.
#include <cstdio>

#include "platform/gdi/gdi_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "tools/desktop/probe_loop.h"

namespace {

constexpr int kButtonId = 100;
POINT g_cross{-1, -1};

LRESULT CALLBACK chartProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        g_cross = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        std::printf("chart %ld %ld\n", static_cast<long>(g_cross.x), static_cast<long>(g_cross.y));
        std::fflush(stdout);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(dc, &r, black);
        DeleteObject(black);
        if (g_cross.x >= 0) {
            HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
            HGDIOBJ old = SelectObject(dc, yellow);
            MoveToEx(dc, 0, g_cross.y, nullptr);
            LineTo(dc, r.right, g_cross.y);
            MoveToEx(dc, g_cross.x, 0, nullptr);
            LineTo(dc, g_cross.x, r.bottom);
            SelectObject(dc, old);
            DeleteObject(yellow);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
        std::printf("pressed\n");
        std::fflush(stdout);
        SetWindowText(hwnd, "Probe dialog pressed");
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || message == WM_ENDSESSION) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void registerClass(const char* name, WNDPROC proc, COLORREF background) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hbrBackground = CreateSolidBrush(background);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
}

} // namespace

int main() {
    registerClass("ProbeFrame", frameProc, RGB(0, 0, 0));
    registerClass("ProbeChart", chartProc, RGB(0, 0, 0));
    registerClass("ProbeDialog", dialogProc, RGB(212, 208, 200));
    HWND frame = CreateWindowEx(0, "ProbeFrame", "Probe chart", WS_POPUP | WS_CLIPCHILDREN, 100, 100, 800,
                                600, nullptr, nullptr, nullptr, nullptr);
    CreateWindowEx(0, "ProbeChart", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, frame, nullptr, nullptr,
                   nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    HWND dialog = CreateWindowEx(0, "ProbeDialog", "Probe dialog", WS_POPUP, 350, 300, 300, 200, frame,
                                 nullptr, nullptr, nullptr);
    CreateWindowEx(0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 70, 100, 30, dialog,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), nullptr, nullptr);
    EnableWindow(frame, FALSE);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return ServeProbeWindows();
}
