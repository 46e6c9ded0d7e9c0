/*
 * Keeps one message queue per thread and moves posted messages, sent messages, timers, the quit
 * request and descriptor events through it. Other threads add work under the queue's mutex and
 * then write its eventfd, which ends the owner's poll. The owner takes messages with `Fetch`,
 * which serves sent messages first, and sleeps in `WaitOnce`. `SendToWindow` calls a window of its
 * own thread directly; for another thread it pushes a shared `SentMessage` and serves its own
 * queue until `Complete` marks that message done. A sent message's result and done flag are
 * guarded by the sender's mutex, not the receiver's.
 */
#include "platform/window/thread_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_map>

#include "platform/base/clock.h"
#include "platform/base/last_error.h"
#include "platform/base/threads.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_table.h"

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
    // 0 until the first queue is prepared; then the id of the one listener that wakes all queues.
    int clockListener = 0;
};

Registry& registry() {
    static Registry* r = new Registry; // outlives every thread's queue, including at exit
    return *r;
}

// Makes waiting threads work out their timeouts again from the clock. `Wake` takes no queue mutex,
// so calling it under the registry lock cannot deadlock.
void wakeAll() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [id, q] : r.byThread)
        q->Wake();
}

// Owns the thread's queue; when the thread ends the queue shuts down and its windows are forgotten.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (!queue)
            return;
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            // Leaves the registry first, so `QueueOfThread` stops handing the queue out. A thread
            // that already holds a pointer to it is refused by `PushSent` or `Post` after
            // `Shutdown`. The registry lock is released before that, as `Shutdown` takes other
            // queues' mutexes.
            r.byThread.erase(queue->ThreadId());
        }
        queue->Shutdown();
        DropThreadWindows(queue->ThreadId());
    }
};

thread_local QueueHolder holder;

} // namespace

DWORD CurrentThreadId() {
    return GetCurrentThreadId();
}

uint64_t NowMillis() {
    return Clock().MonotonicMillis();
}

// May run for a thread that has not touched its queue yet. What is posted meanwhile is kept,
// because `CurrentQueueShared` later picks up this same object.
std::shared_ptr<ThreadQueue> PrepareThreadQueue(DWORD threadId) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& queue = r.byThread[threadId];
    if (!queue)
        queue = std::make_shared<ThreadQueue>(threadId);
    // Runs under the registry mutex, which `wakeAll` also takes, so `AddClockListener` must not
    // call the listener before it returns.
    if (!r.clockListener)
        r.clockListener = AddClockListener(wakeAll);
    return queue;
}

std::shared_ptr<ThreadQueue> CurrentQueueShared() {
    if (!holder.queue)
        holder.queue = PrepareThreadQueue(CurrentThreadId());
    return holder.queue;
}

ThreadQueue& CurrentQueue() {
    return *CurrentQueueShared();
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byThread.find(threadId);
    return it == r.byThread.end() ? nullptr : it->second;
}

// Non-blocking, so draining the eventfd when nobody has written to it returns at once instead of
// hanging.
ThreadQueue::ThreadQueue(DWORD threadId)
    : threadId_(threadId), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

ThreadQueue::~ThreadQueue() {
    close(wakeFd_);
}

// Wakes add up in the eventfd's counter and one read clears them all, so a wake means "look at the
// queue again", not "one new item".
void ThreadQueue::Wake() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

bool ThreadQueue::Post(const MSG& msg, bool coalesceMouseMove) {
    {
        std::lock_guard lock(mutex_);
        if (!alive_)
            return false;
        // Merges a move only into the newest posted message. Two moves in a row leave the later
        // position; with a click between them both moves stay, so the click keeps its place.
        if (coalesceMouseMove && !posted_.empty() && posted_.back().message == WM_MOUSEMOVE &&
            posted_.back().hwnd == msg.hwnd)
            posted_.back() = msg;
        else
            posted_.push_back(msg);
    }
    Wake();
    return true;
}

void ThreadQueue::PostFront(const MSG& msg) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_front(msg);
    }
    Wake();
}

// The first completion wins: a sender that timed out has already set `done`, and the late result
// is dropped. Call this without holding a queue mutex, since it locks the sender's, and two
// threads answering each other could otherwise deadlock.
void ThreadQueue::Complete(SentMessage& sent, LRESULT result, bool handled) {
    {
        std::lock_guard lock(sent.sender->mutex_);
        if (!sent.done) {
            sent.result = result;
            sent.handled = handled;
            sent.done = true;
        }
    }
    sent.sender->Wake();
}

