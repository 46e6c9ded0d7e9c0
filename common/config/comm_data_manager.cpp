#include "common/config/comm_data_manager.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_notify.h"
#include "common/config/comm_thread_data.h"
#include "common/config/ini_file.h"
#include "common/config/login_server_entry.h"
#include "common/config/program_profile.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"
#include "platform/window/menu.h"
#include "platform/window/win_app.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr int kSettingsFolderKind = 4;
constexpr WORD kSaveRecordMarker = 100;
constexpr int kMenuColumnItems = 25;
constexpr int kBatchContainerType = 0x8FFE;
const char kMarketSwitchSection[] = "通讯设置-市场分类开关";

CString g_strCommIniPath;
CString g_strMarketSwitchPath;
std::unique_ptr<CCommDataManager> g_pMainManager;
// Without an application object the thread that made the first manager counts as the main thread.
std::atomic<DWORD> g_dwFirstManagerThread{0};

// The paths are fixed by whichever manager is made first, and the download windows make theirs on
// threads of their own, so they are read and written under one lock.
std::mutex& PathsLock() {
    static std::mutex lock;
    return lock;
}

// The main manager and the paths its first construction fixed live as long as the program.
const platform::RestingState kMainManagerState(
    "communication manager",
    [] {
        const std::lock_guard<std::mutex> guard(PathsLock());
        return g_pMainManager || !g_strCommIniPath.IsEmpty()
                   ? std::string("the main manager or its paths are set")
                   : std::string();
    },
    [] {
        g_pMainManager.reset();
        const std::lock_guard<std::mutex> guard(PathsLock());
        g_strCommIniPath.Empty();
        g_strMarketSwitchPath.Empty();
        g_dwFirstManagerThread = 0;
    });

bool OnMainThread() {
    CWinApp* pApp = AfxGetApp();
    const DWORD dwMain = pApp ? pApp->m_nThreadID : g_dwFirstManagerThread.load();
    return GetCurrentThreadId() == dwMain;
}

int MarketSwitch(LPCSTR lpszKey) {
    return ReadIniIntDefault(kMarketSwitchSection, lpszKey, 1, GetMarketSwitchPath());
}

bool ChannelWanted(int nSwitch, LPCSTR lpszKey) {
    return nSwitch == 2 || (nSwitch == 1 && MarketSwitch(lpszKey));
}

} // namespace

CCommDataManager& GetCommDataManager() {
    if (!g_pMainManager)
        g_pMainManager = std::make_unique<CCommDataManager>();
    return *g_pMainManager;
}

BOOL IsMainCommDataManager(const CCommDataManager* pManager) {
    return pManager && pManager == g_pMainManager.get();
}

void SetCommIniPath(LPCSTR lpszPath) {
    const std::lock_guard<std::mutex> guard(PathsLock());
    g_strCommIniPath = lpszPath;
}
CString GetCommIniPath() {
    const std::lock_guard<std::mutex> guard(PathsLock());
    return g_strCommIniPath;
}
CString GetMarketSwitchPath() {
    const std::lock_guard<std::mutex> guard(PathsLock());
    return g_strMarketSwitchPath;
}

CCommDataManager::CCommDataManager() {
    DWORD none = 0;
    g_dwFirstManagerThread.compare_exchange_strong(none, GetCurrentThreadId());
    const std::lock_guard<std::mutex> guard(PathsLock());
    if (g_strCommIniPath.IsEmpty())
        g_strCommIniPath = GetUserPath(kSettingsFolderKind, 0) + "Communication.ini";
    if (g_strMarketSwitchPath.IsEmpty())
        g_strMarketSwitchPath = ProgramProfileFile();
}

CCommDataManager::~CCommDataManager() {
    RemoveAllChannels();
}

void CCommDataManager::DeletePending() {
    for (CommThreadData* pChannel : m_pending)
        delete pChannel;
    m_pending.clear();
}

CommThreadData* CCommDataManager::Channel(int nChannel) {
    for (auto& [n, pChannel] : m_channels)
        if (n == nChannel)
            return pChannel;
    return nullptr;
}

BOOL CCommDataManager::IsLive(CCommConnection* pConnection) {
    return pConnection && pConnection->IsConnected() && pConnection->QueryConnected();
}

BOOL CCommDataManager::ReadCurrentServer(int nChannel, CommThreadData* pChannel) {
    if (!pChannel->m_pConnection)
        return FALSE;
    CUOConfigBase config;
    return config.GetCurrentServerRecord(pChannel->m_pConnection->Record(), nChannel, nullptr,
                                         GetCommIniPath())
               ? TRUE
               : FALSE;
}

