// The market-channel worker's input: the communication library's notifications, the queuing
// requests, the timers, and the login splash's ways on when no server answers.
#include "lmr/tools/data/data_download_templ.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_notify_record.h"
#include "common/config/comm_thread_data.h"
#include "common/config/packet_body_codec.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/store/data_manager_base.h"
#include "common/store/market_init.h"
#include "lmr/account/login_splash.h"
#include "lmr/frame/market_init_apply.h"
#include "lmr/tools/data/data_to_srv.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_time.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <optional>

namespace {

constexpr DWORD kNotifyConnecting = 1;
constexpr DWORD kNotifyErrorText = 2;
constexpr DWORD kNotifyConnectingAgain = 256;
constexpr int kInitDataFolderKind = 19;
constexpr int kReconnectsAfterFailure = 2;
constexpr int kReconnectsAfterError = 3;
constexpr LONGLONG kWatchdogSilenceSeconds = 120;
// The settings sheet is open: no second one, and no failure text on the splash meanwhile.
bool g_commSettingsOpen = false;

} // namespace

BEGIN_MESSAGE_MAP(CDataDownloadTempl, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDataDownloadTempl::OnCommData)
ON_REGISTERED_MESSAGE(messages::HqjyDataMessage(), &CDataDownloadTempl::OnStationTestDone)
ON_MESSAGE(CDataDownloadTempl::kAskUnreachableMessage, &CDataDownloadTempl::OnAskUnreachable)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

LRESULT CDataDownloadTempl::OnCommData(WPARAM wParam, LPARAM lParam) {
    auto* param = reinterpret_cast<TemplRequestParam*>(lParam);
    if (wParam == 0)
        return lParam ? OnNotify(reinterpret_cast<const CommNotifyRecord*>(lParam)) : 0;
    if (wParam == messages::CommDataMessage()) {
        StopAll();
        return 0;
    }
    if (!param)
        return 0;
    const DWORD dwOptions = static_cast<DWORD>(static_cast<LONG>(param->dValue));
    if (wParam == kQueuePacket && param->pLength)
        QueuePacket(static_cast<const BYTE*>(param->pData), *param->pLength, dwOptions);
    else if (wParam == kQueueBuffer && param->pData)
        QueueBuffer(*static_cast<const CHqDataBuffer*>(param->pData));
    else if (wParam == kPackAndQueue && param->pData)
        PackAndQueue(*static_cast<std::vector<AskPacket>*>(param->pData), dwOptions);
    return 0;
}

LRESULT CDataDownloadTempl::OnNotify(const CommNotifyRecord* pRecord) {
    switch (pRecord->dwType) {
    case kNotifyConnecting:
    case kNotifyConnectingAgain:
        SetStatus("正在连接服务器..");
        m_bConnected = FALSE;
        return 0;
    case kCommNotifyConnected:
        OnConnected();
        return 1;
    case kCommNotifyClosed:
        OnConnectFailed();
        return 0;
    case kNotifyErrorText:
        OnErrorText(pRecord);
        return 0;
    case kCommNotifyData:
        OnData(pRecord);
        return 0;
    default:
        return 0;
    }
}

void CDataDownloadTempl::OnConnected() {
    KillTimerOf(m_nRoundTimer);
    SetTimer(kInitTimeoutTimer, kInitTimeoutMs, nullptr);
    QueueInitRequest(257);
    SetStatus("服务器连接成功");
    m_bConnected = TRUE;
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    if (!pConnection)
        return;
    KillTimerOf(m_nWatchdogTimer);
    SendAll(pConnection);
}

void CDataDownloadTempl::OnConnectFailed() {
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    const BOOL bRoute = HasRouteToServer(pConnection ? pConnection->Record().szAddress : "");
    const BOOL bRetry = GetReconnectCount() <= kReconnectsAfterFailure && bRoute;
    if (bRetry)
        ReconnectRandomServer();
    if (!g_commSettingsOpen)
        SetStatus("服务器连接失败");
    // A login that has spent its round of reconnects asks the user instead of reopening the
    // settings after every failure.
    if (m_pLoginDlg && !bRetry)
        OnServersUnreachable();
}

