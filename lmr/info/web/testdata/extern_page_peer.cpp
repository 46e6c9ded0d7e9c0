// The program of the external program page's tests: it makes a window of its own, reports it to the
// page whose handle ends its command line ("/<handle>") and serves messages until it is ended.
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || argv[argc - 1][0] != '/')
        return 2;
    const HWND page = reinterpret_cast<HWND>(std::strtoull(argv[argc - 1] + 1, nullptr, 10));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ExternPagePeer";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ExternPagePeer", "外部程序", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80,
                                 nullptr, nullptr, nullptr, nullptr);
    uint32_t handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    COPYDATASTRUCT report{1, sizeof handle, &handle};
    SendMessage(page, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&report));
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
