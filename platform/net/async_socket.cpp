/*
 * Wraps a socket handle in an object whose notifications arrive as virtual calls from the message
 * loop. Create and Attach make the handle non-blocking and register a callback, so an event
 * travels from the loop to Dispatch and on to a handler. CSocket builds blocking calls on this: it
 * tries the non-blocking call, then pumps messages in WaitFor until its own Dispatch catches the
 * awaited event. A per-thread flag, taken by BeginBlocking and given back by EndBlocking, keeps
 * two such calls from nesting.
 */
#include "platform/net/async_socket.h"

#include "platform/net/bsd_socket.h"
#include "platform/net/network_queries.h"
#include "platform/net/socket_events.h"
#include "platform/net/winsock_startup.h"
#include "platform/window/loop_hooks.h"

#include <cstring>

namespace {

// One blocking call per thread, as the class library allows.
thread_local bool t_blockingCall = false;

} // namespace

BOOL AfxSocketInit(WSADATA* lpwsaData) {
    WSADATA data{};
    platform::StartWinsockForProcess(lpwsaData != nullptr ? lpwsaData : &data);
    return TRUE;
}

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket() {
    CAsyncSocket::Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress) {
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<USHORT>(nSocketPort));
    local.sin_addr.s_addr = INADDR_ANY;
    if (lpszSocketAddress != nullptr) {
        local.sin_addr.s_addr = inet_addr(lpszSocketAddress);
        // Only a dotted address is accepted here, with no name lookup. The check comes before the
        // socket is made, so this failure has nothing to release.
        if (local.sin_addr.s_addr == INADDR_NONE) {
            WSASetLastError(WSAEINVAL);
            return FALSE;
        }
    }
    SOCKET s = socket(AF_INET, nSocketType, 0);
    if (s == INVALID_SOCKET) {
        return FALSE;
    }
    int fd = static_cast<int>(s);
    if (platform::bsd::MakeNonBlocking(fd) < 0 || platform::bsd::Bind(fd, &local, sizeof local) < 0) {
        // Closing can replace the thread's last error, so the code that explains the failure is
        // saved first and put back afterwards.
        int error = WSAGetLastError();
        closesocket(s);
        WSASetLastError(error);
        return FALSE;
    }
    // AsyncSelect works on m_hSocket, so the handle is stored before it is called; from here on
    // Close does the cleanup.
    m_hSocket = s;
    if (!AsyncSelect(lEvent)) {
        int error = WSAGetLastError();
        Close();
        WSASetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent) {
    if (hSocket == INVALID_SOCKET || m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (platform::bsd::MakeNonBlocking(static_cast<int>(hSocket)) < 0) {
        return FALSE;
    }
    // Stored only once the handle is non-blocking: if that step fails, the object stays empty and
    // the caller still holds the handle.
    m_hSocket = hSocket;
    return AsyncSelect(lEvent);
}

SOCKET CAsyncSocket::Detach() {
    SOCKET s = m_hSocket;
    if (s != INVALID_SOCKET) {
        // The registered callback points at this object, so it is cancelled before the handle
        // leaves. The socket itself stays open, and an empty object simply returns INVALID_SOCKET.
        platform::CancelSocketEvents(s);
    }
    m_hSocket = INVALID_SOCKET;
    return s;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent) {
    if (m_hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    // The callback holds a bare this pointer, so the registration must not outlive the object.
    // Dispatch is virtual, which lets CSocket see each event before the handlers do.
    platform::SelectSocketEvents(m_hSocket, lEvent,
                                 [this](long event, int error) { Dispatch(event, error); });
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort) {
    if (lpszHostAddress == nullptr) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<USHORT>(nHostPort));
    uint32_t address = 0;
    if (!platform::ResolveHostIpv4(lpszHostAddress, &address)) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    // Stored without htonl, unlike the port above, so the resolver has to deliver the address in
    // network byte order.
    peer.sin_addr.s_addr = address;
    return Connect(reinterpret_cast<const SOCKADDR*>(&peer), sizeof peer);
}

BOOL CAsyncSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
    return connect(m_hSocket, lpSockAddr, nSockAddrLen) == 0;
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    return recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
    return send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

void CAsyncSocket::Close() {
    if (m_hSocket != INVALID_SOCKET) {
        closesocket(m_hSocket);
        // Clearing the handle makes a second Close do nothing. That matters when a CSocket is
        // destroyed, since both destructors close.
        m_hSocket = INVALID_SOCKET;
    }
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort) {
    sockaddr_in local{};
    int length = sizeof local;
    if (!GetSockName(reinterpret_cast<SOCKADDR*>(&local), &length)) {
        return FALSE;
    }
    rSocketAddress = inet_ntoa(local.sin_addr);
    rSocketPort = ntohs(local.sin_port);
    return TRUE;
}

BOOL CAsyncSocket::GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen) {
    return getsockname(m_hSocket, lpSockAddr, lpSockAddrLen) == 0;
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel) {
    return setsockopt(m_hSocket, nLevel, nOptionName, static_cast<const char*>(lpOptionValue), nOptionLen) ==
           0;
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

// Expects one event per call: a combined mask such as FD_READ | FD_CLOSE would match no case and
// be dropped.
void CAsyncSocket::Dispatch(long event, int error) {
    switch (event) {
    case FD_READ:
        OnReceive(error);
        break;
    case FD_WRITE:
        OnSend(error);
        break;
    case FD_OOB:
        OnOutOfBandData(error);
        break;
    case FD_ACCEPT:
        OnAccept(error);
        break;
    case FD_CONNECT:
        OnConnect(error);
        break;
    case FD_CLOSE:
        OnClose(error);
        break;
    default:
        break;
    }
}

CSocket::~CSocket() {
    CSocket::Close();
}

BOOL CSocket::Create(UINT nSocketPort, int nSocketType, LPCTSTR lpszSocketAddress) {
    return CAsyncSocket::Create(nSocketPort, nSocketType,
                                FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                                lpszSocketAddress);
}

void CSocket::Close() {
    // A blocking call waiting on this socket would never see its event now.
    if (m_waiting) {
        m_cancelled = true;
    }
    CAsyncSocket::Close();
}

void CSocket::CancelBlockingCall() {
    if (m_waiting) {
        m_cancelled = true;
    }
}

// Pumping runs timers and message handlers inside a blocking call, and one of them may start
// another. A caller that gets false must not call EndBlocking, as that would clear the flag of the
// outer call.
bool CSocket::BeginBlocking() {
    if (t_blockingCall) {
        WSASetLastError(WSAEINPROGRESS);
        return false;
    }
    t_blockingCall = true;
    return true;
}

void CSocket::EndBlocking() {
    t_blockingCall = false;
}

void CSocket::Dispatch(long event, int error) {
    // An awaited event is only recorded and its handler is not called. Others still go through:
    // while Receive waits for FD_READ or FD_CLOSE, an FD_WRITE reaches OnSend as usual.
    if (m_waiting && (event & m_waitEvents) != 0) {
        m_arrived = event;
        m_arrivedError = error;
        return;
    }
    CAsyncSocket::Dispatch(event, error);
}

BOOL CSocket::WaitFor(long events, int* error) {
    m_waiting = true;
    m_cancelled = false;
    m_waitEvents = events;
    // Zero means that nothing has arrived yet. Without this reset, the event that ended the
    // previous wait would end this one at once.
    m_arrived = 0;
    // Cancelling wins even if the event has arrived too. In that case *error is left untouched.
    bool arrived = platform::PumpUntil([this] { return m_arrived != 0 || m_cancelled; }) && !m_cancelled;
    m_waiting = false;
    m_cancelled = false;
    if (!arrived) {
        WSASetLastError(WSAEINTR);
        return FALSE;
    }
    *error = m_arrivedError;
    return TRUE;
}

BOOL CSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort) {
    if (!BeginBlocking()) {
        return FALSE;
    }
    BOOL connected = CAsyncSocket::Connect(lpszHostAddress, nHostPort);
    int error = 0;
    // Even a connection made at once is reported; the wait takes that report, so the owner's
    // OnConnect is not called for a blocking connect.
    if (connected || WSAGetLastError() == WSAEWOULDBLOCK) {
        connected = WaitFor(FD_CONNECT, &error) && error == 0;
        // A cancelled wait leaves error at 0, so the WSAEINTR set by WaitFor survives. A refusal
        // arrives as a nonzero event error and becomes the last error.
        if (error != 0) {
            WSASetLastError(error);
        }
    }
    EndBlocking();
    return connected;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
    if (!BeginBlocking()) {
        return SOCKET_ERROR;
    }
    int result;
    int error = 0;
    // The event only says that another try is worthwhile; the next receive gives the outcome, be
    // it data, 0 after an orderly close, or an error. It returns with the first bytes available
    // and does not fill the buffer.
    while ((result = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags)) == SOCKET_ERROR &&
           WSAGetLastError() == WSAEWOULDBLOCK) {
        if (!WaitFor(((nFlags & MSG_OOB) ? FD_OOB : FD_READ) | FD_CLOSE, &error)) {
            break;
        }
    }
    EndBlocking();
    return result;
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
    if (!BeginBlocking()) {
        return SOCKET_ERROR;
    }
    const char* data = static_cast<const char*>(lpBuf);
    int done = 0;
    int error = 0;
    while (done < nBufLen) {
        // A send may take only part of the data. With 10 bytes to go and 4 accepted, done becomes
        // 4 and the next try offers the last 6.
        int n = CAsyncSocket::Send(data + done, nBufLen - done, nFlags);
        if (n >= 0) {
            done += n;
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK || !WaitFor(FD_WRITE | FD_CLOSE, &error)) {
            // The failure replaces the count, so the caller is not told how many bytes had already
            // gone out.
            done = SOCKET_ERROR;
            break;
        }
    }
    EndBlocking();
    return done;
}
