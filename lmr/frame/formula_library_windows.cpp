/*
 * Holds three process-wide window slots, handed out by reference so that callers read and write
 * the same variable. A stored handle can outlive its window, so LiveWindowOf asks the system
 * before a handle is used, as TellStatusWindow does. The resting state reports slots still in use
 * and empties them.
 */
#include "lmr/frame/formula_library_windows.h"

#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_frame/main_frame.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

CWnd* g_selectionWindow = nullptr;
HWND g_alarmSystemWindow = nullptr;
HWND g_selectionGrid = nullptr;

const platform::RestingState kLibraryWindowsState(
    "formula library windows",
    [] {
        std::string held;
        // Judged by the pointer alone, unlike the two handles below: a slot left set counts even
        // when its window has gone.
        if (g_selectionWindow != nullptr)
            held += "a stock-selection window is kept; ";
        // A handle of a window that has gone is as good as none.
        if (::IsWindow(g_alarmSystemWindow))
            held += "an alarm system window is kept; ";
        if (::IsWindow(g_selectionGrid))
            held += "a selection-result report is kept";
        return held;
    },
    [] {
        g_selectionWindow = nullptr;
        g_alarmSystemWindow = nullptr;
        g_selectionGrid = nullptr;
    });

} // namespace

CWnd*& StockSelectionWindowSlot() {
    return g_selectionWindow;
}

HWND& AlarmSystemWindowSlot() {
    return g_alarmSystemWindow;
}

HWND& SelectionGridSlot() {
    return g_selectionGrid;
}

HWND LiveWindowOf(CWnd* window) {
    // Reads the handle from the object, so the CWnd itself must still exist; only its window may
    // have gone.
    return LiveWindowOf(window != nullptr ? window->GetSafeHwnd() : nullptr);
}

HWND LiveWindowOf(HWND window) {
    return window != nullptr && ::IsWindow(window) ? window : nullptr;
}

void TellStatusWindow(WPARAM kind) {
    CMainFrame* main = GetMainFrameObject();
    CDlgToolBarStatus* bar = main != nullptr ? main->GetStatusBar() : nullptr;
    if (HWND status = LiveWindowOf(bar != nullptr ? bar->GetContent() : nullptr))
        ::SendMessage(status, messages::CompileDataMessage(), kind, 0);
}