void CCommDataManager::DropConnection(int nChannel, CommThreadData* pChannel) {
    // A break on request starts the next reconnect with the first attempt again.
    pChannel->m_bBackup = 0;
    pChannel->m_dwRights = 0;
    pChannel->m_pConnection->Disconnect();
    SetConnectedOnMain(nChannel, 0);
}

void CCommDataManager::SetConnectedOnMain(int nChannel, int nValue) {
    if (IsMainCommDataManager(this))
        SetChannelConnected(nChannel, nValue);
}

int CCommDataManager::AddChannels(HWND hWnd, int, int nQuotes, int nInfo, int nFutures, int nForex,
                                  int nHongKong, int nOuterFutures, BOOL bWorker,
                                  const LoginServerEntry* pEntry, DWORD dwExtra) {
    m_bWorker = bWorker ? 1 : 0;
    if (nQuotes)
        CreateChannel(1, hWnd, kServerKindQuote, -1, pEntry, dwExtra);
    if (nInfo && MarketSwitch("资讯"))
        CreateChannel(3, hWnd, nInfo == 2 ? kServerKindQuote : kServerKindInfo, -1, pEntry, dwExtra);
    if (ChannelWanted(nFutures, "期货"))
        CreateChannel(2, hWnd, kServerKindFutures, 1, pEntry, dwExtra);
    if (ChannelWanted(nForex, "外汇"))
        CreateChannel(4, hWnd, kServerKindForex, -1, pEntry, dwExtra);
    if (ChannelWanted(nHongKong, "港股"))
        CreateChannel(5, hWnd, kServerKindHongKong, -1, pEntry, dwExtra);
    if (ChannelWanted(nOuterFutures, "外盘"))
        CreateChannel(6, hWnd, kServerKindOuterFutures, -1, pEntry, dwExtra);
    return 1;
}

int CCommDataManager::CreateChannel(int nChannel, HWND hWnd, int nServerKind, int,
                                    const LoginServerEntry* pEntry, DWORD dwExtra) {
    if (!hWnd)
        return 0;
    // A channel that is already there keeps its object; a second one is not even built, because
    // building it starts a timer that would mark the running channel as disconnected.
    if (!Channel(nChannel))
        m_channels.insert(m_channels.begin(), {nChannel, new CommThreadData(nChannel, hWnd, nServerKind, -1,
                                                                            pEntry, this, dwExtra)});
    return 1;
}

CCommConnection* CCommDataManager::GetConnection(int nChannel, CommThreadData** ppChannel) {
    CommThreadData* pChannel = Channel(nChannel);
    if (ppChannel)
        *ppChannel = pChannel;
    return pChannel ? pChannel->m_pConnection : nullptr;
}

CCommConnection* CCommDataManager::FindByServerKind(int nServerKind, CommThreadData** ppChannel) {
    for (auto& [n, pChannel] : m_channels) {
        if (pChannel->m_nServerKind == nServerKind) {
            if (ppChannel)
                *ppChannel = pChannel;
            return pChannel->m_pConnection;
        }
    }
    return nullptr;
}

CCommConnection* CCommDataManager::FindConnectedChannel(int nChannel, CommThreadData** ppChannel) {
    CommThreadData* pOwn = Channel(nChannel);
    if (pOwn && IsLive(pOwn->m_pConnection)) {
        if (ppChannel)
            *ppChannel = pOwn;
        return pOwn->m_pConnection;
    }
    for (auto& [n, pChannel] : m_channels) {
        if (n != nChannel && pChannel->m_pConnection && pChannel->m_pConnection->IsConnected() &&
            ChannelInRights(nChannel, static_cast<int>(pChannel->m_dwRights))) {
            if (ppChannel)
                *ppChannel = pChannel;
            return pChannel->m_pConnection;
        }
    }
    return nullptr;
}

int CCommDataManager::ChannelForMarket(int nChannel) {
    CommThreadData* pOwn = Channel(nChannel);
    if (pOwn && IsLive(pOwn->m_pConnection))
        return nChannel;
    for (auto& [n, pChannel] : m_channels)
        if (n != nChannel && IsLive(pChannel->m_pConnection) &&
            ChannelInRights(nChannel, static_cast<int>(pChannel->m_dwRights)))
            return n;
    return nChannel;
}

