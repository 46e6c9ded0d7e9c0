#include "common/config/comm_thread_data.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/login_server_entry.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "platform/base/last_error.h"
#include "platform/base/resting_state.h"
#include "platform/net/iphlpapi.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <string>
#include <strings.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <vector>

namespace {

constexpr UINT kTickMs = 1000;
constexpr signed char kIdleTicks = 3;

// Whether the last tick of any channel found a route to its server: the program keeps it for its life.
BYTE g_bNetworkUp = 0;

const platform::RestingState kNetworkUpState(
    "network seen up", [] { return g_bNetworkUp ? std::string("set") : std::string(); },
    [] { g_bNetworkUp = 0; });

// A failure inside one tick (a settings file that cannot be read, memory) only ends that tick: the
// next one tries again.
VOID CALLBACK TimerProc(HWND, UINT, UINT_PTR nId, DWORD) {
    try {
        reinterpret_cast<CommThreadData*>(nId)->OnTimerTick();
    } catch (...) {
    }
}

BYTE RandomSwitchOf(const SiteRecord& site, int nChannel) {
    if (nChannel >= 1 && nChannel <= 6)
        return site.bRandomServer[nChannel - 1];
    return nChannel == 7 ? site.bRandomServer7 : site.bRandomServer[0];
}

// The same slot the settings file keeps the channel's current server in.
CString SiteCurrentServer(const SiteRecord& site, int nChannel) {
    if (nChannel == 7)
        return ServerNameText(site.szCurServer7);
    return ServerNameText(site.szCurServer[nChannel >= 2 && nChannel <= 6 ? nChannel - 1 : 0]);
}

} // namespace

int HasDefaultRoute() {
    // The table may grow between asking for its size and reading it.
    std::vector<BYTE> buffer(sizeof(MIB_IPFORWARDTABLE));
    ULONG nSize = static_cast<ULONG>(buffer.size());
    DWORD dwResult;
    while ((dwResult = GetIpForwardTable(reinterpret_cast<PMIB_IPFORWARDTABLE>(buffer.data()), &nSize,
                                         FALSE)) == ERROR_INSUFFICIENT_BUFFER)
        buffer.resize(nSize);
    if (dwResult != NO_ERROR)
        return 0;
    const auto* pTable = reinterpret_cast<const MIB_IPFORWARDTABLE*>(buffer.data());
    const MIB_IPFORWARDROW* pRows = pTable->table;
    for (DWORD i = 0; i < pTable->dwNumEntries; ++i)
        if (pRows[i].dwForwardDest == 0)
            return 1;
    return 0;
}

CommThreadData::CommThreadData(int nChannel, HWND hWnd, int nServerKind, int nPrerequisite,
                               const LoginServerEntry* pEntry, CCommDataManager* pManager, DWORD dwExtra)
    : m_hWnd(hWnd), m_nChannel(static_cast<short>(nChannel)), m_nServerKind(nServerKind),
      m_pManager(pManager) {
    (void)nPrerequisite; // channels are created without one
    if (hWnd && nServerKind) {
        CreateConnection(hWnd, nServerKind, pEntry, pManager, dwExtra);
        if (pManager && !pManager->m_bWorker && pManager->m_bReconnectTimer)
            SetTimer(TRUE);
    }
}

CommThreadData::~CommThreadData() {
    CommThreadData::Stop();
    delete m_pConnection;
}

BOOL CommThreadData::Stop() {
    SetTimer(FALSE);
    return ZovThread::Stop();
}

int CommThreadData::CreateConnection(HWND hWnd, int nServerKind, const LoginServerEntry* pEntry,
                                     CCommDataManager* pManager, DWORD dwExtra) {
    if (m_pConnection)
        return 1;
    if (!hWnd)
        return 0;
    m_pConnection = new CCommConnection;
    m_pConnection->PrepareRecord(hWnd, nServerKind, dwExtra);
    if (pManager && pManager->m_bWorker)
        return 1;
    if (!m_pConnection->Init(GetCommIniPath())) {
        delete m_pConnection;
        m_pConnection = nullptr;
        return 0;
    }
    CUOConfigBase config;
    int nResult =
        config.GetCurrentServerRecord(m_pConnection->Record(), m_nChannel, nullptr, GetCommIniPath());
    if (pEntry)
        m_pConnection->ApplyLoginEntry(*pEntry, FALSE);
    return nResult;
}

