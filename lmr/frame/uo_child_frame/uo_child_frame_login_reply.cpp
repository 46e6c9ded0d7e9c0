// The login answer's way through the page frame: the answer a connection delivers with its connected
// notification is read here (the server's identification, the flags, the login block, the delay and
// the refusal text), then goes to the login's worker; the worker hands its task back with
// "ZOV_GET_ZOVMAIN" sub-code 112, and the frame takes the servers, rights and allowed markets over on
// the user-interface thread.
#include "lmr/frame/chat_program.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/login_answer_options.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/login_deal.h"
#include "lmr/settings/public_data.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_thread_data.h"
#include "common/config/info_provider.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/store/server_capability.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <memory>

namespace {

// What the completion window is told once the frame has finished with the reply.
constexpr WPARAM kLoginReplyDone = 1033;
constexpr DWORD kLoginDealPollMillis = 10;
// The main window is told that an edition without chat rights logged in.
constexpr WPARAM kChatRefusedCode = 1027;
constexpr LPARAM kChatRefusedValue = 10;
constexpr DWORD kTradeBarAccountCode = 308;

struct TradeBarAccount {
    DWORD zero;
    char account[64];
};
static_assert(sizeof(TradeBarAccount) == 68);

CString EditionName() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return CString();
    return app->GetProfileString("主程序版本名称", "版本名称", app->m_pszAppName);
}

void EmptyNameList(CDavudiRarEvir& names) {
    names.m_values.RemoveAll();
    names.m_modes.RemoveAll();
}

} // namespace

int CUOChildFrame::HandleLoginAnswer(CommNotifyRecord* record, const BYTE* extra) {
    if (record == nullptr || record->pData == nullptr)
        return 0;
    UnpackedAnswer unpacked;
    const BYTE* packet =
        UnpackCompressedPacket(static_cast<const BYTE*>(record->pData), record, &unpacked, nullptr);
    LoginAnswer answer;
    if (!ReadLoginAnswer(packet, record->dwDataLength, &answer))
        return 0;
    CPublicData* settings = GetPublicData();
    if (answer.kind == kNameListAnswerKind)
        EmptyNameList(settings->m_davudiRarEvir);
    if (answer.kind == kLoginAnswerKind)
        KeptLoginAnswer().serverValue = answer.serverId;
    CommThreadData* server = nullptr;
    CCommConnection* connection =
        GetCommDataManager().FindConnectionByHandle(record->dwHandle, nullptr, &server);
    if (answer.kind != kNameListAnswerKind) {
        // The identification's low word says what the server serves itself; the store reads it.
        ServerCapabilityWord = LOWORD(answer.serverId);
        if (connection != nullptr)
            if (CWinApp* app = AfxGetApp())
                app->WriteProfileInt("服务器标识", ServerNameText(connection->Record().szName),
                                     static_cast<int>(answer.serverId));
    }
    if (answer.flags & kLoginStopsEarly)
        return 1;
    if (answer.kind == kLoginAnswerKind && answer.textLength >= 0 && record->dwDataLength > 0) {
        std::memcpy(settings->m_loginBlock, answer.loginBlock, kLoginBlockSize);
        QuoteOptionWord() = answer.flags;
    }
    if (answer.type == kDelayAnswerType)
        KeptLoginAnswer().delay = LoginAnswerDelay(answer);
    // The flags' low bits name the channels this server serves as well.
    if (answer.kind != kNameListAnswerKind && server != nullptr)
        server->m_dwRights = answer.flags;
    StartLoginWorker(record, packet, answer, extra);
    if (answer.status < 0)
        ShowOpenPrompt(answer.text, 0);
    ApplyLoginOptions(record);
    return 0;
}

void CUOChildFrame::StartLoginWorker(const CommNotifyRecord* record, const BYTE* packet,
                                     const LoginAnswer& answer, const BYTE* extra) {
    auto task = std::make_unique<LoginDealTask>();
    task->rights = std::make_unique<UserRights>();
    task->rights->CopyFrom(*GetPublicData()->m_userRights);
    task->notifyWindow = m_hWnd;
    task->notifyMessage = messages::GetMainWindowMessage();
    task->notifyRecord = *record;
    task->notifyRecord.pData = nullptr;
    task->stockLogin = answer.kind == kLoginAnswerKind ? TRUE : FALSE;
    task->accepted = answer.status >= 0 ? TRUE : FALSE;
    task->answerKind = answer.kind;
    if (extra != nullptr)
        std::memcpy(task->extra, extra, sizeof task->extra);
    if (StartLoginDeal(task.release(), packet, record->dwDataLength))
        ++m_loginDeals;
}

