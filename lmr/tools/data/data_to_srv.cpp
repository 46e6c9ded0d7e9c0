#include "lmr/tools/data/data_to_srv.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_notify_record.h"
#include "common/config/uo_config_base.h"
#include "common/controls/shell_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "lmr/tools/data/login_load_block.h"
#include "platform/base/win_time.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

constexpr DWORD kStationConnectFlags = 0x10800;
constexpr DWORD kStationNotifyConnecting = 1;
constexpr DWORD kStationNotifyFailed = 2;
constexpr DWORD kStationNotifyConnectingAgain = 256;
constexpr UINT_PTR kLimitTimerId = 1;
constexpr UINT_PTR kWaitTimerId = 2;
constexpr int kDefaultMaxLoad = 6000;

// Only one station test in the process at a time.
bool g_stationTestRunning = false;

const platform::DialogResource stationTestTemplate(ShellDialogTable(
    CDataToSrv::kTemplateId, "需分发数据的服务器列表", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    260, 150,
    {{CDataToSrv::kTargetList, "SysListView32", "", WS_VISIBLE | WS_BORDER | LVS_REPORT, 7, 7, 246, 110},
     {CDataToSrv::kStartButton, "Button", "", WS_VISIBLE | WS_TABSTOP, 100, 126, 60, 16}}));

template <size_t N> void CopyText(char (&to)[N], const char* from, size_t width) {
    std::memset(to, 0, N);
    std::memcpy(to, from, strnlen(from, width < N ? width : N));
}

} // namespace

int SendToMulitServerInfo::GetWaitTime() const {
    long long most = load[1] > 0 ? load[1] : kDefaultMaxLoad;
    if (load[0] > most)
        most = load[0];
    const long long percent = static_cast<long long>(load[0]) * 100 / most;
    return percent >= 50 ? static_cast<int>(percent * 2000 / 100) : 0;
}

CString SendToMulitServerInfo::GetStatusText() const {
    CString text;
    text.Format("Cur:%d Max:%d Delay:%d Err:%d CPU:%d MEM:%d", static_cast<int>(load[0]),
                static_cast<int>(load[1]), static_cast<int>(load[2]), static_cast<int>(load[3]),
                static_cast<int>(load[4]), static_cast<int>(load[5]));
    return text;
}

IMPLEMENT_DYNAMIC(CDataToSrv, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDataToSrv, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDataToSrv::OnCommData)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDataToSrv::CDataToSrv(CWnd* pOwner, CZovBaseDialog** ppOwnerSlot)
    : CZovBaseDialog(kTemplateId, pOwner), m_hOwner(pOwner ? pOwner->m_hWnd : nullptr) {
    if (ppOwnerSlot)
        *ppOwnerSlot = this;
    SetExtraData(ppOwnerSlot);
    Create(kTemplateId, pOwner);
}

CDataToSrv::~CDataToSrv() {
    if (m_bOwnsRunningFlag)
        g_stationTestRunning = false;
    FreeTargets();
}

BOOL CDataToSrv::IsStationTestRunning() {
    return g_stationTestRunning;
}

BOOL CDataToSrv::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ShowWindow(SW_HIDE);
    CenterWindow();
    m_list.SubclassDlgItem(kTargetList, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "发送密码", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, "目标地址", LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, "目标端口", LVCFMT_LEFT, 60);
    m_list.InsertColumn(3, "连接信息", LVCFMT_LEFT, 200);
    SetDlgItemText(kStartButton, "开始测试");
    SetWindowText("站点测试");
    m_list.DeleteAllItems();
    return TRUE;
}

void CDataToSrv::OnDestroy() {
    StopTimers();
    FreeTargets();
    if (m_bOwnsRunningFlag) {
        g_stationTestRunning = false;
        m_bOwnsRunningFlag = false;
    }
    CZovBaseDialog::OnDestroy();
}

void CDataToSrv::FreeTargets() {
    for (const auto& target : m_targets)
        target->pManager->RemoveAllChannels();
    m_targets.clear();
}

