#include "lmr/info/web/login_cookies.h"

#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/info/web/page_command_text.h"

#include "platform/base/gbk.h"

#include <string>

namespace {
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos)
        return {};
    const size_t end = url.find_first_of(":/?#", start + 3);
    std::string host = url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
    return host.find('@') == std::string::npos ? host : std::string();
}

bool InDomain(const std::string& host, std::string domain) {
    if (!domain.empty() && domain.front() == '.')
        domain.erase(0, 1);
    if (domain.empty() || host.size() < domain.size())
        return false;
    if (!EqualsNoCase(host.substr(host.size() - domain.size()), domain))
        return false;
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}
} // namespace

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
    const std::string page = static_cast<LPCSTR>(address);
    const std::string domain = static_cast<LPCSTR>(LoginCookieDomain());
    if (!StartsWithNoCase(page, "https://") || !InDomain(HostOf(page), domain))
        return 0;
    const CString* texts[] = {&values.session, &values.ticket, &values.openId, &values.picture,
                              &values.nickname};
    int set = 0;
    for (size_t i = 0; i < std::size(kLoginCookieNames); ++i, ++set)
        browser.SetCookie({kLoginCookieNames[i], EncodeCookieValue(*texts[i]), domain, "/", true, false});
    return set;
}

void DeleteLoginCookies(platform::WebView& browser) {
    const std::string domain = static_cast<LPCSTR>(LoginCookieDomain());
    for (const char* name : kLoginCookieNames)
        browser.DeleteCookie(name, domain);
}
