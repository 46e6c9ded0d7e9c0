#include "lmr/analysis/sent_message_wait.h"

#include "platform/base/sync.h"
#include "platform/window/message_api.h"

namespace {

// How long one wait lasts before the condition is looked at again.
constexpr DWORD kSentMessageWaitSliceMs = 20;

// Set by a worker that finished a step the waiters may be waiting for.
HANDLE WorkerStepEvent() {
    static HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    return event;
}

} // namespace

void ServeSentMessagesUntil(const std::function<bool()>& done) {
    HANDLE wake = WorkerStepEvent();
    for (;;) {
        // Reset before looking: a step taken after the look sets the event again and ends the wait.
        ResetEvent(wake);
        if (done())
            return;
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        MsgWaitForMultipleObjects(1, &wake, FALSE, kSentMessageWaitSliceMs, QS_SENDMESSAGE);
    }
}

void WakeSentMessageWaiters() {
    SetEvent(WorkerStepEvent());
}
