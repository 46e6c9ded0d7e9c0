#pragma once
// The communication manager: one per calling thread, owning the sessions that thread opened. A
// session handle is valid only in the list of the manager that created it.
#include "common/config/send_descriptor.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"
#include "recv/connect_record.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CSession;

// What the monitor shows of a session of any thread, copied while its manager's list is locked.
struct SessionSummary {
    DWORD handle = 0;
    DWORD serverKind = 0; // as notifications carry it
    std::string host;
    UINT port = 0;
    bool hasSocketSession = false;
    bool connected = false;
    LONG proxyKind = -1; // the proxy that carries its packets, -1 for none
};

class CUOCommunication : public CObject {
public:
    ~CUOCommunication() override;

    virtual int CommInit(LPCSTR lpszSettingsPath, ConnectRecord* pRecord);
    virtual int Connect(ConnectRecord* pRecord);
    virtual int ConnectSession(ConnectRecord* pRecord);
    virtual int IsConnect(DWORD dwHandle);
    virtual int Disconnect(DWORD dwHandle);
    virtual int SendData(DWORD dwHandle, const void* pData, int nLength);
    virtual int SendFile(DWORD dwHandle, int nIgnored);
    virtual int GetLastError(int nIgnored1, int nIgnored2);
    virtual int RemoveSession(DWORD dwHandle);
    virtual int GetConnectStatus(DWORD dwHandle, int nIgnored);

    virtual int SetCommOptions(HWND hRequest, LPCSTR lpszTitle, HWND hThird, DWORD dwFlags,
                               ConnectRecord* pRecord);

    // The listed session of the handle, or null.
    CSession* SessionOf(DWORD dwHandle) const { return find(dwHandle); }
    // Appends a summary of each listed session.
    void CollectSessions(std::vector<SessionSummary>& out) const;

private:
    CSession* find(DWORD dwHandle) const;
    int setTraceLevel(DWORD dwHandle, DWORD dwLevel);

    // The list changes only on the owning thread; the lock keeps the monitor, which reads every
    // thread's list, from seeing it half changed.
    mutable std::mutex m_listLock;
    std::vector<std::unique_ptr<CSession>> m_sessions;
};

// The calling thread's manager, created on first use.
CUOCommunication* GetThreadCommunication();
// The sessions of every thread's manager.
std::vector<SessionSummary> CollectAllSessions();
// Destroys every thread's manager and with them every remaining session (library unload).
void DestroyThreadCommunications();
