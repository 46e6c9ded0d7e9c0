#pragma once
// The message queue of one thread: messages sent to it from other threads, posted messages, timers
// and watched file descriptors, and the one wait that serves all of them.
#include <poll.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/message_api.h"

namespace platform {

class ThreadQueue;

// A message another thread sent; the sender waits until done.
struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool handled = false;
    bool done = false; // guarded by the sender's queue mutex
    std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    uint64_t due;
    TIMERPROC proc;
};

// Waits on the descriptors (filling revents) for at most timeoutMs (-1: no limit). The default is
// poll(); a display backend that owns another main loop installs its own for the main thread.
using LoopWaiter = std::function<void(std::vector<pollfd>& fds, int timeoutMs)>;

class ThreadQueue {
public:
    explicit ThreadQueue(DWORD threadId);
    ~ThreadQueue();
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    DWORD ThreadId() const { return threadId_; }
    void Wake();

    // From any thread. False when the thread has ended.
    bool Post(const MSG& msg, bool coalesceMouseMove = false);
    // Puts a message before every other posted one (a character made from the key just taken).
    void PostFront(const MSG& msg);
    bool PushSent(const std::shared_ptr<SentMessage>& sent);
    void PostQuit(int code);
    void AddTimer(const Timer& timer);
    bool RemoveTimer(HWND hwnd, UINT_PTR id);
    // A window that is destroyed takes its timers and the messages posted to it along.
    void RemoveWindow(HWND hwnd);
    UINT_PTR NewThreadTimerId();

    // Owner thread only.
    void ServeSent();
    bool Fetch(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
    // One wait for anything new, or until the clock reaches deadline (monotonic ms, 0: none).
    // Posted messages and due timers already waiting end it at once only when wakeMask names them.
    void WaitOnce(uint64_t deadline, DWORD wakeMask = QS_ALLINPUT);
    DWORD Status(UINT flags);
    int Watch(int fd, int events, std::function<void(int, int)> callback);
    void SetWatchEvents(int id, int events);
    void Unwatch(int id);
    void SetWaiter(LoopWaiter waiter) { waiter_ = std::move(waiter); }
    // Blocks until Wake() or timeoutMs (-1: no limit), without serving anything: for a caller that
    // waits for an answer and serves only sent messages meanwhile.
    void WaitForWake(int timeoutMs);
    // Gives the sender its answer unless it already has one (an early reply or its timeout).
    static void Complete(SentMessage& sent, LRESULT result, bool handled);
    // Ends the queue when its thread exits: pending senders are released with failure.
    void Shutdown();
    // What the queue still holds, a line per posted message, timer and watched descriptor; and
    // forgetting all of it. Tests that share a process use them so that one test's leftovers never
    // reach the next.
    std::vector<std::string> Pending();
    void DropPending();

    // The message being served for another thread, for InSendMessage/ReplyMessage.
    std::vector<std::shared_ptr<SentMessage>> serving;
    MSG lastMessage{};

private:
    friend bool SendToWindow(HWND, UINT, WPARAM, LPARAM, UINT, LRESULT*);
    struct FdWatch {
        int fd;
        int events;
        std::function<void(int, int)> callback;
    };
    void pollFds(int timeoutMs);
    bool matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax) const;

    const DWORD threadId_;
    int wakeFd_;
    std::mutex mutex_;
    bool alive_ = true;
    std::deque<MSG> posted_;
    std::deque<std::shared_ptr<SentMessage>> sent_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    std::vector<Timer> timers_;
    UINT_PTR nextTimerId_ = 1;
    std::map<int, FdWatch> watches_;
    int nextWatchId_ = 1;
    LoopWaiter waiter_;
};

// The calling thread's queue, created on first use.
ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> CurrentQueueShared();
// Makes the queue of a thread that has not started yet, so messages posted to it before it runs are
// kept for it. The thread must then take its queue (CurrentQueue) as it starts.
std::shared_ptr<ThreadQueue> PrepareThreadQueue(DWORD threadId);
// The queue of a live thread, or null.
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
// The calling thread's id as GetCurrentThreadId reports it.
DWORD CurrentThreadId();
// Milliseconds on the clock seam, as message times and timers count them.
uint64_t NowMillis();
// A modal loop ends when a flag of its own is cleared. Its thread looks at the flag before every wait,
// so ending it from there needs nothing more; another thread wakes the loop with a message to the
// window it serves, which goes away with that window rather than linger in the queue.
void WakeLoopServing(HWND hwnd);
// Sends a message to a window and waits for the result, serving the caller's own incoming sends
// meanwhile. timeoutMs 0xFFFFFFFF waits without limit. Returns false when the window is gone, its
// thread has ended or the time ran out.
bool SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT timeoutMs, LRESULT* result);

} // namespace platform
