#include "platform/net/socket_events.h"

#include "platform/net/bsd_socket.h"
#include "platform/window/loop_hooks.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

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
    std::thread::id owner;
    SocketEventHandler handler;
};

std::mutex g_mutex;
std::map<SOCKET, std::shared_ptr<Selection>> g_selections;

std::shared_ptr<Selection> Lookup(SOCKET s) {
    std::lock_guard lock(g_mutex);
    auto it = g_selections.find(s);
    return it != g_selections.end() ? it->second : nullptr;
}

bool StillSelected(SOCKET s, const std::shared_ptr<Selection>& selection) {
    return Lookup(s) == selection;
}

// The readiness the socket must be watched for in its present phase.
int Interest(const Selection& sel) {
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
    sel->watch = WatchFd(sel->fd, Interest(*sel), [s](int, int ready) { OnReady(s, ready); });
    std::lock_guard lock(g_mutex);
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