void CUOChildFrame::ApplyLoginOptions(CommNotifyRecord*) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr)
        return;
    PrepareTradingBarAfterLogin();
    if (main->m_hWnd != nullptr)
        main->ReloadHypertextTitle();
    GetPublicData()->m_connectionCounter = 0;
}

LRESULT CUOChildFrame::OnServerLoginReply(LoginDealTask* task) {
    std::unique_ptr<LoginDealTask> owned(task);
    if (owned == nullptr)
        return 0;
    --m_loginDeals;
    CPublicData* settings = GetPublicData();
    settings->m_serverList.Copy(owned->expressList);
    SendAccountToTradeBar();
    settings->m_rightsTexts.Copy(owned->groupList);
    settings->m_userRights->CopyFrom(*owned->rights);
    // The information provider chosen for the earlier server is worked out anew for this one.
    if (IsFullLoginWithText(owned->reply))
        ResetInfoProvider();
    if (owned->marketsReplaced)
        CopyMarketSet(settings->m_allowedMarkets, owned->allowedMarkets);
    const CString edition = EditionName();
    if (!settings->m_chatPermission.IsEmpty() && !edition.IsEmpty() &&
        settings->m_chatPermission.Find(edition) != 0) {
        settings->m_userRights->m_chatNumber = 0;
        LaunchChatProgram(settings->m_userRights.get(), GetMainFrameObject(), 0);
        if (CMainFrame* main = GetMainFrameObject())
            main->PostMessage(messages::GetMainWindowMessage(), kChatRefusedCode, kChatRefusedValue);
    }
    if (owned->accepted && owned->answerKind != kNameListAnswerKind) {
        settings->m_connectionCounter = 0;
        UpdateTrayState(1.0f);
        // The connect succeeded: a later break is the reconnect's business, not a tip.
        GetCommDataManager().m_bLoginPending = 0;
        int channel = 0;
        CommThreadData* server = nullptr;
        GetCommDataManager().FindConnectionByHandle(owned->notifyRecord.dwHandle, &channel, &server);
        const DWORD rights = server != nullptr ? server->m_dwRights & 0xFFFF : 0;
        const UINT message = messages::GetMainWindowMessage();
        PostMessage(message, message + main_offset::ConnectionChanged,
                    static_cast<LPARAM>((static_cast<DWORD>(channel) & 0xFFFF) << 16 | rights));
        // A quote login may have brought new tree files: the information tree is built anew.
        if (owned->stockLogin)
            ReloadInfoTree();
    }
    if (owned->completionWindow != nullptr)
        ::PostMessage(owned->completionWindow, owned->completionMessage, kLoginReplyDone, 0);
    // A configuration may have rewritten the chat program's settings: the chat program is told once
    // the frame has taken the result. This runs here rather than on the worker, on the thread that
    // owns the windows, while the rights the result brought are the program's.
    if (HasReplyText(owned->reply))
        LaunchChatProgram(settings->m_userRights.get(), GetParent(), 0);
    return 1;
}

void CUOChildFrame::ReloadInfoTree() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    auto* bar = dynamic_cast<CDlgToolBarInfoTree*>(FindControlBar(main->GetBarMap(), kInfoTreeBarId));
    if (HasLiveWindow(bar) && bar->GetInfoTree() != nullptr)
        bar->LoadTreeFromIni(bar->GetInfoTree(), kInfoTreeFileName, nullptr);
}

void CUOChildFrame::SendAccountToTradeBar() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    CControlBar* bar = FindControlBar(main->GetBarMap(), static_cast<WORD>(kTradingBarId));
    if (!HasLiveWindow(bar))
        bar = main->GetControlBar(kTradingBarId);
    if (!HasLiveWindow(bar))
        return;
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase().ReadSitePublicInfo(site, GetCommIniPath());
    TradeBarAccount account{};
    std::strncpy(account.account, site.szUser, sizeof account.account);
    COPYDATASTRUCT copy{};
    copy.dwData = kTradeBarAccountCode;
    copy.cbData = sizeof account;
    copy.lpData = &account;
    bar->SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(bar->m_hWnd), reinterpret_cast<LPARAM>(&copy));
}

void CUOChildFrame::WaitForLoginDeals() {
    // The workers' sends are served while waiting; each ends with its hand-back.
    while (m_loginDeals > 0) {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        if (m_loginDeals > 0)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kLoginDealPollMillis, QS_SENDMESSAGE);
    }
}