bool ThreadQueue::PushSent(const std::shared_ptr<SentMessage>& sent) {
    {
        std::lock_guard lock(mutex_);
        // Tested under the same lock that `Shutdown` takes, so an accepted message is either
        // served or completed as unhandled, and its sender does not wait forever.
        if (!alive_)
            return false;
        sent_.push_back(sent);
    }
    Wake();
    return true;
}

void ThreadQueue::PostQuit(int code) {
    {
        std::lock_guard lock(mutex_);
        // A flag rather than a queued message: `Fetch` reports it after the matching posted
        // messages. A second call before that replaces the exit code.
        quitPending_ = true;
        quitCode_ = code;
    }
    Wake();
}

void ThreadQueue::AddTimer(const Timer& timer) {
    {
        std::lock_guard lock(mutex_);
        // Window and id together identify a timer, so setting the same pair again restarts it with
        // the new period instead of adding a second one.
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.hwnd == timer.hwnd && t.id == timer.id; });
        if (it != timers_.end())
            *it = timer;
        else
            timers_.push_back(timer);
    }
    Wake();
}

bool ThreadQueue::RemoveTimer(HWND hwnd, UINT_PTR id) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end())
        return false;
    timers_.erase(it);
    return true;
}

void ThreadQueue::RemoveWindow(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // Sent messages are left in place; `ServeSent` finds the window gone and answers them as
    // unhandled.
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
    std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == hwnd; });
}

UINT_PTR ThreadQueue::NewThreadTimerId() {
    std::lock_guard lock(mutex_);
    return nextTimerId_++;
}

void ThreadQueue::Shutdown() {
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(mutex_);
        alive_ = false;
        // Swapped out so that `Complete` runs after this lock is released. The waiting senders
        // then fail with an invalid-handle error.
        pending.swap(sent_);
        posted_.clear();
        timers_.clear();
    }
    for (auto& s : pending)
        Complete(*s, 0, false);
}

void ThreadQueue::ServeSent() {
    for (;;) {
        std::shared_ptr<SentMessage> s;
        {
            // Held just long enough to take one message. The window procedure runs unlocked
            // because it may post, send or come back into this function.
            std::lock_guard lock(mutex_);
            if (sent_.empty())
                return;
            s = sent_.front();
            sent_.pop_front();
        }
        // Works as a stack: a message served while another is being handled lies on top of it.
        serving.push_back(s);
        LRESULT result = 0;
        // The window may have been destroyed after the message was pushed.
        bool handled = IsWindow(s->hwnd);
        if (handled)
            result = CallWindowProcedure(s->hwnd, s->message, s->wParam, s->lParam);
        serving.pop_back();
        Complete(*s, result, handled);
    }
}

bool ThreadQueue::matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) const {
    // A handle of -1 selects messages that belong to no window, and null accepts any window. Two
    // zero filters accept every message; otherwise both ends of the range are included.
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd)
            return false;
    } else if (hwnd && m.hwnd != hwnd) {
        return false;
    }
    return (filterMin == 0 && filterMax == 0) || (m.message >= filterMin && m.message <= filterMax);
}

bool ThreadQueue::Fetch(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    // Runs before the lock is taken, as do the descriptor callbacks below, because both call code
    // that may use this queue.
    ServeSent();
    if (!watches_.empty())
        pollFds(0);
    // Looked up before taking the queue's lock: painting asks the window table.
    HWND paint = NextWindowToPaint(threadId_);
    std::lock_guard lock(mutex_);
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (matches(*it, hwnd, filterMin, filterMax)) {
            *msg = *it;
            if (remove)
                posted_.erase(it);
            return true;
        }
    }
    // Quit ignores the window and message filters, but a posted message that matches them goes
    // first.
    if (quitPending_) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, static_cast<DWORD>(NowMillis()), {}};
        if (remove)
            quitPending_ = false;
        return true;
    }
    uint64_t now = NowMillis();
    // WM_PAINT stays until the window validates its update region.
    if (paint) {
        MSG m{paint, WM_PAINT, 0, 0, static_cast<DWORD>(now), {}};
        if (matches(m, hwnd, filterMin, filterMax)) {
            *msg = m;
            return true;
        }
    }
    // Timers come last, so they are delivered when nothing else matches. No timer message is ever
    // queued, so a removed timer leaves none behind.
    for (auto& t : timers_) {
        MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(now), {}};
        if (t.due <= now && matches(m, hwnd, filterMin, filterMax)) {
            *msg = m;
            // Counted from now, so missed periods are not made up: a 100 ms timer due at 100 but
            // fetched at 350 is next due at 450.
            if (remove)
                t.due = now + t.elapse;
            return true;
        }
    }
    return false;
}

