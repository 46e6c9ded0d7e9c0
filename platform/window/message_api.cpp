#include "platform/window/message_api.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/base/last_error.h"
#include "platform/window/foreground_lock.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/input_state.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/runtime_folder.h"
#include "platform/window/window_table.h"

using namespace platform;

namespace {

constexpr UINT kMinTimerElapse = 10;

MSG stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT pt{};
    GetCursorPos(&pt);
    return MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(NowMillis()), pt};
}

// A message for every top-level window, as HWND_BROADCAST asks.
template <typename Fn> void forEachTopLevel(Fn fn) {
    for (HWND h : TopLevelWindows())
        fn(h);
}

bool getOrPeek(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, bool wait) {
    ThreadQueue& q = CurrentQueue();
    for (;;) {
        if (q.Fetch(msg, hwnd, filterMin, filterMax, remove)) {
            if (remove) {
                q.lastMessage = *msg;
                if (!AcceptRetrievedMessage(*msg))
                    continue;
            }
            return true;
        }
        NoteQueueDrained();
        if (!wait)
            return false;
        q.WaitOnce(0);
    }
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        forEachTopLevel([&](HWND h) { SendMessage(h, message, wParam, lParam); });
        return 0;
    }
    LRESULT result;
    SendToWindow(hwnd, message, wParam, lParam, INFINITE, &result);
    return result;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                           PDWORD_PTR result) {
    LRESULT r;
    bool ok =
        SendToWindow(hwnd, message, wParam, lParam, timeoutMs == INFINITE ? INFINITE - 1 : timeoutMs, &r);
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return ok ? 1 : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd)
        return PostThreadMessage(CurrentThreadId(), message, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        forEachTopLevel([&](HWND h) { PostMessage(h, message, wParam, lParam); });
        return TRUE;
    }
    auto q = QueueOfWindow(hwnd);
    if (!q) {
        if (DWORD peer = ForeignWindowProcess(hwnd))
            return PostToForeignWindow(peer, hwnd, message, wParam, lParam);
    }
    if (!q || !q->Post(stamped(hwnd, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    auto q = threadId == CurrentThreadId() ? CurrentQueueShared() : QueueOfThread(threadId);
    if (!q || !q->Post(stamped(nullptr, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

VOID PostQuitMessage(int exitCode) {
    CurrentQueue().PostQuit(exitCode);
}

BOOL InSendMessage() {
    return !CurrentQueue().serving.empty();
}

BOOL ReplyMessage(LRESULT result) {
    ThreadQueue& q = CurrentQueue();
    if (q.serving.empty())
        return FALSE;
    ThreadQueue::Complete(*q.serving.back(), result, true);
    return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg)
        return -1;
    getOrPeek(msg, hwnd, filterMin, filterMax, true, true);
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg)
        return FALSE;
    return getOrPeek(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false);
}

BOOL WaitMessage() {
    ThreadQueue& q = CurrentQueue();
    q.ServeSent();
    q.WaitOnce(0);
    return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
    DWORD s = CurrentQueue().Status(flags);
    if ((flags & QS_PAINT) && NextWindowToPaint(CurrentThreadId()))
        s |= QS_PAINT;
    return (s << 16) | s;
}

LONG GetMessageTime() {
    return static_cast<LONG>(CurrentQueue().lastMessage.time);
}

DWORD GetMessagePos() {
    const MSG& m = CurrentQueue().lastMessage;
    return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    int ch = -1;
    if (vk >= 'A' && vk <= 'Z') {
        bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        ch = ctrl ? static_cast<int>(vk - 'A' + 1)
                  : ((shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk + 32));
    } else if (vk >= '0' && vk <= '9' && !shift) {
        ch = static_cast<int>(vk);
    } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        ch = static_cast<int>('0' + vk - VK_NUMPAD0);
    } else {
        static const std::map<UINT, std::pair<char, char>> keys = {
            {VK_SPACE, {' ', ' '}},     {VK_RETURN, {'\r', '\r'}},  {VK_BACK, {'\b', '\b'}},
            {VK_TAB, {'\t', '\t'}},     {VK_ESCAPE, {27, 27}},      {VK_OEM_PERIOD, {'.', '>'}},
            {VK_OEM_COMMA, {',', '<'}}, {VK_OEM_MINUS, {'-', '_'}}, {VK_OEM_PLUS, {'=', '+'}},
            {VK_OEM_1, {';', ':'}},     {VK_OEM_2, {'/', '?'}},     {VK_OEM_3, {'`', '~'}},
            {VK_DECIMAL, {'.', '.'}},   {VK_ADD, {'+', '+'}},       {VK_SUBTRACT, {'-', '-'}},
            {VK_MULTIPLY, {'*', '*'}},  {VK_DIVIDE, {'/', '/'}},    {'0', {'0', ')'}},
            {'1', {'1', '!'}},          {'2', {'2', '@'}},          {'3', {'3', '#'}},
            {'4', {'4', '$'}},          {'5', {'5', '%'}},          {'6', {'6', '^'}},
            {'7', {'7', '&'}},          {'8', {'8', '*'}},          {'9', {'9', '('}}};
        auto it = keys.find(vk);
        if (it != keys.end())
            ch = static_cast<unsigned char>(shift ? it->second.second : it->second.first);
    }
    if (ch < 0)
        return FALSE;
    UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character goes to the front so it is the next message taken, as keyboard order requires.
    CurrentQueue().PostFront(
        MSG{msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(NowMillis()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    auto q = QueueOfWindow(msg->hwnd);
    if (!q || q->ThreadId() != CurrentThreadId()) {
        SetLastError(q ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const bool mouse =
        (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) || IsMouseInput(msg->message);
    if (mouse && !PrepareMouseDispatch(*msg))
        return 0;
    return CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs,
                                DWORD wakeMask) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<WaitableObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = WaitableFromHandle(handles[i]);
        if (!object)
            return WAIT_FAILED;
        objects.push_back(object);
    }
    auto self = CurrentQueueShared();
    std::weak_ptr<ThreadQueue> weak = self;
    std::vector<int> ids;
    for (auto& o : objects)
        ids.push_back(o->AddWaiter([weak] {
            if (auto q = weak.lock())
                q->Wake();
        }));
    uint64_t deadline = timeoutMs == INFINITE ? 0 : NowMillis() + timeoutMs;
    DWORD result;
    for (;;) {
        self->ServeSent();
        result = count ? TryWaitForObjects(objects, waitAll != 0, ids) : WAIT_TIMEOUT;
        if (result != WAIT_TIMEOUT)
            break;
        // Only messages that arrived are reported, as the caller asked with the mask.
        if (self->Status(wakeMask & ~QS_SENDMESSAGE)) {
            result = WAIT_OBJECT_0 + count;
            break;
        }
        if (deadline && NowMillis() >= deadline)
            break;
        self->WaitOnce(deadline, wakeMask);
    }
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->RemoveWaiter(ids[i]);
    return result;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    std::shared_ptr<ThreadQueue> q;
    if (hwnd) {
        q = QueueOfWindow(hwnd);
        if (!q) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        std::lock_guard lock(WindowLock());
        if (FindWindowData(hwnd)->destroying)
            return 0; // the timers of a window going away are already gone
    } else {
        q = CurrentQueueShared();
        if (!id || !q->RemoveTimer(nullptr, id))
            id = q->NewThreadTimerId();
    }
    UINT elapse = std::max(elapseMs, kMinTimerElapse);
    q->AddTimer(Timer{hwnd, id, elapse, NowMillis() + elapse, proc});
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto q = hwnd ? QueueOfWindow(hwnd) : CurrentQueueShared();
    return q && q->RemoveTimer(hwnd, id);
}

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    static std::mutex mutex;
    static std::map<std::string, UINT, CaselessLess> known;
    std::lock_guard lock(mutex);
    auto it = known.find(name);
    if (it != known.end())
        return it->second;
    // The table file lists the names one a line; a name's number is 0xC000 plus its line index.
    UINT number = 0;
    UpdateRuntimeFile("registered-messages", [&](std::string& content) {
        std::istringstream lines(content);
        std::string line;
        UINT index = 0;
        while (std::getline(lines, line)) {
            if (strcasecmp(line.c_str(), name) == 0) {
                number = 0xC000 + index;
                return false;
            }
            ++index;
        }
        if (index > 0xFFFF - 0xC000 || std::string(name).find('\n') != std::string::npos)
            return false;
        number = 0xC000 + index;
        content += std::string(name) + "\n";
        return true;
    });
    if (number)
        known[name] = number;
    return number;
}

namespace platform {

int WatchFd(int fd, int events, std::function<void(int fd, int ready)> callback) {
    return CurrentQueue().Watch(fd, events, std::move(callback));
}

void SetFdEvents(int watchId, int events) {
    CurrentQueue().SetWatchEvents(watchId, events);
}

void UnwatchFd(int watchId) {
    CurrentQueue().Unwatch(watchId);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    uint64_t deadline = timeoutMs == INFINITE ? 0 : NowMillis() + timeoutMs;
    MSG msg;
    while (!done()) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return done();
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        if (done())
            break;
        if (deadline && NowMillis() >= deadline)
            return done();
        CurrentQueue().WaitOnce(deadline);
    }
    return true;
}

} // namespace platform
