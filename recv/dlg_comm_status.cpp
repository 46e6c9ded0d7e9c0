#include "recv/dlg_comm_status.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"
#include "platform/controls/rich_edit.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"
#include "recv/notify_types.h"
#include "recv/packet_description.h"
#include "recv/proxy_kind.h"
#include "recv/status_window_link.h"

namespace {

constexpr UINT_PTR kAgeTimer = 1;
constexpr UINT kAgePeriod = 1000;

constexpr COLORREF kReceiveStartColour = 0xFF5353;
constexpr COLORREF kReceiveDoneColour = 0xD50000;
constexpr COLORREF kSendStartColour = 0x5050F0;
constexpr COLORREF kSendDoneColour = 0x0000F0;
constexpr COLORREF kEventColour = 0;

constexpr size_t kFrameHeader = 8;
constexpr char kAllServers[] = "所有服务器";

// Pushes: their ages restart when one arrives; nothing of them is logged.
enum AgeIndex { kIndexBar, kRealTime, kAlert, kBroker, kTick };
constexpr UINT kAgeControls[] = {CDlgCommStatus::kIndexBarAge, CDlgCommStatus::kRealTimeAge,
                                 CDlgCommStatus::kAlertAge, CDlgCommStatus::kBrokerAge,
                                 CDlgCommStatus::kTickAge};

int ageOfPush(WORD type) {
    switch (type) {
    case 0x0A01:
        return kRealTime;
    case 0x0A02:
        return kIndexBar;
    case 0x0A03:
        return kAlert;
    case 0x0A05:
        return kBroker;
    case 0x0A06:
        return kTick;
    default:
        return -1;
    }
}

bool isPush(WORD type) {
    return (type & 0x0800) && (type & 0x0200);
}

std::vector<platform::DialogItem> statusControls() {
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
    const DWORD label = SS_LEFT | WS_VISIBLE;
    return {
        {IDCANCEL, "Button", "关闭", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 270, 248, 50, 14},
        {CDlgCommStatus::kFilterButton, "Button", "服务器->", WS_TABSTOP | WS_VISIBLE, 7, 7, 42, 14},
        {CDlgCommStatus::kEnableButton, "Button", "启用", WS_TABSTOP | WS_VISIBLE, 216, 248, 50, 14},
        {IDC_STATIC, "Static", "被监控服务器:", label, 54, 10, 54, 8},
        {CDlgCommStatus::kMonitoredServer, "Static", "", label, 110, 10, 210, 8},
        {IDC_STATIC, "Button", "基本状态...", BS_GROUPBOX | WS_VISIBLE, 7, 24, 190, 64},
        {IDC_STATIC, "Static", "发送请求包数:", label, 12, 36, 54, 8},
        {CDlgCommStatus::kPacketsSent, "Static", "0", label, 68, 36, 36, 8},
        {IDC_STATIC, "Static", "接收返回包数:", label, 106, 36, 54, 8},
        {CDlgCommStatus::kPacketsReceived, "Static", "0", label, 160, 36, 34, 8},
        {IDC_STATIC, "Static", "发送数据总量:", label, 12, 50, 54, 8},
        {CDlgCommStatus::kBytesSent, "Static", "0 B", label, 68, 50, 36, 8},
        {IDC_STATIC, "Static", "接收数据总量:", label, 106, 50, 54, 8},
        {CDlgCommStatus::kBytesReceived, "Static", "0 B", label, 160, 50, 34, 8},
        {IDC_STATIC, "Static", "当前收发状态:", label, 12, 64, 54, 8},
        {CDlgCommStatus::kTransferState, "Static", "", label, 68, 64, 126, 8},
        {IDC_STATIC, "Button", "主推状态...", BS_GROUPBOX | WS_VISIBLE, 202, 24, 118, 64},
        {IDC_STATIC, "Static", "指数条", label, 207, 34, 40, 8},
        {CDlgCommStatus::kIndexBarAge, "Static", "", label, 250, 34, 60, 8},
        {IDC_STATIC, "Static", "实时:", label, 207, 44, 40, 8},
        {CDlgCommStatus::kRealTimeAge, "Static", "", label, 250, 44, 60, 8},
        {IDC_STATIC, "Static", "预警:", label, 207, 54, 40, 8},
        {CDlgCommStatus::kAlertAge, "Static", "", label, 250, 54, 60, 8},
        {IDC_STATIC, "Static", "经纪:", label, 207, 64, 40, 8},
        {CDlgCommStatus::kBrokerAge, "Static", "", label, 250, 64, 60, 8},
        {IDC_STATIC, "Static", "分笔:", label, 207, 74, 40, 8},
        {CDlgCommStatus::kTickAge, "Static", "", label, 250, 74, 60, 8},
        {CDlgCommStatus::kLog, RICHEDIT_CLASS, "",
         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_VISIBLE, 7, 92, 313, 122},
        {CDlgCommStatus::kClearOnSend, "Button", "每次发送时更新日志信息", check, 7, 218, 110, 10},
        {CDlgCommStatus::kTestPacket, "Button", "发送测试包", check, 120, 218, 60, 10},
        {CDlgCommStatus::kTickPrefix, "Button", "加入TICK数", check, 184, 218, 60, 10},
        {CDlgCommStatus::kStopReceiving, "Button", "停止收包(通信窗口)", check, 7, 232, 90, 10},
        {CDlgCommStatus::kKindPrefix, "Button", "加入服务器类型", check, 100, 232, 70, 10},
        {11041, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 248, 60, 12},
    };
}

const platform::DialogResource statusTemplate(TerminalDialogTable(CDlgCommStatus::kTemplateId, "通信状态",
                                                                  WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                                      WS_MINIMIZEBOX | DS_MODALFRAME,
                                                                  327, 269, statusControls()));

std::optional<SessionSummary> findSession(DWORD handle) {
    for (SessionSummary& session : CollectAllSessions())
        if (session.handle == handle)
            return std::move(session);
    return std::nullopt;
}

CString hostAndPort(const std::optional<SessionSummary>& session, LPCSTR format) {
    CString text;
    if (session && session->hasSocketSession)
        text.Format(format, session->host.c_str(), static_cast<int>(session->port));
    return text;
}

CString kindHostAndPort(const std::optional<SessionSummary>& session) {
    CString text;
    if (session && session->hasSocketSession)
        text.Format("%s %s : %d", ServerKindName(session->serverKind), session->host.c_str(),
                    static_cast<int>(session->port));
    return text;
}

} // namespace

