// The other process of the cross-process window tests: makes a frame and a popup, tells the test
// window given on its command line, and answers the test's messages until its frame is closed.
#include <cstdlib>
#include <string>

#include "platform/gdi/gdi_objects.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/message_api.h"
#include "platform/window/testdata/broker_peer_messages.h"
#include "platform/window/window_api.h"

using namespace broker_peer;

namespace {

// Target of `kReady` and `kEchoed`; the other replies go to the window a message names in wParam.
HWND g_testWindow = nullptr;
HWND g_popup = nullptr;

// Returns the bytes reversed with the tag raised by one: "abc" tagged 7 goes back as "cba" tagged
// 8. The reply is sent before this returns, so it reaches the test while its own send is still
// waiting. `reversed` may be local because `SendMessage` does not return until the reply is
// handled.
LRESULT copyBack(HWND frame, HWND to, const COPYDATASTRUCT* data) {
    std::string reversed(static_cast<const char*>(data->lpData), data->cbData);
    reversed.assign(reversed.rbegin(), reversed.rend());
    COPYDATASTRUCT reply{data->dwData + 1, static_cast<DWORD>(reversed.size()), reversed.data()};
    SendMessage(to, WM_COPYDATA, reinterpret_cast<WPARAM>(frame), reinterpret_cast<LPARAM>(&reply));
    return static_cast<LRESULT>(data->cbData);
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        return copyBack(hwnd, reinterpret_cast<HWND>(wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam));
    case kAsk:
        // A send nested in a send: for lParam 5 the test answers 10, and the peer returns 11.
        return SendMessage(reinterpret_cast<HWND>(wParam), kAnswer, static_cast<WPARAM>(lParam), 0) + 1;
    case kWhoSent:
        return static_cast<LRESULT>(platform::SenderProcessId());
    case kEmbedPopup:
        SetParent(g_popup, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(g_popup);
    case kHang:
        SendMessage(reinterpret_cast<HWND>(wParam), kKillMe, 0, 0);
        // Does not return, so the sender of `kHang` gets no answer from this procedure.
        for (;;)
            WaitMessage();
    case kEcho:
        PostMessage(g_testWindow, kEchoed, wParam + static_cast<WPARAM>(lParam), 0);
        return 0;
    case kPoke: {
        const HWND target = reinterpret_cast<HWND>(wParam);
        // The addresses serve as pointer-sized numbers that mean something in this process alone,
        // and -5 checks that a negative lParam keeps its sign.
        SendMessage(target, kPoked, reinterpret_cast<WPARAM>(&g_popup), -5);
        PostMessage(target, kPoked, 9, reinterpret_cast<LPARAM>(&g_testWindow));
        return 0;
    }
    case WM_DESTROY:
        // Ends the loop in `main`, so closing the frame ends the process.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void registerClass(const char* name, WNDPROC proc, HBRUSH background = nullptr) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hbrBackground = background;
    RegisterClass(&wc);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    // The handle arrives as decimal text.
    g_testWindow = reinterpret_cast<HWND>(std::strtoull(argv[1], nullptr, 10));
    registerClass(kFrameClass, frameProc);
    registerClass(kPopupClass, DefWindowProc, CreateSolidBrush(kPopupColour));
    HWND frame = CreateWindowEx(0, kFrameClass, kFrameTitle, WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
    g_popup = CreateWindowEx(0, kPopupClass, "", WS_POPUP | WS_VISIBLE, 10, 20, 50, 40, nullptr, nullptr,
                             nullptr, nullptr);
    // Sent after both windows exist, since it carries both handles.
    SendMessage(g_testWindow, kReady, reinterpret_cast<WPARAM>(frame), reinterpret_cast<LPARAM>(g_popup));
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}
