#pragma once
// A clock that stands still until the test moves it. Installed for the lifetime of the object.
#include "platform/base/clock.h"

#include <atomic>
#include <cstdint>

namespace platform::testing {

class FakeClock : public ClockSource {
public:
    // Starts at the given local Shanghai time (default 2026-03-02 09:30:00, a Monday).
    explicit FakeClock(int year = 2026, int month = 3, int day = 2, int hour = 9, int minute = 30, int second = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Advance(uint64_t ms);
    void SetLocal(int year, int month, int day, int hour, int minute, int second);

    int64_t NowMicros() override { return now_.load(); }
    uint64_t MonotonicMillis() override { return monotonic_.load(); }
    // Sleeping on a fake clock moves it forward instead of waiting.
    void SleepMillis(uint32_t ms) override { Advance(ms); }

private:
    std::atomic<int64_t> now_;
    std::atomic<uint64_t> monotonic_{1000000};
};

} // namespace platform::testing
