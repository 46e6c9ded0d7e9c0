#include "platform/base/clock.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {
namespace {

class SystemClock : public ClockSource {
public:
    int64_t NowMicros() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    uint64_t MonotonicMillis() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void SleepMillis(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

// One installation of a clock, and the calls inside it. A replaced clock belongs to a test and dies
// with it while the program's workers may be reading the time: replacing it waits until the calls
// that reached it are out. Records are kept for the life of the process, so a caller that read an old
// one can still count itself out of it.
struct Installation {
    ClockSource* source = nullptr; // null: the system clock
    std::atomic<int> calls{0};
};

struct Installations {
    std::mutex mutex;
    std::deque<Installation> all;
    std::atomic<Installation*> current;
    Installations() : all(1), current(&all.front()) {}
};

Installations& installations() {
    static auto* kept = new Installations; // read by workers until the process ends
    return *kept;
}

// The clock callers hold: each call goes to the current source and is counted in its installation.
class CurrentClock : public ClockSource {
    // Counts the call in the installation it reached, then reads that installation's clock.
    template <typename Read>
    static auto call(Read read) {
        auto& current = installations().current;
        Installation* in = current.load();
        for (;;) {
            in->calls.fetch_add(1);
            Installation* now = current.load();
            if (now == in)
                break;
            // Replaced between the two reads: the replacement may not have seen this call.
            in->calls.fetch_sub(1);
            in = now;
        }
        struct Leave {
            Installation* in;
            ~Leave() { in->calls.fetch_sub(1); }
        } leave{in};
        return read(in->source ? *in->source : systemClock());
    }

public:
    int64_t NowMicros() override {
        return call([](ClockSource& c) { return c.NowMicros(); });
    }
    uint64_t MonotonicMillis() override {
        return call([](ClockSource& c) { return c.MonotonicMillis(); });
    }
    void SleepMillis(uint32_t ms) override {
        call([ms](ClockSource& c) { c.SleepMillis(ms); });
    }
};

} // namespace

ClockSource& Clock() {
    static auto* clock = new CurrentClock; // never destroyed: workers may read the time at exit
    return *clock;
}

ClockSource& InstalledClockSource() {
    ClockSource* source = installations().current.load()->source;
    return source ? *source : systemClock();
}

void SetClockSource(ClockSource* source) {
    if (source == &systemClock())
        source = nullptr;
    auto& known = installations();
    Installation* previous;
    {
        std::lock_guard lock(known.mutex);
        known.all.emplace_back().source = source;
        previous = known.current.exchange(&known.all.back());
    }
    // The system clock outlives every caller; a replaced one must see its last call out first.
    if (previous->source)
        while (previous->calls.load() != 0)
            std::this_thread::yield();
}

namespace {

struct Listeners {
    std::mutex mutex;
    std::map<int, ClockListener> byId;
    int nextId = 1;
};

Listeners& listeners() {
    static Listeners l;
    return l;
}

} // namespace

int AddClockListener(ClockListener listener) {
    auto& l = listeners();
    std::lock_guard lock(l.mutex);
    int id = l.nextId++;
    l.byId[id] = std::move(listener);
    return id;
}

void RemoveClockListener(int id) {
    auto& l = listeners();
    std::lock_guard lock(l.mutex);
    l.byId.erase(id);
}

void NotifyClockAdvanced() {
    std::map<int, ClockListener> copy;
    {
        auto& l = listeners();
        std::lock_guard lock(l.mutex);
        copy = l.byId;
    }
    for (auto& [id, fn] : copy)
        fn();
}

} // namespace platform
