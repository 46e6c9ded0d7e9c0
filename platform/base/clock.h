#pragma once
// The one source of time for the layer: GetTickCount, GetLocalTime, CTime::GetCurrentTime, timers
// and Sleep all read it, so tests can replace it and advance time without waiting.
#include <cstdint>
#include <functional>

namespace platform {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Wall time as microseconds since 1970-01-01 UTC.
    virtual int64_t NowMicros() = 0;
    // Milliseconds from an arbitrary start, never going back.
    virtual uint64_t MonotonicMillis() = 0;
    // Blocks the calling thread for the given time (a fake clock advances itself instead).
    virtual void SleepMillis(uint32_t ms) = 0;
};

ClockSource& Clock();

// The source Clock() reads now (the system clock when none replaced it), for a replacement that keeps
// the one before it and puts it back when it goes.
ClockSource& InstalledClockSource();

// Replaces the clock; null or the system clock restores the system clock. Only test and demo clocks
// call this.
void SetClockSource(ClockSource* source);

// Called (on the thread that moved the clock) whenever a replaced clock jumps forward, so waits
// that depend on time (timers, timed waits) can re-examine their deadlines.
using ClockListener = std::function<void()>;
int AddClockListener(ClockListener listener);
void RemoveClockListener(int id);
void NotifyClockAdvanced();

} // namespace platform
