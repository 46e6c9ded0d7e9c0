#pragma once
// Objects behind one kind of handle (icons, image lists). Handle values count up and are never
// reused, so a destroyed handle is refused for the rest of the run instead of reaching a newcomer.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

template <typename T, typename Handle> class HandleTable {
public:
    explicit HandleTable(uintptr_t first) : next_(first) {}

    Handle Add(std::shared_ptr<T> object) {
        std::lock_guard lock(mutex_);
        const uintptr_t value = next_++;
        objects_[value] = std::move(object);
        return reinterpret_cast<Handle>(value);
    }
    std::shared_ptr<T> Find(Handle handle) const {
        std::lock_guard lock(mutex_);
        auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
        return it == objects_.end() ? nullptr : it->second;
    }
    bool Remove(Handle handle) {
        std::shared_ptr<T> dying; // released outside the lock
        std::lock_guard lock(mutex_);
        auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
        if (it == objects_.end())
            return false;
        dying = std::move(it->second);
        objects_.erase(it);
        return true;
    }

private:
    mutable std::mutex mutex_;
    uintptr_t next_;
    std::map<uintptr_t, std::shared_ptr<T>> objects_;
};

} // namespace platform
