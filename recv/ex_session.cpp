#include "recv/ex_session.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "recv/closed_record_sink.h"
#include "recv/status_window_link.h"
#include "recv/uo_communication.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kNotifyConnecting = 1;
constexpr DWORD kNotifyFailed = 2;
constexpr DWORD kFailedRecordSize = 24;
constexpr DWORD kReadyRecordSize = 40;
constexpr DWORD kClosedRecordSize = 20;
constexpr DWORD kConnectingRecordSize = 16;
constexpr DWORD kDataRecordSize = 36;
constexpr DWORD kDataWhole = 4;
constexpr int kSocketBufferSize = 30720;
constexpr int kReadChunk = 8192;

CommNotifyRecord makeRecord(DWORD size, DWORD handle, DWORD type, DWORD kind) {
    CommNotifyRecord record{};
    record.dwSize = size;
    record.dwHandle = handle;
    record.dwType = type;
    record.dwServerKind = kind;
    return record;
}

} // namespace

void CDataSocket::OnConnect(int nErrorCode) {
    CExSession::InUse inUse(m_pSession);
    if (nErrorCode == -1)
        m_pSession->OnSessionEnd();
    else
        m_pSession->OnConnect(nErrorCode == 0);
}

void CDataSocket::OnReceive(int nErrorCode) {
    CExSession::InUse inUse(m_pSession);
    if (nErrorCode == -1)
        m_pSession->OnSessionEnd();
    else
        m_pSession->OnReceiveData();
}

void CDataSocket::OnSend(int nErrorCode) {
    CExSession::InUse inUse(m_pSession);
    if (nErrorCode == -1)
        m_pSession->OnSessionEnd();
    else
        m_pSession->OnSendData();
}

void CDataSocket::OnClose(int) {
    CExSession::InUse inUse(m_pSession);
    m_pSession->OnSessionEnd();
}

CExSession::CExSession(HWND hNotifyWnd, UINT nNotifyMessage, CSession* pOwner)
    : CSession(hNotifyWnd, nNotifyMessage, pOwner->Handle()), m_pOwner(pOwner) {}

CExSession::~CExSession() {
    if (m_socket)
        Close();
}

int CExSession::Open(const std::string& address, UINT port, const std::string& user,
                     const std::string& password, DWORD flags, ConnectRecord* record) {
    m_pRecord = record;
    m_dwConnectFlags = flags;
    m_user = user;
    m_password = password;
    m_host = address;
    m_nPort = port;
    // The caller still works with the session after this returns, unless the host released it.
    InUse inUse(this);
    AfxSocketInit();
    m_socket = std::make_unique<CDataSocket>(this);
    const bool created = m_socket->Create();
    const bool connected = created && m_socket->CAsyncSocket::Connect(address.c_str(), port);
    if (!connected && (!created || CAsyncSocket::GetLastError() != WSAEWOULDBLOCK)) {
        notifyFailure(0, "服务器连接失败");
        m_socket.reset();
        // A session that failed to open is discarded by its caller in any case.
        m_releasePending = false;
        return 0;
    }
    m_state = kConnectIssued;
    CommNotifyRecord connecting =
        makeRecord(kConnectingRecordSize, Handle(), kNotifyConnecting, NotifiedServerKind(m_dwServerKind));
    Notify(connecting);
    if (connected && m_state == kConnectIssued)
        OnConnect(TRUE);
    return 1;
}

void CExSession::OnConnect(BOOL bSuccess) {
    if (!bSuccess) {
        m_state = kClosed;
        notifyFailure(0, "连接站点失败");
        Shutdown();
        return;
    }
    if (m_state != kConnectIssued || !m_socket)
        return;
    m_state = kStarting;
    m_socket->SetSockOpt(SO_RCVBUF, &kSocketBufferSize, sizeof(kSocketBufferSize));
    m_socket->SetSockOpt(SO_SNDBUF, &kSocketBufferSize, sizeof(kSocketBufferSize));
    // Raw receive mode reports the kind as the caller composed it; every other record masks it.
    if (m_dwConnectFlags & kConnectRawReceive)
        notifyReady(m_dwServerKind);
    else if (m_dwConnectFlags & kConnectReportUpAtOnce)
        notifyReady(NotifiedServerKind(m_dwServerKind));
}

void CExSession::notifyReady(DWORD kind) {
    m_state = kReady;
    CommNotifyRecord ready = makeRecord(kReadyRecordSize, Handle(), kCommNotifyConnected, kind);
    Notify(ready);
}