LPCSTR ServerKindName(DWORD kind) {
    switch (kind) {
    case 0x0102:
        return "股票";
    case 0x0107:
        return "港股";
    case 0x0108:
        return "期货";
    case 0x0109:
        return "外汇";
    case 0x010A:
        return "外盘";
    case 0x010B:
        return "资讯";
    default:
        return "未知服务器";
    }
}

BEGIN_MESSAGE_MAP(CDlgCommStatus, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgCommStatus::OnCommData)
ON_WM_TIMER()
ON_WM_CLOSE()
ON_COMMAND(CDlgCommStatus::kFilterButton, &CDlgCommStatus::OnFilterButton)
ON_COMMAND_RANGE(CDlgCommStatus::kClearOnSend, CDlgCommStatus::kKindPrefix, &CDlgCommStatus::OnOptionClicked)
END_MESSAGE_MAP()

CDlgCommStatus::CDlgCommStatus(CWnd* pParent) : CZovBaseDialog(kTemplateId, pParent) {
    Create(kTemplateId, pParent);
}

void CDlgCommStatus::SetTestPacketSwitch(DWORD* pSwitch) {
    m_pTestSwitch = pSwitch;
    if (CWnd* box = GetDlgItem(kTestPacket))
        box->EnableWindow(pSwitch != nullptr);
    CheckDlgButton(kTestPacket, pSwitch && *pSwitch ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CDlgCommStatus::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_hSelf = m_hWnd;
    m_log.SubclassDlgItem(kLog, this);
    showMonitoredServer(kAllServers);
    SetTestPacketSwitch(m_pTestSwitch);
    showCounters();
    SetTimer(kAgeTimer, kAgePeriod, nullptr);
    return TRUE;
}

void CDlgCommStatus::OnCancel() {
    KillTimer(kAgeTimer);
    DestroyWindow();
}

void CDlgCommStatus::OnClose() {
    OnCancel();
}

void CDlgCommStatus::PostNcDestroy() {
    if (GetCommStatusWindow() == m_hSelf)
        SetCommStatusWindow(nullptr);
    delete this;
}

void CDlgCommStatus::OnOptionClicked(UINT nID) {
    const BOOL checked = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
    switch (nID) {
    case kClearOnSend:
        m_bClearOnSend = checked;
        break;
    case kTestPacket:
        if (m_pTestSwitch)
            *m_pTestSwitch = checked;
        break;
    case kTickPrefix:
        m_bTickPrefix = checked;
        break;
    case kStopReceiving:
        m_bStopReceiving = checked;
        break;
    case kKindPrefix:
        m_bKindPrefix = checked;
        break;
    default:
        break;
    }
}

LRESULT CDlgCommStatus::OnCommData(WPARAM wParam, LPARAM lParam) {
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    if (!record || m_bStopReceiving)
        return 0;
    // One bad record costs only its own line.
    try {
        handleRecord(*record, reinterpret_cast<HWND>(wParam));
    } catch (...) {
    }
    return 0;
}

void CDlgCommStatus::handleRecord(const CommNotifyRecord& record, HWND hHost) {
    const std::optional<SessionSummary> session = findSession(record.dwHandle);
    switch (record.dwType) {
    case kCommNotifyData:
        if (!m_dwFilter || record.dwHandle == m_dwFilter)
            logReceived(record, hHost, session);
        break;
    case kCommNotifySent:
        if (!m_dwFilter || record.dwHandle == m_dwFilter)
            logSent(record, hHost, session);
        break;
    default:
        logConnectionEvent(record, session);
        break;
    }
}

void CDlgCommStatus::logConnectionEvent(const CommNotifyRecord& record,
                                        const std::optional<SessionSummary>& session) {
    const auto* text = static_cast<LPCSTR>(record.pData);
    CString line;
    switch (record.dwType) {
    case kNotifyConnecting:
        if (!session || !session->hasSocketSession)
            return;
        line.Format("开始连接(%s) %s : %d\r\n", ServerKindName(record.dwServerKind), session->host.c_str(),
                    static_cast<int>(session->port));
        SetWindowText(hostAndPort(session, "%s : %d"));
        break;
    case kNotifyFailed:
        if (text && *text)
            line.Format("连接失败(%s):%s\r\n", hostAndPort(session, "%s : %d").GetString(), text);
        else
            line.Format("连接失败(%s)\r\n", hostAndPort(session, "%s : %d").GetString());
        break;
    case kCommNotifyConnected:
        line.Format("连接成功(%s)\r\n", kindHostAndPort(session).GetString());
        break;
    case kCommNotifyClosed:
        line.Format("连接断开(%s):%s\r\n", hostAndPort(session, "%s : %d").GetString(),
                    record.dwDataKind ? "服务器端主动" : "客户端主动");
        break;
    case kNotifyHint:
        if (!text)
            return;
        if (session && session->hasSocketSession)
            line.Format("连接提示(%s %s : %d):%s \r\n", ServerKindName(record.dwServerKind),
                        session->host.c_str(), static_cast<int>(session->port), text);
        else
            line.Format("连接提示:%s\r\n", text);
        break;
    default:
        return;
    }
    append(line, kEventColour);
}

void CDlgCommStatus::logSent(const CommNotifyRecord& record, HWND hHost,
                             const std::optional<SessionSummary>& session) {
    if (!record.pData)
        return;
    const DWORD whole = record.dwDataLength;
    CString state;
    state.Format("发送:%d/%d", static_cast<int>(record.dwSecondLength), static_cast<int>(whole));
    if (record.dwSubKind == kProxyHttpGet || record.dwSubKind == kProxyHttpGetPlain) {
        CString line;
        line.Format("<HTTP<Get>>发送开始\t%i\r\n", static_cast<int>(whole));
        append(line, kSendStartColour);
    } else if (m_bSendStart) {
        m_bSendStart = false;
        // The packet follows the frame header; only the bytes sent are described.
        auto* frame = static_cast<BYTE*>(const_cast<void*>(record.pData));
        const CString description =
            whole > kFrameHeader
                ? DescribePacket(frame + kFrameHeader, whole - kFrameHeader, IsWindow(hHost), TRUE)
                : CString();
        CString line = tickPrefixed("发送开始\t");
        line += description + "\r\n";
        if (whole > 10 && m_bClearOnSend)
            m_log.SetWindowText("");
        append(withKind(line, session), kSendStartColour);
        SetDlgItemText(kTransferState, state);
        ++m_dwPacketsSent;
    }
    const DWORD total = m_dwSentBase + record.dwSecondLength;
    CString line;
    if (record.dwDataKind == kCommDataWholePacket) {
        line = tickPrefixed("");
        line.AppendFormat("发送完成\t%i\t%i。\r\n", static_cast<int>(whole),
                          static_cast<int>(record.dwSecondLength));
        append(withKind(line, session), kSendDoneColour);
        SetDlgItemText(kTransferState, state);
        m_bSendStart = true;
        // The next packet counts on from everything this one brought.
        m_dwSentBase = total;
    } else if (record.dwDataKind == kDataCancelled) {
        line = tickPrefixed("");
        line.AppendFormat("发送取消\t%i\t%i。\r\n", static_cast<int>(whole),
                          static_cast<int>(record.dwSecondLength));
        append(line, kSendDoneColour);
    } else if (record.dwDataKind == kCommDataPartial) {
        SetDlgItemText(kTransferState, state);
    }
    m_dwBytesSent = total;
    showCounters();
}

void CDlgCommStatus::logReceived(const CommNotifyRecord& record, HWND hHost,
                                 const std::optional<SessionSummary>& session) {
    const DWORD received = record.dwSecondLength;
    if (received <= 1 || !record.pData)
        return;
    CString state;
    state.Format("接收:%d/%d", static_cast<int>(received), static_cast<int>(record.dwDataLength));
    // A copy of a raw read is no packet: it shows as progress of the HTTP GET forwarding it serves.
    if (record.dwSubKind == kRawReadCopy) {
        if (record.dwDataKind == kCommDataPartial && session &&
            (session->proxyKind == kProxyHttpGet || session->proxyKind == kProxyHttpGetPlain)) {
            CString line;
            line.Format("HTTP<Get>接收:%d/%d\r\n", static_cast<int>(received),
                        static_cast<int>(record.dwDataLength));
            append(line, kReceiveStartColour);
        }
        return;
    }
    auto* packet = static_cast<BYTE*>(const_cast<void*>(record.pData));
    const WORD type = BoundedBytes(packet, received).Field<WORD>(0);
    if (isPush(type)) {
        const int age = ageOfPush(type);
        if (age >= 0)
            m_nAges[age] = 0;
        return;
    }
    if (session && session->hasSocketSession && m_bReceiveStart) {
        m_bReceiveStart = false;
        CString line = tickPrefixed("");
        line.AppendFormat("接收开始\t%i\t%i\r\n", static_cast<int>(record.dwDataLength),
                          static_cast<int>(received));
        append(withKind(line, session), kReceiveStartColour);
        SetDlgItemText(kTransferState, state);
        ++m_dwPacketsReceived;
    }
    const DWORD total = m_dwReceivedBase + received;
    if (record.dwDataKind == kCommDataWholePacket) {
        CString line = tickPrefixed("接收完成\t");
        line += DescribePacket(packet, received, IsWindow(hHost), FALSE) + "\r\n";
        append(withKind(line, session), kReceiveDoneColour);
        SetDlgItemText(kTransferState, state);
        m_bReceiveStart = true;
        m_dwReceivedBase = total;
    } else if (record.dwDataKind == kDataCancelled) {
        CString line = tickPrefixed("");
        line.AppendFormat("接收取消\t%i\t%i。\r\n", static_cast<int>(record.dwDataLength),
                          static_cast<int>(received));
        append(line, kReceiveDoneColour);
    } else if (record.dwDataKind == kCommDataPartial) {
        SetDlgItemText(kTransferState, state);
    }
    m_dwBytesReceived = total;
    showCounters();
}

CString CDlgCommStatus::withKind(const CString& line, const std::optional<SessionSummary>& session) const {
    if (!m_bKindPrefix || !session || !session->hasSocketSession)
        return line;
    CString text;
    text.Format("(%s) %s", ServerKindName(session->serverKind), line.GetString());
    return text;
}

CString CDlgCommStatus::tickPrefixed(LPCSTR text) const {
    CString line;
    if (m_bTickPrefix)
        line.Format("(%d)", static_cast<int>(GetTickCount()));
    return line + text;
}

void CDlgCommStatus::append(const CString& text, COLORREF colour) {
    if (m_log.m_hWnd)
        m_log.AppendLine(text, colour);
}

void CDlgCommStatus::showCounters() {
    CString text;
    text.Format("%i", static_cast<int>(m_dwPacketsSent));
    SetDlgItemText(kPacketsSent, text);
    text.Format("%i", static_cast<int>(m_dwPacketsReceived));
    SetDlgItemText(kPacketsReceived, text);
    text.Format("%d B", static_cast<int>(m_dwBytesSent));
    SetDlgItemText(kBytesSent, text);
    text.Format("%d B", static_cast<int>(m_dwBytesReceived));
    SetDlgItemText(kBytesReceived, text);
}

void CDlgCommStatus::showMonitoredServer(const CString& text) {
    m_monitored = text;
    SetDlgItemText(kMonitoredServer, text);
}

void CDlgCommStatus::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAgeTimer)
        return;
    for (int i = 0; i < 5; ++i) {
        CString text;
        text.Format("%d s", m_nAges[i]);
        SetDlgItemText(static_cast<int>(kAgeControls[i]), text);
        ++m_nAges[i];
    }
}

