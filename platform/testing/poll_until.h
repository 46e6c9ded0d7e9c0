#pragma once
// A test's wait for another thread, process or peer: asked often, bounded for one that never gets
// there.
#include <functional>

namespace platform::testing {

// Long enough for a loaded two-core machine; a bound for a party that never gets there, not a
// measurement.
inline constexpr int kOtherPartyBoundMs = 60000;

// Asks done every millisecond of real time (whatever clock the test installed) until it holds or
// boundMs have passed, and says whether it holds. It runs no message loop: for a state another
// thread or process reaches by itself.
bool PollUntil(const std::function<bool()>& done, int boundMs = kOtherPartyBoundMs);

} // namespace platform::testing
