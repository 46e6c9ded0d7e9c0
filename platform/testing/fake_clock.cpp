#include "platform/testing/fake_clock.h"

#include <ctime>

namespace platform::testing {
namespace {

int64_t localToMicros(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t)) * 1000000;
}

} // namespace

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second)
    : now_(localToMicros(year, month, day, hour, minute, second)) {
    SetClockSource(this);
}

FakeClock::~FakeClock() { SetClockSource(nullptr); }

void FakeClock::Advance(uint64_t ms) {
    now_ += static_cast<int64_t>(ms) * 1000;
    monotonic_ += ms;
    NotifyClockAdvanced();
}

void FakeClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
    now_ = localToMicros(year, month, day, hour, minute, second);
    NotifyClockAdvanced();
}

} // namespace platform::testing
