/*
 * Alternates between serving the message loop and a short sleep until a steady-clock deadline;
 * zero milliseconds serves nothing and returns true.
 */
#include "tools/walk/walk_serve.h"

#include "platform/window/message_api.h"

#include <chrono>
#include <thread>

namespace {

// The loop is served in turns of this long.
constexpr auto kTurn = std::chrono::milliseconds(5);

} // namespace

bool ServeForRealTime(uint32_t millis, const MessageFilter& filter) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < until) {
        if (!ServeUntilQuiet(filter))
            return false;
        // Without the sleep a quiet loop would keep a core busy.
        std::this_thread::sleep_for(kTurn);
    }
    return true;
}