UINT_PTR CommThreadData::SetTimer(BOOL bOn) {
    if (m_nTimerId) {
        ::KillTimer(m_hWnd, m_nTimerId);
        m_nTimerId = 0;
    }
    if (bOn)
        m_nTimerId = ::SetTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this), kTickMs, TimerProc);
    SetConnectedFlag(m_pConnection && m_pConnection->IsConnected() && m_pConnection->QueryConnected());
    return m_nTimerId;
}

int CommThreadData::PrerequisiteReady(int nChannel) {
    if (nChannel == -1)
        nChannel = m_nPrerequisite;
    CCommConnection* pConnection = m_pManager ? m_pManager->GetConnection(nChannel) : nullptr;
    return pConnection ? pConnection->IsConnected() : 1;
}

void CommThreadData::SetConnectedFlag(BOOL bConnected) {
    if (IsMainCommDataManager(m_pManager))
        SetChannelConnected(m_nChannel, bConnected ? 1 : 0);
}

void CommThreadData::OnTimerTick() {
    if (!m_hWnd || !m_pConnection)
        return;
    ServerRecord& record = m_pConnection->Record();
    if (record.wPort == 0 || record.szAddress[0] == '\0')
        return;
    if (m_cCountdown > 0) {
        --m_cCountdown;
        return;
    }
    if (!HasRouteToServer(record.szAddress)) {
        g_bNetworkUp = 0;
        return;
    }
    if (!g_bNetworkUp) {
        g_bNetworkUp = 1;
        m_cCountdown = 1;
        return;
    }
    int nStatus = m_pConnection->GetConnectStatus(0);
    if (nStatus == 1 || nStatus == 2)
        return;
    if (m_pConnection->IsConnected() && m_pConnection->QueryConnected()) {
        m_cCountdown = kIdleTicks;
        if (m_pConnection->SendData(nullptr, -1)) {
            SetConnectedFlag(TRUE);
            return;
        }
        m_cCountdown = 0;
        m_pConnection->Disconnect();
    }
    SetConnectedFlag(FALSE);
    Reconnect();
}

bool IsLoopbackServerAddress(LPCSTR lpszAddress) {
    // Server addresses fill their 128 characters without a terminator when full.
    const std::string address(lpszAddress ? lpszAddress : "", lpszAddress ? strnlen(lpszAddress, 128) : 0);
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127)
        return true;
    return strcasecmp(address.c_str(), "localhost") == 0;
}

int HasRouteToServer(LPCSTR lpszAddress) {
    return IsLoopbackServerAddress(lpszAddress) ? 1 : HasDefaultRoute();
}

void CommThreadData::Reconnect() {
    SiteRecord& site = GetSharedSiteRecord();
    CUOConfigBase config;
    ServerRecord& record = m_pConnection->Record();
    if (!m_bBackup && site.bReReadOnFirstRetry) {
        m_bBackup = 1;
        if (RandomSwitchOf(site, m_nChannel)) {
            ServerRecord found;
            ClearServerRecord(found);
            if (config.PickRandomServer(found, m_nChannel, GetCommIniPath())) {
                CopyServerRecord(&record, &found, &site);
                config.SaveCurrentServer(ServerNameText(found.szName), m_nChannel, GetCommIniPath());
            }
        } else if (!config.GetCurrentServerRecord(record, m_nChannel, nullptr, GetCommIniPath())) {
            return;
        }
        m_cCountdown = kIdleTicks;
        m_pConnection->Connect();
        return;
    }
    if (m_strCurrentServer.IsEmpty())
        m_strCurrentServer = SiteCurrentServer(site, m_nChannel);
    ServerRecord found;
    ClearServerRecord(found);
    if (config.PickNextServer(m_strCurrentServer, found, m_nChannel, GetCommIniPath())) {
        m_strCurrentServer = ServerNameText(found.szName);
        CopyServerRecord(&record, &found, &site);
        config.SaveCurrentServer(ServerNameText(found.szName), m_nChannel, GetCommIniPath());
    }
    m_cCountdown = kIdleTicks;
    m_pConnection->Connect();
    m_bInitial = 0;
}
