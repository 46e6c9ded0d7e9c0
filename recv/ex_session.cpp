#include "recv/ex_session.h"

#include "common/config/program_profile.h"
#include "common/config/program_logs.h"
#include "platform/base/profile.h"
#include "platform/base/user_name.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "recv/closed_record_sink.h"
#include "recv/dlg_comm_status.h"
#include "recv/proxy_handshake.h"
#include "recv/status_window_link.h"
#include "recv/uo_communication.h"
#include "recv/notify_types.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kFailedRecordSize = 24;
constexpr DWORD kReadyRecordSize = 40;
constexpr DWORD kClosedRecordSize = 20;
constexpr DWORD kConnectingRecordSize = 16;
constexpr int kSocketBufferSize = 30720;
constexpr size_t kLongestSystemUserName = 80;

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
                     const std::string& password, DWORD flags, const ProxyInfo* proxy,
                     ConnectRecord* record) {
    m_pRecord = record;
    m_dwConnectFlags = flags;
    m_user = user;
    m_password = password;
    m_host = address;
    m_nPort = port;
    m_proxy = proxy ? std::make_unique<ProxyInfo>(*proxy) : nullptr;
    m_handshakeAnswer.clear();
    // The caller still works with the session after this returns, unless the host released it.
    InUse inUse(this);
    AfxSocketInit();
    m_socket = std::make_unique<CDataSocket>(this);
    const std::string peer = m_proxy ? m_proxy->address : address;
    const UINT peerPort = m_proxy ? static_cast<UINT>(m_proxy->port) : port;
    const bool created = m_socket->Create();
    const bool connected = created && m_socket->CAsyncSocket::Connect(peer.c_str(), peerPort);
    if (!connected && (!created || CAsyncSocket::GetLastError() != WSAEWOULDBLOCK)) {
        notifyFailure(0, "服务器连接失败");
        m_socket.reset();
        // A session that failed to open is discarded by its caller in any case.
        m_releasePending = false;
        return 0;
    }
    writeLocalPort();
    m_state = kConnectIssued;
    CommNotifyRecord connecting =
        makeRecord(kConnectingRecordSize, Handle(), kNotifyConnecting, NotifiedServerKind(m_dwServerKind));
    Notify(connecting);
    if (connected && m_state == kConnectIssued)
        OnConnect(TRUE);
    return 1;
}

void CExSession::writeLocalPort() {
    CString address;
    UINT localPort = 0;
    if (!m_socket->GetSockName(address, localPort))
        return;
    WritePrivateProfileString("连接信息", "端口号", std::to_string(localPort).c_str(), ProgramProfileFile());
}

void CExSession::OnConnect(BOOL bSuccess) {
    if (!bSuccess) {
        failConnection();
        return;
    }
    if (m_state != kConnectIssued || !m_socket)
        return;
    m_state = kStarting;
    if (m_proxy) {
        startThroughProxy();
        return;
    }
    m_socket->SetSockOpt(SO_RCVBUF, &kSocketBufferSize, sizeof(kSocketBufferSize));
    m_socket->SetSockOpt(SO_SNDBUF, &kSocketBufferSize, sizeof(kSocketBufferSize));
    startSession(false);
}

void CExSession::failConnection() {
    const char* text = m_proxy ? "无法连接SOCKS代理服务器。" : "连接站点失败";
    reportFailureText(text);
    m_state = kClosed;
    notifyFailure(0, text);
    Shutdown();
}

void CExSession::reportFailureText(const std::string& text) {
    if (!(m_dwConnectFlags & kConnectTextMode))
        return;
    m_lastData.assign(text.begin(), text.end());
    m_secondData = m_lastData;
    sendBare(2, static_cast<LPARAM>(text.size()));
}

void CExSession::startThroughProxy() {
    if (m_proxy->user.empty()) {
        char name[kLongestSystemUserName + 1] = {};
        DWORD size = sizeof name;
        if (GetUserName(name, &size))
            m_proxy->user = name;
    }
    switch (m_proxy->kind) {
    case kProxyHttpConnect:
        // A target that would break the request line is not sent to the proxy at all.
        if (auto request = HttpConnectRequest(m_host, m_nPort))
            sendRaw(*request);
        else
            failConnection();
        return;
    case kProxySocks4:
        sendRaw(Socks4Request(m_host, m_nPort, m_proxy->user));
        return;
    case kProxySocks4A:
        sendRaw(Socks4ARequest(m_host, m_nPort));
        return;
    case kProxySocks5:
        if (!negotiateSocks5())
            failConnection();
        return;
    case kProxyHttpGet:
    case kProxyHttpGetPlain:
        // Through a forwarding proxy, text mode needs no login.
        if (m_dwConnectFlags & kConnectTextMode) {
            m_state = kReady;
            sendBare(0, 0);
        } else {
            StartLogin();
        }
        return;
    default:
        // The tunnel starts like a forwarding proxy: its first request carries the login.
        StartLogin();
        return;
    }
}

