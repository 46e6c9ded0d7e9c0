/*
 * Makes one thread sleep in a single poll that covers both its message queue's descriptors and
 * those of GLib's default main context. RunLoopInsideGlib records the calling thread and installs
 * waitInsideGlib as its queue's waiter, so GLib sources are dispatched whenever that queue waits.
 * Tasks from other threads become sources on the same context and run during such a wait.
 */
#include "platform/backend/gtk_main_loop.h"

#include <glib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/window/thread_queue.h"

namespace platform {
namespace {

std::atomic<DWORD> gtkThread{0};

// A negative timeout means no limit, as in poll: -1 and 250 give 250, 0 and 250 give 0, and two
// negatives stay negative.
int shorterTimeout(int a, int b) {
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return std::min(a, b);
}

// One iteration of GLib's main context in which our own descriptors are polled together with
// GLib's: prepare, query, one poll for both, check, dispatch.
void waitInsideGlib(std::vector<pollfd>& fds, int timeoutMs) {
    GMainContext* context = g_main_context_default();
    // Acquiring fails while another thread owns the context; our own descriptors are then still
    // served, but nothing of GLib's is.
    if (!g_main_context_acquire(context)) {
        poll(fds.data(), fds.size(), timeoutMs);
        return;
    }
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    std::vector<GPollFD> glibFds(8);
    gint glibTimeout = -1;
    // The query returns how many entries it needs, even beyond the array: 11 against 8 slots grows
    // it and asks again, 3 shrinks it and ends.
    for (;;) {
        const gint needed = g_main_context_query(context, priority, &glibTimeout, glibFds.data(),
                                                 static_cast<gint>(glibFds.size()));
        const bool fits = needed <= static_cast<gint>(glibFds.size());
        glibFds.resize(static_cast<size_t>(needed));
        if (fits)
            break;
    }
    // Our descriptors come first, so entry i belongs to fds and entry fds.size() + i to GLib.
    std::vector<pollfd> all(fds);
    for (const GPollFD& g : glibFds)
        all.push_back(pollfd{g.fd, static_cast<short>(g.events), 0});
    poll(all.data(), all.size(), shorterTimeout(timeoutMs, glibTimeout));
    for (size_t i = 0; i < fds.size(); ++i)
        fds[i].revents = all[i].revents;
    for (size_t i = 0; i < glibFds.size(); ++i)
        glibFds[i].revents = static_cast<gushort>(all[fds.size() + i].revents);
    if (g_main_context_check(context, priority, glibFds.data(), static_cast<gint>(glibFds.size())))
        g_main_context_dispatch(context);
    g_main_context_release(context);
}

// Removing the source makes GLib call deleteTask, which frees the function; a source destroyed
// before it ran frees it too.
gboolean runTask(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void deleteTask(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

} // namespace

void RunLoopInsideGlib() {
    gtkThread = CurrentThreadId();
    CurrentQueue().SetWaiter(waitInsideGlib);
}

bool OnGtkThread() {
    return gtkThread == CurrentThreadId();
}

void RunOnGtkThread(std::function<void()> task) {
    if (OnGtkThread()) {
        task();
        return;
    }
    // Default priority keeps the tasks in order and ahead of GTK's redrawing.
    g_idle_add_full(G_PRIORITY_DEFAULT, runTask, new std::function<void()>(std::move(task)), deleteTask);
}

} // namespace platform
