#pragma once
// Test support of the tests whose peer answers on a thread of its own (a loopback server, a helper
// thread): the test's message loop is served until what the peer does has arrived.
#include "platform/backend/headless_testing.h"
#include "platform/base/win_time.h"

#include <functional>

namespace views_testing {

inline constexpr int kLoopWaitRounds = 1000;

// Serves the loop until the condition holds, at most the given rounds of a 10 ms sleep each (on a
// fake clock the sleep moves the clock instead of waiting); whether it held at the end.
inline bool RunLoopUntil(const std::function<bool()>& condition, int rounds = kLoopWaitRounds) {
    for (int i = 0; i < rounds && !condition(); ++i) {
        platform::testing::RunUntilIdle();
        Sleep(10);
    }
    return condition();
}

} // namespace views_testing
