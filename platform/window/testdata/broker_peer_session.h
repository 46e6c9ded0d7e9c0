#pragma once
// The test side of the cross-process window tests: a window of the test's own that the peer
// program talks to, and the peer process started for it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/message_api.h"
#include "platform/window/testdata/broker_peer_messages.h"
#include "platform/window/window_api.h"

namespace broker_peer {

constexpr DWORD kPeerWaitMs = 60000; // a bound for a peer that never answers, not a measurement

// Serves messages until what the peer does to its own windows shows here. That brings this thread no
// message, so a timer makes it look again every few milliseconds.
inline bool PumpUntilThePeerShows(const std::function<bool()>& done) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 5, nullptr);
    const bool shown = platform::PumpUntil(done, kPeerWaitMs);
    KillTimer(nullptr, timer);
    return shown;
}

// What the test's window received from the peer.
struct PeerTraffic {
    HWND frame = nullptr;
    HWND popup = nullptr;
    std::string copied;
    ULONG_PTR copyTag = 0;
    HWND copySender = nullptr;
    WPARAM echoed = 0;
    HANDLE peerProcess = nullptr;
    bool killed = false;
    std::vector<std::pair<WPARAM, LPARAM>> poked;
};

inline PeerTraffic& Traffic() {
    static PeerTraffic traffic;
    return traffic;
}

inline LRESULT CALLBACK PeerSessionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PeerTraffic& t = Traffic();
    switch (message) {
    case kReady:
        t.frame = reinterpret_cast<HWND>(wParam);
        t.popup = reinterpret_cast<HWND>(lParam);
        return 0;
    case WM_COPYDATA: {
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        t.copied.assign(static_cast<const char*>(data->lpData), data->cbData);
        t.copyTag = data->dwData;
        t.copySender = reinterpret_cast<HWND>(wParam);
        return 1;
    }
    case kAnswer:
        return static_cast<LRESULT>(wParam * 2);
    case kKillMe:
        t.killed = TerminateProcess(t.peerProcess, 9) != 0;
        return 0;
    case kEchoed:
        t.echoed = wParam;
        return 0;
    case kPoked:
        t.poked.emplace_back(wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class PeerSession {
public:
    // The test's window, of a class of the name given painted with background (or nothing).
    PeerSession(const char* className, HBRUSH background, DWORD style, RECT rect) {
        Traffic() = PeerTraffic{};
        WNDCLASS wc{};
        wc.lpfnWndProc = PeerSessionWindowProc;
        wc.lpszClassName = className;
        wc.hbrBackground = background;
        RegisterClass(&wc);
        own_ = CreateWindowEx(0, className, "Test Window", style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    }
    ~PeerSession() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hProcess);
        }
        DestroyWindow(own_);
    }
    PeerSession(const PeerSession&) = delete;
    PeerSession& operator=(const PeerSession&) = delete;

    // Starts the peer program and serves messages until it has told us its windows.
    bool Start() {
        std::string commandLine = "window_broker_peer " + std::to_string(reinterpret_cast<uintptr_t>(own_));
        STARTUPINFO startup{};
        if (!own_ || !CreateProcess(LMR_BROKER_PEER, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process_))
            return false;
        Traffic().peerProcess = process_.hProcess;
        return platform::PumpUntil([] { return Traffic().frame != nullptr; }, kPeerWaitMs);
    }
    bool Kill() { return TerminateProcess(process_.hProcess, 9) && WaitForEnd(); }
    bool WaitForEnd() { return WaitForSingleObject(process_.hProcess, kPeerWaitMs) == WAIT_OBJECT_0; }

    HWND Own() const { return own_; }
    DWORD ProcessId() const { return process_.dwProcessId; }

private:
    HWND own_ = nullptr;
    PROCESS_INFORMATION process_{};
};

} // namespace broker_peer
