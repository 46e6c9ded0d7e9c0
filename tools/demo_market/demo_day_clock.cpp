#include "tools/demo_market/demo_day_clock.h"

#include "platform/base/clock.h"
#include "tools/demo_market/demo_still_clock.h"

#include <algorithm>

namespace {

// The exchanges' sessions, 9:30-11:30 and 13:00 to the close, in seconds of the day.
constexpr int kDemoOpenSeconds = 9 * 3600 + 30 * 60;
constexpr int kDemoMiddaySeconds = 11 * 3600 + 30 * 60;
constexpr int kDemoAfternoonSeconds = 13 * 3600;
constexpr int kDemoMorningLength = kDemoMiddaySeconds - kDemoOpenSeconds;
constexpr int kDemoSessionLength = kDemoMorningLength + kDemoCloseSeconds - kDemoAfternoonSeconds;

// The seconds of the sessions gone by at a time of day.
int DemoTradedBy(int secondsOfDay) {
    const int morning = std::clamp(secondsOfDay - kDemoOpenSeconds, 0, kDemoMorningLength);
    const int afternoon =
        std::clamp(secondsOfDay - kDemoAfternoonSeconds, 0, kDemoCloseSeconds - kDemoAfternoonSeconds);
    return morning + afternoon;
}

// The time of day when the sessions have run for traded seconds.
int DemoTimeOfTraded(int traded) {
    if (traded < kDemoMorningLength)
        return kDemoOpenSeconds + traded;
    return kDemoAfternoonSeconds + std::min(traded, kDemoSessionLength) - kDemoMorningLength;
}

} // namespace

DemoDayClock::DemoDayClock(int secondsOfDay) {
    Restart(secondsOfDay);
}

void DemoDayClock::Restart(int secondsOfDay) {
    startedAt_ = platform::Clock().MonotonicMillis();
    startTraded_ = DemoTradedBy(secondsOfDay);
}

int DemoDayClock::SecondsOfDay() const {
    const uint64_t gone = (platform::Clock().MonotonicMillis() - startedAt_) / 1000;
    const int traded = static_cast<int>(std::min<uint64_t>(startTraded_ + gone, kDemoSessionLength));
    return DemoTimeOfTraded(traded);
}

bool DemoDayClock::Closed() const {
    return SecondsOfDay() >= kDemoCloseSeconds;
}

int DemoLiveDayStart(int wallSecondsOfDay, bool tradingDay) {
    const bool open = wallSecondsOfDay >= kDemoOpenSeconds && wallSecondsOfDay < kDemoCloseSeconds;
    return tradingDay && open ? wallSecondsOfDay : kDemoOpenSeconds;
}
