/*
 * Keeps the handle table, the named objects and the waits over kernel objects. A wait turns
 * handles into shared pointers, then under KernelLock tries to take the objects; failing that, it
 * registers a waiter on each and sleeps on a condition variable until an object, the clock or the
 * deadline wakes it to try again. Objects that change outside the process are refreshed by a
 * background poller while they have waiters. The handle table has its own mutex, while object
 * state, names and the list of active waits rely on KernelLock.
 */
#include "platform/base/kernel_objects.h"

#include "platform/base/clock.h"
#include "platform/base/threads.h"

#include <chrono>
#include <condition_variable>
#include <set>
#include <thread>
#include <unordered_map>

namespace platform {
namespace {

// Handles count up in steps of four, as the system's do, and are not reused until the counter
// wraps, so a stale handle does not quietly reach a newer object.
constexpr uintptr_t kFirstHandle = 0x100;
// A multiple of four like the first handle, so counting lands on it exactly before starting over
// at 0x100.
constexpr uintptr_t kLastHandle = 0x3FFFFFFC;

struct HandleEntry {
    std::shared_ptr<KernelObject> object;
    DWORD access;
};

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, HandleEntry> entries;
    uintptr_t next = kFirstHandle;
};

// The process-wide tables are never destroyed: detached threads may still use them while the
// process exits.
HandleTable& handleTable() {
    static auto* table = new HandleTable;
    return *table;
}

// Weak pointers, so a name does not keep its object alive. Guarded by KernelLock.
std::map<std::string, std::weak_ptr<KernelObject>>& namedObjects() {
    static auto* names = new std::map<std::string, std::weak_ptr<KernelObject>>;
    return *names;
}

// The condition variables of the waits in progress, woken when a fake clock moves.
std::set<std::condition_variable*>& activeWaits() {
    // Points at condition variables on the stacks of waiting threads; a wait removes its own
    // before it returns. Guarded by KernelLock.
    static auto* waits = new std::set<std::condition_variable*>;
    return *waits;
}

// Must run before the caller takes KernelLock, as both callers do, since the listener locks it
// itself.
void listenToClockOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        AddClockListener([] {
            std::lock_guard lock(KernelLock());
            for (auto* cv : activeWaits())
                cv->notify_all();
        });
    });
}

// Refreshes objects whose state changes outside this process while someone waits on them, and
// runs small background tasks (reaping children nobody waits for).
class Poller {
public:
    static Poller& Instance() {
        static auto* poller = new Poller;
        return *poller;
    }

    void Watch(const std::shared_ptr<WaitableObject>& object) {
        std::lock_guard lock(mutex_);
        // Called with KernelLock held, so the lock order is KernelLock first, then mutex_. Taking
        // them the other way round could deadlock.
        watched_[object.get()] = object;
        StartLocked();
    }

    void AddTask(std::function<bool()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        StartLocked();
    }

private:
    static constexpr auto kInterval = std::chrono::milliseconds(10);

    // Expects mutex_ held. The thread is started once and never ends; a new one waits at mutex_
    // until the caller has released it.
    void StartLocked() {
        wake_.notify_all();
        if (started_)
            return;
        started_ = true;
        std::thread([this] {
            NameServiceThread("poller");
            Run();
        }).detach();
    }

    void Run() {
        for (;;) {
            std::map<const WaitableObject*, std::weak_ptr<WaitableObject>> watched;
            std::vector<std::function<bool()>> tasks;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !watched_.empty() || !tasks_.empty(); });
                // Takes the whole batch out, so the sleep and the checks run without mutex_, and
                // additions made meanwhile wait for the next round.
                watched.swap(watched_);
                tasks.swap(tasks_);
            }
            std::this_thread::sleep_for(kInterval);
            std::vector<std::shared_ptr<WaitableObject>> keep;
            {
                std::lock_guard kernel(KernelLock());
                for (auto& [key, weak] : watched) {
                    auto object = weak.lock();
                    // Dropping an object that has no waiters loses nothing: AddWaiterLocked hands
                    // it to Watch again, and both run under KernelLock.
                    if (!object || !object->HasWaitersLocked() || !object->NeedsPollingLocked()) {
                        keep.push_back(std::move(object)); // released outside the lock
                        continue;
                    }
                    object->RefreshLocked();
                    // Waiter ids start at 1, so 0 asks on behalf of no particular waiter.
                    if (object->IsSignalledLocked(0))
                        object->WakeWaitersLocked();
                    // The check above only looked at the object, so it is told that nothing was
                    // taken.
                    object->UntakenLocked();
                    keep.push_back(object);
                    // Back into the watch list for the next round, for as long as someone waits.
                    // emplace does nothing if Watch has added the object in the meantime.
                    std::lock_guard lock(mutex_);
                    watched_.emplace(key, object);
                }
            }
            // May drop the last reference to an object. With KernelLock released, a destructor
            // that needs the lock can take it.
            keep.clear();
            std::vector<std::function<bool()>> unfinished;
            // Tasks run with no lock held, so they may use kernel objects or add tasks. They share
            // this one thread, so a slow task delays the polling too.
            for (auto& task : tasks)
                if (!task())
                    unfinished.push_back(std::move(task));
            std::lock_guard lock(mutex_);
            for (auto& task : unfinished)
                tasks_.push_back(std::move(task));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<const WaitableObject*, std::weak_ptr<WaitableObject>> watched_;
    std::vector<std::function<bool()>> tasks_;
    bool started_ = false;
};

