#include "tools/demo_market/demo_still_clock.h"

#include "tools/demo_market/demo_model.h"

namespace {

// Asia/Shanghai is eight hours ahead of UTC, without daylight saving.
constexpr int kDemoShanghaiOffset = 8 * 3600;

} // namespace

int64_t DemoMomentOf(LONG tradeDate, int secondsOfDay) {
    return DemoDaysSince1970(tradeDate) * 86400 + secondsOfDay - kDemoShanghaiOffset;
}

DemoStillClock::DemoStillClock(LONG tradeDate, int secondsOfDay)
    : previous_(platform::InstalledClockSource()) {
    micros_ = DemoMomentOf(tradeDate, secondsOfDay) * 1000000;
    platform::SetClockSource(this);
}

DemoStillClock::~DemoStillClock() {
    platform::SetClockSource(&previous_);
}
