#include "platform/net/socket_events.h"

#include "platform/net/bsd_socket.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <poll.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {
namespace {

struct Selection {
    enum Phase { Idle, Connecting, Connected, Closed };
    int fd = -1;
    long events = 0;
    // Events that may be reported now; each is taken away when reported and given back by the
    // call that re-enables it.
    long enabled = 0;
    Phase phase = Idle;
    int watch = 0;
    // Set while a readiness message for this selection waits in the queue; the watch rests meanwhile
    // so the wait does not post it again and again.
    bool posted = false;
    // Tells this selection's messages from those of an earlier selection of the same socket.
    LPARAM serial = 0;
    std::thread::id owner;
    SocketEventHandler handler;
};

std::mutex g_mutex;
std::map<SOCKET, std::shared_ptr<Selection>> g_selections;
LPARAM g_nextSerial = 0;

std::shared_ptr<Selection> Lookup(SOCKET s) {
    std::lock_guard lock(g_mutex);
    auto it = g_selections.find(s);
    return it != g_selections.end() ? it->second : nullptr;
}

bool StillSelected(SOCKET s, const std::shared_ptr<Selection>& selection) {
    return Lookup(s) == selection;
}

// The readiness the socket must be watched for in its present phase.
int PhaseInterest(const Selection& sel) {
    switch (sel.phase) {
    case Selection::Connecting:
        return (sel.events & FD_CONNECT) ? FdWrite : 0;
    case Selection::Connected: {
        int interest = 0;
        // While FD_READ waits for a recv, unread data would keep the socket readable, so the
        // other read-side events wait with it.
        long readSide = (sel.events & FD_READ) ? FD_READ : (FD_OOB | FD_CLOSE);
        if (sel.enabled & sel.events & readSide) {
            interest |= FdRead;
        }
        if (sel.enabled & sel.events & FD_WRITE) {
            interest |= FdWrite;
        }
        return interest;
    }
    default:
        return 0;
    }
}

int Interest(const Selection& sel) {
    return sel.posted ? 0 : PhaseInterest(sel);
}

void Rearm(Selection& sel) {
    if (sel.watch != 0 && sel.owner == std::this_thread::get_id()) {
        SetFdEvents(sel.watch, Interest(sel));
    }
}

// Reports one event if it is selected and enabled; false when the handler closed or reselected
// the socket, so the caller must stop looking at it.
bool Report(SOCKET s, const std::shared_ptr<Selection>& sel, long event, int error) {
    if ((sel->events & event) == 0 || (sel->enabled & event) == 0) {
        return true;
    }
    sel->enabled &= ~event;
    Rearm(*sel);
    sel->handler(event, error);
    return StillSelected(s, sel);
}

void OnReady(SOCKET s, int ready) {
    std::shared_ptr<Selection> sel = Lookup(s);
    if (sel == nullptr) {
        return;
    }
    if (sel->phase == Selection::Connecting) {
        int error = bsd::PendingError(sel->fd);
        sel->phase = error == 0 ? Selection::Connected : Selection::Closed;
        Rearm(*sel);
        // Once connected the socket can be written to, which Windows reports right after.
        if (!Report(s, sel, FD_CONNECT, error) || error != 0) {
            return;
        }
        Report(s, sel, FD_WRITE, 0);
        return;
    }
    if (sel->phase != Selection::Connected) {
        return;
    }
    if (ready & FdRead) {
        if ((sel->events & sel->enabled & FD_OOB) && bsd::HasUrgentData(sel->fd) &&
            !Report(s, sel, FD_OOB, 0)) {
            return;
        }
        int error = 0;
        int state = bsd::ReadableState(sel->fd, &error);
        if (state > 0) {
            if (!Report(s, sel, FD_READ, 0)) {
                return;
            }
        } else if (sel->events & FD_CLOSE) {
            sel->phase = Selection::Closed;
            Rearm(*sel);
            if (!Report(s, sel, FD_CLOSE, state == 0 ? 0 : error)) {
                return;
            }
        } else {
            sel->phase = Selection::Closed;
            Rearm(*sel);
        }
    }
    if ((ready & FdWrite) && sel->phase == Selection::Connected) {
        Report(s, sel, FD_WRITE, 0);
    }
}

// Readiness reaches the handlers as a message to a hidden window of the selecting thread, the way
// the original platform delivered it: the wait only posts it, so a handler runs in queue order from
// DispatchMessage and never inside a look at the queue (PeekMessage with PM_NOREMOVE, a modal
// loop's idle check). Blocking socket calls pump messages, so they see their events the same way.
constexpr UINT kSocketReadyMessage = WM_USER + 1;
constexpr char kSocketWindowClass[] = "PlatformSocketWindow";

// The readiness of the socket now, among what its phase waits for: a message may be dispatched long
// after it was posted, and a call meanwhile may have taken what was there.
int ReadyNow(const Selection& sel) {
    pollfd fd{sel.fd, 0, 0};
    const int interest = PhaseInterest(sel);
    fd.events = static_cast<short>(((interest & FdRead) ? POLLIN : 0) | ((interest & FdWrite) ? POLLOUT : 0));
    if (fd.events == 0 || poll(&fd, 1, 0) <= 0) {
        return 0;
    }
    int ready = (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) ? FdRead | FdWrite : 0;
    if (fd.revents & POLLIN) {
        ready |= FdRead;
    }
    if (fd.revents & POLLOUT) {
        ready |= FdWrite;
    }
    return ready & interest;
}

void OnReadyMessage(SOCKET s, LPARAM serial) {
    std::shared_ptr<Selection> sel = Lookup(s);
    if (sel == nullptr || sel->serial != serial || !sel->posted) {
        return;
    }
    sel->posted = false;
    if (const int ready = ReadyNow(*sel)) {
        OnReady(s, ready);
    }
    if (StillSelected(s, sel)) {
        Rearm(*sel);
    }
}

// Messages lost with the window (destroyed with its thread's other windows) must not leave the
// selections of the thread waiting for them.
void ForgetPostedMessages() {
    std::vector<std::shared_ptr<Selection>> waiting;
    {
        std::lock_guard lock(g_mutex);
        for (auto& [s, sel] : g_selections) {
            if (sel->posted && sel->owner == std::this_thread::get_id()) {
                waiting.push_back(sel);
            }
        }
    }
    for (auto& sel : waiting) {
        sel->posted = false;
        Rearm(*sel);
    }
}

LRESULT CALLBACK SocketWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSocketReadyMessage) {
        OnReadyMessage(static_cast<SOCKET>(wParam), lParam);
        return 0;
    }
    if (message == WM_DESTROY) {
        ForgetPostedMessages();
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The calling thread's socket window, made on first use and kept while the thread has sockets
// selected.
thread_local HWND threadSocketWindow = nullptr;

HWND SocketWindow() {
    HWND& window = threadSocketWindow;
    if (window != nullptr && IsWindow(window)) {
        return window;
    }
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = SocketWindowProc;
        wc.lpszClassName = kSocketWindowClass;
        return RegisterClass(&wc) != 0;
    }();
    window = registered ? CreateWindowEx(0, kSocketWindowClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE,
                                         nullptr, nullptr, nullptr)
                        : nullptr;
    return window;
}

