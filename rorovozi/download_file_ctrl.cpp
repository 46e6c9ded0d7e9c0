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

// Which request of the order service a URL makes: its query's first key ("login", "chpass", ...),
// never the value, which holds the account, the session key or passwords.
std::string requestKind(const std::string& url) {
    const size_t mark = url.find('?');
    return mark == std::string::npos ? std::string() : url.substr(mark + 1, url.find('=', mark) - mark - 1);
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

bool CDownloadFileCtrl::OnCheckTime(const std::string&, const std::string&) {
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

void CDownloadFileCtrl::OnFinished(const std::string& url, const char* body, size_t length) {
    const std::string reply(body ? body : "", body ? length : 0);
    const LPARAM code = LeadingNumber(reply);
    WriteDebugLog("DownloadFile_OnFinished: " + LoggedAddress(url));
    TradingContext& context = GetTradingContext();
    if (has(url, "?login")) {
        WriteDebugLog("Response_Finished: " + requestKind(url));
        HWND target = IsWindow(m_loginWindow) ? m_loginWindow : mainWindow();
        if (upperCased(reply).rfind("OK", 0) == 0) {
            context.SessionKey = reply.size() > 3 ? reply.substr(3) : std::string();
            post(target, kLoginSucceededCommand, 0);
        } else {
            post(target, kLoginRefusedCommand, code);
        }
    } else if (has(url, "?active")) {
        if (!has(upperCased(reply), "TRUE")) {
            WriteDebugLog("Response_Finished: " + requestKind(url) + " Ret:" + reply);
            post(mainWindow(), kKeepAliveFailedCommand, code);
        }
    } else if (has(url, "?chpass")) {
        WriteDebugLog("Response_Finished: " + requestKind(url) + " Ret:" + reply);
        post(mainWindow(), kPasswordChangedCommand, code);
    } else if (has(url, "placeorder")) {
        WriteDebugLog("Response_Finished: " + requestKind(url));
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

void CDownloadFileCtrl::OnError(const std::string& url) {
    WriteDebugLog("Response_Error: " + requestKind(url));
    if (has(url, "?login"))
        post(IsWindow(m_loginWindow) ? m_loginWindow : mainWindow(), kLoginRefusedCommand, -1);
    else if (has(url, "placeorder"))
        post(m_orderWindow, kOrderReplyCommand, -1);
    else if (has(url, "?active"))
        post(mainWindow(), kKeepAliveFailedCommand, -1);
    else if (has(url, "?chpass"))
        post(mainWindow(), kPasswordChangedCommand, -1);
}
