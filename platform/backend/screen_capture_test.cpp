/*
 * Shows coloured popup windows on the headless backend, captures the screen and probes single
 * pixels. Each window carries its colour in its user data, where the shared paint procedure finds
 * it. Messages must be run between arranging the windows and capturing, so that the painting is
 * done.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/backend/screen_capture.h"
#include "platform/window/paint_api.h"

using namespace platform::testing;

namespace {

LRESULT CALLBACK fillProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
    // Larger than any window of the test; painting is clipped to the window itself.
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

HWND filledWindow(RECT rect, COLORREF color) {
    WNDCLASS wc{};
    wc.lpfnWndProc = fillProc;
    wc.lpszClassName = "CaptureFill";
    RegisterClass(&wc);
    HWND hwnd = CreateTestWindow("CaptureFill", WS_POPUP, rect);
    // The colour has to be in place before the first WM_PAINT, since fillProc reads it from there.
    SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

TEST(ScreenCapture, ShowsTheShownWindowsInZOrderOverABlackScreen) {
    if (!Headless())
        GTEST_SKIP() << "a display backend shows the windows";
    const COLORREF below = RGB(200, 30, 60), above = RGB(20, 90, 220);
    filledWindow({100, 100, 300, 200}, below);
    HWND top = filledWindow({250, 150, 400, 260}, above);
    HWND hidden = filledWindow({0, 0, 50, 50}, RGB(255, 255, 0));
    ShowWindow(hidden, SW_HIDE);
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RunUntilIdle();

    HBITMAP shot = platform::CaptureScreen();
    ASSERT_NE(shot, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObject(shot, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 1920);
    EXPECT_EQ(info.bmHeight, 1080);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, shot);
    struct Probe {
        POINT at;
        COLORREF expected;
    };
    // Right and bottom edges are exclusive: the lower window ends at 299,199, a point the upper
    // one covers too and wins, while 249,199 lies just left of the upper one. At 10,10 only the
    // hidden window would show.
    const Probe probes[] = {{{100, 100}, below},      {{299, 199}, above},        {{249, 199}, below},
                            {{399, 259}, above},      {{400, 260}, RGB(0, 0, 0)}, {{10, 10}, RGB(0, 0, 0)},
                            {{99, 150}, RGB(0, 0, 0)}};
    for (const Probe& p : probes)
        EXPECT_EQ(GetPixel(dc, p.at.x, p.at.y), p.expected) << p.at.x << "," << p.at.y;
    // The bitmap is taken out of the device context first, as a selected bitmap must not be
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(shot);
}

} // namespace