int CDataToSrv::LoadTargets(LPCSTR lpszFile, LPCSTR lpszAccount, LPCSTR lpszPassword, int) {
    if (!lpszFile || !*lpszFile)
        return -1;
    m_strFile = lpszFile;
    m_strAccount = lpszAccount ? lpszAccount : "";
    m_strPassword = lpszPassword ? lpszPassword : "";
    DisconnectAll("手动停止");
    FreeTargets();
    m_list.DeleteAllItems();
    CUOConfigBase config;
    const int nChannel = config.GetDefaultChannel();
    CStringArray names;
    config.ListServers(names, nChannel, m_strFile);
    for (int i = 0; i < names.GetSize(); ++i) {
        ServerRecord server;
        ClearServerRecord(server);
        if (!config.ReadServerRecord(names[i], server, nChannel, m_strFile))
            continue;
        LoginServerEntry target{};
        target.nPort = server.wPort;
        CopyText(target.szAddress, server.szAddress, sizeof server.szAddress);
        CopyText(target.szUser, server.szUser, sizeof server.szUser);
        CopyText(target.szPassword, server.szPassword, sizeof server.szPassword);
        const int added = AddTarget(target, server);
        std::memset(server.szPassword, 0, sizeof server.szPassword);
        std::memset(target.szPassword, 0, sizeof target.szPassword);
        if (!added)
            break;
    }
    return GetTargetCount();
}

int CDataToSrv::AddTarget(const LoginServerEntry& target, const ServerRecord& server) {
    for (const auto& listed : m_targets)
        if (listed->target.nPort == target.nPort &&
            std::strncmp(listed->target.szAddress, target.szAddress, sizeof target.szAddress) == 0)
            return 0;
    auto info = std::make_unique<SendToMulitServerInfo>();
    info->pManager = std::make_unique<CCommDataManager>();
    info->pManager->m_bReconnectTimer = 0;
    info->pManager->AddChannels(m_hWnd, 0, 1, 0, 1, 1, 1, 1, TRUE, nullptr, 0);
    info->pManager->DisconnectChannel(CUOConfigBase().GetDefaultChannel());
    info->target = target;
    info->server = server;
    const int row = m_list.InsertItem(GetTargetCount(), "0");
    m_list.SetItemText(row, 1, CString(target.szAddress, static_cast<int>(strnlen(target.szAddress, 128))));
    CString port;
    port.Format("%d", static_cast<int>(target.nPort));
    m_list.SetItemText(row, 2, port);
    m_list.SetItemText(row, 3, "没有连接");
    m_targets.push_back(std::move(info));
    return 1;
}

void CDataToSrv::SetRowText(int nRow, LPCSTR lpszText) {
    m_list.SetItemText(nRow, 3, lpszText);
}

void CDataToSrv::ConnectAll() {
    const int nChannel = CUOConfigBase().GetDefaultChannel();
    for (const auto& info : m_targets) {
        info->pManager->DisconnectChannel(nChannel);
        info->nState = SendToMulitServerInfo::kIdle;
        std::memset(info->load, 0, sizeof info->load);
        info->dwFlags = 0;
        LoginServerEntry target = info->target;
        CopyText(target.szUser, m_strAccount, sizeof target.szUser);
        CopyText(target.szPassword, m_strPassword, sizeof target.szPassword);
        info->pManager->ConnectChannel(nChannel, TRUE, 0, &target, kStationConnectFlags);
        std::memset(target.szPassword, 0, sizeof target.szPassword);
    }
}

void CDataToSrv::DisconnectAll(LPCSTR lpszRowText) {
    const int nChannel = CUOConfigBase().GetDefaultChannel();
    for (int row = 0; row < GetTargetCount(); ++row) {
        m_targets[static_cast<size_t>(row)]->pManager->DisconnectChannel(nChannel);
        SetRowText(row, lpszRowText);
    }
}

int CDataToSrv::StartStationTest(int nLimitMs) {
    if (m_targets.empty() || g_stationTestRunning)
        return 0;
    g_stationTestRunning = true;
    m_bOwnsRunningFlag = true;
    m_nTestState = kNoServerYet;
    m_dwStartTime = GetTickCount();
    m_nWaitTime = m_nLimit = nLimitMs;
    ConnectAll();
    StopTimers();
    m_nAnswered = 0;
    m_nLimitTimer = SetTimer(kLimitTimerId, static_cast<UINT>(nLimitMs), nullptr);
    return 1;
}

