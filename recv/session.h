#pragma once
// The outer session whose token is the handle a host holds: it keeps the connection parameters and
// the notification target and forwards to the socket session that does the network work. It is
// also the base of that socket session, which takes its tag, flags and server kind from here.
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"
#include "recv/connect_record.h"
#include "recv/packet_tag.h"
#include "recv/proxy_info.h"

#include <memory>
#include <string>

class CExSession;

class CSession : public CObject {
public:
    CSession(HWND hNotifyWnd, UINT nNotifyMessage);
    ~CSession() override;

    virtual void OnConnect(BOOL bSuccess);
    virtual void OnReceiveData();
    virtual void OnSendData();
    virtual void OnSessionEnd();
    virtual int SendData(const void* pData, int nLength, DWORD dwFlags);
    virtual BOOL CanClose();
    virtual void Close();
    virtual void SendWithFlags(const void* pData, int nLength, DWORD dwFlags);
    virtual int IsConnect();
    virtual int GetState(int nIgnored);

    // Stores the parameters and opens the socket session, through the proxy when one is given;
    // null when it cannot be opened.
    CExSession* Start(const std::string& host, UINT port, const std::string& user,
                      const std::string& password, DWORD flags, const ProxyInfo* proxy, DWORD serverKind,
                      ConnectRecord* record);
    CExSession* GetSocketSession(const ProxyInfo* proxy, ConnectRecord* record);
    CExSession* SocketSession() const { return m_socketSession.get(); }

    // The token that stands for this session in 32-bit fields and in the host's hands.
    DWORD Handle() const { return m_handle; }
    const std::string& Host() const { return m_host; }
    UINT Port() const { return m_nPort; }

    PacketTag m_tag;
    DWORD m_dwConnectFlags = 0;
    DWORD m_dwServerKind = 0;

protected:
    // The socket session's constructor: no handle of its own, it reports with its owner's.
    CSession(HWND hNotifyWnd, UINT nNotifyMessage, DWORD dwHandle);

    HWND m_hNotifyWnd;
    UINT m_nNotifyMessage;
    std::string m_host;
    UINT m_nPort = 0;
    std::string m_user;
    std::string m_password;

private:
    DWORD m_handle;
    bool m_ownsHandle;
    std::unique_ptr<CExSession> m_socketSession;
};
