/*
 * Carries SIGTERM out of signal context through a non-blocking pipe. OnTerminate writes a byte,
 * the message loop sees the read end ready, and OnRequest empties the pipe and sends WM_ENDSESSION
 * to the window in g_window. A non-zero g_watch marks the whole chain as installed.
 */
#include "platform/window/session_end_signal.h"

#include "platform/base/resting_state.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
int g_watch = 0;
HWND g_window = nullptr;
struct sigaction g_previous {};

void OnTerminate(int) {
    // The handler can interrupt code that is about to read errno, so the value is put back after
    // write.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void OnRequest(int fd, int) {
    char bytes[64];
    // Reads until the pipe is empty, so several signals that arrive before the loop runs give one
    // message.
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
    if (g_window != nullptr && ::IsWindow(g_window))
        ::SendMessage(g_window, WM_ENDSESSION, TRUE, 0);
}

const platform::RestingState kTerminationState(
    "termination delivered to a window",
    [] { return g_watch != 0 ? std::string("installed") : std::string(); },
    [] { platform::StopDeliveringTermination(); });

} // namespace

namespace platform {

bool DeliverTerminationToWindow(HWND window) {
    // Set before the early return, which is how a second call redirects an installed handler.
    g_window = window;
    if (g_watch != 0)
        return true;
    // The pipe must exist before sigaction, since OnTerminate may run at once.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = &OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &g_previous) != 0) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    g_watch = WatchFd(g_pipe[0], FdRead, &OnRequest);
    return true;
}

void StopDeliveringTermination() {
    if (g_watch == 0)
        return;
    ::sigaction(SIGTERM, &g_previous, nullptr);
    // The earlier action is already restored, so a new SIGTERM no longer writes to the pipe being
    // closed.
    UnwatchFd(g_watch);
    g_watch = 0;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_window = nullptr;
}

} // namespace platform