CCommConnection* CCommDataManager::FindConnectionByHandle(DWORD dwHandle, int* pnChannel,
                                                          CommThreadData** ppChannel) {
    if (!dwHandle)
        return nullptr;
    for (auto& [n, pChannel] : m_channels) {
        if (pChannel->m_pConnection && pChannel->m_pConnection->HandleEquals(dwHandle)) {
            if (pnChannel)
                *pnChannel = n;
            if (ppChannel)
                *ppChannel = pChannel;
            return pChannel->m_pConnection;
        }
    }
    return nullptr;
}

int CCommDataManager::TakePendingChannel() {
    for (auto& [n, pChannel] : m_channels) {
        if (pChannel->m_pConnection && !pChannel->m_pConnection->IsConnected() && pChannel->m_bPending) {
            pChannel->m_bPending = 0;
            return n;
        }
    }
    return -1;
}

int CCommDataManager::CountConnected(int* pnDisconnected) {
    int nConnected = 0;
    int nDisconnected = 0;
    for (auto& [n, pChannel] : m_channels) {
        if (!pChannel->m_pConnection)
            continue;
        const ServerRecord& record = pChannel->m_pConnection->Record();
        if (IsChannelConnected(n))
            ++nConnected;
        else if (record.wPort && record.szName[0])
            ++nDisconnected;
    }
    if (pnDisconnected)
        *pnDisconnected = nDisconnected;
    return nConnected;
}

CString CCommDataManager::GetStatusText() {
    CString strText;
    for (auto& [n, pChannel] : m_channels) {
        if (!ReadCurrentServer(n, pChannel))
            continue;
        ServerRecord& record = pChannel->m_pConnection->Record();
        if (!strText.IsEmpty())
            strText += "\r\n";
        strText += ServerNameText(record.szName) + "：";
        DWORD dwCounter = pChannel->m_pConnection->GetConnectionCounter();
        if (dwCounter) {
            CString strCount;
            strCount.Format(" %i", static_cast<int>(dwCounter));
            strText += "连接" + strCount;
        } else {
            strText += pChannel->m_strStatus.IsEmpty() ? CString("断开") : pChannel->m_strStatus;
        }
    }
    return strText;
}

int CCommDataManager::BuildConnectionMenu(CMenu* pMenu, int, BOOL bWithCommands) {
    if (!pMenu || !pMenu->CreatePopupMenu())
        return 0;
    CUOConfigBase config;
    int nConnected = 0;
    for (auto& [n, pChannel] : m_channels) {
        if (!ReadCurrentServer(n, pChannel))
            continue;
        CString strName = ServerNameText(pChannel->m_pConnection->Record().szName);
        bool bConnected = IsLive(pChannel->m_pConnection);
        CString strAction = bConnected ? "断开" : "连接";
        CString strState = bConnected ? " 已连接" : " 没有连接";
        if (bConnected)
            ++nConnected;
        CStringArray arrServers;
        config.ListServers(arrServers, n, GetCommIniPath());
        if (arrServers.GetSize() > 1) {
            CMenu subMenu;
            subMenu.CreatePopupMenu();
            int nPosition = 0;
            for (INT_PTR i = 0; i < arrServers.GetSize(); ++i) {
                const CString& strServer = arrServers[i];
                if (strServer.IsEmpty())
                    continue;
                UINT nFlags = MF_STRING;
                if ((nPosition + 1) % kMenuColumnItems == 0)
                    nFlags |= MF_MENUBARBREAK;
                bool bCurrent = strServer == strName;
                if (bCurrent)
                    nFlags |= MF_CHECKED;
                UINT nId = (kConnectionMenuServerBase + 16 * nPosition) | static_cast<UINT>(n);
                subMenu.AppendMenu(nFlags, nId, bCurrent ? strAction + strServer : strServer);
                ++nPosition;
            }
            pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu.Detach()), strName + strState);
        } else {
            pMenu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(n), strAction + strName);
        }
    }
    if (bWithCommands) {
        if (pMenu->GetMenuItemCount() > 0)
            pMenu->AppendMenu(MF_SEPARATOR);
        if (nConnected > 1)
            pMenu->AppendMenu(MF_STRING, kConnectionMenuDisconnectAll, "断开所有");
        pMenu->AppendMenu(MF_STRING, kConnectionMenuSettings, "通讯设置...");
        pMenu->AppendMenu(MF_STRING, kConnectionMenuReconnectAll, "全部重新连接...");
    }
    return 1;
}