// A thread done with its sockets keeps no window for them.
void DropSocketWindowOnceIdle() {
    if (threadSocketWindow == nullptr) {
        return;
    }
    {
        std::lock_guard lock(g_mutex);
        for (const auto& [s, sel] : g_selections) {
            if (sel->owner == std::this_thread::get_id()) {
                return;
            }
        }
    }
    HWND window = std::exchange(threadSocketWindow, nullptr);
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
}

// Called by the loop's wait when the socket is ready: the event goes into the queue. A thread that
// cannot have the window gets its events at once rather than never.
void PostReadiness(SOCKET s, int ready) {
    std::shared_ptr<Selection> sel = Lookup(s);
    if (sel == nullptr || sel->posted) {
        return;
    }
    HWND window = SocketWindow();
    if (window == nullptr || !PostMessage(window, kSocketReadyMessage, static_cast<WPARAM>(s), sel->serial)) {
        OnReady(s, ready);
        return;
    }
    sel->posted = true;
    Rearm(*sel);
}

} // namespace

void SelectSocketEvents(SOCKET s, long events, SocketEventHandler handler) {
    std::shared_ptr<Selection> previous;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_selections.find(s);
        if (it != g_selections.end()) {
            previous = it->second;
            g_selections.erase(it);
        }
    }
    if (previous != nullptr && previous->watch != 0) {
        UnwatchFd(previous->watch);
    }
    if (events == 0) {
        DropSocketWindowOnceIdle();
        return;
    }
    auto sel = std::make_shared<Selection>();
    sel->fd = static_cast<int>(s);
    sel->events = events;
    sel->enabled = events;
    sel->owner = std::this_thread::get_id();
    sel->handler = std::move(handler);
    // A socket selected again keeps its place in the connection's life.
    sel->phase = previous != nullptr ? previous->phase : Selection::Idle;
    if (sel->phase == Selection::Idle && bsd::IsConnected(sel->fd)) {
        sel->phase = Selection::Connected;
    }
    sel->watch = WatchFd(sel->fd, Interest(*sel), [s](int, int ready) { PostReadiness(s, ready); });
    std::lock_guard lock(g_mutex);
    sel->serial = ++g_nextSerial;
    g_selections[s] = sel;
}

void CancelSocketEvents(SOCKET s) {
    SelectSocketEvents(s, 0, nullptr);
}

void NoteSocketConnecting(SOCKET s) {
    std::shared_ptr<Selection> sel = Lookup(s);
    if (sel != nullptr && sel->phase == Selection::Idle) {
        sel->phase = Selection::Connecting;
        Rearm(*sel);
    }
}

void ReenableSocketEvent(SOCKET s, long event) {
    std::shared_ptr<Selection> sel = Lookup(s);
    if (sel != nullptr && (sel->enabled & event) == 0) {
        sel->enabled |= event;
        Rearm(*sel);
    }
}

} // namespace platform
