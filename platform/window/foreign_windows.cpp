#include "platform/window/foreign_windows.h"

#include <unistd.h>

#include "platform/base/last_error.h"
#include "platform/window/broker_records.h"
#include "platform/window/handle_blocks.h"
#include "platform/window/window_broker.h"
#include "platform/window/window_table.h"

namespace platform {
namespace {

// Questions that the peer's broker answers without its windows' threads; a peer that cannot
// answer in this time is stopped or gone.
constexpr DWORD kForeignQueryTimeoutMs = 5000;
constexpr DWORD kMaxCopyData = 1u << 20;

uint32_t handleValue(HWND hwnd) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd));
}

HWND handleOf(uint32_t value) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

bool queryInfo(DWORD pid, HWND hwnd, BrokerWindowInfo* info) {
    std::string answer;
    if (!BrokerCall(pid, kBrokerInfo, BrokerBody(BrokerHandleRequest{handleValue(hwnd)}), &answer,
                    kForeignQueryTimeoutMs) ||
        !ReadBrokerRecord(answer, info) || !info->exists) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

BOOL place(DWORD pid, const BrokerPlacement& placement) {
    std::string answer;
    BrokerSendResult result{};
    if (!BrokerCall(pid, kBrokerPlace, BrokerBody(placement), &answer, INFINITE) ||
        !ReadBrokerRecord(answer, &result) || !result.handled) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return static_cast<BOOL>(result.result);
}

// The message record and, for WM_COPYDATA, the copied block; false when the message cannot cross.
bool encodeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::string* body) {
    BrokerMessage m{
        handleValue(hwnd), message, static_cast<uint64_t>(wParam), static_cast<uint64_t>(lParam), 0, 0, 0};
    std::string block;
    if (message == WM_COPYDATA) {
        auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!data || data->cbData > kMaxCopyData || (data->cbData && !data->lpData))
            return false;
        m.lParam = 0;
        m.hasCopy = 1;
        m.copyTag = data->dwData;
        m.copyLength = data->cbData;
        block.assign(static_cast<const char*>(data->lpData), data->cbData);
    } else if (MessageCarriesPointer(message)) {
        return false;
    }
    *body = BrokerBody(m, block);
    return true;
}

} // namespace

bool MessageCarriesPointer(UINT message) {
    switch (message) {
    case WM_CREATE:
    case WM_NCCREATE:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_SETTINGCHANGE:
    case WM_GETMINMAXINFO:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_COPYDATA:
    case WM_NOTIFY:
    case WM_HELP:
    case WM_NCCALCSIZE:
    case WM_GETDLGCODE:
    case WM_INITDIALOG:
    case WM_SIZING:
    case WM_MOVING:
    // Its lParam is the procedure that dispatching calls.
    case WM_TIMER:
        return true;
    default:
        // The edit, combo box and list box messages: many pass texts or buffers.
        return (message >= 0x00B0 && message <= 0x00FF) || (message >= 0x0140 && message <= 0x01BF);
    }
}

DWORD ForeignWindowProcess(HWND hwnd) {
    uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    if (value < kFirstWindowHandleBlock * kWindowHandleBlock || value > 0x7FFFFFFF)
        return 0;
    {
        std::lock_guard lock(WindowLock());
        if (FindWindowData(hwnd))
            return 0;
    }
    DWORD pid = ProcessOwningHandle(hwnd);
    return pid == static_cast<DWORD>(getpid()) ? 0 : pid;
}

BOOL ForeignIsWindow(DWORD pid, HWND hwnd) {
    BrokerWindowInfo info;
    return queryInfo(pid, hwnd, &info);
}

BOOL ForeignIsWindowVisible(DWORD pid, HWND hwnd) {
    BrokerWindowInfo info;
    return queryInfo(pid, hwnd, &info) && info.visible;
}

DWORD ForeignWindowThreadProcessId(DWORD pid, HWND hwnd, LPDWORD processId) {
    BrokerWindowInfo info;
    if (!queryInfo(pid, hwnd, &info))
        return 0;
    if (processId)
        *processId = info.processId;
    return info.threadId;
}