// Worked out afresh from the queue at each call; nothing is removed or marked as seen.
DWORD ThreadQueue::Status(UINT flags) {
    std::lock_guard lock(mutex_);
    DWORD status = 0;
    if (!sent_.empty())
        status |= QS_SENDMESSAGE;
    for (auto& m : posted_) {
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            status |= m.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
        else if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
            status |= QS_KEY;
        else
            status |= QS_POSTMESSAGE;
    }
    if (quitPending_)
        status |= QS_POSTMESSAGE;
    uint64_t now = NowMillis();
    for (auto& t : timers_)
        if (t.due <= now)
            status |= QS_TIMER;
    return status & flags;
}

// Sleeps at most once and may return with nothing ready, so callers check again. A deadline of 0
// means none. A message added after the check below still ends the poll, because the eventfd stays
// readable until it is drained.
void ThreadQueue::WaitOnce(uint64_t deadline, DWORD wakeMask) {
    uint64_t next = deadline;
    {
        std::lock_guard lock(mutex_);
        // Sent messages end the wait whatever the mask says, since their senders are blocked.
        if (!sent_.empty() ||
            ((wakeMask & (QS_POSTMESSAGE | QS_INPUT)) && (!posted_.empty() || quitPending_)))
            return;
        if (wakeMask & QS_TIMER)
            for (auto& t : timers_)
                if (next == 0 || t.due < next)
                    next = t.due;
    }
    int timeout = -1;
    if (next) {
        uint64_t now = NowMillis();
        // With a deadline of 1000, a timer due at 400 and the time at 250, the poll lasts 150 ms.
        timeout = next <= now ? 0 : static_cast<int>(std::min<uint64_t>(next - now, INT_MAX));
    }
    pollFds(timeout);
}

// Entry 0 is the wake descriptor, so the watch behind `fds[i]` is `ids[i - 1]`. The queue mutex
// must not be held: this may sleep, and callbacks may post. The watch table is used here without a
// lock, so watches belong to the queue's own thread.
void ThreadQueue::pollFds(int timeoutMs) {
    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
    std::vector<int> ids;
    for (auto& [id, w] : watches_) {
        // A watch with no events is paused and not polled at all.
        if (!w.events)
            continue;
        short ev =
            static_cast<short>(((w.events & FdRead) ? POLLIN : 0) | ((w.events & FdWrite) ? POLLOUT : 0));
        fds.push_back({w.fd, ev, 0});
        ids.push_back(id);
    }
    if (waiter_)
        waiter_(fds, timeoutMs);
    else
        poll(fds.data(), fds.size(), timeoutMs);
    if (fds[0].revents) {
        uint64_t count;
        [[maybe_unused]] ssize_t n = read(wakeFd_, &count, sizeof count);
    }
    for (size_t i = 1; i < fds.size(); ++i) {
        short re = fds[i].revents;
        if (!re)
            continue;
        // Looked up again by id, as an earlier callback in this round may have removed the watch.
        auto it = watches_.find(ids[i - 1]);
        if (it == watches_.end())
            continue;
        // An error or hang-up counts as both readable and writable, so the callback runs whichever
        // it was waiting for and meets the failure in its own read or write.
        int ready = (re & (POLLERR | POLLHUP | POLLNVAL)) ? FdRead | FdWrite : 0;
        if (re & POLLIN)
            ready |= FdRead;
        if (re & POLLOUT)
            ready |= FdWrite;
        auto callback = it->second.callback; // the callback may unwatch itself
        callback(fds[i].fd, ready);
    }
}

