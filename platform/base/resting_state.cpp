#include "platform/base/resting_state.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

struct Entry {
    int id;
    std::string name;
    RestingStateDescriber describe;
    RestingStateReset reset;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    int nextId = 1;
};

Registry& registry() {
    static Registry* r = new Registry; // asked until the process ends, whatever order statics die in
    return *r;
}

std::vector<Entry> entries() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.entries;
}

} // namespace

RestingState::RestingState(const char* name, RestingStateDescriber describe, RestingStateReset reset) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    id_ = r.nextId++;
    r.entries.push_back({id_, name, std::move(describe), std::move(reset)});
}

RestingState::~RestingState() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [this](const Entry& e) { return e.id == id_; });
}

std::vector<std::string> StatesAwayFromRest() {
    std::vector<std::string> away;
    for (const auto& e : entries()) {
        std::string held = e.describe();
        if (!held.empty())
            away.push_back(e.name + ": " + held);
    }
    return away;
}

void BringStatesToRest() {
    for (const auto& e : entries())
        e.reset();
}

} // namespace platform
