/*
 * Names the commands a walk must not choose, and keeps the main window open by taking over its
 * window procedure. WhyCommandAvoided answers before a step is chosen; MainWindowGuard catches at
 * the window itself a close that comes some other way. AvoidedThings gives the same reasons to the
 * reader of the walk's notes.
 */
#include "tools/walk/walk_avoid.h"

#include "lmr/tables/command_ids.h"

#include "platform/base/gbk.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_api.h"
#include "platform/window/non_client.h"

namespace {

constexpr const char* kEndsTheProgram = "it ends the program";
constexpr const char* kLeavesTheMachine =
    "it downloads from the data server of its own, outside this machine";

// GuardProc is static and gets no object with a message, so it finds the living guard here; there
// is room for one.
MainWindowGuard* g_guard = nullptr;

} // namespace

const char* WhyCommandAvoided(UINT id) {
    switch (id) {
    case ID_APP_EXIT:
        return kEndsTheProgram;
    case kDataDownloadCommand:
        return kLeavesTheMachine;
    default:
        return nullptr;
    }
}

std::vector<std::string> AvoidedThings() {
    return {
        std::string("the exit command (") + std::to_string(ID_APP_EXIT) + "): " + kEndsTheProgram,
        "closing the main window (its caption's close, the system menu, WM_CLOSE): " +
            std::string(kEndsTheProgram),
        platform::GbkToUtf8("数据下载") + " (" + std::to_string(kDataDownloadCommand) +
            "): " + kLeavesTheMachine,
        "documents and addresses handed to the desktop (xdg-open, the browser) are written down, not opened",
    };
}

MainWindowGuard::MainWindowGuard(HWND main) : main_(main) {
    g_guard = this;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindowGuard::GuardProc)));
}

MainWindowGuard::~MainWindowGuard() {
    // The window may be gone before the guard is; one that still exists gets its old procedure
    // back.
    if (IsWindow(main_))
        SetWindowLongPtr(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    g_guard = nullptr;
}

std::string MainWindowGuard::TakeNote() {
    std::string note;
    note.swap(note_);
    return note;
}

LRESULT CALLBACK MainWindowGuard::GuardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindowGuard* guard = g_guard;
    // The system uses the low four bits of a WM_SYSCOMMAND's wParam itself, so they are masked
    // off: 0xF063 & 0xFFF0 gives 0xF060, SC_CLOSE.
    const bool closing = message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) ||
                         (message == WM_COMMAND && LOWORD(wParam) == ID_APP_EXIT);
    if (closing && guard != nullptr) {
        guard->note_ = "left out: the step would close the main window, which ends the program";
        return 0;
    }
    return CallWindowProc(guard != nullptr ? guard->previous_ : DefWindowProc, hwnd, message, wParam, lParam);
}
