#include "inkpane/meld_form.h"

#include <algorithm>
#include <cstdio>

#include "inkpane/utility_routines.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr SIZE kMeldGroesse = {300, 110};

} // namespace

void TMeldForm::Zeigen(const std::string& text) {
    text_ = text;
    if (!m_hWnd) {
        const int x = (GetSystemMetrics(SM_CXSCREEN) - kMeldGroesse.cx) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - kMeldGroesse.cy) / 2;
        CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "Information",
                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, x, y, kMeldGroesse.cx, kMeldGroesse.cy, nullptr,
                 nullptr);
    }
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    // The notice is on the screen before the work begins.
    MSG msg;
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
        LOGFONT log{};
        log.lfHeight = -12; // Arial 9 points
        std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", "Arial");
        HFONT font = CreateFontIndirect(&log);
        {
            platform::ScopedSelect use(dc, font);
            SetBkMode(dc, TRANSPARENT);
            const std::string lines = TextErsetzen(text_, "|", "\r\n");
            RECT measured = client;
            DrawText(dc, lines.c_str(), static_cast<int>(lines.size()), &measured, DT_CENTER | DT_CALCRECT);
            RECT area = client;
            area.top = std::max<LONG>(0, (client.bottom - (measured.bottom - measured.top)) / 2);
            DrawText(dc, lines.c_str(), static_cast<int>(lines.size()), &area, DT_CENTER);
        }
        DeleteObject(font);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    if (message == WM_CLOSE) {
        Verbergen();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
