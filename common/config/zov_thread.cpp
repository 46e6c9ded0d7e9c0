#include "common/config/zov_thread.h"

#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"

ZovThread::~ZovThread() {
    ZovThread::Stop();
}

BOOL ZovThread::StartThread(LPTHREAD_START_ROUTINE lpRoutine, LPVOID lpParameter, LONG volatile* plRunning) {
    if (m_hThread != nullptr)
        return FALSE;
    m_hStopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (m_hStopEvent == nullptr)
        return FALSE;
    m_plRunning = plRunning;
    m_nState = kStarting;
    m_hThread = CreateThread(nullptr, 0, lpRoutine, lpParameter, 0, &m_dwThreadId);
    if (m_hThread == nullptr) {
        FreeHandles();
        return FALSE;
    }
    return TRUE;
}

BOOL ZovThread::Stop() {
    if (m_hThread == nullptr)
        return FALSE;
    if (m_plRunning != nullptr)
        InterlockedExchange(m_plRunning, 0);
    SetEvent(m_hStopEvent);
    m_nState = kStopping;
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
    m_plRunning = nullptr;
}
