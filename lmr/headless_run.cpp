#include "lmr/headless_run.h"

#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <string>

namespace {

// While the start still runs (the splash is up), the end waits for the main window.
constexpr UINT kMainWindowPollMillis = 200;

void CALLBACK EndHeadlessRun(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr) {
        ::SetTimer(nullptr, 0, kMainWindowPollMillis, &EndHeadlessRun);
        return;
    }
    ::UpdateWindow(main->m_hWnd);
    const std::string picture = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "lmr.png"));
    platform::WriteWindowPng(main->m_hWnd, picture.c_str());
    // The process ends by itself, as the shutdown does.
    std::_Exit(0);
}

} // namespace

void ScheduleHeadlessExit() {
    const char* text = std::getenv("LMR_EXIT_AFTER");
    const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    if (seconds > 0)
        ::SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &EndHeadlessRun);
}
