#include "platform/window/foreground_lock.h"

#include <mutex>

#include "platform/base/resting_state.h"
#include "platform/window/input_api.h"
#include "platform/window/thread_queue.h"
#include "platform/window/window_api.h"

namespace {

struct LastInput {
    std::mutex mutex;
    HWND top = nullptr;
    uint64_t at = 0;
};

LastInput& lastInput() {
    static LastInput* last = new LastInput;
    return *last;
}

// Set from a key or a click taken until the thread's queue runs dry or a timer comes.
thread_local bool t_workingOffInput = false;

// Where the user's hands were is forgotten with them (see the input state), so the next session
// of input starts as a user's first does.
const platform::RestingState kLastInputState(
    "last input", [] { return std::string(); },
    [] {
        LastInput& last = lastInput();
        std::lock_guard lock(last.mutex);
        last.top = nullptr;
        last.at = 0;
        t_workingOffInput = false;
    });

bool isUserInput(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR || message == WM_SYSCHAR ||
           message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN ||
           message == WM_NCLBUTTONDBLCLK;
}

} // namespace

namespace platform {

void NoteMessageTaken(const MSG& msg) {
    if (msg.message == WM_TIMER) {
        t_workingOffInput = false;
        return;
    }
    if (!isUserInput(msg.message) || msg.hwnd == nullptr)
        return;
    t_workingOffInput = true;
    LastInput& last = lastInput();
    std::lock_guard lock(last.mutex);
    last.top = GetAncestor(msg.hwnd, GA_ROOT);
    last.at = NowMillis();
}

void NoteQueueDrained() {
    t_workingOffInput = false;
}

bool ActivationHeldBack(HWND top) {
    if (t_workingOffInput || top == nullptr)
        return false;
    HWND userTop;
    uint64_t at;
    {
        LastInput& last = lastInput();
        std::lock_guard lock(last.mutex);
        userTop = last.top;
        at = last.at;
    }
    return userTop != nullptr && userTop != top && IsWindow(userTop) && GetForegroundWindow() == userTop &&
           NowMillis() - at < kForegroundLockMs;
}

} // namespace platform
