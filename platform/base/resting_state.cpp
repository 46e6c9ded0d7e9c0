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

// A reset may unload a module (a library the test bound), and the states that module holds go with
// it: each state is looked up again just before its reset, so none is called once its code is gone.
// A reset must not end its own registration.
void BringStatesToRest() {
    std::vector<int> ids;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& e : r.entries)
            ids.push_back(e.id);
    }
    for (int id : ids) {
        RestingStateReset reset;
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            auto found =
                std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
            if (found == r.entries.end())
                continue;
            reset = found->reset;
        }
        reset();
    }
}

} // namespace platform