void CDataDownloadTempl::OnErrorText(const CommNotifyRecord* pRecord) {
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    if (HasRouteToServer(pConnection ? pConnection->Record().szAddress : "") &&
        GetReconnectCount() <= kReconnectsAfterError) {
        ReconnectRandomServer();
        return;
    }
    if (pRecord->pData && pRecord->dwDataLength > 0) {
        const char* text = static_cast<const char*>(pRecord->pData);
        SetStatus(CString(text, static_cast<int>(strnlen(text, pRecord->dwDataLength))));
    }
    m_bConnected = FALSE;
    if (m_pAddressList)
        m_pAddressList->Next();
    if (m_pLoginDlg)
        OnServersUnreachable();
}

void CDataDownloadTempl::OnData(const CommNotifyRecord* pRecord) {
    m_bConnected = TRUE;
    m_tLastData = CTime::GetCurrentTime().GetTime();
    if (pRecord->dwDataKind != kCommDataWholePacket || !pRecord->pData)
        return;
    const BYTE* packet = static_cast<const BYTE*>(pRecord->pData);
    DWORD length = pRecord->dwDataLength;
    std::optional<std::vector<BYTE>> expanded;
    if (IsCompressedPacketBody(packet, length)) {
        expanded = ExpandPacketBody(packet, length);
        if (!expanded)
            return;
        packet = expanded->data();
        length = static_cast<DWORD>(expanded->size());
    }
    const WORD type = ReadFieldWithin<WORD>(packet, length, 0).value_or(0);
    if (length == 4 && type == kHeartbeatType && m_nHeartbeatMs > 0)
        StartTimerOf(m_nWatchdogTimer, reinterpret_cast<UINT_PTR>(this) + 1,
                     static_cast<UINT>(m_nHeartbeatMs));
    if (type == kInitPacketType)
        OnInitAnswer(pRecord, packet, length);
}

void CDataDownloadTempl::OnInitAnswer(const CommNotifyRecord* pRecord, const BYTE* pPacket, DWORD dwLength) {
    KillTimer(kInitTimeoutTimer);
    SetStatus("初始化板块数据..");
    // The old initialisation files go only now that new ones are on their way.
    CUOTools::DeleteDirectoryTree(GetUserPath(kInitDataFolderKind, 0));
    ApplyMarketInitPacket(NewInitRecord(pRecord->dwHandle, pRecord->dwServerKind, this, pPacket, dwLength),
                          nullptr);
    if (m_pLoginDlg)
        m_pLoginDlg->FinishLogin();
}

void CDataDownloadTempl::OnTimer(UINT_PTR nIDEvent) {
    const auto self = reinterpret_cast<UINT_PTR>(this);
    if (nIDEvent == kInitTimeoutTimer)
        OnInitTimeout();
    else if (nIDEvent == kConnectRoundTimer && nIDEvent == m_nRoundTimer) {
        KillTimerOf(m_nRoundTimer);
        OnServersUnreachable();
    } else if (nIDEvent == self && nIDEvent == m_nSendTimer)
        OnSendTimer();
    else if (nIDEvent == self + 1 && nIDEvent == m_nWatchdogTimer)
        OnWatchdogTimer();
    else if (nIDEvent == self + 2 && nIDEvent == m_nDropTimer) {
        KillTimerOf(m_nDropTimer);
        DisconnectAll();
    }
}

void CDataDownloadTempl::OnInitTimeout() {
    KillTimer(kInitTimeoutTimer);
    SetStatus("初始化数据失败");
    if (m_pLoginDlg)
        OnServersUnreachable();
}

void CDataDownloadTempl::OnSendTimer() {
    KillTimerOf(m_nSendTimer);
    // Nothing left to send: the connection stays as it is (a login waits here for its answer).
    if (m_arrPending.empty())
        return;
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    if (pConnection && IsSameServer() && pConnection->IsConnected()) {
        SendAll(pConnection);
        return;
    }
    DisconnectAll();
    ConnectToMainServer(m_dwConnectOptions);
}

