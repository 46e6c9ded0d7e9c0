#pragma once
// Kernel objects: one handle table for events, mutexes, threads, processes and snapshots, each
// handle checked on use so a stale one fails instead of crashing; the waits over them; and the hook
// through which a message loop waits on kernel objects and messages at once.
//
// A message loop (MsgWaitForMultipleObjects) uses the hook like this:
//   auto objects = handles mapped through WaitableFromHandle (null: the handle is bad);
//   ids[i] = objects[i]->AddWaiter(wake);   // wake() only pokes the loop's own wait
//   loop { r = TryWaitForObjects(objects, waitAll, ids); if (r != WAIT_TIMEOUT) break;
//          sleep until wake() or a message or the deadline; }
//   objects[i]->RemoveWaiter(ids[i]);
#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_ABANDONED_0 0x00000080L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259

#define SYNCHRONIZE 0x00100000L
#define STANDARD_RIGHTS_REQUIRED 0x000F0000L

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

BOOL CloseHandle(HANDLE hObject);
// WAIT_OBJECT_0, WAIT_ABANDONED (a mutex whose owner thread ended without releasing it),
// WAIT_TIMEOUT, or WAIT_FAILED for a bad handle. Timeouts are measured on the clock seam.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Wait-any gives WAIT_OBJECT_0 + i (or WAIT_ABANDONED_0 + i) for the lowest signalled i; wait-all
// takes every object in one step, only when all are signalled together.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

namespace platform {

// Guards the state of every kernel object, so a wait over several objects sees and takes them in
// one step.
std::mutex& KernelLock();

class KernelObject : public std::enable_shared_from_this<KernelObject> {
public:
    virtual ~KernelObject() = default;
};

// An object that a wait can be satisfied by. Public members lock KernelLock themselves; members
// named ...Locked expect it held.
class WaitableObject : public KernelObject {
public:
    enum class Take { No, Yes, Abandoned };

    // wake() runs whenever the object may have become signalled (spurious calls happen). It runs
    // with KernelLock held, on whatever thread changed the object: it must be quick and must not
    // call any kernel-object function. No call happens after RemoveWaiter has returned. The id
    // also lets a pulsed event reach exactly the waiters that were present at the pulse.
    int AddWaiter(std::function<void()> wake);
    void RemoveWaiter(int id);

    int AddWaiterLocked(std::function<void()> wake);
    void RemoveWaiterLocked(int id);
    bool HasWaitersLocked() const { return !waiters_.empty(); }
    void WakeWaitersLocked();

    // Re-reads state that changes outside this process (another process's lock, a process's end).
    virtual void RefreshLocked() {}
    // True while the object's state can change without this process noticing; a poller then
    // refreshes it and wakes its waiters.
    virtual bool NeedsPollingLocked() const { return false; }
    virtual bool IsSignalledLocked(int waiterId) = 0;
    // Takes a signalled object for the calling thread (an auto-reset event resets, a mutex becomes
    // owned); returns No when it turned out not to be signalled.
    virtual Take TakeLocked(int waiterId) = 0;
    // Called for the objects a failed wait-all looked at but did not take.
    virtual void UntakenLocked() {}

protected:
    const std::map<int, std::function<void()>>& WaitersLocked() const { return waiters_; }

private:
    std::map<int, std::function<void()>> waiters_;
};

// Puts an object into the handle table. The access mask is kept with the handle.
HANDLE AddHandle(std::shared_ptr<KernelObject> object, DWORD access = 0xFFFFFFFFu);
// The object behind a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<KernelObject> ObjectFromHandle(HANDLE handle, DWORD* access = nullptr);
template <class T> std::shared_ptr<T> ObjectFromHandleAs(HANDLE handle, DWORD* access = nullptr);
std::shared_ptr<WaitableObject> WaitableFromHandle(HANDLE handle);

// One attempt at a wait that never blocks: WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i or WAIT_TIMEOUT.
// waiterIds (optional, one per object) are the ids from AddWaiter.
DWORD TryWaitForObjects(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                        const std::vector<int>& waiterIds = {});
DWORD TryWaitForObjectsLocked(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                              const std::vector<int>& waiterIds);
// The blocking wait behind WaitForSingleObject and WaitForMultipleObjects.
DWORD WaitForObjects(const std::vector<std::shared_ptr<WaitableObject>>& objects, bool waitAll,
                     DWORD timeoutMs);
// WaitForSingleObject until a point of the clock seam's monotonic time (WAIT_TIMEOUT once it is
// there), for a schedule of fixed points: a timeout worked out from an earlier reading of the clock
// would end that much later than the point when the clock moved between the reading and the wait.
DWORD WaitForSingleObjectUntil(HANDLE handle, uint64_t deadlineMs);

// Runs task on the poller thread every few milliseconds until it returns true.
void PollUntilDone(std::function<bool()> task);

// Objects named within this process (events and mutexes share one namespace, as on Windows).
std::shared_ptr<KernelObject> FindNamedObjectLocked(const std::string& name);
void AddNamedObjectLocked(const std::string& name, const std::shared_ptr<KernelObject>& object);

template <class T> std::shared_ptr<T> ObjectFromHandleAs(HANDLE handle, DWORD* access) {
    auto typed = std::dynamic_pointer_cast<T>(ObjectFromHandle(handle, access));
    if (!typed)
        SetLastError(ERROR_INVALID_HANDLE);
    return typed;
}

} // namespace platform
