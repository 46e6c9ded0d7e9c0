#pragma once
// The socket session: owns one TCP connection, reports every step to the host's window and keeps
// closing safe while a notification is being handed over.
#include "common/config/comm_notify_record.h"
#include "platform/net/async_socket.h"
#include "recv/http_response.h"
#include "recv/packet_cutter.h"
#include "recv/proxy_info.h"
#include "recv/session.h"
#include "recv/session_trace.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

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

class CExSession : public CSession, private PacketCutter::Events {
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

    // Send modes of SendData.
    static constexpr DWORD kSendUncompressed = 0x2000;
    static constexpr DWORD kSendUnframed = 0x200;
    // Copies at most nSize bytes of the last raw data; the count.
    int CopyLastData(void* pBuffer, int nSize);
    // The kind of the proxy that carries the packets (forwarding or tunnel), -1 for none.
    LONG CarryingProxyKind() const { return m_proxy ? m_proxy->kind : -1; }
    // 0 stops tracing (and closes the status window), 5 shows the status window, others set the level.
    void SetTraceLevel(int nLevel);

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
    // A data or send record: to the host only once the session is ready, else the status window alone.
    void NotifyProgress(CommNotifyRecord& record);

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
    // Reports the session up, with the login answer when there is one; the host's result.
    LRESULT notifyReady(DWORD kind, const void* data = nullptr, size_t length = 0);
    void closeSocket();
    void writeLocalPort();
    // The connection (to the server or the proxy) failed or the proxy negotiation broke down.
    void failConnection();
    // Text mode hands a failure text over in both buffers with a bare message.
    void reportFailureText(const std::string& text);
    void startThroughProxy();
    bool negotiateSocks5();
    bool sendRaw(const std::string& bytes);
    bool receiveExactly(size_t count, std::string& out);
    // What the session does once the way to the server is open; the raw-receive start only
    // applies to a direct connection.
    void startSession(bool afterHandshake);
    // The start records.
    void StartLogin();
    void SendQuery();
    void sendAccountRecord();
    void OnVerifyReply(const std::string& text);
    void VerificationReply(const std::string& text) override;
    // The server's answer to the login: 0 when the session is ending.
    int onLoginAnswer(const BYTE* data, size_t length);
    // Receiving, by mode: tunnel responses, raw chunks, framed packets.
    void receiveChunk(const BYTE* data, size_t length);
    CommNotifyRecord dataRecord(DWORD state, DWORD kind, size_t size, size_t received, const void* data) const;
    void receiveTunnel(const BYTE* data, size_t length);
    void receiveRaw(const BYTE* data, size_t length);
    void receiveFramed(const BYTE* data, size_t length);
    void receiveHandshake(const BYTE* data, size_t length);
    void cutHttpResponses(const BYTE* data, size_t length, bool textMode);
    // A whole packet received in the ready state: traced, expanded, handed over.
    void handOverPacket(std::vector<BYTE>& body);
    void handOverRaw(const BYTE* data, size_t length, DWORD kind);
    void closeIfPending();
    void dropUnfinishedPacket();
    // PacketCutter::Events
    void PacketStarted(LONG length) override;
    bool PacketComplete(std::vector<BYTE>& body) override;
    void PacketPartial(LONG length, LONG received) override;

    // Sending.
    struct SendEntry {
        std::vector<BYTE> bytes;
        size_t written = 0;
        bool secret = false; // holds an account: traced by its head only
    };
    int keepAlive();
    void writeQueue();
    // Steps of SendData after the keep-alive check; secret marks records that hold an account.
    int sendBody(const BYTE* data, int length, DWORD mode, bool secret);
    int queue(std::vector<BYTE> bytes, bool framed, bool secret);
    void failSending();
    void notifySend(DWORD state, const SendEntry& entry);
    // Sends the bare message of text mode: wParam is the session message plus the offset.
    void sendBare(UINT offset, LPARAM lParam);
    // The status window, when one is open, sees a copy of each record the host is told of.
    void copyToStatusWindow(const CommNotifyRecord& record);

    CSession* m_pOwner;
    std::unique_ptr<CDataSocket> m_socket;
    std::unique_ptr<CDataSocket> m_closedSocket;
    int m_depth = 0;
    bool m_closingPending = false;
    bool m_releasePending = false;
    bool m_closedByPeer = false;
    std::atomic<int> m_state{kClosed}; // read by the monitor from other threads
    ConnectRecord* m_pRecord = nullptr;
    // Held until the proxy's answer has been judged; the connection carries packets after that.
    std::unique_ptr<ProxyInfo> m_proxy;
    std::string m_handshakeAnswer;

    int m_handOverDepth = 0; // notifications of received data still running
    PacketCutter m_cutter{m_tag};
    HttpResponseCutter m_httpCutter;
    std::vector<BYTE> m_lastData;   // the receive buffer of the raw modes
    std::vector<BYTE> m_secondData; // raw HTTP bodies and failure texts of text mode
    std::deque<SendEntry> m_sendQueue;
    bool m_sending = false;
    bool m_writing = false; // inside writeQueue
    bool m_wouldBlock = false;
    DWORD m_wouldBlockSince = 0;
    DWORD m_lastReceived = 0;
    DWORD m_lastKeepAliveAnswer = 0; // 0 while unset
    bool m_checkKeepAlive = false;
    SessionTrace m_trace;
    bool m_verifyMode = false;
};
