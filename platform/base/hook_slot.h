#pragma once
// A hook installed in place of what the layer does itself (a shell opener, a mail composer, the
// answer to a modal dialog), set and read under its own lock. A caller calls a copy with the lock
// released, so a running hook may install another.
#include <mutex>
#include <utility>

namespace platform {

template <typename Hook> class HookSlot {
public:
    // Installs the hook (an empty one takes it away); the one it replaces.
    Hook Set(Hook hook) {
        std::lock_guard lock(mutex_);
        std::swap(hook_, hook);
        return hook;
    }
    Hook Get() const {
        std::lock_guard lock(mutex_);
        return hook_;
    }
    bool IsSet() const {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(hook_);
    }

private:
    mutable std::mutex mutex_;
    Hook hook_;
};

} // namespace platform