void CDataToSrv::StopTimers() {
    if (m_nLimitTimer)
        KillTimer(m_nLimitTimer);
    if (m_nWaitTimer)
        KillTimer(m_nWaitTimer);
    m_nLimitTimer = m_nWaitTimer = 0;
}

int CDataToSrv::TargetOfRecord(const CommNotifyRecord* pRecord) const {
    const int nChannel = CUOConfigBase().GetDefaultChannel();
    for (size_t row = 0; row < m_targets.size(); ++row) {
        CCommConnection* connection = m_targets[row]->pManager->GetConnection(nChannel);
        if (connection && connection->IsForRecord(pRecord))
            return static_cast<int>(row);
    }
    return -1;
}

LRESULT CDataToSrv::OnCommData(WPARAM wParam, LPARAM lParam) {
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    if (wParam != 0 || !record)
        return 0;
    const int row = TargetOfRecord(record);
    if (row < 0)
        return 0;
    switch (record->dwType) {
    case kStationNotifyConnectingAgain:
        SetRowText(row, "正在连接...");
        break;
    case kStationNotifyConnecting:
        SetRowText(row, "正在尝试连接...");
        break;
    case kStationNotifyFailed:
        OnTargetFailed(row, record);
        break;
    case kCommNotifyConnected:
        OnTargetConnected(row, record);
        break;
    default:
        break;
    }
    return 0;
}

void CDataToSrv::OnTargetFailed(int nRow, const CommNotifyRecord* pRecord) {
    SendToMulitServerInfo& info = *m_targets[static_cast<size_t>(nRow)];
    info.nState = SendToMulitServerInfo::kFailed;
    const char* reason = static_cast<const char*>(pRecord->pData);
    if (reason && *reason)
        SetRowText(nRow, CString("服务器无权访问：") + reason);
    else
        SetRowText(nRow, "不能够连接到服务器,请确认地址、端口是否正确！");
    if (++m_nAnswered == GetTargetCount() && g_stationTestRunning && m_bOwnsRunningFlag) {
        m_nTestState = kAllAnswered;
        FinishTest();
    }
}

void CDataToSrv::OnTargetConnected(int nRow, const CommNotifyRecord* pRecord) {
    SendToMulitServerInfo& info = *m_targets[static_cast<size_t>(nRow)];
    if (ReadLoginLoadBlock(static_cast<const BYTE*>(pRecord->pData),
                           pRecord->pData ? pRecord->dwDataLength : 0, info.load))
        info.dwFlags = SendToMulitServerInfo::kLoadReported;
    SetRowText(nRow, info.GetStatusText());
    if (!m_bOwnsRunningFlag || m_nTestState == kAllAnswered) {
        info.nState = SendToMulitServerInfo::kConnected;
        return;
    }
    m_nTestState = kServerChosen;
    m_selected = info.target;
    CUOConfigBase().SaveCurrentServer(ServerNameText(info.server.szName), CUOConfigBase().GetDefaultChannel(),
                                      m_strFile);
    m_nWaitTime = info.GetWaitTime();
    ++m_nAnswered;
    info.nState = SendToMulitServerInfo::kConnected;
    if (m_nWaitTime != 0 && m_nAnswered < GetTargetCount()) {
        m_nTestState = nRow;
        if (m_nWaitTimer)
            KillTimer(m_nWaitTimer);
        m_nWaitTimer = SetTimer(kWaitTimerId, static_cast<UINT>(m_nWaitTime), nullptr);
        return;
    }
    m_nTestState = kAllAnswered;
    FinishTest();
}

void CDataToSrv::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kLimitTimerId || nIDEvent == kWaitTimerId)
        FinishTest();
}

void CDataToSrv::FinishTest() {
    StopTimers();
    g_stationTestRunning = false;
    m_bOwnsRunningFlag = false;
    DisconnectAll("手动停止");
    if (m_hOwner && ::IsWindow(m_hOwner))
        ::PostMessage(m_hOwner, messages::HqjyDataMessage(), messages::HqjyDataMessage() + 110,
                      reinterpret_cast<LPARAM>(this));
}
