#include "recv/user_check.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/login_server_entry.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/coin_ledger_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"
#include "recv/idle_pump.h"
#include "recv/in_process_binding.h"
#include "recv/module_version_text.h"
#include "recv/notify_types.h"
#include "recv/session_trace.h"
#include "recv/uo_communication.h"
#include "recv/user_pwd_search_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr char kAddressFile[] = "userCheckAddr.cfg";
constexpr char kAddressSection[] = "TCP/IP";
constexpr char kChosenEntryKey[] = "默认项";
constexpr DWORD kVerifierConnectFlags = 0x2002; // up at once without a login, never compressed
constexpr size_t kTextLengthOffset = 16;
constexpr size_t kTextOffset = 20;
constexpr size_t kVersionTextOffset = 352;
constexpr size_t kVersionTextWidth = 64;

struct VerifierState {
    std::mutex lock;
    CString host;
    CString port;
    HWND hostWindow = nullptr;
    LONG idleCount = 0;
};

VerifierState& verifier() {
    static VerifierState state;
    return state;
}

// The address found once is kept for every later worker of the program.
const platform::RestingState kVerifierAddressState(
    "verifier address",
    [] {
        VerifierState& state = verifier();
        std::lock_guard guard(state.lock);
        return state.host.IsEmpty() && state.port.IsEmpty() ? std::string() : std::string("cached");
    },
    [] {
        VerifierState& state = verifier();
        std::lock_guard guard(state.lock);
        state.host.Empty();
        state.port.Empty();
    });

const platform::DialogResource userCheckTemplate(TerminalDialogTable(
    CUserCheck::kTemplateId, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 159, 46,
    {
        {CUserCheck::kStatusLine, "Edit", "", ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VISIBLE, 7, 7, 145,
         14},
        {CUserCheck::kSwitchButton, "Button", "切换地址", WS_TABSTOP | WS_VISIBLE, 47, 26, 50, 14},
        {IDCANCEL, "Button", "关闭", WS_TABSTOP | WS_VISIBLE, 102, 26, 50, 14},
    }));

// The leading decimal digits of a text; none give 0.
int leadingNumber(const CString& text) {
    int value = 0;
    for (const char* p = text; *p && std::isdigit(static_cast<unsigned char>(*p)) && value < 100000; ++p)
        value = value * 10 + (*p - '0');
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CUserCheck, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CUserCheck::OnCommData)
END_MESSAGE_MAP()

CUserCheck::CUserCheck(HWND hOwner) : m_hOwner(hOwner) {}

HWND CUserCheck::Start(HWND hOwner, int nMode, const BYTE* pRequest, size_t nLength) {
    auto* worker = new CUserCheck(hOwner);
    worker->m_pending.assign(pRequest, pRequest + nLength);
    worker->m_nMode = nMode;
    if (!worker->Create(kTemplateId, nullptr)) {
        delete worker;
        return nullptr;
    }
    return worker->m_hWnd;
}

int CUserCheck::GetVerifierAddress(CString& strHost, CString& strPort, BOOL bRefresh) {
    VerifierState& state = verifier();
    std::lock_guard guard(state.lock);
    if (!bRefresh && (!state.host.IsEmpty() || !state.port.IsEmpty())) {
        strHost = state.host;
        strPort = state.port;
        return 1;
    }
    const CString file = GetUserPath(4, 0) + kAddressFile;
    const int entry = static_cast<int>(GetPrivateProfileInt(kAddressSection, kChosenEntryKey, 1, file));
    CString key;
    key.Format("Address%i", entry);
    char text[256] = {};
    GetPrivateProfileString(kAddressSection, key, "", text, sizeof text, file);
    strHost = text;
    if (strHost.IsEmpty())
        return 0;
    key.Format("Port%i", entry);
    GetPrivateProfileString(kAddressSection, key, "", text, sizeof text, file);
    strPort = text;
    CString number;
    number.Format("%i", entry);
    WritePrivateProfileString(kAddressSection, kChosenEntryKey, number, file);
    state.host = strHost;
    state.port = strPort;
    return 1;
}

int CUserCheck::ConnectVerifier(BOOL bRefresh) {
    CString host, port;
    if (!GetVerifierAddress(host, port, bRefresh) && host.IsEmpty()) {
        SetDlgItemText(kStatusLine, "");
        return 0;
    }
    // The verification block's account stays empty: the request itself names the user.
    LoginServerEntry target{};
    SetFixedFieldText(target.szAddress, sizeof target.szAddress, host);
    target.nPort = leadingNumber(port);
    CString caption;
    caption.Format("%s:%i", host.GetString(), static_cast<int>(target.nPort));
    SetWindowText(caption);
    if (!host.IsEmpty() && target.nPort > 0)
        m_pManager->ConnectChannel(m_nChannel, FALSE, 0, &target, kVerifierConnectFlags);
    return 0;
}

BOOL CUserCheck::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Requests and answers of the account service hold accounts and passwords: no trace keeps them.
    m_hMarked = m_hWnd;
    SetSecretTrafficWindow(m_hMarked, true);
    UseOwnExportsForChannels();
    m_pManager = std::make_unique<CCommDataManager>();
    // One request, one answer: a broken connection is not made again.
    m_pManager->m_bReconnectTimer = 0;
    m_pManager->AddChannels(m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    const UINT message = messages::CommDataMessage();
    PostMessage(message, message, 0);
    CenterWindow();
    return TRUE;
}

void CUserCheck::OnCancel() {
    DestroyWindow();
}