bool CExSession::negotiateSocks5() {
    const bool withPassword = !m_proxy->password.empty();
    std::string answer;
    if (!sendRaw(Socks5Greeting(withPassword)) || !receiveExactly(2, answer))
        return false;
    const auto method = static_cast<unsigned char>(answer[1]);
    if (method != 0 && method != 2)
        return false;
    if (method == 2 && withPassword) {
        if (!sendRaw(Socks5AuthRequest(m_proxy->user, m_proxy->password)) || !receiveExactly(2, answer) ||
            answer[1] != 0)
            return false;
    }
    return sendRaw(Socks5ConnectRequest(m_host, m_nPort));
}

bool CExSession::sendRaw(const std::string& bytes) {
    const int length = static_cast<int>(bytes.size());
    return m_socket && m_socket->Send(bytes.data(), length) == length;
}

bool CExSession::receiveExactly(size_t count, std::string& out) {
    out.clear();
    char buffer[16];
    while (out.size() < count) {
        if (!m_socket || m_socket->m_hSocket == INVALID_SOCKET)
            return false;
        const int received = m_socket->Receive(buffer, static_cast<int>(count - out.size()));
        if (received <= 0)
            return false;
        out.append(buffer, static_cast<size_t>(received));
    }
    return true;
}

LRESULT CExSession::notifyReady(DWORD kind, const void* data, size_t length) {
    m_state = kReady;
    CommNotifyRecord ready = makeRecord(kReadyRecordSize, Handle(), kCommNotifyConnected, kind);
    ready.dwDataLength = static_cast<DWORD>(length);
    ready.pData = data;
    return Notify(ready);
}

void CExSession::notifyFailure(DWORD reason, LPCSTR text) {
    CommNotifyRecord failed =
        makeRecord(kFailedRecordSize, Handle(), kNotifyFailed, NotifiedServerKind(m_dwServerKind));
    failed.dwDataKind = reason;
    failed.pData = text;
    Notify(failed);
}

void CExSession::OnSessionEnd() {
    m_closedByPeer = true;
    if (CanClose())
        Close();
    else
        m_closingPending = true;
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
    if (m_dwConnectFlags & kConnectTextMode)
        sendBare(3, 0);
    m_state = kClosed;
    auto closed = std::make_unique<CommNotifyRecord>(
        makeRecord(kClosedRecordSize, Handle(), kCommNotifyClosed, NotifiedServerKind(m_dwServerKind)));
    closed->dwDataKind = m_closedByPeer ? 1 : 0;
    copyToStatusWindow(*closed);
    PostClosedRecord(m_hNotifyWnd, m_nNotifyMessage, std::move(closed));
}

int CExSession::IsConnect() {
    if (!m_socket)
        return 0;
    if (m_socket->m_hSocket != INVALID_SOCKET)
        return m_state == kReady;
    WriteRunLog("BOOL CExSession::IsConnect()");
    OnSessionEnd();
    return 0;
}

int CExSession::GetState(int) {
    return m_state;
}

void CExSession::NotifyProgress(CommNotifyRecord& record) {
    if (m_state == kReady) {
        Notify(record);
        return;
    }
    copyToStatusWindow(record);
}

void CExSession::copyToStatusWindow(const CommNotifyRecord& record) {
    if (HWND status = GetCommStatusWindow())
        SendMessage(status, m_nNotifyMessage, reinterpret_cast<WPARAM>(m_hNotifyWnd),
                    reinterpret_cast<LPARAM>(&record));
}

void CExSession::sendBare(UINT offset, LPARAM lParam) {
    if (IsWindow(m_hNotifyWnd))
        SendMessage(m_hNotifyWnd, m_nNotifyMessage, m_nNotifyMessage + offset, lParam);
}

void CExSession::SetTraceLevel(int nLevel) {
    if (nLevel == 0) {
        m_trace.SetLevel(0);
        CloseCommStatusWindow();
        return;
    }
    if (nLevel == 5) {
        OpenCommStatusWindow(nullptr, nullptr);
        if (HWND status = GetCommStatusWindow())
            SetWindowText(status, (m_host + " : " + std::to_string(m_nPort)).c_str());
        return;
    }
    m_trace.SetLevel(nLevel);
}

LRESULT CExSession::Notify(CommNotifyRecord& record) {
    copyToStatusWindow(record);
    if (!IsWindow(m_hNotifyWnd))
        return 0;
    LRESULT result = 0;
    InUse inUse(this);
    ++m_handOverDepth;
    if (!(m_dwConnectFlags & kConnectNoHostNotify)) {
        try {
            result = SendMessage(m_hNotifyWnd, m_nNotifyMessage, 0, reinterpret_cast<LPARAM>(&record));
        } catch (...) {
            result = 0;
        }
    }
    --m_handOverDepth;
    return result;
}
