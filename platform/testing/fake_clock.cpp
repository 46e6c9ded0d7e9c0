/*
 * Holds the wall time in microseconds and a separate millisecond counter, and is the clock source
 * from construction to destruction. Advance moves both by the same span, SetLocal only the wall
 * time; each stores the new values before it calls NotifyClockAdvanced.
 */
#include "platform/testing/fake_clock.h"

#include "platform/base/win_time.h"

namespace platform::testing {
namespace {

int64_t localToMicros(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<int64_t>(CTime(year, month, day, hour, minute, second).GetTime()) * 1000000;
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
