// Construction, the start, connecting and the request queue of the market-channel worker.
#include "lmr/tools/data/data_download_templ.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_thread_data.h"
#include "common/config/page_load_flag.h"
#include "common/config/program_logs.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_check_addr.h"
#include "common/config/user_path.h"
#include "common/controls/shell_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "common/store/data_manager_base.h"
#include "common/store/market_init.h"
#include "lmr/account/login_splash.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/tools/data/data_to_srv.h"
#include "platform/base/pointer_token.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/dialog_template.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kServerKindQuotes = 257;
constexpr int kServerKindNoInitRequest = 267;
constexpr WORD kInitRequestUnits = 2;
constexpr size_t kInitRequestSize = 36;
constexpr size_t kInitRequestClassOffset = 22;

const platform::DialogResource dataDownloadTemplate(
    ShellDialogTable(CDataDownloadTempl::kTemplateId, "", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 186, 40,
                     {{CDataDownloadTempl::kStatusEdit, "Edit", "", WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL,
                       7, 12, 172, 14}}));

// Reconnects made by every instance; the counter decides when failures stop reconnecting.
int g_reconnectCount = 0;

const platform::RestingState kReconnectRoundState(
    "reconnect round of the data windows",
    [] {
        return g_reconnectCount == 0 ? std::string() : std::to_string(g_reconnectCount) + " reconnects made";
    },
    [] { g_reconnectCount = 0; });

// The market class of the request by server kind; other kinds are written as they are.
WORD InitRequestClass(int nServerKind) {
    switch (nServerKind) {
    case 258:
        return 0x1000;
    case 263:
        return 0x2000;
    case 264:
        return 0x4000;
    case 265:
        return 0x8000;
    case 266:
        return 0x5000;
    default:
        return static_cast<WORD>(nServerKind);
    }
}

// The switch that adds a futures-like channel: forced for the worker's own channel, else off.
int ForcedSwitch(int nChannel, int nWanted) {
    return nChannel == nWanted ? 2 : 0;
}

template <size_t N> CString FixedText(const char (&text)[N]) {
    return CString(text, static_cast<int>(strnlen(text, N)));
}

template <size_t N> void CopyFixedText(char (&to)[N], const char* from, size_t width) {
    std::memset(to, 0, N);
    std::memcpy(to, from, strnlen(from, width < N ? width : N));
}

} // namespace

IMPLEMENT_DYNAMIC(CDataDownloadTempl, CZovBaseDialog)

CDataDownloadTempl::CDataDownloadTempl(CWnd* pParent, int nSerial, int nChannel, int nHeartbeatMs)
    : CZovBaseDialog(kTemplateId, pParent), m_nSerial(nSerial), m_nChannel(static_cast<short>(nChannel)),
      m_nHeartbeatMs(nHeartbeatMs), m_pLoginDlg(dynamic_cast<CLoginSplash*>(pParent)) {
    m_dwRequesterKey = platform::PointerToken(this);
}

CDataDownloadTempl::~CDataDownloadTempl() {
    if (m_pStationTest)
        m_pStationTest->DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    m_manager.RemoveAllChannels();
    platform::ReleasePointerToken(m_dwRequesterKey);
}

BOOL CDataDownloadTempl::CreateHidden() {
    return Create(kTemplateId, m_pParentWnd);
}

int CDataDownloadTempl::GetReconnectCount() {
    return g_reconnectCount;
}

BOOL CDataDownloadTempl::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
    CenterWindow();
    m_editStatus.SubclassDlgItem(kStatusEdit, this);
    m_manager.m_bReconnectTimer = 0;
    m_manager.AddChannels(m_hWnd, 0, m_nChannel == 1 ? 1 : 0, 0, ForcedSwitch(m_nChannel, 2),
                          ForcedSwitch(m_nChannel, 4), ForcedSwitch(m_nChannel, 5),
                          ForcedSwitch(m_nChannel, 6), FALSE, nullptr, 0);
    if (m_pLoginDlg && !HasConfiguredServer()) {
        // Nothing to connect to: the start goes on from the local store without a question.
        m_pLoginDlg->StartOffline();
        return TRUE;
    }
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    if (!HasRouteToServer(pConnection ? pConnection->Record().szAddress : "")) {
        SetStatus("网络异常：请检查网络连接");
        if (m_pLoginDlg)
            OnServersUnreachable();
        return TRUE;
    }
    if (m_pLoginDlg && StartStationTest())
        return TRUE;
    StartConnectRound();
    Connect(m_dwConnectOptions, m_nChannel);
    return TRUE;
}

BOOL CDataDownloadTempl::StartStationTest() {
    LoginServerEntry account{};
    ReadChannelConnectTarget(account, m_nChannel);
    auto* test = new CDataToSrv(this, &m_pStationTest);
    const BOOL started = test->LoadTargets(GetCommIniPath(), account.szUser, account.szPassword, 0) >= 2 &&
                         test->StartStationTest(kStationTestLimitMs);
    std::memset(account.szPassword, 0, sizeof account.szPassword);
    if (!started)
        test->DestroyWindow();
    return started;
}

