#pragma once
// A host window for the library's tests: it copies every notification record it receives, while
// the record is valid, and lets a test answer or act inside the notification.
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "recv/uo_communication.h"

#include <functional>
#include <string>
#include <vector>

// What a window saw of one notification, copied while the record was valid.
struct Seen {
    HWND window;
    WPARAM wParam;
    DWORD size, handle, type, kind, dataKind;
    std::string data;
};

// The type a bare message is seen with: this plus its offset from the session message.
constexpr DWORD kBareMessage = 0x10000;

inline std::vector<Seen> g_seen;
inline std::function<LRESULT(const CommNotifyRecord&)> g_onNotify;

inline LRESULT CALLBACK hostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CommDataMessage())
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Text mode's bare messages: wParam is the message plus 0 to 3, lParam a count.
    if (wParam >= message && wParam <= message + 3) {
        g_seen.push_back(Seen{hwnd,
                              wParam,
                              0,
                              0,
                              kBareMessage + static_cast<DWORD>(wParam - message),
                              0,
                              static_cast<DWORD>(lParam),
                              {}});
        return 0;
    }
    const auto& record = *reinterpret_cast<const CommNotifyRecord*>(lParam);
    Seen seen{
        hwnd, wParam, record.dwSize, record.dwHandle, record.dwType, record.dwServerKind, record.dwDataKind,
        {}};
    if (record.dwType == kCommNotifyData && record.pData)
        seen.data.assign(static_cast<const char*>(record.pData), record.dwDataLength);
    if (record.dwType == 2 && record.pData)
        seen.data = static_cast<const char*>(record.pData);
    g_seen.push_back(seen);
    return g_onNotify && wParam == 0 ? g_onNotify(record) : 0;
}

// A hidden popup of a window class of the tests' own, registered with proc when first asked for; its
// windows belong to the test that made them.
inline HWND NewTestPopup(LPCSTR className, WNDPROC proc) {
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, className, &wc)) {
        wc.lpfnWndProc = proc;
        wc.lpszClassName = className;
        platform::testing::RegisterTestClass(&wc);
    }
    return CreateWindowEx(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

inline HWND newWindow() {
    return NewTestPopup("RecvTestHost", hostProc);
}

// The notification types one window received, in order.
inline std::vector<DWORD> types(HWND window) {
    std::vector<DWORD> out;
    for (const Seen& seen : g_seen)
        if (seen.window == window)
            out.push_back(seen.type);
    return out;
}
