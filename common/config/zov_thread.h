#pragma once
// The worker-thread base of the channel objects: one thread, a stop event that the thread watches,
// and an optional running flag owned by someone else that is cleared when the thread is stopped.
// A derived object that never starts a thread still answers Stop.
#include "platform/base/threads.h"
#include "platform/base/win_types.h"

class ZovThread {
public:
    enum State { kIdle = 0, kStarting = 1, kStopping = 3 };

    ZovThread() = default;
    ZovThread(const ZovThread&) = delete;
    ZovThread& operator=(const ZovThread&) = delete;
    // Stops a thread that still runs, so it never outlives the object it works for. A derived class
    // whose thread uses the derived part must stop in its own destructor: by the time this one
    // runs, that part is gone.
    virtual ~ZovThread();

    // With a running thread: clears the outside flag, signals the stop event, sets state 3, waits
    // for the thread to end, frees its handles and returns TRUE. Without a thread: FALSE.
    virtual BOOL Stop();

    HANDLE GetStopEvent() const { return m_hStopEvent; }
    DWORD GetThreadId() const { return m_dwThreadId; }
    LONG GetState() const { return m_nState; }

protected:
    // Runs lpRoutine(lpParameter) on a new thread that should end once the stop event is
    // signalled. plRunning (may be null) is the outside flag that Stop clears. FALSE when a
    // thread is already running or cannot be created.
    BOOL StartThread(LPTHREAD_START_ROUTINE lpRoutine, LPVOID lpParameter, LONG volatile* plRunning);

private:
    void FreeHandles();

    DWORD m_dwThreadId = 0;
    HANDLE m_hStopEvent = nullptr;
    HANDLE m_hThread = nullptr;
    LONG m_nState = kIdle;
    LONG volatile* m_plRunning = nullptr;
};
