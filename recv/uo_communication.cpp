#include "recv/uo_communication.h"

#include "common/config/uo_config_base.h"
#include "common/messages/registered_messages.h"
#include "platform/base/pointer_token.h"
#include "platform/base/threads.h"
#include "platform/window/message_api.h"
#include "platform/base/byte_fields.h"
#include "recv/dial_up_step.h"
#include "recv/ex_session.h"
#include "recv/library_profile.h"
#include "recv/proxy_info.h"

#include <cstring>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct ThreadMap {
    std::mutex mutex;
    std::map<DWORD, std::unique_ptr<CUOCommunication>> managers;
};

ThreadMap& threadMap() {
    static ThreadMap map;
    return map;
}

} // namespace

CUOCommunication* GetThreadCommunication() {
    ThreadMap& map = threadMap();
    std::lock_guard lock(map.mutex);
    auto& manager = map.managers[GetCurrentThreadId()];
    if (!manager)
        manager = std::make_unique<CUOCommunication>();
    return manager.get();
}

std::vector<SessionSummary> CollectAllSessions() {
    ThreadMap& map = threadMap();
    std::vector<SessionSummary> all;
    std::lock_guard lock(map.mutex);
    for (const auto& [thread, manager] : map.managers)
        manager->CollectSessions(all);
    return all;
}

void DestroyThreadCommunications() {
    ThreadMap& map = threadMap();
    std::map<DWORD, std::unique_ptr<CUOCommunication>> managers;
    {
        std::lock_guard lock(map.mutex);
        managers.swap(map.managers);
    }
}

CUOCommunication::~CUOCommunication() = default;

void CUOCommunication::CollectSessions(std::vector<SessionSummary>& out) const {
    std::lock_guard lock(m_listLock);
    for (const auto& session : m_sessions) {
        CExSession* socket = session->SocketSession();
        out.push_back(SessionSummary{session->Handle(), NotifiedServerKind(session->m_dwServerKind),
                                     session->Host(), session->Port(), socket != nullptr,
                                     socket && socket->GetState(0) == CExSession::kReady,
                                     socket ? socket->CarryingProxyKind() : -1});
    }
}

CSession* CUOCommunication::find(DWORD dwHandle) const {
    for (const auto& session : m_sessions)
        if (session->Handle() == dwHandle)
            return session.get();
    return nullptr;
}

int CUOCommunication::CommInit(LPCSTR lpszSettingsPath, ConnectRecord*) {
    SetProfileFileName(lpszSettingsPath);
    return 1;
}

int CUOCommunication::Connect(ConnectRecord* pRecord) {
    if (!pRecord || ConnectAddress(*pRecord).empty() || pRecord->wPort == 0)
        return 0;
    if (const CString entry = ConnectDialEntry(); !entry.IsEmpty() && !RunDialUpStep(entry))
        return 0;
    return ConnectSession(pRecord);
}

int CUOCommunication::ConnectSession(ConnectRecord* pRecord) {
    const DWORD flags = ConnectFlags(*pRecord);
    // The site record is read afresh: the settings dialogs may have changed it since the last call.
    SiteRecord site{};
    CUOConfigBase().ReadSitePublicInfo(site, LibraryProfileFile());
    std::string user, password;
    if (flags & kConnectOwnAccount) {
        user = FieldText(pRecord->szUser, sizeof(pRecord->szUser));
        password = FieldText(pRecord->szPassword, sizeof(pRecord->szPassword));
    } else {
        user = FieldText(site.szUser, sizeof(site.szUser));
        password = FieldText(site.szPassword, sizeof(site.szPassword));
    }
    // The caller's variable may sit anywhere in its record (the plain descriptor keeps it at an odd
    // offset): it is written byte-wise.
    void* handleOut = platform::PointerFromToken(pRecord->dwHandleAddress);
    if (handleOut)
        WriteField<DWORD>(handleOut, 0, 0);
    const std::string address = ConnectAddress(*pRecord);
    if (address.empty() || pRecord->wPort == 0)
        return 0;
    auto owned =
        std::make_unique<CSession>(ConnectNotifyWindow(*pRecord), messages::CommDataMessage());
    const std::unique_ptr<ProxyInfo> proxy = SelectProxy(site);
    CSession* session = owned.get();
    // Listed before the connection starts, so notifications raised meanwhile carry a known handle.
    if (handleOut)
        WriteField<DWORD>(handleOut, 0, session->Handle());
    {
        std::lock_guard lock(m_listLock);
        m_sessions.push_back(std::move(owned));
    }
    if (session->Start(address, pRecord->wPort, user, password, flags, proxy.get(),
                       ConnectServerKind(*pRecord), pRecord))
        return 1;
    if (handleOut)
        WriteField<DWORD>(handleOut, 0, 0);
    RemoveSession(session->Handle());
    return 0;
}

int CUOCommunication::IsConnect(DWORD dwHandle) {
    CSession* session = find(dwHandle);
    return session && session->IsConnect() ? 1 : 0;
}

int CUOCommunication::Disconnect(DWORD dwHandle) {
    CSession* session = find(dwHandle);
    if (!session)
        return 0;
    CExSession* socket = session->SocketSession();
    if (socket && socket->Shutdown() == 1)
        return 1;
    RemoveSession(dwHandle);
    OfferDialHangUp();
    return 0;
}

int CUOCommunication::SendData(DWORD dwHandle, const void* pData, int nLength) {
    CSession* session = find(dwHandle);
    if (!session || !session->IsConnect())
        return 0;
    return session->SendData(pData, nLength, 0);
}

int CUOCommunication::SendFile(DWORD dwHandle, int) {
    CSession* session = find(dwHandle);
    if (!session)
        return 0;
    // Released from inside one of its own notifications, the session must outlive the call.
    CExSession* socket = session->SocketSession();
    if (socket && socket->DeferRelease())
        return 0;
    RemoveSession(dwHandle);
    return 0;
}

int CUOCommunication::GetLastError(int, int) {
    return 1;
}

int CUOCommunication::RemoveSession(DWORD dwHandle) {
    auto it = std::find_if(m_sessions.begin(), m_sessions.end(),
                           [dwHandle](const auto& session) { return session->Handle() == dwHandle; });
    if (it == m_sessions.end())
        return 0;
    // Out of the list first: destroying it may post its last notification.
    std::unique_ptr<CSession> session;
    {
        std::lock_guard lock(m_listLock);
        session = std::move(*it);
        m_sessions.erase(it);
    }
    return 1;
}

int CUOCommunication::GetConnectStatus(DWORD dwHandle, int nIgnored) {
    CSession* session = find(dwHandle);
    return session ? session->GetState(nIgnored) : -1;
}
