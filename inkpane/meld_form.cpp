/*
 * Puts a short notice in a topmost window in the middle of the screen while the caller goes on
 * working. The window and its label are made when the first notice is shown; after that the window
 * is only filled, shown and hidden again. Before Zeigen returns, the notice is painted and the
 * waiting messages are handled, so callers must expect other windows to react during the call.
 */
#include "inkpane/meld_form.h"

#include "platform/gdi/edges.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr SIZE kMeldGroesse = {300, 110};
// The panel's bevel lies this far inside the client; the label inside the bevel.
constexpr int kPanelRand = 4;
constexpr int kLabelRand = kPanelRand + 2;

} // namespace

BOOL TMeldForm::Erzeugen() {
    // Centred by the outer size: on a 1920 by 1080 screen the window starts at (1920 - 300) / 2 =
    // 810 and (1080 - 110) / 2 = 485.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kMeldGroesse.cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kMeldGroesse.cy) / 2;
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "Information",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, x, y, kMeldGroesse.cx, kMeldGroesse.cy,
                  nullptr, nullptr))
        return FALSE;
    // Caption and border take part of kMeldGroesse, so the label is sized from the client that
    // remains.
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (!InfoLab.Erzeugen(this, kLabelRand, kLabelRand))
        return FALSE;
    ::MoveWindow(InfoLab.m_hWnd, kLabelRand, kLabelRand, client.right - 2 * kLabelRand,
                 client.bottom - 2 * kLabelRand, FALSE);
    InfoLab.SetShadow(0);
    InfoLab.Alignment = TAlignment::taCenter;
    InfoLab.Layout = TTextLayout::tlCenter;
    InfoLab.Transparent = true;
    InfoLab.AutoSize = false;
    return TRUE;
}

void TMeldForm::Zeigen(const std::string& text) {
    // Kept even if the window cannot be made, so Text() gives the last notice asked for.
    text_ = text;
    if (!m_hWnd && !Erzeugen())
        return;
    InfoLab.SetCaption(text);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    // The notice is on the screen before the work begins.
    MSG msg;
    // The null window handle takes the messages of all windows of this thread, not just this
    // one's.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

void TMeldForm::Verbergen() {
    if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT TMeldForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&client, -kPanelRand, -kPanelRand);
        DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Handled here because the default would destroy the window; hidden, it serves the next
    // notice.
    if (message == WM_CLOSE) {
        Verbergen();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
