#include "lmr/settings/internet_handle.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/messages/registered_messages.h"
#include "platform/base/gbk.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/net/wininet.h"
#include "platform/window/message_api.h"

#include <string>
#include <string_view>

namespace {

constexpr const char* kNoHelpText = "这是什么?";
// The per-user settings folder ("Setting\UserSeting\").
constexpr int kUserSettingsFolder = 50;

// The position of needle at a character start of text (a GBK trail byte is never a match), or npos.
size_t findAtCharacter(std::string_view text, std::string_view needle, size_t from) {
    for (size_t at = from; at < text.size(); at += platform::GbkCharLength(text, at)) {
        if (text.compare(at, needle.size(), needle) == 0)
            return at;
    }
    return std::string_view::npos;
}

// The tip record to the main window, which shows it.
LRESULT SendTipToMainWindow(MainFrameTipRecord& record) {
    HWND mainWindow = GetSettingsHooks().getMainWindow ? GetSettingsHooks().getMainWindow() : nullptr;
    if (mainWindow == nullptr)
        return 0;
    const UINT message = messages::GetMainWindowMessage();
    return SendMessage(mainWindow, message, static_cast<WPARAM>(message) + 500,
                       reinterpret_cast<LPARAM>(&record));
}

} // namespace

CString CPublicData::GetUrl(const CString& section, const CString& key) {
    if (section.IsEmpty() || key.IsEmpty())
        return CString();
    CString value;
    ReadSetting(section, key, &value, GetUserPath(kUserSettingsFolder, 0) + "urlconfig.ini", CString());
    return value;
}

CString CPublicData::GetHelpID(const CString& caption) {
    if (caption.IsEmpty())
        return kNoHelpText;
    const CString file = GetUserPath(kUserPathSettings, 0) + "HelpID.cfg";
    const std::string path = platform::NativePath(static_cast<LPCSTR>(file));
    std::string content;
    if (!platform::ReadWholeFile(path, content))
        return kNoHelpText;
    const std::string_view tag(caption, static_cast<size_t>(caption.GetLength()));
    const size_t found = findAtCharacter(content, tag, 0);
    if (found == std::string::npos) {
        platform::RewriteFileLocked(path, [&](std::string& current) {
            if (findAtCharacter(current, tag, 0) != std::string::npos)
                return false;
            current += "\r\n" + std::string(tag) + "\r\n";
            return true;
        });
        return kNoHelpText;
    }
    size_t start = found + tag.size();
    const size_t end = findAtCharacter(content, tag.substr(0, 1), start);
    while (start < content.size() && (content[start] == '\r' || content[start] == '\n'))
        ++start;
    const std::string text =
        content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return text.empty() ? CString(kNoHelpText) : CString(text.c_str());
}

int CPublicData::IsUrlReachable(const CString& url) {
    if (!IsOpenableWebAddress(url))
        return 0;
    InternetHandle session{InternetOpen("lmr", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (session.handle == nullptr)
        return 0;
    DWORD timeout = kUrlCheckTimeoutMs;
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOption(session.handle, option, &timeout, sizeof(timeout));
    InternetHandle request{InternetOpenUrl(
        session.handle, url, nullptr, 0,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_TRANSFER_BINARY, 0)};
    if (request.handle == nullptr)
        return 0;
    DWORD status = 200;
    DWORD size = sizeof(status);
    HttpQueryInfo(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    return status == 200 ? 1 : 0;
}

void CPublicData::ShowTipMessage(int x, int y, const CString& title, const CString& text, int, int flags,
                                 int delay) {
    if (GetSettingsHooks().showDataTip)
        GetSettingsHooks().showDataTip(x, y, title, text, flags, delay);
}

void CPublicData::ShowTipMessageById(int x, int y, UINT titleId, UINT textId, int unused) {
    CString title, text;
    if (!title.LoadString(titleId) || !text.LoadString(textId))
        return;
    ShowTipMessage(x, y, title, text, unused, 0);
}

void CPublicData::HideTip() {
    if (GetSettingsHooks().hideDataTip)
        GetSettingsHooks().hideDataTip();
}

LRESULT CPublicData::SendToMainFrame(CWnd* owner, int toolId, const CString& title, const CString& text,
                                     int left, int top, int right, int bottom) {
    MainFrameTipRecord record{toolId, title, text, left, top, right, bottom, owner};
    return SendTipToMainWindow(record);
}

LRESULT CPublicData::ShowDataTip(CWnd* owner, int delay, const CString& title, const CString& text,
                                 const RECT& area) {
    MainFrameTipRecord record{0, title, text, area.left, area.top, area.right, area.bottom, owner, delay};
    return SendTipToMainWindow(record);
}
