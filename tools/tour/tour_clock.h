#pragma once
// The program's clock during a tour. It starts at the tour's moment and runs with real time while the
// program starts (a start waits for its login, its server and its first page as it would for a
// user). Once the tour holds it, the wall clock shows the tour's moment, so a clock on screen reads
// the same after every step and a picture changes only with what the step did, and the steady clock
// (the timers') moves only by the slices the tour lets pass, so the same walk fires the same timers
// at the same steps. Threads that sleep do sleep, without moving the clock, so no thread's pace
// reaches the pictures.
#include "platform/testing/fake_clock.h"

#include "platform/window/win_messages.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

class TourClock : public platform::testing::FakeClock {
public:
    // The tour's moment, local Shanghai time.
    TourClock(int year, int month, int day, int hour, int minute, int second);
    // The same from its parts in that order.
    explicit TourClock(const int (&moment)[6])
        : TourClock(moment[0], moment[1], moment[2], moment[3], moment[4], moment[5]) {}
    int64_t NowMicros() override;
    uint64_t MonotonicMillis() override;
    void SleepMillis(uint32_t ms) override;
    // From now on the clock moves only as the tour moves it.
    void Hold();

private:
    uint64_t RealMillisSinceStart() const;

    const int64_t moment_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    // The real time the clock ran for before the tour held it.
    std::atomic<uint64_t> heldAfter_{0};
    std::atomic<bool> held_{false};
};

// A moment set as YYYYMMDDhhmmss (LMR_TOUR_CLOCK, LMR_WALK_MOMENT) read into its year, month,
// day, hour, minute and second; false, with `moment` as it was, for any other text.
bool ReadMoment(const char* text, int (&moment)[6]);

// What a loop gives a message before it is dispatched (a modal dialog's keyboard navigation, the
// program's PreTranslateMessage); true when it took the message. An empty one takes none: every
// message is translated and dispatched.
using MessageFilter = std::function<bool(MSG& msg)>;

// The filter of the program's own loop: its PreTranslateMessage, where the main window's
// accelerators and the pages' keys are taken, as its loop gives each message.
bool ThroughTheProgram(MSG& msg);

// The program's messages served until nothing has come for a while of real time: a sign that what
// the last input started (its painting, its requests to the demo market and their answers) is done.
// False once the program is ending.
bool ServeUntilQuiet(const MessageFilter& filter = &ThroughTheProgram);

// Lets the program's time pass in slices, serving it until quiet after each; false once the program
// is ending.
bool LetTimePass(TourClock& clock, uint32_t millis, const MessageFilter& filter = &ThroughTheProgram);
