#include "platform/base/clock.h"

#include <atomic>
#include <chrono>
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

std::atomic<ClockSource*>& currentClock() {
    static std::atomic<ClockSource*> current{nullptr};
    return current;
}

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

ClockSource& Clock() {
    ClockSource* c = currentClock().load();
    return c ? *c : systemClock();
}

void SetClockSource(ClockSource* source) { currentClock().store(source); }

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