HWND ForeignGetParent(DWORD pid, HWND hwnd) {
    BrokerWindowInfo info;
    return queryInfo(pid, hwnd, &info) ? handleOf(info.parent) : nullptr;
}

BOOL ForeignGetWindowRect(DWORD pid, HWND hwnd, LPRECT rect) {
    BrokerWindowInfo info;
    if (!rect || !queryInfo(pid, hwnd, &info))
        return FALSE;
    *rect = RECT{info.window[0], info.window[1], info.window[2], info.window[3]};
    return TRUE;
}

BOOL ForeignGetClientRect(DWORD pid, HWND hwnd, LPRECT rect) {
    BrokerWindowInfo info;
    if (!rect || !queryInfo(pid, hwnd, &info))
        return FALSE;
    *rect = RECT{0, 0, info.clientWidth, info.clientHeight};
    return TRUE;
}

BOOL ForeignMapClientPoint(DWORD pid, HWND hwnd, LPPOINT pt, bool toScreen) {
    BrokerWindowInfo info;
    if (!pt || !queryInfo(pid, hwnd, &info))
        return FALSE;
    int sign = toScreen ? 1 : -1;
    pt->x += sign * info.clientLeft;
    pt->y += sign * info.clientTop;
    return TRUE;
}

BOOL ForeignSetWindowPos(DWORD pid, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return place(pid, BrokerPlacement{handleValue(hwnd), kBrokerSetWindowPos,
                                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(insertAfter)), x, y,
                                      cx, cy, flags, 0});
}

BOOL ForeignShowWindow(DWORD pid, HWND hwnd, int cmdShow) {
    return place(pid, BrokerPlacement{handleValue(hwnd), kBrokerShowWindow, 0, 0, 0, 0, 0, 0, cmdShow});
}

bool SendToForeignWindow(DWORD pid, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT timeoutMs,
                         LRESULT* result) {
    *result = 0;
    std::string body, answer;
    if (!encodeMessage(hwnd, message, wParam, lParam, &body)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    BrokerSendResult sent{};
    if (!BrokerCall(pid, kBrokerSend, body, &answer, timeoutMs) || !ReadBrokerRecord(answer, &sent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    *result = static_cast<LRESULT>(sent.result);
    if (!sent.handled)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return sent.handled != 0;
}

BOOL PostToForeignWindow(DWORD pid, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string body;
    // A posted message outlives the call, so not even WM_COPYDATA's block can go with it.
    if (message == WM_COPYDATA || !encodeMessage(hwnd, message, wParam, lParam, &body)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!BrokerNotify(pid, kBrokerPost, body)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HWND FindForeignTopLevel(HWND childAfter, LPCSTR className, LPCSTR windowName) {
    std::string name = className ? className : "", title = windowName ? windowName : "";
    BrokerFindRequest request{static_cast<uint32_t>(name.size()), static_cast<uint32_t>(title.size()),
                              static_cast<uint8_t>(className != nullptr),
                              static_cast<uint8_t>(windowName != nullptr)};
    std::string body = BrokerBody(request, name + title);
    DWORD afterProcess = childAfter ? ForeignWindowProcess(childAfter) : 0;
    bool passed = afterProcess == 0; // the windows of ours come first
    for (DWORD pid : OtherWindowProcesses()) {
        if (!passed && pid != afterProcess)
            continue;
        std::string answer;
        if (!BrokerCall(pid, kBrokerFind, body, &answer, kForeignQueryTimeoutMs))
            continue;
        for (size_t at = 0; at + 4 <= answer.size(); at += 4) {
            uint32_t value;
            std::memcpy(&value, answer.data() + at, 4);
            if (passed)
                return handleOf(value);
            passed = handleOf(value) == childAfter;
        }
        passed = true; // childAfter was this process's last match (or is gone): go on to the next
    }
    return nullptr;
}

} // namespace platform