void CCommDataManager::ConnectOrDisconnect(int nChannel, LPCSTR lpszServer) {
    if (nChannel == -1) {
        for (auto& [n, pChannel] : m_channels) {
            if (pChannel->m_pConnection)
                DropConnection(n, pChannel);
        }
        return;
    }
    nChannel &= 0x0F;
    CommThreadData* pChannel = Channel(nChannel);
    CCommConnection* pConnection = pChannel ? pChannel->m_pConnection : nullptr;
    if (!pConnection)
        return;
    ServerRecord& record = pConnection->Record();
    if (lpszServer && !strstr(lpszServer, ServerNameText(record.szName))) {
        pConnection->Disconnect();
        CUOConfigBase config;
        ServerRecord named;
        ClearServerRecord(named);
        if (config.ReadServerRecord(lpszServer, named, nChannel, GetCommIniPath())) {
            pChannel->m_strCurrentServer = ServerNameText(named.szName);
            CopyServerRecord(&record, &named, &GetSharedSiteRecord());
            config.SaveCurrentServer(pChannel->m_strCurrentServer, nChannel, GetCommIniPath());
        }
    }
    if (IsLive(pConnection)) {
        DropConnection(nChannel, pChannel);
    } else {
        pChannel->m_cCountdown = 3;
        pConnection->Connect();
        GetCommDataManager().SetChannelTimer(TRUE, nChannel, FALSE);
    }
}

void CCommDataManager::SetChannelTimer(BOOL bOn, int nChannel, BOOL bByKind) {
    if (nChannel == -1) {
        for (auto& [n, pChannel] : m_channels) {
            pChannel->m_bPending = 1;
            pChannel->SetTimer(bOn);
        }
        return;
    }
    CommThreadData* pChannel = nullptr;
    if (bByKind)
        FindByServerKind(nChannel, &pChannel);
    else
        pChannel = Channel(nChannel);
    if (pChannel)
        pChannel->SetTimer(bOn);
}

void CCommDataManager::DisconnectChannel(int nChannel) {
    nChannel &= 0x0F;
    CommThreadData* pChannel = Channel(nChannel);
    if (!pChannel || !IsLive(pChannel->m_pConnection))
        return;
    DropConnection(nChannel, pChannel);
    SetChannelConnected(nChannel, 0);
}

void CCommDataManager::RemoveChannel(CommThreadData* pChannel) {
    if (!pChannel || !pChannel->m_pConnection)
        return;
    pChannel->m_pConnection->DropLibraryConnection(0);
    pChannel->m_pConnection->SetHandle(0);
}

void CCommDataManager::RemoveAllChannels() {
    DeletePending();
    for (auto& [n, pChannel] : m_channels) {
        pChannel->Stop();
        if (IsLive(pChannel->m_pConnection))
            pChannel->m_pConnection->Disconnect();
        m_pending.push_back(pChannel);
    }
    m_channels.clear();
    DeletePending();
}

int CCommDataManager::GetInitialFlag(int nChannel) {
    CommThreadData* pChannel = Channel(nChannel);
    return pChannel ? pChannel->m_bInitial : 0;
}

int CCommDataManager::GetInitialFlagOfHandle(DWORD dwHandle) {
    CommThreadData* pChannel = nullptr;
    FindConnectionByHandle(dwHandle, nullptr, &pChannel);
    return pChannel ? pChannel->m_bInitial : 0;
}

int CCommDataManager::ConnectChannel(int nChannel, BOOL bForce, int, const LoginServerEntry* pEntry,
                                     DWORD dwExtraFlags) {
    CommThreadData* pChannel = Channel(nChannel);
    CCommConnection* pConnection = pChannel ? pChannel->m_pConnection : nullptr;
    if (!pConnection || (!bForce && !pChannel->PrerequisiteReady(-1)))
        return 0;
    if (pConnection->IsConnected())
        pConnection->Disconnect();
    if (pEntry) {
        pConnection->ApplyLoginEntry(*pEntry, FALSE);
        pConnection->SetLoginEntryValue(pEntry->dwValue);
    } else {
        CUOConfigBase config;
        if (!config.GetCurrentServerRecord(pConnection->Record(), nChannel, nullptr, GetCommIniPath()))
            return 0;
    }
    if (dwExtraFlags)
        pConnection->AddExtraFlags(dwExtraFlags);
    pChannel->m_cCountdown = 3;
    return pConnection->Connect();
}

int CCommDataNotify::OnCommConnectFail(int nChannel, int, BOOL bDisconnectAll) {
    CCommDataManager& manager = GetCommDataManager();
    if (!manager.GetConnection(nChannel))
        return 0;
    if (bDisconnectAll)
        manager.ConnectOrDisconnect(-1);
    return manager.ConnectChannel(nChannel, TRUE, 0, nullptr, 0);
}

