// The login page's OK: which account the sessions log in with, confirmed by the web verification
// interface when one is configured, or the guest identity.
#include "recv/property_page_login.h"

#include "common/config/program_profile.h"
#include "common/config/comm_thread_data.h"
#include "common/config/uo_config_base.h"
#include "common/config/url_coding.h"
#include "common/config/web_address.h"
#include "common/config/web_http_request.h"
#include "common/config/web_text.h"
#include "platform/base/profile.h"
#include "platform/net/wininet.h"
#include "platform/window/message_box.h"
#include "recv/comm_site_settings.h"
#include "recv/library_profile.h"
#include "recv/text_fields.h"

namespace comm_library {

namespace {

constexpr int kSessionFieldLimit = 63;
constexpr int kVerifiedFieldLimit = 31;
// The guest password is the guest name with this ending; a setting, so a service can change it.
constexpr char kDefaultGuestSuffix[] = "_gst";

void storeField(char* field, size_t width, const CString& text, int limit) {
    PutTextInField(field, width, text.Left(limit));
}

// The account and its password go over TLS only, in a form's body, never in an address a server
// or a proxy logs. A service that takes no form (it answers it with anything but 200) is asked once
// more the way such services were built, the two values in the query, over TLS all the same.
CString AskVerification(const CString& address, const CString& form) {
    CString reply;
    if (WebHttpRequest(address, form, &reply, TRUE, TRUE))
        return reply;
    return HttpGetText(address + "?" + form);
}

LPCSTR refusalReason(const CString& code) {
    if (code == "0")
        return "未注册的账号";
    if (code == "-1")
        return "有为空的参数";
    if (code == "-2")
        return "手机号码不规范或手机号错误";
    return "账号密码错误";
}

} // namespace

CString CPropertyPageLogin::UserPageSetting(LPCSTR lpszKey, LPCSTR lpszDefault) {
    char value[512] = {};
    GetPrivateProfileString("用户页面", lpszKey, lpszDefault, value, sizeof value, ProgramProfileFile());
    return value;
}

bool CPropertyPageLogin::NetworkUsable() const {
    // A server on this machine needs no network, so the demo market logs in offline too.
    SiteRecord& site = CommSettingsSite();
    const int channel = GetSiteDefaultChannel(site);
    ServerRecord entry;
    if (CUOConfigBase().ReadServerRecord(SetCurrentServerName(channel, FALSE, nullptr, FALSE), entry,
                                         CUOConfigBase::kAnyChannel, LibraryProfileFile()) &&
        IsLoopbackServerAddress(entry.szAddress))
        return true;
    return InternetGetConnectedState(nullptr, 0) != FALSE;
}

bool CPropertyPageLogin::TakeAccount() {
    SiteRecord& site = CommSettingsSite();
    CString user;
    CString password;
    m_userEdit.GetWindowText(user);
    m_passwordEdit.GetWindowText(password);
    const CString address = UserPageSetting("验证接口");
    if (address.IsEmpty()) {
        storeField(site.szUser, sizeof site.szUser, user, kSessionFieldLimit);
        storeField(site.szPassword, sizeof site.szPassword, password, kSessionFieldLimit);
        return true;
    }
    user = user.Left(kVerifiedFieldLimit);
    password = password.Left(kVerifiedFieldLimit);
    const CString form = "m=" + UrlEncode(user) + "&p=" + UrlEncode(password);
    WritePrivateProfileString("用户页面", "验证地址",
                              address + "?m=" + UrlEncode(user) + "&p=", ProgramProfileFile());
    const CString reply = IsSecureWebAddress(address) ? AskVerification(address, form) : CString();
    const int bar = reply.Find('|');
    const CString code = bar < 0 ? CString() : reply.Left(bar);
    if (code.CompareNoCase("1") != 0) {
        ::MessageBox(m_hWnd, CString("账号验证失败：") + refusalReason(code), "提示", MB_OK | MB_ICONWARNING);
        return false;
    }
    storeField(site.szConfirmedUser, sizeof site.szConfirmedUser, user, kVerifiedFieldLimit);
    storeField(site.szConfirmedPassword, sizeof site.szConfirmedPassword, password, kVerifiedFieldLimit);
    // The rest names the server account: "<user>|<password>", or a password alone.
    const CString rest = reply.Mid(bar + 1);
    const int second = rest.Find('|');
    storeField(site.szUser, sizeof site.szUser, second < 0 ? CString() : rest.Left(second),
               kSessionFieldLimit);
    storeField(site.szPassword, sizeof site.szPassword, second < 0 ? rest : rest.Mid(second + 1),
               kSessionFieldLimit);
    return true;
}

void CPropertyPageLogin::TakeGuestIdentity() {
    SiteRecord& site = CommSettingsSite();
    const CString guest = UserPageSetting("游客身份");
    storeField(site.szUser, sizeof site.szUser, guest, kSessionFieldLimit);
    storeField(site.szPassword, sizeof site.szPassword,
               guest + UserPageSetting("游客密码后缀", kDefaultGuestSuffix), kSessionFieldLimit);
}

} // namespace comm_library
