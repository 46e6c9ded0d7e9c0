#include "lmr/analysis/sent_message_wait.h"

#include "platform/testing/fake_clock.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using SentMessageWaitTest = platform::testing::WindowTest;

// With the clock stopped no wait times out: the worker's last step alone must end the wait, however
// late it comes after the waiter began to wait.
TEST_F(SentMessageWaitTest, AWorkersLastStepEndsTheWaitWhileTheClockStands) {
    platform::testing::FakeClock clock;
    for (int delayMs : {0, 5, 50}) {
        SCOPED_TRACE(delayMs);
        std::atomic<bool> exited{false};
        std::thread worker([&exited, delayMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            exited = true;
            WakeSentMessageWaiters();
        });
        ServeSentMessagesUntil([&exited] { return exited.load(); });
        worker.join();
        EXPECT_TRUE(exited);
    }
}

} // namespace