BOOL CDataDownloadTempl::HasConfiguredServer() {
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    if (!pConnection)
        return FALSE;
    const ServerRecord& record = pConnection->Record();
    return record.szAddress[0] != '\0' && record.wPort != 0;
}

void CDataDownloadTempl::OnCancel() {
    ShowWindow(SW_HIDE);
}

void CDataDownloadTempl::Connect(DWORD dwOptions, int nChannel) {
    CCommConnection* pConnection = m_manager.GetConnection(nChannel);
    if (!pConnection)
        return;
    LoginServerEntry target{};
    if (!PickTarget(target, pConnection->Record()))
        return;
    ConnectTo(pConnection, target, nChannel, dwOptions);
}

// The next address of the list when there is one, else the connection's own server; false when the
// list is used up, which drops what was waiting to be sent.
bool CDataDownloadTempl::PickTarget(LoginServerEntry& target, const ServerRecord& own) {
    if (!m_pAddressList) {
        CopyFixedText(target.szAddress, own.szAddress, sizeof target.szAddress);
        target.nPort = own.wPort;
        return true;
    }
    CString address, port;
    if (!m_pAddressList->GetAddress(address, port)) {
        m_arrPending.clear();
        return false;
    }
    CopyFixedText(target.szAddress, address, sizeof target.szAddress);
    target.nPort = std::atoi(port);
    return true;
}

void CDataDownloadTempl::ConnectTo(CCommConnection* pConnection, LoginServerEntry& target, int nChannel,
                                   DWORD dwOptions) {
    const ServerRecord& record = pConnection->Record();
    CopyFixedText(target.szUser, record.szUser, sizeof record.szUser);
    CopyFixedText(target.szPassword, record.szPassword, sizeof record.szPassword);
    CString title;
    title.Format("%s-%i-%s:%i", MarketChannelWord(m_nChannel), m_nSerial,
                 static_cast<LPCSTR>(FixedText(record.szName)), static_cast<int>(target.nPort));
    SetWindowText(title);
    if (target.szAddress[0] == '\0' || target.nPort <= 0)
        return;
    if (nChannel == -1)
        nChannel = CUOConfigBase().GetDefaultChannel();
    m_manager.ConnectChannel(nChannel, TRUE, 0, &target, dwOptions);
    std::memset(target.szPassword, 0, sizeof target.szPassword);
}

void CDataDownloadTempl::ConnectToMainServer(DWORD dwOptions) {
    CCommDataManager& main = GetCommDataManager();
    CCommConnection* pMain = main.GetConnection(m_nChannel);
    if (!pMain || !pMain->IsConnected())
        pMain = main.FindConnectedChannel(-1);
    CCommConnection* pOwn = m_manager.GetConnection(m_nChannel);
    if (!pMain || !pOwn)
        return;
    LoginServerEntry target{};
    if (!PickTarget(target, pMain->Record()))
        return;
    ConnectTo(pMain, target, m_nChannel, dwOptions);
}

BOOL CDataDownloadTempl::IsSameServer() {
    CCommDataManager& main = GetCommDataManager();
    CCommConnection* pMain = main.GetConnection(m_nChannel);
    if (!pMain || !pMain->IsConnected())
        pMain = main.FindConnectedChannel(-1);
    if (!pMain)
        return FALSE;
    if (m_pAddressList)
        return TRUE;
    CCommConnection* pOwn = m_manager.GetConnection(m_nChannel);
    return pOwn && pOwn->Record().wPort == pMain->Record().wPort &&
           std::strncmp(pOwn->Record().szAddress, pMain->Record().szAddress,
                        sizeof pOwn->Record().szAddress) == 0;
}

void CDataDownloadTempl::DisconnectAll() {
    for (int nChannel : {1, 2, 3, 4, 5, 6})
        m_manager.DisconnectChannel(nChannel);
}

void CDataDownloadTempl::QueuePacket(const BYTE* pData, DWORD dwLength, DWORD dwOptions) {
    auto request = std::make_unique<ZovRetFileData>();
    if (pData && dwLength)
        request->bytes.assign(pData, pData + dwLength);
    m_arrPending.push_back(std::move(request));
    m_dwConnectOptions = dwOptions;
}

int CDataDownloadTempl::QueueBuffer(const CHqDataBuffer& buffer) {
    const BYTE* data = buffer.Data();
    m_arrStoredBuffers.emplace_back(data, data + (data ? buffer.Size() : 0));
    return static_cast<int>(m_arrStoredBuffers.size());
}

void CDataDownloadTempl::PackAndQueue(std::vector<AskPacket>& packets, DWORD dwOptions) {
    AskPacket batch = PackAskContainer(packets, 0, GetAskTimingWrapper(), GetTickCount());
    packets.clear();
    if (batch.empty())
        return;
    m_dwConnectOptions = dwOptions;
    auto request = std::make_unique<ZovRetFileData>();
    request->bytes = std::move(batch);
    m_arrPending.push_back(std::move(request));
    StartTimerOf(m_nSendTimer, reinterpret_cast<UINT_PTR>(this), kSendMs);
}

