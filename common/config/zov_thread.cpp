#include "common/config/zov_thread.h"

#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"
#include "platform/base/win_time.h"

namespace {

// The start waits this many polls of this length for the worker's first word.
constexpr int kStartPolls = 100;
constexpr DWORD kStartPollMs = 20;
constexpr DWORD kStartingThreadId = 0xFFFFFFFF;

} // namespace

ZovThread::~ZovThread() {
    ZovThread::Stop();
}

BOOL ZovThread::Start(LPVOID lpParameter, LPTHREAD_START_ROUTINE lpRoutine) {
    Stop();
    m_hStopEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    if (m_hStopEvent == nullptr)
        return FALSE;
    m_dwThreadId = kStartingThreadId;
    m_nState.store(kStarting);
    m_plRunning.store(nullptr);
    DWORD dwThreadId = 0;
    m_hThread = CreateThread(nullptr, 0, lpRoutine, lpParameter, 0, &dwThreadId);
    if (m_hThread == nullptr) {
        FreeHandles();
        return FALSE;
    }
    m_dwThreadId = dwThreadId;
    for (int i = 0; i < kStartPolls && m_nState.load() == kStarting; ++i)
        Sleep(kStartPollMs);
    if (m_nState.load() != kCannotRun)
        return TRUE;
    // The worker has given up and returns on its own.
    WaitForSingleObject(m_hThread, INFINITE);
    FreeHandles();
    return FALSE;
}

BOOL ZovThread::Stop() {
    if (m_hThread == nullptr)
        return FALSE;
    if (LONG volatile* plRunning = m_plRunning.exchange(nullptr))
        InterlockedExchange(plRunning, 0);
    // The state first: a worker woken by the event must already read that it is being stopped.
    m_nState.store(kStopping);
    SetEvent(m_hStopEvent);
    WaitForSingleObject(m_hThread, INFINITE);
    FreeHandles();
    return TRUE;
}

void ZovThread::FreeHandles() {
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
    if (m_hStopEvent != nullptr)
        CloseHandle(m_hStopEvent);
    m_hThread = nullptr;
    m_hStopEvent = nullptr;
    m_dwThreadId = 0;
    m_plRunning.store(nullptr);
}
