#include "lmr/headless_run.h"

#include "common/config/user_path.h"
#include "lmr/services/service_slot.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// While the start still runs (the splash is up), the end waits for the main window.
constexpr UINT kMainWindowPollMillis = 200;
// Past the time, a start that still shows no main window gets as long again, then ends unpictured.
int g_pollsLeft = 0;
// A main window that comes only after the time is given a second to ask for and draw its page.
constexpr int kLateWindowSettlePolls = 5;
bool g_cameLate = false;

// Nobody is there to answer a question the start asks (a quotes server that does not answer, say):
// the question takes its default button, as Enter would, and the start goes on.
void AnswerOpenQuestion() {
    const HWND active = ::GetActiveWindow();
    const CWnd* window = CWnd::FromHandlePermanent(active);
    if (window == nullptr || !(window->m_nFlags & WF_MODALLOOP))
        return;
    const LRESULT defaultId = ::SendMessage(active, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) != DC_HASDEFID)
        return;
    const HWND button = ::GetDlgItem(active, LOWORD(defaultId));
    if (button == nullptr || !::IsWindowVisible(button) || !::IsWindowEnabled(button))
        return;
    ::PostMessage(active, WM_COMMAND, MAKEWPARAM(LOWORD(defaultId), BN_CLICKED),
                  reinterpret_cast<LPARAM>(button));
}

// The services the start left empty, for the check of the assembled program.
void WriteEmptyServices() {
    const char* path = std::getenv("LMR_SERVICES_REPORT");
    if (path == nullptr || *path == '\0')
        return;
    std::ofstream report(path, std::ios::trunc);
    for (const ServiceSlotBase* slot : ServiceSlots())
        if (!slot->IsFilled())
            report << slot->Name() << (slot->Use() == SlotUse::TestSeam ? " test-seam\n" : " program\n");
}

void CALLBACK EndHeadlessRun(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr) {
        if (g_pollsLeft-- <= 0)
            std::_Exit(1);
        AnswerOpenQuestion();
        g_cameLate = true;
        ::SetTimer(nullptr, 0, kMainWindowPollMillis, &EndHeadlessRun);
        return;
    }
    static int settlePolls = kLateWindowSettlePolls;
    if (g_cameLate && settlePolls-- > 0) {
        ::SetTimer(nullptr, 0, kMainWindowPollMillis, &EndHeadlessRun);
        return;
    }
    ::UpdateWindow(main->m_hWnd);
    WriteEmptyServices();
    const std::string picture = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "lmr.png"));
    platform::WriteWindowPng(main->m_hWnd, picture.c_str());
    // The process ends by itself, as the shutdown does.
    std::_Exit(0);
}

} // namespace

void ScheduleHeadlessExit() {
    const char* text = std::getenv("LMR_EXIT_AFTER");
    const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    if (seconds <= 0)
        return;
    g_pollsLeft = static_cast<int>(seconds * 1000 / kMainWindowPollMillis);
    ::SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &EndHeadlessRun);
}

namespace {

// The library beside the program (a bare name: it is looked for in the program folder only) is
// started with the folder the variable names.
void StartLibraryWhenAsked(const char* variable, const char* library, const char* entry) {
    const char* folder = std::getenv(variable);
    if (folder == nullptr || *folder == '\0')
        return;
    const HMODULE module = ::LoadLibrary(library);
    if (module == nullptr)
        return;
    using Start = void (*)(const char* folder);
    if (const auto start = reinterpret_cast<Start>(::GetProcAddress(module, entry)))
        start(folder);
}

} // namespace

void StartTourWhenAsked() {
    StartLibraryWhenAsked("LMR_TOUR", "Tour.dll", "TourStart");
}

void StartWalkWhenAsked() {
    StartLibraryWhenAsked("LMR_WALK", "Walk.dll", "WalkStart");
}