// Ids are unique across objects and begin at 1, which leaves 0 to mean no waiter.
int nextWaiterId() {
    static int next = 1;
    return next++; // KernelLock is held
}

} // namespace

std::mutex& KernelLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

int WaitableObject::AddWaiter(std::function<void()> wake) {
    std::lock_guard lock(KernelLock());
    return AddWaiterLocked(std::move(wake));
}

void WaitableObject::RemoveWaiter(int id) {
    std::lock_guard lock(KernelLock());
    RemoveWaiterLocked(id);
}

int WaitableObject::AddWaiterLocked(std::function<void()> wake) {
    int id = nextWaiterId();
    waiters_[id] = std::move(wake);
    // shared_from_this needs the object to be owned by a shared_ptr already.
    if (NeedsPollingLocked())
        Poller::Instance().Watch(std::static_pointer_cast<WaitableObject>(shared_from_this()));
    return id;
}

void WaitableObject::RemoveWaiterLocked(int id) {
    waiters_.erase(id);
}

// A wake function must not add or remove waiters, as the map is being walked while it runs.
void WaitableObject::WakeWaitersLocked() {
    for (auto& [id, wake] : waiters_)
        wake();
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object, DWORD access) {
    auto& table = handleTable();
    std::lock_guard lock(table.mutex);
    uintptr_t value = table.next;
    // Matters after the counter has wrapped, when long-lived handles may still hold low values;
    // these are skipped.
    while (table.entries.count(value))
        value = value >= kLastHandle ? kFirstHandle : value + 4;
    table.next = value >= kLastHandle ? kFirstHandle : value + 4;
    table.entries[value] = HandleEntry{std::move(object), access};
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> ObjectFromHandle(HANDLE handle, DWORD* access) {
    auto& table = handleTable();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.entries.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (access)
        *access = it->second.access;
    // Returns a shared owner, so the object outlives a CloseHandle on another thread while the
    // caller uses it.
    return it->second.object;
}

std::shared_ptr<WaitableObject> WaitableFromHandle(HANDLE handle) {
    return ObjectFromHandleAs<WaitableObject>(handle);
}

DWORD TryWaitForObjects(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                        const std::vector<int>& waiterIds) {
    std::lock_guard lock(KernelLock());
    return TryWaitForObjectsLocked(objects, waitAll, waiterIds);
}

DWORD TryWaitForObjectsLocked(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                              const std::vector<int>& waiterIds) {
    // The first attempt of a blocking wait has no ids yet, so a missing id counts as 0.
    auto idOf = [&](size_t i) { return i < waiterIds.size() ? waiterIds[i] : 0; };
    for (auto& object : objects)
        object->RefreshLocked();
    if (!waitAll) {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]->IsSignalledLocked(idOf(i)))
                continue;
            switch (objects[i]->TakeLocked(idOf(i))) {
            case WaitableObject::Take::Yes:
                return static_cast<DWORD>(WAIT_OBJECT_0 + i);
            case WaitableObject::Take::Abandoned:
                return static_cast<DWORD>(WAIT_ABANDONED_0 + i);
            case WaitableObject::Take::No:
                // The object looked signalled but could not be taken. The break leaves the switch,
                // and the search goes on with the next index.
                objects[i]->UntakenLocked();
                break;
            }
        }
        return WAIT_TIMEOUT;
    }
    // examined also counts the object that ended the search. With three objects and the second
    // unsignalled, it stops at 2, and the first two get UntakenLocked.
    size_t examined = 0;
    bool all = true;
    for (; examined < objects.size() && all; ++examined)
        all = objects[examined]->IsSignalledLocked(idOf(examined));
    if (!all) {
        for (size_t i = 0; i < examined; ++i)
            objects[i]->UntakenLocked();
        return WAIT_TIMEOUT;
    }
    DWORD result = WAIT_OBJECT_0;
    // TakeLocked stands first in the condition, so the remaining objects are still taken after an
    // abandoned one. If indexes 1 and 2 are both abandoned, the result is WAIT_ABANDONED_0 + 1.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->TakeLocked(idOf(i)) == WaitableObject::Take::Abandoned && result == WAIT_OBJECT_0)
            result = static_cast<DWORD>(WAIT_ABANDONED_0 + i);
    return result;
}

