#pragma once
// The live market's time of day. A live market runs at any hour, so it keeps a trading day of its
// own: from where it starts, the day moves on with the program clock's steady time through the
// exchanges' sessions, passing over the midday break, and stops at the close. What the market
// serves and pushes stands at this clock's minute, as a real server's does at the hour it runs.
#include <atomic>
#include <cstdint>

class DemoDayClock {
public:
    // Starts at secondsOfDay (Asia/Shanghai), taken into the sessions: before the open it is the
    // open, in the midday break the afternoon's start, after the close the close.
    explicit DemoDayClock(int secondsOfDay);
    DemoDayClock(const DemoDayClock&) = delete;
    DemoDayClock& operator=(const DemoDayClock&) = delete;

    // Starts the day again at secondsOfDay from now (a new trade date).
    void Restart(int secondsOfDay);
    int SecondsOfDay() const;
    int MinuteOfDay() const { return SecondsOfDay() / 60; }
    // Whether the day has reached the close: nothing trades after it.
    bool Closed() const;

private:
    // The steady milliseconds at the start and the session seconds gone by then.
    std::atomic<uint64_t> startedAt_{0};
    std::atomic<int> startTraded_{0};
};

// Where a live day starts when the market starts at wallSecondsOfDay: that moment when it falls
// between the open and the close of a trading day, so the day agrees with the hour of a real one (the
// midday break starting it at the afternoon), and else the open, which gives the run the whole day.
int DemoLiveDayStart(int wallSecondsOfDay, bool tradingDay);