void CDlgCommStatus::BuildFilterMenu(CMenu& menu, const std::vector<SessionSummary>& sessions) const {
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | (m_dwFilter ? 0 : MF_CHECKED), kAllServersCommand, kAllServers);
    for (const SessionSummary& session : sessions) {
        if (!session.connected)
            continue;
        CString text;
        if (m_bKindPrefix)
            text.Format("%s %s:%d", ServerKindName(session.serverKind), session.host.c_str(),
                        static_cast<int>(session.port));
        else
            text.Format("%s:%d", session.host.c_str(), static_cast<int>(session.port));
        menu.AppendMenu(MF_STRING | (session.handle == m_dwFilter ? MF_CHECKED : 0), session.handle, text);
    }
}

void CDlgCommStatus::ChooseFilter(UINT nCommand, const std::vector<SessionSummary>& sessions) {
    if (nCommand == kAllServersCommand) {
        m_dwFilter = 0;
        showMonitoredServer(kAllServers);
        return;
    }
    for (const SessionSummary& session : sessions) {
        if (session.handle != nCommand)
            continue;
        m_dwFilter = session.handle;
        CString text;
        text.Format("%s:%d", session.host.c_str(), static_cast<int>(session.port));
        showMonitoredServer(text);
    }
}

void CDlgCommStatus::OnFilterButton() {
    const std::vector<SessionSummary> sessions = CollectAllSessions();
    if (sessions.empty())
        return;
    CMenu menu;
    BuildFilterMenu(menu, sessions);
    POINT at{};
    GetCursorPos(&at);
    const UINT command = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this));
    if (command)
        ChooseFilter(command, sessions);
}

