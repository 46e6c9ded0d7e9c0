/*
 * Keeps the two status message parameters in process-wide atomics, so they can be read on one
 * thread while set on another; each is independent of the other.
 */
#include "common/controls/status_message_params.h"

#include <atomic>

namespace {
// The options' own defaults.
std::atomic<WORD> g_statusMessageInterval{800};
std::atomic<WORD> g_statusMessageLines{10};
} // namespace

WORD GetStatusMessageInterval() {
    return g_statusMessageInterval;
}

void SetStatusMessageInterval(WORD milliseconds) {
    g_statusMessageInterval = milliseconds;
}

WORD GetStatusMessageLines() {
    return g_statusMessageLines;
}

void SetStatusMessageLines(WORD lines) {
    g_statusMessageLines = lines;
}