void CExSession::notifyFailure(DWORD reason, LPCSTR text) {
    CommNotifyRecord failed =
        makeRecord(kFailedRecordSize, Handle(), kNotifyFailed, NotifiedServerKind(m_dwServerKind));
    failed.dwDataKind = reason;
    failed.pData = text;
    Notify(failed);
}

void CExSession::OnReceiveData() {
    if (!m_socket)
        return;
    std::vector<BYTE> chunk(kReadChunk);
    const int received = m_socket->CAsyncSocket::Receive(chunk.data(), kReadChunk);
    if (received == 0) {
        OnSessionEnd();
        return;
    }
    if (received < 0 || m_state != kReady || !(m_dwConnectFlags & kConnectRawReceive))
        return;
    CommNotifyRecord data = makeRecord(kDataRecordSize, Handle(), kCommNotifyData, m_dwServerKind);
    data.dwDataKind = kDataWhole;
    data.dwDataLength = static_cast<DWORD>(received);
    data.dwSecondLength = static_cast<DWORD>(received);
    data.pData = chunk.data();
    Notify(data);
}

void CExSession::OnSendData() {}

void CExSession::OnSessionEnd() {
    m_closedByPeer = true;
    if (CanClose())
        Close();
    else
        m_closingPending = true;
}

int CExSession::SendData(const void* pData, int nLength, DWORD) {
    if (!m_socket || m_socket->m_hSocket == INVALID_SOCKET || !pData || nLength <= 0)
        return 0;
    // A frame: the four tag characters and the body length, little-endian, then the body.
    std::vector<BYTE> frame(8 + static_cast<size_t>(nLength));
    std::memcpy(frame.data(), m_tag.text, 4);
    const DWORD length = static_cast<DWORD>(nLength);
    for (int i = 0; i < 4; ++i)
        frame[4 + i] = static_cast<BYTE>(length >> (8 * i));
    std::memcpy(frame.data() + 8, pData, length);
    return m_socket->Send(frame.data(), static_cast<int>(frame.size())) == static_cast<int>(frame.size()) ? 1
                                                                                                          : 0;
}

BOOL CExSession::CanClose() {
    return m_depth == 0;
}

int CExSession::Shutdown() {
    m_closedByPeer = false;
    m_closingPending = false;
    if (CanClose()) {
        Close();
        return 0;
    }
    m_closingPending = true;
    closeSocket();
    return 1;
}

bool CExSession::DeferRelease() {
    if (CanClose())
        return false;
    m_releasePending = true;
    return true;
}

void CExSession::leave() {
    if (--m_depth != 0)
        return;
    // A close or release asked for inside the host's handler completes now, whichever event raised
    // the call.
    if (m_closingPending)
        Close();
    if (m_releasePending)
        GetThreadCommunication()->RemoveSession(Handle());
}

void CExSession::closeSocket() {
    if (m_socket && m_socket->m_hSocket != INVALID_SOCKET)
        m_socket->Close();
}

void CExSession::Close() {
    closeSocket();
    // The socket object may be the one whose notification brought us here; it goes with the session.
    m_closedSocket = std::move(m_socket);
    m_closingPending = false;
    m_state = kClosed;
    auto closed = std::make_unique<CommNotifyRecord>(
        makeRecord(kClosedRecordSize, Handle(), kCommNotifyClosed, NotifiedServerKind(m_dwServerKind)));
    closed->dwDataKind = m_closedByPeer ? 1 : 0;
    if (HWND status = GetCommStatusWindow())
        SendMessage(status, m_nNotifyMessage, reinterpret_cast<WPARAM>(m_hNotifyWnd),
                    reinterpret_cast<LPARAM>(closed.get()));
    PostClosedRecord(m_hNotifyWnd, m_nNotifyMessage, std::move(closed));
}

int CExSession::IsConnect() {
    if (!m_socket)
        return 0;
    if (m_socket->m_hSocket != INVALID_SOCKET)
        return m_state == kReady;
    OnSessionEnd();
    return 0;
}

int CExSession::GetState(int) {
    return m_state;
}

LRESULT CExSession::Notify(CommNotifyRecord& record) {
    if (HWND status = GetCommStatusWindow())
        SendMessage(status, m_nNotifyMessage, reinterpret_cast<WPARAM>(m_hNotifyWnd),
                    reinterpret_cast<LPARAM>(&record));
    if (!IsWindow(m_hNotifyWnd))
        return 0;
    LRESULT result = 0;
    InUse inUse(this);
    if (!(m_dwConnectFlags & kConnectNoHostNotify)) {
        try {
            result = SendMessage(m_hNotifyWnd, m_nNotifyMessage, 0, reinterpret_cast<LPARAM>(&record));
        } catch (...) {
            result = 0;
        }
    }
    return result;
}
