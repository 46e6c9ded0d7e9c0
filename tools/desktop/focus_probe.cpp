// The focus tests' own program: a main window and a side window, both kept by the window manager,
// and a notice over the main window that the program shows and puts away on its own, with no input
// of the user's: it comes when a file named "show" appears in the folder given as the argument, and
// goes when one named "hide" does (the test creates them). The main window takes the keyboard back
// when the notice goes. The windows tell on standard output the characters typed into them
// ("main typed 7"), and "ready" once they are up.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/gdi/gdi_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "tools/desktop/probe_loop.h"

namespace {

constexpr UINT_PTR kWatchTimer = 1;
std::string g_folder;
HWND g_main = nullptr, g_notice = nullptr;

bool fileThere(const char* name) {
    struct stat st;
    return stat((g_folder + "/" + name).c_str(), &st) == 0;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        std::printf("%s typed %c\n", hwnd == g_main ? "main" : "side", static_cast<char>(wParam));
        std::fflush(stdout);
        return 0;
    case WM_TIMER:
        if (!IsWindowVisible(g_notice) && fileThere("show") && !fileThere("hide"))
            ShowWindow(g_notice, SW_SHOW);
        else if (IsWindowVisible(g_notice) && fileThere("hide")) {
            ShowWindow(g_notice, SW_HIDE);
            KillTimer(hwnd, kWatchTimer);
        }
        return 0;
    case WM_DESTROY:
        if (hwnd == g_main)
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND make(const char* title, DWORD style, RECT r, HWND owner) {
    return CreateWindowEx(0, "FocusProbe", title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner,
                          nullptr, nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    g_folder = argv[1];
    WNDCLASS wc{};
    wc.lpfnWndProc = windowProc;
    wc.lpszClassName = "FocusProbe";
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 0));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
    HWND side = make("Focus side", WS_OVERLAPPEDWINDOW, RECT{1300, 700, 1600, 950}, nullptr);
    g_main = make("Focus main", WS_OVERLAPPEDWINDOW, RECT{100, 100, 900, 700}, nullptr);
    g_notice = make("Focus notice", WS_POPUP | WS_CAPTION, RECT{400, 300, 700, 450}, g_main);
    ShowWindow(side, SW_SHOWNOACTIVATE);
    ShowWindow(g_main, SW_SHOW);
    SetTimer(g_main, kWatchTimer, 100, nullptr);
    return ServeProbeWindows();
}
