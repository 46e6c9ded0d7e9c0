#include "rorovozi/download_file_ctrl.h"

#include <algorithm>
#include <cctype>

#include "common/messages/leading_number.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "rorovozi/service_requests.h"
#include "rorovozi/trading_context.h"

namespace {

constexpr char kControlText[] = "HttpDownload";

std::string upperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Which request of the order service a form makes: its first field's name ("login", "chpass", ...),
// never the value, which holds the account, the session key or passwords. Empty for a GET.
std::string requestKind(const DownloadRequest& request) {
    return request.form.substr(0, request.form.find('='));
}

bool has(const std::string& url, const char* word) {
    return url.find(word) != std::string::npos;
}

} // namespace

CDownloadFileCtrl::~CDownloadFileCtrl() {
    FreeKeptReplies();
    StopWorkers();
}

BOOL CDownloadFileCtrl::CreateControl(CWnd* mainWindow) {
    return CreateEx(0, nullptr, kControlText, WS_CHILD, CRect(0, 0, 0, 0), mainWindow, kControlId);
}

const std::string* CDownloadFileCtrl::KeptReply(KeptReplyKind kind) const {
    return m_kept[kind] ? &*m_kept[kind] : nullptr;
}

void CDownloadFileCtrl::FreeKeptReplies() {
    for (auto& kept : m_kept)
        kept.reset();
}

bool CDownloadFileCtrl::OnCheckTime(const DownloadRequest&, const std::string&) {
    return true;
}

HWND CDownloadFileCtrl::mainWindow() const {
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    return parent ? parent->GetSafeHwnd() : nullptr;
}

void CDownloadFileCtrl::post(HWND window, int command, LPARAM value) const {
    ::PostMessage(window, WM_COMMAND, static_cast<WPARAM>(command), value);
}

void CDownloadFileCtrl::keep(KeptReplyKind kind, const std::string& reply) {
    if (m_kept[kind] && *m_kept[kind] == reply)
        return;
    m_kept[kind] = reply;
    post(mainWindow(), kRefreshViewCommand, 0);
}

void CDownloadFileCtrl::OnFinished(const DownloadRequest& request, const char* body, size_t length) {
    const std::string reply(body ? body : "", body ? length : 0);
    const LPARAM code = LeadingNumber(reply);
    const std::string kind = requestKind(request);
    const std::string& url = request.url;
    WriteDebugLog("DownloadFile_OnFinished: " + LoggedAddress(url));
    TradingContext& context = GetTradingContext();
    if (kind == "login") {
        WriteDebugLog("Response_Finished: " + kind);
        HWND target = IsWindow(m_loginWindow) ? m_loginWindow : mainWindow();
        if (upperCased(reply).rfind("OK", 0) == 0) {
            context.SessionKey = reply.size() > 3 ? reply.substr(3) : std::string();
            post(target, kLoginSucceededCommand, 0);
        } else {
            post(target, kLoginRefusedCommand, code);
        }
    } else if (kind == "active") {
        if (!has(upperCased(reply), "TRUE")) {
            WriteDebugLog("Response_Finished: " + kind + " Ret:" + reply);
            post(mainWindow(), kKeepAliveFailedCommand, code);
        }
    } else if (kind == "chpass") {
        WriteDebugLog("Response_Finished: " + kind + " Ret:" + reply);
        post(mainWindow(), kPasswordChangedCommand, code);
    } else if (kind == "placeorder") {
        WriteDebugLog("Response_Finished: " + kind);
        post(m_orderWindow, kOrderReplyCommand, code);
    } else if (has(url, "GetUserData.aspx")) {
        keep(kUserDataReply, reply);
    } else if (has(url, "type=1")) {
        keep(kPositionsReply, reply);
    } else if (has(url, "type=2")) {
        keep(kPendingReply, reply);
    } else if (has(url, "type=3")) {
        keep(kHistoryReply, reply);
    } else if (has(url, "getnewpriceall")) {
        ::SendMessage(mainWindow(), WM_COMMAND, kPriceListCommand, reinterpret_cast<LPARAM>(reply.c_str()));
    } else {
        post(mainWindow(), kRefreshViewCommand, 0);
    }
}

void CDownloadFileCtrl::OnError(const DownloadRequest& request) {
    const std::string kind = requestKind(request);
    WriteDebugLog("Response_Error: " + kind);
    if (kind == "login")
        post(IsWindow(m_loginWindow) ? m_loginWindow : mainWindow(), kLoginRefusedCommand, -1);
    else if (kind == "placeorder")
        post(m_orderWindow, kOrderReplyCommand, -1);
    else if (kind == "active")
        post(mainWindow(), kKeepAliveFailedCommand, -1);
    else if (kind == "chpass")
        post(mainWindow(), kPasswordChangedCommand, -1);
}
