#pragma once
// A state made on first use and kept until the process ends, never destroyed, so a worker that still
// runs while statics die at exit can reach it. `IfMade` lets a look from outside (a resting state's
// description or reset) leave it unmade: the common folders are linked into each loadable library
// too, and a state first made by such a look in a library's copy would be left with nothing holding
// it once the library is unloaded.
#include <atomic>
#include <mutex>

namespace platform {

template <typename T> class KeptForProcess {
public:
    constexpr KeptForProcess() = default;
    KeptForProcess(const KeptForProcess&) = delete;
    KeptForProcess& operator=(const KeptForProcess&) = delete;

    T& Get() {
        std::call_once(once_, [this] { made_.store(new T); });
        return *made_.load();
    }
    T* IfMade() const { return made_.load(); }

private:
    std::once_flag once_;
    std::atomic<T*> made_{nullptr};
};

} // namespace platform
