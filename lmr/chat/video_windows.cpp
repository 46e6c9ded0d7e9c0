/*
 * Holds the shared video window pointers, the marker of the last one used and the live browser,
 * and hands them out by reference so that callers can set them directly. The registered resting
 * state takes them all down together.
 */
#include "lmr/chat/video_windows.h"

#include "lmr/chat/video_play_big_dlg.h"
#include "lmr/info/web/client_handler.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

CVideoPlayBigDlg* g_liveWindow = nullptr;
CVideoPlayBigDlg* g_recordedWindow = nullptr;
int g_lastKind = 0;
std::unique_ptr<ClientHandler> g_liveBrowser;

void endWindow(CVideoPlayBigDlg*& window) {
    CVideoPlayBigDlg* ending = window;
    // The shared pointer is cleared first, so code that runs during DestroyWindow finds null
    // rather than a window being torn down.
    window = nullptr;
    if (ending == nullptr)
        return;
    if (::IsWindow(ending->m_hWnd))
        ending->DestroyWindow();
    delete ending;
}

// The browser is a child of the live window: it goes first.
const platform::RestingState kVideoWindowsState(
    "video windows",
    [] {
        return g_liveWindow != nullptr || g_recordedWindow != nullptr || g_liveBrowser != nullptr ||
                       g_lastKind != 0
                   ? std::string("open")
                   : std::string();
    },
    [] {
        g_liveBrowser.reset();
        endWindow(g_liveWindow);
        endWindow(g_recordedWindow);
        g_lastKind = 0;
    });

} // namespace

CVideoPlayBigDlg*& LiveVideoWindow() {
    return g_liveWindow;
}

CVideoPlayBigDlg*& RecordedVideoWindow() {
    return g_recordedWindow;
}

int& LastVideoWindowKind() {
    return g_lastKind;
}

void ReshowOpenVideoWindow() {
    // Any kind other than 1 picks the recorded window. A window that reports itself as not shown
    // is left hidden.
    CVideoPlayBigDlg* window = g_lastKind == 1 ? g_liveWindow : g_recordedWindow;
    if (window != nullptr && ::IsWindow(window->m_hWnd) && window->IsShown())
        window->ShowWindow(SW_SHOW);
}

std::unique_ptr<ClientHandler>& LiveWindowBrowser() {
    return g_liveBrowser;
}