void CDataDownloadTempl::OnWatchdogTimer() {
    if (CTime::GetCurrentTime().GetTime() - m_tLastData < kWatchdogSilenceSeconds)
        return;
    KillTimerOf(m_nWatchdogTimer);
    DisconnectAll();
    SetDlgItemText(kStatusEdit, "网络已断！");
}

void CDataDownloadTempl::OnDestroy() {
    KillTimer(kInitTimeoutTimer);
    KillTimerOf(m_nRoundTimer);
    KillTimerOf(m_nSendTimer);
    KillTimerOf(m_nWatchdogTimer);
    KillTimerOf(m_nDropTimer);
    m_manager.DisconnectChannel(m_nChannel);
    CZovBaseDialog::OnDestroy();
}

void CDataDownloadTempl::OnPaint() {
    CZovBaseDialog::OnPaint();
    CWnd* parent = GetParent();
    if (parent && parent->IsWindowVisible())
        parent->SetForegroundWindow();
    ShowWindow(SW_HIDE);
}

void CDataDownloadTempl::SetStatus(LPCSTR lpszText) {
    m_strStatus = lpszText;
    if (m_pLoginDlg)
        m_pLoginDlg->SetStatusText(lpszText);
}

void CDataDownloadTempl::KillTimerOf(UINT_PTR& nTimer) {
    if (nTimer)
        KillTimer(nTimer);
    nTimer = 0;
}

void CDataDownloadTempl::StartTimerOf(UINT_PTR& nTimer, UINT_PTR nId, UINT nMs) {
    if (m_hWnd)
        nTimer = SetTimer(nId, nMs, nullptr);
}

void CDataDownloadTempl::StartConnectRound() {
    if (m_pLoginDlg)
        StartTimerOf(m_nRoundTimer, kConnectRoundTimer, kConnectRoundMs);
}

LRESULT CDataDownloadTempl::OnStationTestDone(WPARAM, LPARAM lParam) {
    if (!m_pStationTest || reinterpret_cast<LPARAM>(m_pStationTest) != lParam)
        return 0;
    const int state = static_cast<CDataToSrv*>(m_pStationTest)->GetTestState();
    m_pStationTest->DestroyWindow();
    if (state == CDataToSrv::kNoServerYet) {
        OnServersUnreachable();
        return 0;
    }
    // The test wrote the chosen server as the current one.
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    LoginServerEntry target{};
    if (!pConnection || !ReadChannelConnectTarget(target, m_nChannel))
        return 0;
    StartConnectRound();
    ConnectTo(pConnection, target, m_nChannel, m_dwConnectOptions);
    return 0;
}

void CDataDownloadTempl::OnServersUnreachable() {
    KillTimerOf(m_nRoundTimer);
    if (!m_pLoginDlg || m_bAsking || m_bQuestionPosted || g_commSettingsOpen)
        return;
    m_bQuestionPosted = PostMessage(kAskUnreachableMessage, 0, 0) != FALSE;
}

LRESULT CDataDownloadTempl::OnAskUnreachable(WPARAM, LPARAM) {
    m_bQuestionPosted = false;
    if (!m_pLoginDlg || m_bAsking || g_commSettingsOpen)
        return 0;
    m_bAsking = true;
    const CLoginSplash::UnreachableChoice choice = m_pLoginDlg->AskWhenUnreachable();
    m_bAsking = false;
    if (choice != CLoginSplash::kCommSettings) {
        // The splash goes on without a server, or the start-up ends.
        KillTimer(kInitTimeoutTimer);
        m_manager.DisconnectChannel(m_nChannel);
        return 0;
    }
    g_commSettingsOpen = true;
    OpenCommSettings();
    g_commSettingsOpen = false;
    SetStatus("服务器重新连接");
    // The sheet may have changed the servers: read the current one again.
    m_manager.DisconnectChannel(m_nChannel);
    CCommConnection* pConnection = m_manager.GetConnection(m_nChannel);
    LoginServerEntry target{};
    if (!pConnection || !ReadChannelConnectTarget(target, m_nChannel) || target.szAddress[0] == '\0' ||
        target.nPort <= 0) {
        m_pLoginDlg->StartOffline();
        return 0;
    }
    StartConnectRound();
    ConnectTo(pConnection, target, m_nChannel, m_dwConnectOptions);
    return 0;
}
