#pragma once
// The communication manager: one per calling thread, owning the sessions that thread opened. A
// session handle is valid only in the list of the manager that created it.
#include "common/config/send_descriptor.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"
#include "recv/connect_record.h"

#include <memory>
#include <vector>

class CSession;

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

    // Whether the handle is in this thread's list.
    bool Holds(DWORD dwHandle) const { return find(dwHandle) != nullptr; }

private:
    CSession* find(DWORD dwHandle) const;

    std::vector<std::unique_ptr<CSession>> m_sessions;
};

// The calling thread's manager, created on first use.
CUOCommunication* GetThreadCommunication();
// Destroys every thread's manager and with them every remaining session (library unload).
void DestroyThreadCommunications();
