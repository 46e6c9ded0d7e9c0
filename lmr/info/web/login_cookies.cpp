#include "lmr/info/web/login_cookies.h"

#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"

#include "platform/base/gbk.h"
#include "platform/net/url_parts.h"

#include <string>

LoginCookieValues CurrentLoginCookieValues() {
    const WebLoginState& state = GetWebLoginState();
    return {state.chatAppReply, state.ticket, state.unionId, state.avatarAddress, state.nickname};
}

CString LoginCookieDomain() {
    return WebServiceAddress("zhibo", "domain");
}

std::string EncodeCookieValue(const CString& gbk) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : platform::GbkToUtf8(static_cast<LPCSTR>(gbk))) {
        if (c > 0x20 && c < 0x7F && c != ';' && c != ',' && c != '%' && c != '"' && c != '\\')
            out += static_cast<char>(c);
        else
            out += std::string{'%', kHex[c >> 4], kHex[c & 15]};
    }
    return out;
}

int SetLoginCookies(platform::WebView& browser, const LoginCookieValues& values, const CString& address) {
    return SetLoginCookies(browser, values, address, LoginCookieDomain());
}

int SetLoginCookies(platform::WebView& browser, const LoginCookieValues& values, const CString& address,
                    const CString& cookieDomain) {
    const std::string domain = static_cast<LPCSTR>(cookieDomain);
    platform::UrlParts page;
    if (!platform::ParseUrl(static_cast<LPCSTR>(address), &page) || page.scheme != "https" ||
        !page.user.empty() || !platform::HostInCookieDomain(page.host, domain))
        return 0;
    const CString* texts[] = {&values.session, &values.ticket, &values.openId, &values.picture,
                              &values.nickname};
    int set = 0;
    for (size_t i = 0; i < std::size(kLoginCookieNames); ++i, ++set)
        browser.SetCookie({kLoginCookieNames[i], EncodeCookieValue(*texts[i]), domain, "/", true, false});
    return set;
}

void DeleteLoginCookies(platform::WebView& browser) {
    DeleteLoginCookies(browser, LoginCookieDomain());
}

void DeleteLoginCookies(platform::WebView& browser, const CString& cookieDomain) {
    const std::string domain = static_cast<LPCSTR>(cookieDomain);
    for (const char* name : kLoginCookieNames)
        browser.DeleteCookie(name, domain);
}
