#pragma once
// The socket session: owns one TCP connection, reports every step to the host's window and keeps
// closing safe while a notification is being handed over.
#include "common/config/comm_notify_record.h"
#include "platform/net/async_socket.h"
#include "recv/proxy_info.h"
#include "recv/session.h"

#include <memory>
#include <string>

class CExSession;

class CDataSocket : public CSocket {
public:
    explicit CDataSocket(CExSession* pSession) : m_pSession(pSession) {}

protected:
    void OnConnect(int nErrorCode) override;
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

private:
    CExSession* m_pSession;
};

class CExSession : public CSession {
public:
    // Connection states.
    enum : int { kClosed = 0, kStarting = 1, kConnectIssued = 2, kReady = 3 };

    CExSession(HWND hNotifyWnd, UINT nNotifyMessage, CSession* pOwner);
    ~CExSession() override;

    // 1 when the connection was started, 0 when it failed at once. With a proxy the socket goes
    // to the proxy and the target is asked for in the handshake.
    int Open(const std::string& address, UINT port, const std::string& user, const std::string& password,
             DWORD flags, const ProxyInfo* proxy, ConnectRecord* record);

    void OnConnect(BOOL bSuccess) override;
    void OnReceiveData() override;
    void OnSendData() override;
    void OnSessionEnd() override;
    int SendData(const void* pData, int nLength, DWORD dwFlags) override;
    BOOL CanClose() override;
    void Close() override;
    int IsConnect() override;
    int GetState(int nIgnored) override;

    // An answer received while the session is starting. 0 when the session is ending and the rest
    // of the read must be left alone.
    int OnServerReply(const char* data, int length);
    // 0 when closed at once, 1 when the close waits for the notification in progress.
    int Shutdown();
    // True when the session is in use and its manager's release must wait until it is not; the
    // session then leaves its manager by itself.
    bool DeferRelease();
    // Hands a record to the status window and the host; the host's result.
    LRESULT Notify(CommNotifyRecord& record);

    // Marks the session in use for its lifetime: a close or release asked for meanwhile waits until
    // the last one is gone. After that the session may no longer exist.
    class InUse {
    public:
        explicit InUse(CExSession* pSession) : m_pSession(pSession) { ++m_pSession->m_depth; }
        ~InUse() { m_pSession->leave(); }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

    private:
        CExSession* m_pSession;
    };

private:
    void leave();
    void notifyFailure(DWORD reason, LPCSTR text);
    void notifyReady(DWORD kind);
    void closeSocket();
    void writeLocalPort();
    // The connection (to the server or the proxy) failed or the proxy negotiation broke down.
    void failConnection();
    void startThroughProxy();
    bool negotiateSocks5();
    bool sendRaw(const std::string& bytes);
    bool receiveExactly(size_t count, std::string& out);
    // What the session does once the way to the server is open; the raw-receive start only
    // applies to a direct connection.
    void startSession(bool afterHandshake);
    // Bytes for the session after any proxy answer.
    void handOver(const BYTE* data, size_t length);

    CSession* m_pOwner;
    std::unique_ptr<CDataSocket> m_socket;
    std::unique_ptr<CDataSocket> m_closedSocket;
    int m_depth = 0;
    bool m_closingPending = false;
    bool m_releasePending = false;
    bool m_closedByPeer = false;
    int m_state = kClosed;
    ConnectRecord* m_pRecord = nullptr;
    // Held until the proxy's answer has been judged; the connection carries packets after that.
    std::unique_ptr<ProxyInfo> m_proxy;
    std::string m_handshakeAnswer;
};
