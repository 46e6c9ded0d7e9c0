#pragma once
// A table that several threads reach: its entries and the lock that guards them. Every look at
// `entries` holds `mutex`.
#include <map>
#include <mutex>

namespace platform {

template <typename Key, typename Value> struct LockedMap {
    std::mutex mutex;
    std::map<Key, Value> entries;
};

} // namespace platform
