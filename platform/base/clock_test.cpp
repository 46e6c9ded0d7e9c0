#include "platform/base/clock.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The program's workers read the time on their own threads while a test puts a fake clock in and
// takes it away again; a reader must never reach a clock that is gone.
TEST(ClockTest, ReadersOnOtherThreadsNeverReachAReplacedClockOnceItIsGone) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&stop] {
            while (!stop.load()) {
                platform::Clock().NowMicros();
                platform::Clock().MonotonicMillis();
                platform::Clock().SleepMillis(0);
            }
        });
    for (int round = 0; round < 2000; ++round) {
        auto clock = std::make_unique<platform::testing::FakeClock>(2026, 3, 2, 9, 30, round % 60);
        clock->Advance(1);
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
}

TEST(ClockTest, TheFakeClockIsReadWhileItIsInAndTheSystemClockAfter) {
    const int64_t before = platform::Clock().NowMicros();
    {
        platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
        const int64_t fake = platform::Clock().NowMicros();
        clock.Advance(1500);
        EXPECT_EQ(platform::Clock().NowMicros() - fake, 1500 * 1000);
        EXPECT_NE(fake, before);
    }
    EXPECT_GE(platform::Clock().NowMicros(), before);
}

} // namespace
