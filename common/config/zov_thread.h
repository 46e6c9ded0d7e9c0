#pragma once
// The worker-thread base of the channel objects and of the classes that run one worker: the thread,
// an auto-reset stop event that the worker watches, a state word shared with the worker and an
// optional run flag inside the worker's data that the stop clears. A derived object that never
// starts a worker still answers Stop.
//
// The state and the run-flag pointer are written by the owner and the worker at once, so they are
// atomic; Start and Stop themselves are called on the owner's thread only.
#include "platform/base/threads.h"
#include "platform/base/win_types.h"

#include <atomic>

class ZovThread {
public:
    // 0 idle, 1 starting, -1 the worker cannot run, 3 stop requested; a worker may store values of
    // its own once it runs.
    enum State { kIdle = 0, kStarting = 1, kCannotRun = -1, kStopping = 3 };

    ZovThread() = default;
    ZovThread(const ZovThread&) = delete;
    ZovThread& operator=(const ZovThread&) = delete;
    // Stops a worker that still runs, so it never outlives the object it works for. A derived class
    // whose worker uses the derived part must stop in its own destructor: by the time this one runs,
    // that part is gone.
    virtual ~ZovThread();

    // With a worker: clears the run flag, signals the stop event, sets state 3, waits for the worker
    // to end, frees its handles and returns TRUE. Without a worker: FALSE, nothing changes.
    virtual BOOL Stop();

    // Stops a previous worker through Stop (an override's extras included), then runs
    // lpRoutine(lpParameter) on a new thread and waits up to about two seconds for it to store a
    // state other than 1. FALSE when the thread cannot be created or the worker stored -1; TRUE
    // otherwise, also when the worker stayed silent.
    BOOL Start(LPVOID lpParameter, LPTHREAD_START_ROUTINE lpRoutine);

    HANDLE GetStopEvent() const { return m_hStopEvent; }
    HANDLE GetThreadHandle() const { return m_hThread; }
    DWORD GetThreadId() const { return m_dwThreadId; }
    LONG GetState() const { return m_nState.load(); }
    // For the worker: its progress, or -1 when it cannot run.
    void SetState(LONG nState) { m_nState.store(nState); }
    // For the worker: the flag inside its data that Stop clears.
    void PublishRunFlag(LONG volatile* plRunning) { m_plRunning.store(plRunning); }

private:
    void FreeHandles();

    DWORD m_dwThreadId = 0;
    HANDLE m_hStopEvent = nullptr;
    HANDLE m_hThread = nullptr;
    std::atomic<LONG> m_nState{kIdle};
    std::atomic<LONG volatile*> m_plRunning{nullptr};
};
