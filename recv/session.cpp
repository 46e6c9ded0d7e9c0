/*
 * Holds the parameters of one connection and forwards calls to a single inner socket session.
 * Start stores the parameters before GetSocketSession creates and opens that session from them;
 * without one, the forwarding calls do nothing or return a fixed value.
 */
#include "recv/session.h"

#include "platform/base/pointer_token.h"
#include "recv/ex_session.h"

CSession::CSession(HWND hNotifyWnd, UINT nNotifyMessage)
    : m_hNotifyWnd(hNotifyWnd), m_nNotifyMessage(nNotifyMessage), m_handle(platform::PointerToken(this)),
      m_ownsHandle(true) {}

CSession::CSession(HWND hNotifyWnd, UINT nNotifyMessage, DWORD dwHandle)
    : m_hNotifyWnd(hNotifyWnd), m_nNotifyMessage(nNotifyMessage), m_handle(dwHandle), m_ownsHandle(false) {}

CSession::~CSession() {
    // The socket session reports under this handle, so it must go before the token is released;
    // left to member destruction, it would go afterwards.
    m_socketSession.reset();
    if (m_ownsHandle)
        platform::ReleasePointerToken(m_handle);
}

void CSession::OnConnect(BOOL) {}
void CSession::OnReceiveData() {}
void CSession::OnSendData() {}
void CSession::OnSessionEnd() {
    if (m_socketSession)
        m_socketSession->OnSessionEnd();
}

int CSession::SendData(const void* pData, int nLength, DWORD) {
    // This path returns 0 whatever happens to the data and opens nothing; the other one opens a
    // socket session if there is none.
    if (m_dwConnectFlags & kConnectReportUpAtOnce) {
        SendWithFlags(pData, nLength, 0);
        return 0;
    }
    CExSession* socket = GetSocketSession(nullptr, nullptr);
    return socket ? socket->SendData(pData, nLength, 0) : 0;
}

BOOL CSession::CanClose() {
    return m_socketSession ? m_socketSession->CanClose() : TRUE;
}
void CSession::Close() {
    if (m_socketSession)
        m_socketSession->Close();
}

void CSession::SendWithFlags(const void* pData, int nLength, DWORD dwFlags) {
    if (m_socketSession)
        m_socketSession->SendData(pData, nLength, dwFlags);
}

int CSession::IsConnect() {
    return m_socketSession ? m_socketSession->IsConnect() : 0;
}
int CSession::GetState(int nIgnored) {
    // -1 means there is no socket session, as distinct from the state 0 of a closed one.
    return m_socketSession ? m_socketSession->GetState(nIgnored) : -1;
}

CExSession* CSession::Start(const std::string& host, UINT port, const std::string& user,
                            const std::string& password, DWORD flags, const ProxyInfo* proxy,
                            DWORD serverKind, ConnectRecord* record) {
    // Set before GetSocketSession, which copies the tag into the new session.
    if ((flags & kConnectTagNumber) && record)
        m_tag.SetTagNumber(ConnectTagNumber(*record));
    m_dwServerKind = serverKind;
    m_dwConnectFlags = flags;
    m_host = host;
    m_nPort = port;
    m_user = user;
    m_password = password;
    return GetSocketSession(proxy, record);
}

CExSession* CSession::GetSocketSession(const ProxyInfo* proxy, ConnectRecord* record) {
    // An existing session is returned as it is; proxy and record count only when one is created.
    if (m_socketSession)
        return m_socketSession.get();
    auto session = std::make_unique<CExSession>(m_hNotifyWnd, m_nNotifyMessage, this);
    session->m_tag = m_tag;
    session->m_dwServerKind = m_dwServerKind;
    // The socket session reports before Open returns, so it must already be reachable from here.
    CExSession* opened = session.get();
    m_socketSession = std::move(session);
    if (!opened->Open(m_host, m_nPort, m_user, m_password, m_dwConnectFlags, proxy, record)) {
        m_socketSession.reset();
        return nullptr;
    }
    // The host may have released the whole session during the notifications of the opening.
    return opened;
}
