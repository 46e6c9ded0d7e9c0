#pragma once
// Synchronisation: events, mutexes (a named one spans our processes), critical sections, the
// class library's lock classes and the interlocked operations.
#include "platform/base/kernel_objects.h"
#include "platform/base/win_types.h"

#define MUTEX_ALL_ACCESS 0x001F0001L
#define MUTEX_MODIFY_STATE 0x00000001L
#define EVENT_ALL_ACCESS 0x001F0003L
#define EVENT_MODIFY_STATE 0x00000002L

// A named event is shared within this process; opening the same name again gives a new handle to
// it and ERROR_ALREADY_EXISTS. A name already used by a mutex fails with ERROR_INVALID_HANDLE.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                   LPCSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
// Releases the threads waiting at this moment (all for a manual-reset event, one for an
// auto-reset event) and leaves the event non-signalled.
BOOL PulseEvent(HANDLE hEvent);

// A named mutex is one object for every process of this user: the name is a lock file in the
// user's runtime folder, and the system drops the lock when its holder dies, so the mutex becomes
// free again. When the name exists already (in this or another process) the call returns a
// handle to it, ignores bInitialOwner and sets ERROR_ALREADY_EXISTS; otherwise it clears the
// error. The "Global\" and "Local\" prefixes are accepted and ignored.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
// Null with ERROR_FILE_NOT_FOUND when no process has the mutex open.
HANDLE OpenMutex(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// Fails with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE hMutex);

#define CreateEventA CreateEvent
#define CreateMutexA CreateMutex
#define OpenMutexA OpenMutex

// Recursive: the owning thread may enter again and leaves as often as it entered.
struct CRITICAL_SECTION {
    void* Lock;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
typedef CRITICAL_SECTION* PCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// Each returns the new value (Increment, Decrement) or the previous one (the others).
LONG InterlockedIncrement(LONG volatile* Addend);
LONG InterlockedDecrement(LONG volatile* Addend);
LONG InterlockedExchange(LONG volatile* Target, LONG Value);
LONG InterlockedExchangeAdd(LONG volatile* Addend, LONG Value);
LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange, LONG Comparand);

class CSyncObject {
public:
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject = nullptr;

protected:
    CSyncObject() = default;
};

class CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;
    // Waits without a time limit whatever the timeout, as the class library does.
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    BOOL Unlock() override;
    operator CRITICAL_SECTION*() { return &m_sect; }

    CRITICAL_SECTION m_sect;
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    BOOL Unlock() override;
};

class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL PulseEvent();
    BOOL Unlock() override { return TRUE; }
};

// Holds one synchronisation object; the destructor releases it when held.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD dwTimeOut = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
