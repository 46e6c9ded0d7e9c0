/*
 * Asks done before looking at the deadline, so even a bound of zero asks once, and times the wait
 * on the steady clock.
 */
#include "platform/testing/poll_until.h"

#include <chrono>
#include <thread>

namespace platform::testing {

bool PollUntil(const std::function<bool()>& done, int boundMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace platform::testing
