#pragma once
// The class library's sockets. CAsyncSocket is non-blocking: its notifications (OnConnect,
// OnReceive, OnSend, OnOutOfBandData, OnClose, each with a Windows Sockets error code) are called
// by the message loop of the thread that created it. CSocket blocks in Connect, Receive and Send
// while the thread's messages, timers and other sockets keep being served.
#include "platform/base/cstring.h"
#include "platform/net/winsock.h"

// Starts the socket library for the process; FALSE when it cannot be started.
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);

class CAsyncSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // A non-blocking socket bound to the port (0: any) and address (null: any), watching lEvent.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                LPCTSTR lpszSocketAddress = nullptr);
    BOOL Attach(SOCKET hSocket,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
    SOCKET Detach();
    BOOL AsyncSelect(long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE);

    // The host is a dotted address or a name for the resolver. TRUE when connected at once; else
    // FALSE with WSAEWOULDBLOCK while the connection is under way (OnConnect tells the outcome).
    virtual BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    BOOL Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    virtual void Close();

    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    BOOL GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen);
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);

    static int GetLastError() { return WSAGetLastError(); }
    operator SOCKET() const { return m_hSocket; }

    SOCKET m_hSocket;

protected:
    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // Where a notification goes; CSocket takes the ones its blocking call waits for.
    virtual void Dispatch(long event, int error);

private:
    friend class CSocket;
};

class CSocket : public CAsyncSocket {
public:
    CSocket() = default;
    ~CSocket() override;

    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, LPCTSTR lpszSocketAddress = nullptr);

    // Each waits, serving the thread's messages, until done. Only one blocking call may run on a
    // thread: another fails at once with WSAEINPROGRESS.
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort) override;
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    // Loops until every byte is written; returns the count, or SOCKET_ERROR.
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    void Close() override;

    BOOL IsBlocking() const { return m_waiting; }
    // Ends the running blocking call with WSAEINTR.
    void CancelBlockingCall();

protected:
    void Dispatch(long event, int error) override;

private:
    // Serves messages until one of the events arrives (its error in *error); FALSE when the call
    // was cancelled.
    BOOL WaitFor(long events, int* error);
    bool BeginBlocking();
    void EndBlocking();

    bool m_waiting = false;
    bool m_cancelled = false;
    long m_waitEvents = 0;
    long m_arrived = 0;
    int m_arrivedError = 0;
};
