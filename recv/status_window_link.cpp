#include "recv/status_window_link.h"

#include <atomic>

namespace {
std::atomic<HWND> g_statusWindow{nullptr};
}

HWND GetCommStatusWindow() {
    return g_statusWindow.load();
}
void SetCommStatusWindow(HWND hwnd) {
    g_statusWindow.store(hwnd);
}