int CCommDataManager::OnCommNotify(CCommDataNotify* pNotify, int nCode, void* pData) {
    if ((!m_bWorker && !OnMainThread()) || !pData)
        return 0;
    // The message's own number as the code is a window's local request, never a notification.
    if (static_cast<UINT>(nCode) == messages::CommDataMessage())
        return 0;
    if (nCode == kCommNotifyConnect)
        return static_cast<CCommConnection*>(pData)->Connect();
    if (nCode == kCommNotifyIsConnected)
        return IsLive(static_cast<CCommConnection*>(pData)) ? 1 : 0;
    if (nCode == kCommNotifyDisconnect)
        return static_cast<CCommConnection*>(pData)->Disconnect();
    auto* pRecord = static_cast<CommNotifyRecord*>(pData);
    if (m_bWorker && pRecord->dwType == kCommNotifyConnected) {
        CommThreadData* pChannel = Channel(static_cast<int>(pRecord->dwServerKind));
        if (!pChannel || !pChannel->m_pConnection)
            return 0;
        pChannel->m_pConnection->SetHandle(pRecord->dwHandle);
        pRecord->dwServerKind = static_cast<DWORD>(pChannel->m_nServerKind);
    }
    if (!pNotify)
        return 0;
    int nChannel = 0;
    CommThreadData* pChannel = nullptr;
    CCommConnection* pConnection = FindConnectionByHandle(pRecord->dwHandle, &nChannel, &pChannel);
    if (!pConnection) {
        pNotify->OnMarketNotify(nCode, pRecord);
        pNotify->OnInfoNotify(nCode, pRecord);
        return 0;
    }
    if (pRecord->dwType == kCommNotifyClosed && pRecord->dwDataKind)
        RemoveChannel(pChannel);
    if (pRecord->dwType == kCommNotifyConnected)
        SetConnectedOnMain(nChannel, 1);
    ServerRecord& record = pConnection->Record();
    if ((pRecord->dwType == kCommNotifyConnected || pRecord->dwType == kCommNotifyData) &&
        record.wSaveMarker == kSaveRecordMarker) {
        record.wSaveMarker = 0;
        CUOConfigBase config;
        config.WriteServerRecord(ServerNameText(record.szName), record, GetCommIniPath());
    }
    if (nChannel == 3)
        return pNotify->OnInfoNotify(nCode, pRecord);
    if (nChannel == 1 || nChannel == 2 || (nChannel >= 4 && nChannel <= 6))
        return pNotify->OnMarketNotify(nCode, pRecord);
    return 0;
}

int ApplyServerEntry(CCommDataManager*, CCommConnection* pConnection, const LoginServerEntry* pEntry) {
    if (!pConnection)
        return 0;
    if (pConnection->IsConnected())
        pConnection->Disconnect();
    if (pEntry) {
        pConnection->ApplyLoginEntry(*pEntry, TRUE);
        pConnection->Record().wSaveMarker = kSaveRecordMarker;
    }
    return pConnection->Connect();
}

int GetChannelOfMarket(const CodeInfo* pCode) {
    if (!pCode)
        return -1;
    int nChannel = ChannelOfMarketClass(pCode->market);
    return GetCommDataManager().ChannelForMarket(nChannel);
}

BOOL IsChannelMarketEnabled(int nChannel) {
    switch (nChannel) {
    case 1:
        return TRUE;
    case 2:
        return MarketSwitch("期货") != 0;
    case 4:
        return MarketSwitch("外汇") != 0;
    case 5:
        return MarketSwitch("港股") != 0;
    case 6:
        return MarketSwitch("外盘") != 0;
    default:
        return FALSE;
    }
}

int GetRequestChannel(const void* pRecord, int nLength) {
    if (!pRecord || nLength < 16)
        return -1;
    int nChannel = static_cast<signed char>(static_cast<const BYTE*>(pRecord)[3]) >> 2;
    if (nChannel)
        return nChannel;
    const BoundedBytes record(pRecord, static_cast<size_t>(nLength));
    if (record.Field<WORD>(0) == kBatchContainerType || nLength < 28)
        return -1;
    const CodeInfo code = record.Field<CodeInfo>(record.Field<short>(8) != 0 ? 8 : 20);
    return GetChannelOfMarket(&code);
}

bool CanReachMainServer() {
    CCommConnection* main = GetCommDataManager().GetConnection(CUOConfigBase().GetDefaultChannel());
    return main != nullptr ? HasRouteToServer(main->Record().szAddress) != 0 : HasDefaultRoute() != 0;
}
