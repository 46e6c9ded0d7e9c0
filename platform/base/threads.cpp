/*
 * Builds Windows thread handles on detached pthreads. CreateThread makes a ThreadObject that the
 * handle and the running thread share; threadMain ties it to the thread's own ThreadRecord, waits
 * while the thread is suspended and runs the routine. The exit code is first kept in the record,
 * and the record's destructor publishes it and wakes the waiters. The suspended and ended states
 * and the published exit code are read and changed under KernelLock.
 */
#include "platform/base/threads.h"

#include "platform/base/last_error.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <condition_variable>

namespace {

class ThreadObject : public platform::WaitableObject {
public:
    explicit ThreadObject(DWORD id, bool suspended) : id_(id), suspended_(suspended) {}

    bool IsSignalledLocked(int) override { return ended_; }
    // Taking changes nothing, so an ended thread stays signalled for every later wait.
    Take TakeLocked(int) override { return ended_ ? Take::Yes : Take::No; }

    DWORD id_;
    bool suspended_;
    bool ended_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
    std::condition_variable resumed_;
};

DWORD newThreadId() {
    static std::atomic<DWORD> next{1};
    return next++;
}

// What the system knows about the calling thread. Its destructor runs when the thread ends (after
// the thread's other per-thread objects, which were made later), so a waiter that sees the thread
// handle signalled also sees the thread's mutexes released.
struct ThreadRecord {
    // threadMain replaces this number with the one CreateThread handed out, so each created thread
    // uses up two.
    DWORD id = newThreadId();
    std::shared_ptr<ThreadObject> object; // only for threads made by CreateThread
    DWORD exitCode = 0;

    ~ThreadRecord() {
        // A thread not started by CreateThread has no handle to signal.
        if (!object)
            return;
        std::lock_guard lock(platform::KernelLock());
        object->ended_ = true;
        object->exitCode_ = exitCode;
        object->WakeWaitersLocked();
    }
};

ThreadRecord& currentThread() {
    static thread_local ThreadRecord record;
    return record;
}

struct StartData {
    std::shared_ptr<ThreadObject> object;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

void* threadMain(void* raw) {
    std::unique_ptr<StartData> start(static_cast<StartData*>(raw));
    // Made before the routine runs: thread-local objects are destroyed in reverse order, so the
    // record goes after those the routine creates.
    ThreadRecord& record = currentThread();
    record.id = start->object->id_;
    record.object = start->object;
    {
        std::unique_lock lock(platform::KernelLock());
        // The wait releases KernelLock while it sleeps, so ResumeThread can take it. If the flag
        // was cleared earlier, it returns at once.
        start->object->resumed_.wait(lock, [&] { return !start->object->suspended_; });
    }
    LPTHREAD_START_ROUTINE routine = start->routine;
    LPVOID parameter = start->parameter;
    // The routine and parameter are copied out first because this frees the block; the record
    // still holds the object.
    start.reset();
    // Reached again only when the routine returns; ExitThread stores its code itself and leaves
    // from inside the call.
    record.exitCode = routine(parameter);
    return nullptr;
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (!lpStartAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>(newThreadId(), (dwCreationFlags & CREATE_SUSPENDED) != 0);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    // pthread refuses a stack below PTHREAD_STACK_MIN, so smaller requests are raised to it; 0
    // keeps the default size.
    if (dwStackSize)
        pthread_attr_setstacksize(&attr, std::max<size_t>(dwStackSize, PTHREAD_STACK_MIN));
    // Once pthread_create succeeds the new thread owns this block; after a failure it is still
    // ours to delete.
    auto* start = new StartData{object, lpStartAddress, lpParameter};
    pthread_t thread;
    int err = pthread_create(&thread, &attr, threadMain, start);
    pthread_attr_destroy(&attr);
    if (err != 0) {
        delete start;
        SetLastError(err == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ErrnoToWin32Error(err));
        return nullptr;
    }
    if (lpThreadId)
        *lpThreadId = object->id_;
    return platform::AddHandle(object);
}

DWORD ResumeThread(HANDLE hThread) {
    auto object = platform::ObjectFromHandleAs<ThreadObject>(hThread);
    if (!object)
        return static_cast<DWORD>(-1);
    std::lock_guard lock(platform::KernelLock());
    // Suspension is a flag, not a count, so one resume is enough and a second one reports 0.
    DWORD previous = object->suspended_ ? 1 : 0;
    object->suspended_ = false;
    object->resumed_.notify_all();
    return previous;
}

void ExitThread(DWORD dwExitCode) {
    // Stored before pthread_exit, which ends in the record's destructor, where the code is
    // published.
    currentThread().exitCode = dwExitCode;
    pthread_exit(nullptr);
}

BOOL TerminateThread(HANDLE, DWORD) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    auto object = platform::ObjectFromHandleAs<ThreadObject>(hThread);
    if (!object || !lpExitCode) {
        if (object)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(platform::KernelLock());
    *lpExitCode = object->ended_ ? object->exitCode_ : STILL_ACTIVE;
    return TRUE;
}

DWORD GetCurrentThreadId() {
    return currentThread().id;
}

HANDLE GetCurrentThread() {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
}

HANDLE GetCurrentProcess() {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

namespace platform {

void NameServiceThread(const char* name) {
    std::string full = std::string(kServiceThreadPrefix) + name;
    // Linux allows 15 characters plus the terminator and rejects longer names, so the name is cut;
    // the prefix takes 4 of them.
    pthread_setname_np(pthread_self(), full.substr(0, 15).c_str());
}

} // namespace platform