void CUserCheck::PostNcDestroy() {
    if (m_pManager)
        m_pManager->RemoveAllChannels();
    if (m_dwSession)
        GetThreadCommunication()->SendFile(m_dwSession, 0);
    SetSecretTrafficWindow(m_hMarked, false);
    delete this;
}

LRESULT CUserCheck::OnCommData(WPARAM wParam, LPARAM lParam) {
    const UINT message = messages::CommDataMessage();
    if (wParam == message) {
        ConnectVerifier(FALSE);
        return 0;
    }
    if (wParam != 0 || !lParam || m_bFinished)
        return 0;
    const auto& record = *reinterpret_cast<const CommNotifyRecord*>(lParam);
    switch (record.dwType) {
    case kNotifyConnecting:
        SetDlgItemText(kStatusLine, "正在尝试连接...");
        break;
    case kNotifyHint:
        SetDlgItemText(kStatusLine, "正在连接...");
        break;
    case kNotifyFailed: {
        const auto* reason = static_cast<LPCSTR>(record.pData);
        CString text =
            reason && *reason ? CString("请重试连接，原因：") + reason : CString("请切换地址链接！");
        SetDlgItemText(kStatusLine, text);
        if (m_nMode == kModePasswordQuery && ::IsWindow(m_hOwner))
            ::SendMessage(m_hOwner, message, 1, reinterpret_cast<LPARAM>(text.GetString()));
        break;
    }
    case kCommNotifyConnected: {
        SetDlgItemText(kStatusLine, "连接成功，等待返回...");
        CCommConnection* connection = m_pManager->GetConnection(m_nChannel);
        if (connection && !m_pending.empty()) {
            connection->SendData(m_pending.data(), static_cast<int>(m_pending.size()));
            m_pending.clear();
        }
        break;
    }
    case kCommNotifyData:
        if (record.dwDataKind == kCommDataWholePacket && record.pData)
            routeAnswer(static_cast<const BYTE*>(record.pData), record.dwSecondLength);
        break;
    case kNotifyIdle:
        return PumpOneMessage(verifier().idleCount);
    default:
        break;
    }
    return 0;
}

void CUserCheck::routeAnswer(const BYTE* packet, size_t length) {
    if (m_nMode == kModePasswordQuery) {
        // The dialog reads the answer text at a fixed place: a short answer is padded with zeros
        // so that it never reads past what came.
        std::vector<BYTE> answer(packet, packet + length);
        if (answer.size() < kPasswordAnswerReadLength)
            answer.resize(kPasswordAnswerReadLength, 0);
        if (::IsWindow(m_hOwner))
            ::SendMessage(m_hOwner, messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(answer.data()));
        finish();
        return;
    }
    const std::optional<WORD> type = ReadFieldWithin<WORD>(packet, length, 0);
    const HWND host = GetVerificationHostWindow();
    if (type == kHostAnswerType) {
        // The host is told no length: a ledger goes as a copy whose count names only the rows
        // that came, any other coin record as a copy of its whole size, so the host never reads
        // past the answer.
        const std::vector<BYTE> record = BoundedCoinRecord(packet, length);
        packet = record.data();
        if (::IsWindow(host))
            ::SendMessage(host, messages::CommDataMessage(), kHostAnswerParam,
                          reinterpret_cast<LPARAM>(packet));
    } else if (type == kServerTextType) {
        const LONG stated = ReadFieldWithin<LONG>(packet, length, kTextLengthOffset).value_or(0);
        // The text ends where the packet does, whatever length it states.
        const size_t present = length > kTextOffset ? length - kTextOffset : 0;
        const size_t shown = stated > 0 ? std::min(static_cast<size_t>(stated), present) : 0;
        if (shown > 0) {
            if (IsWindowVisible())
                ShowWindow(SW_HIDE);
            const CString text(reinterpret_cast<const char*>(packet + kTextOffset), static_cast<int>(shown));
            ::MessageBox(::IsWindow(host) ? host : nullptr, text, "提示", MB_ICONWARNING | MB_OK);
        }
    }
    finish();
}

// Leaves the session's notification first: the window goes when its close message comes.
void CUserCheck::finish() {
    m_bFinished = true;
    if (CCommConnection* connection = m_pManager->GetConnection(m_nChannel))
        m_dwSession = connection->GetHandle();
    m_pManager->DisconnectChannel(m_nChannel);
    PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void SetVerificationHostWindow(HWND hWnd) {
    VerifierState& state = verifier();
    std::lock_guard guard(state.lock);
    state.hostWindow = hWnd;
}

HWND GetVerificationHostWindow() {
    VerifierState& state = verifier();
    std::lock_guard guard(state.lock);
    return state.hostWindow;
}

void StartHostVerification(const VerificationRequest* pRequest, HWND hHost) {
    SetVerificationHostWindow(hHost);
    if (!pRequest || !pRequest->pData || static_cast<LONG>(pRequest->dwLength) <= 0)
        return;
    auto* data = static_cast<BYTE*>(pRequest->pData);
    // Only the version text goes in: no machine or account data.
    if (pRequest->dwKind == 2 && pRequest->dwLength >= kVersionTextOffset + kVersionTextWidth) {
        std::memset(data + kVersionTextOffset, 0, kVersionTextWidth);
        std::memcpy(data + kVersionTextOffset, kRecvModuleVersion, sizeof kRecvModuleVersion - 1);
    }
    CUserCheck::Start(nullptr, CUserCheck::kModeHostRequest, data, pRequest->dwLength);
}