AskPacket CDataDownloadTempl::BuildInitRequest(int nServerKind, BYTE serial, DWORD requesterKey) {
    AskPacket packet(kInitRequestSize, 0);
    AskDataHead head{};
    head.type = kInitPacketType;
    head.serial = serial;
    head.key = requesterKey;
    std::memcpy(packet.data(), &head, sizeof head);
    const WORD units = kInitRequestUnits;
    std::memcpy(packet.data() + 16, &units, 2);
    const WORD marketClass = InitRequestClass(nServerKind);
    std::memcpy(packet.data() + kInitRequestClassOffset, &marketClass, 2);
    SetRequestChannel(packet.data(), static_cast<int>(packet.size()), nServerKind);
    return packet;
}

void CDataDownloadTempl::QueueInitRequest(int nServerKind) {
    SetPageLoadComplete(1);
    const BYTE serial = NextAskSerial(0);
    std::vector<AskPacket> packets;
    if (nServerKind != kServerKindNoInitRequest)
        packets.push_back(BuildInitRequest(nServerKind, serial, m_dwRequesterKey));
    if (packets.empty())
        return;
    TemplRequestParam param;
    param.dValue = 4096.0;
    param.pData = &packets;
    SendMessage(messages::CommDataMessage(), kPackAndQueue, reinterpret_cast<LPARAM>(&param));
}

void CDataDownloadTempl::SetAddressList(LPCSTR lpszFileName) {
    if (!m_pAddressList)
        m_pAddressList = std::make_unique<CUserCheckAddr>(lpszFileName);
}

void CDataDownloadTempl::ArmSend(int nMode) {
    if (nMode == 1)
        StartTimerOf(m_nDropTimer, reinterpret_cast<UINT_PTR>(this) + 2, kDropMs);
    if (m_arrStoredBuffers.empty())
        return;
    if (m_arrPending.empty())
        for (const std::vector<BYTE>& buffer : m_arrStoredBuffers)
            QueuePacket(buffer.data(), static_cast<DWORD>(buffer.size()), m_dwConnectOptions);
    StartTimerOf(m_nSendTimer, reinterpret_cast<UINT_PTR>(this), kSendMs);
}

int CDataDownloadTempl::SendAll(CCommConnection* pConnection) {
    if (!pConnection)
        return 0;
    int handled = 0;
    std::vector<std::unique_ptr<ZovRetFileData>> pending = std::move(m_arrPending);
    m_arrPending.clear();
    for (const std::unique_ptr<ZovRetFileData>& request : pending) {
        if (request->bytes.empty())
            continue;
        const int sent =
            pConnection->SendData(request->bytes.data(), static_cast<int>(request->bytes.size()));
        WriteDailyLog(sent ? " CDataDownloadTempl::SendAll 请求成功  "
                           : " CDataDownloadTempl::SendAll 请求失败  ",
                      "chushihua", TRUE);
        ++handled;
    }
    return handled;
}

void CDataDownloadTempl::StopAll() {
    DisconnectAll();
    m_arrStoredBuffers.clear();
    m_arrPending.clear();
    KillTimerOf(m_nSendTimer);
    KillTimerOf(m_nWatchdogTimer);
}

void CDataDownloadTempl::ReconnectRandomServer() {
    ++g_reconnectCount;
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    if (!pConnection)
        return;
    CUOConfigBase config;
    ServerRecord found;
    ClearServerRecord(found);
    if (config.PickRandomServer(found, m_nChannel, GetCommIniPath())) {
        CopyServerRecord(&pConnection->Record(), &found, nullptr);
        config.SaveCurrentServer(ServerNameText(found.szName), m_nChannel, GetCommIniPath());
    }
    std::memset(found.szPassword, 0, sizeof found.szPassword);
    pConnection->Connect();
}

void CDataDownloadTempl::OpenCommSettings() {
    if (CCommConnection* pConnection = m_manager.GetConnection(m_nChannel))
        pConnection->SetCommOptions(2, nullptr, nullptr);
}

BOOL ReadChannelConnectTarget(LoginServerEntry& target, int nChannel) {
    CUOConfigBase config;
    ServerRecord record;
    ClearServerRecord(record);
    if (nChannel == -1)
        nChannel = config.GetDefaultChannel();
    if (!config.GetCurrentServerRecord(record, nChannel, nullptr, GetCommIniPath()))
        return FALSE;
    target.nPort = record.wPort;
    CopyFixedText(target.szAddress, record.szAddress, sizeof record.szAddress);
    CopyFixedText(target.szUser, record.szUser, sizeof record.szUser);
    CopyFixedText(target.szPassword, record.szPassword, sizeof record.szPassword);
    std::memset(record.szPassword, 0, sizeof record.szPassword);
    return TRUE;
}