void OpenCommStatusWindow(HWND hFallbackParent, DWORD* pTestSwitch) {
    if (HWND open = GetCommStatusWindow()) {
        ShowWindow(open, SW_SHOW);
        return;
    }
    CWnd* parent = AfxGetMainWnd();
    if (!parent && hFallbackParent)
        parent = CWnd::FromHandle(hFallbackParent);
    auto* window = new CDlgCommStatus(parent);
    if (!window->m_hWnd) {
        delete window;
        return;
    }
    window->SetTestPacketSwitch(pTestSwitch);
    window->ShowWindow(SW_SHOW);
    SetCommStatusWindow(window->m_hWnd);
}

void CloseCommStatusWindow() {
    if (HWND open = GetCommStatusWindow())
        SendMessage(open, WM_CLOSE, 0, 0);
}

void ShowStatusWindow(const CPtrArray* pArguments) {
    if (!pArguments || pArguments->GetSize() < 2)
        return;
    if (HWND open = GetCommStatusWindow()) {
        ShowWindow(open, SW_SHOW);
        return;
    }
    const HWND parent = pArguments->GetSize() > 2 ? static_cast<HWND>(pArguments->GetAt(2)) : nullptr;
    OpenCommStatusWindow(parent, static_cast<DWORD*>(pArguments->GetAt(1)));
}
