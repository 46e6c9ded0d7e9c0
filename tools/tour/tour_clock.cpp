#include "tools/tour/tour_clock.h"

#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// How long nothing must come before the program counts as quiet. The demo market answers on
// loopback within a few milliseconds; the margin is for the sanitized builds.
constexpr auto kQuietTime = std::chrono::milliseconds(40);
constexpr auto kPollPause = std::chrono::milliseconds(1);
// The program's time passes in slices this long, so its timers fire in their order.
constexpr uint32_t kSliceMillis = 100;

// Dispatches what is waiting; false when nothing was. A message another thread sends is served by
// the peek without being returned, so it is counted apart: a worker that asks this thread for every
// item it works out is busy, not quiet.
bool ServeWaiting(bool& ending, const MessageFilter& filter) {
    bool served = HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // left for the loop that owns it
            ending = true;
            return true;
        }
        if (!filter || !filter(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        served = true;
    }
    return served;
}

} // namespace

bool ThroughTheProgram(MSG& msg) {
    CWinThread* thread = AfxGetThread();
    return msg.message != WM_KICKIDLE && thread != nullptr && thread->PreTranslateMessage(&msg);
}

TourClock::TourClock(int year, int month, int day, int hour, int minute, int second)
    : FakeClock(year, month, day, hour, minute, second), moment_(FakeClock::NowMicros()) {}

bool ReadMoment(const char* text, int (&moment)[6]) {
    int parts[6];
    if (text == nullptr || std::strlen(text) != 14 ||
        std::sscanf(text, "%4d%2d%2d%2d%2d%2d", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4],
                    &parts[5]) != 6)
        return false;
    std::copy(parts, parts + 6, moment);
    return true;
}

uint64_t TourClock::RealMillisSinceStart() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_)
            .count());
}

int64_t TourClock::NowMicros() {
    return held_ ? moment_ : moment_ + static_cast<int64_t>(RealMillisSinceStart()) * 1000;
}

uint64_t TourClock::MonotonicMillis() {
    return FakeClock::MonotonicMillis() + (held_ ? heldAfter_.load() : RealMillisSinceStart());
}

void TourClock::Hold() {
    // The steady clock goes on from where the running one is.
    heldAfter_ = RealMillisSinceStart();
    held_ = true;
}

void TourClock::SleepMillis(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ServeUntilQuiet(const MessageFilter& filter) {
    bool ending = false;
    auto lastServed = std::chrono::steady_clock::now();
    while (!ending && std::chrono::steady_clock::now() - lastServed < kQuietTime) {
        if (ServeWaiting(ending, filter))
            lastServed = std::chrono::steady_clock::now();
        else
            std::this_thread::sleep_for(kPollPause);
    }
    return !ending;
}

bool LetTimePass(TourClock& clock, uint32_t millis, const MessageFilter& filter) {
    if (!ServeUntilQuiet(filter))
        return false;
    for (uint32_t passed = 0; passed < millis; passed += kSliceMillis) {
        clock.Advance(kSliceMillis);
        if (!ServeUntilQuiet(filter))
            return false;
    }
    return true;
}