namespace {

constexpr uint64_t kNoDeadline = UINT64_MAX;

// Expects lock to hold KernelLock. The condition variable releases it during the sleep and takes
// it back before the next attempt.
DWORD waitForObjectsUntil(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                          std::unique_lock<std::mutex>& lock, uint64_t deadline) {
    std::condition_variable changed;
    std::vector<int> ids;
    DWORD result;
    for (;;) {
        result = TryWaitForObjectsLocked(objects, waitAll, ids);
        if (result != WAIT_TIMEOUT)
            break;
        const uint64_t now = Clock().MonotonicMillis();
        // Comes after the attempt, so a timeout of 0 still tries once, and an object signalled
        // right at the deadline is still taken.
        if (deadline != kNoDeadline && now >= deadline)
            break;
        // Registers once, after the first attempt has failed. KernelLock is held from that attempt
        // until the sleep begins, so no wake-up can slip in between.
        if (ids.empty()) {
            for (auto& object : objects)
                ids.push_back(object->AddWaiterLocked([&changed] { changed.notify_all(); }));
            activeWaits().insert(&changed);
        }
        // A fake clock's move wakes every wait (listenToClockOnce), so the deadline is read again.
        if (deadline == kNoDeadline)
            changed.wait(lock);
        else
            changed.wait_for(lock, std::chrono::milliseconds(deadline - now));
    }
    // The wake functions refer to the local condition variable, so they must be gone before this
    // function returns. The lock is still held, so none is running.
    for (size_t i = 0; i < ids.size(); ++i)
        objects[i]->RemoveWaiterLocked(ids[i]);
    activeWaits().erase(&changed);
    return result;
}

} // namespace

DWORD WaitForObjects(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                     DWORD timeoutMs) {
    listenToClockOnce();
    std::unique_lock lock(KernelLock());
    // The sum is 64 bits wide, so a long timeout does not wrap. INFINITE maps to a separate
    // marker, for which the clock is not compared.
    const uint64_t deadline = timeoutMs == INFINITE ? kNoDeadline : Clock().MonotonicMillis() + timeoutMs;
    return waitForObjectsUntil(objects, waitAll, lock, deadline);
}

DWORD WaitForSingleObjectUntil(HANDLE handle, uint64_t deadlineMs) {
    auto object = WaitableFromHandle(handle);
    if (!object)
        return WAIT_FAILED;
    listenToClockOnce();
    std::unique_lock lock(KernelLock());
    return waitForObjectsUntil({object}, false, lock, deadlineMs);
}

void PollUntilDone(std::function<bool()> task) {
    Poller::Instance().AddTask(std::move(task));
}

std::shared_ptr<KernelObject> FindNamedObjectLocked(const std::string& name) {
    auto& names = namedObjects();
    auto it = names.find(name);
    if (it == names.end())
        return nullptr;
    // An expired entry is removed when its name is next looked up.
    auto object = it->second.lock();
    if (!object)
        names.erase(it);
    return object;
}

// Replaces an existing entry for the name. Looking up and adding under one hold of KernelLock
// keeps two threads from both creating the same name.
void AddNamedObjectLocked(const std::string& name, const std::shared_ptr<KernelObject>& object) {
    namedObjects()[name] = object;
}

} // namespace platform

using platform::WaitableObject;

BOOL CloseHandle(HANDLE hObject) {
    auto& table = platform::handleTable();
    std::shared_ptr<platform::KernelObject> released; // destroyed after the table's lock
    {
        std::lock_guard lock(table.mutex);
        auto it = table.entries.find(reinterpret_cast<uintptr_t>(hObject));
        if (it == table.entries.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Closing a handle does not end a wait in progress, which holds its own reference.
        // Destroying the object after the table's lock lets its destructor use handles.
        released = std::move(it->second.object);
        table.entries.erase(it);
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    // A wait-any over one handle, so both calls share the same checks and results.
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Holds the objects for the length of the wait, even if their handles are closed meanwhile.
    std::vector<std::shared_ptr<WaitableObject>> objects;
    for (DWORD i = 0; i < nCount; ++i) {
        auto object = platform::WaitableFromHandle(lpHandles[i]);
        if (!object)
            return WAIT_FAILED;
        // Taking the same object twice in one step is meaningless, and the system refuses it.
        for (auto& earlier : objects)
            if (bWaitAll && earlier == object) {
                // Compares objects and not handle values, so two handles to one object are caught
                // too. Wait-any accepts such duplicates.
                SetLastError(ERROR_INVALID_PARAMETER);
                return WAIT_FAILED;
            }
        objects.push_back(std::move(object));
    }
    return platform::WaitForObjects(objects, bWaitAll != FALSE, dwMilliseconds);
}
