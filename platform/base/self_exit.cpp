/*
 * Keeps one process-wide callback in an atomic and calls it with the exit code, or does nothing
 * while none is set.
 */
#include "platform/base/self_exit.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<SelfExitWatcher> g_selfExitWatcher{nullptr};
} // namespace

void SetSelfExitWatcher(SelfExitWatcher watcher) {
    g_selfExitWatcher = watcher;
}

void NotifySelfExit(int exitCode) {
    if (SelfExitWatcher watcher = g_selfExitWatcher.load())
        watcher(exitCode);
}

} // namespace platform
