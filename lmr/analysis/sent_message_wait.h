#pragma once
// Waiting on the user-interface thread for a worker that may itself be waiting in a message it sent
// to this thread's windows: the sent messages are served while the wait lasts.
#include <functional>
#include <memory>

// Serves sent messages until done() holds. A worker that changes what done() looks at without sending
// anything (its last step, above all) calls WakeSentMessageWaiters afterwards, so the wait never
// rests on a timeout alone; a stopped clock (a test's) would never let one pass.
void ServeSentMessagesUntil(const std::function<bool()>& done);
void WakeSentMessageWaiters();

// Stops a worker's run and frees it once it has exited, serving what it sends meanwhile: the worker
// may be waiting in a message it sent to this thread.
template <typename Run> void EndRunServingSent(std::unique_ptr<Run>& run) {
    if (!run)
        return;
    run->Stop();
    ServeSentMessagesUntil([&run] { return run->Exited(); });
    run.reset();
}
