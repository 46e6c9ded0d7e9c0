// The trading window's session with the trading service: login with the main program's account,
// keep-alive every 7 seconds, the poll of the current tab every 3 seconds, and logout.
#include <algorithm>
#include <cstring>

#include "common/messages/rorovozi_records.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/rorovozi_dlg.h"
#include "rorovozi/service_requests.h"
#include "rorovozi/settings_files.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr int kPasswordChangeAccepted = -1029;

void copyBounded(char* field, size_t size, const std::string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), size));
}

} // namespace

bool CRorovoziDlg::onSessionCommand(int id, LPARAM lParam, LRESULT* result) {
    *result = 1;
    switch (id) {
    case kStartTradingSessionCommand:
        startSession();
        return true;
    case kEndSessionCommand:
        endSession();
        return true;
    case kLoginSucceededCommand:
        SaveLogin(GetTradingContext());
        return true;
    case kLoginRefusedCommand:
        return true;
    case kKeepAliveFailedCommand:
        onKeepAliveFailed();
        *result = 0;
        return true;
    case kPasswordChangedCommand:
        onPasswordChanged(static_cast<int>(lParam));
        return true;
    case kPriceListCommand:
        if (lParam)
            ApplyPriceList(GetTradingContext(), reinterpret_cast<const char*>(lParam));
        return true;
    default:
        return false;
    }
}

void CRorovoziDlg::startSession() {
    SendMessage(WM_COMMAND, kEndSessionCommand, 0);
    LoginToService();
    TradingContext& context = GetTradingContext();
    context.Downloader->StartDownload(PriceListRequest(context));
    PostMessage(WM_TIMER, kPollTimer, 0);
    SetTimer(kKeepAliveTimer, kKeepAliveMs, nullptr);
    if (m_parent && ::IsWindow(m_parent)) {
        SessionInfoRecord info;
        info.addrType = context.AddrType;
        copyBounded(info.infoHost, 64, context.InfoHost);
        copyBounded(info.userId, 64, context.UserId);
        sendToParent(kSessionInfoTag, &info, sizeof info);
    }
}

void CRorovoziDlg::LoginToService() {
    TradingContext& context = GetTradingContext();
    LoadAccountIdentity(context);
    const ServerEntry* server = context.SelectedServer();
    // A selected server outside the list is no server: no login.
    if (context.UserId.empty() || context.Password.empty() || !server)
        return;
    context.AddrType = server->AddrType;
    context.OrderHost = server->OrderAddress;
    context.InfoHost = server->InfoAddress;
    context.Downloader->SetLoginWindow(GetSafeHwnd());
    const DownloadRequest login = LoginRequest(context);
    context.Downloader->StartDownload(login);
    WriteDebugLog("OnLogin: " + LoggedAddress(login.url));
    SetTimer(kPollTimer, kLoginPollMs, nullptr);
}

void CRorovoziDlg::endSession() {
    TradingContext& context = GetTradingContext();
    context.SessionKey.clear();
    context.Downloader->FreeKeptReplies();
    context.Downloader->StartDownload(LogoutRequest(context));
    KillTimer(kPollTimer);
    KillTimer(kKeepAliveTimer);
    Invalidate(TRUE);
}

void CRorovoziDlg::onKeepAliveFailed() {
    if (GetTradingContext().UserId.empty())
        return;
    SendMessage(WM_COMMAND, kEndSessionCommand, 0);
    PostMessage(WM_COMMAND, kStartTradingSessionCommand, 0);
}

void CRorovoziDlg::onPasswordChanged(int code) {
    if (code == kPasswordChangeAccepted) {
        PostMessage(WM_COMMAND, kEndSessionCommand, 0);
        MessageBox("密码修改成功，请重新登录交易系统！", nullptr, MB_OK);
        return;
    }
    const auto& texts = GetTradingContext().ErrorTexts;
    auto known = texts.find(code);
    const std::string message =
        known != texts.end() ? "密码修改失败:" + known->second : "密码修改失败:" + std::to_string(code);
    MessageBox(message.c_str(), nullptr, MB_OK);
}

void CRorovoziDlg::pollTick() {
    TradingContext& context = GetTradingContext();
    if (!context.SignedIn())
        return;
    const int tab = m_tabs.GetSafeHwnd() ? m_tabs.GetCurSel() : -1;
    context.Downloader->StartDownload((tab < kPositionsTab || tab == kAccountTab)
                                          ? UserDataRequest(context)
                                          : OrderDataRequest(context, tab + 1));
    SetTimer(kPollTimer, kPollMs, nullptr);
}

void CRorovoziDlg::keepAliveTick() {
    TradingContext& context = GetTradingContext();
    context.Downloader->StartDownload(KeepAliveRequest(context));
}

void CRorovoziDlg::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case kPollTimer:
        pollTick();
        return;
    case kKeepAliveTimer:
        keepAliveTick();
        return;
    default:
        CSkinManager::OnTimer(nIDEvent);
    }
}
