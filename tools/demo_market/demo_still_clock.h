#pragma once
// The program clock held at a time of day of a trade date (Asia/Shanghai) for as long as the object
// lives; the steady clock goes on. The store's writer holds it at the close, so the stamps it puts
// into its files come from the trade date and never from the hour of the run; a still market holds
// it for its whole run, so its services date what they answer the same whenever it runs.
#include "platform/base/clock.h"
#include "platform/base/win_types.h"

class DemoStillClock : public platform::ClockSource {
public:
    DemoStillClock(LONG tradeDate, int secondsOfDay);
    ~DemoStillClock() override;
    DemoStillClock(const DemoStillClock&) = delete;
    DemoStillClock& operator=(const DemoStillClock&) = delete;

    int64_t NowMicros() override { return micros_; }
    uint64_t MonotonicMillis() override { return previous_.MonotonicMillis(); }
    void SleepMillis(uint32_t ms) override { previous_.SleepMillis(ms); }

private:
    platform::ClockSource& previous_;
    int64_t micros_ = 0;
};

// Seconds since 1970 (UTC) of a time of day of a trade date in Asia/Shanghai.
int64_t DemoMomentOf(LONG tradeDate, int secondsOfDay);

// The close of the trading day and the moment a still market stands at, in seconds of the day.
constexpr int kDemoCloseSeconds = 15 * 3600;
constexpr int kDemoStillSeconds = 14 * 3600 + 30 * 60;