std::vector<std::string> ThreadQueue::Pending() {
    std::vector<std::string> lines;
    char line[96];
    std::lock_guard lock(mutex_);
    for (const MSG& m : posted_) {
        // A modal loop that ends wakes its wait with a thread message that does nothing.
        if (m.message == WM_NULL && !m.hwnd)
            continue;
        snprintf(line, sizeof line, "posted message 0x%04X to window %p", m.message, static_cast<void*>(m.hwnd));
        lines.push_back(line);
    }
    for (const Timer& t : timers_) {
        snprintf(line, sizeof line, "timer %lu of window %p every %u ms", static_cast<unsigned long>(t.id),
                 static_cast<void*>(t.hwnd), t.elapse);
        lines.push_back(line);
    }
    for (const auto& [id, watch] : watches_) {
        snprintf(line, sizeof line, "watched descriptor %d", watch.fd);
        lines.push_back(line);
    }
    if (quitPending_)
        lines.push_back("quit message");
    return lines;
}

void ThreadQueue::DropPending() {
    // Sent messages are kept, because their senders still wait for an answer.
    std::lock_guard lock(mutex_);
    posted_.clear();
    timers_.clear();
    watches_.clear();
    quitPending_ = false;
}

// Waits for the wake descriptor alone, without running watch callbacks, and uses up the wake, so
// the caller must look at the queue afterwards.
void ThreadQueue::WaitForWake(int timeoutMs) {
    pollfd fd{wakeFd_, POLLIN, 0};
    poll(&fd, 1, timeoutMs);
    uint64_t count;
    [[maybe_unused]] ssize_t n = read(wakeFd_, &count, sizeof count);
}

int ThreadQueue::Watch(int fd, int events, std::function<void(int, int)> callback) {
    // Ids are not reused, so an outdated id given to `SetWatchEvents` or `Unwatch` does not hit a
    // newer watch.
    int id = nextWatchId_++;
    watches_[id] = FdWatch{fd, events, std::move(callback)};
    return id;
}

void ThreadQueue::SetWatchEvents(int id, int events) {
    auto it = watches_.find(id);
    if (it != watches_.end())
        it->second.events = events;
}

void ThreadQueue::Unwatch(int id) {
    watches_.erase(id);
}

bool SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT timeoutMs, LRESULT* result) {
    *result = 0;
    auto target = QueueOfWindow(hwnd);
    if (!target) {
        if (DWORD peer = ForeignWindowProcess(hwnd))
            return SendToForeignWindow(peer, hwnd, message, wParam, lParam, timeoutMs, result);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // A direct call on the same thread; the timeout has no effect here.
    if (target->ThreadId() == CurrentThreadId()) {
        *result = CallWindowProcedure(hwnd, message, wParam, lParam);
        return true;
    }
    // The message shares ownership of this queue, so the receiver can still complete it after the
    // sender has given up.
    auto self = CurrentQueueShared();
    auto sent =
        std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam, 0, false, false, self});
    if (!target->PushSent(sent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    uint64_t deadline = timeoutMs == INFINITE ? 0 : NowMillis() + timeoutMs;
    for (;;) {
        // Answers sends to this thread while it waits; without this, two threads sending to each
        // other would both block.
        self->ServeSent();
        {
            std::lock_guard lock(self->mutex_);
            if (sent->done) {
                *result = sent->result;
                if (!sent->handled)
                    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return sent->handled;
            }
            if (deadline && NowMillis() >= deadline) {
                sent->done = true; // the receiver's late answer is dropped
                SetLastError(ERROR_TIMEOUT);
                return false;
            }
        }
        // Only sends to this thread and the answer wake us here, not posted messages.
        uint64_t now = NowMillis();
        // The inner minimum keeps the unsigned subtraction from wrapping: with a deadline of 1000
        // and the time at 1005 the timeout is 0, not a huge number.
        int timeout =
            deadline ? static_cast<int>(std::min<uint64_t>(deadline - std::min(deadline, now), INT_MAX)) : -1;
        std::vector<pollfd> fds{{self->wakeFd_, POLLIN, 0}};
        poll(fds.data(), 1, timeout);
        uint64_t count;
        // This can use up the wake of a message posted meanwhile; the message itself stays queued,
        // and `WaitOnce` looks at the queue before it polls.
        [[maybe_unused]] ssize_t n = read(self->wakeFd_, &count, sizeof count);
    }
}

} // namespace platform
