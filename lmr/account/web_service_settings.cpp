#include "lmr/account/web_service_settings.h"

#include "lmr/settings/public_data.h"

namespace {

constexpr char kLoginSection[] = "denglu";
constexpr char kChatSection[] = "dovrel";
constexpr char kIpEchoSection[] = "ipecho";
constexpr char kDefaultClientSecret[] = "q8vn2wzk7rtj3mb6xe1po";

CString numberedKey(LPCSTR lpszStem, int nNumber) {
    CString key;
    key.Format("%s%d", lpszStem, nNumber);
    return key;
}

} // namespace

CString WebServiceAddress(LPCSTR lpszSection, LPCSTR lpszKey) {
    return GetPublicData()->GetUrl(lpszSection, lpszKey);
}

CString WebServiceAddressOnHost(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszHostKey, LPCSTR lpszPath) {
    const CString setting = WebServiceAddress(lpszSection, lpszKey);
    if (!setting.IsEmpty())
        return setting;
    const CString host = WebServiceAddress(lpszSection, lpszHostKey);
    return host.IsEmpty() ? CString() : "https://" + host + lpszPath;
}

CString AuthSigningKey() {
    return WebServiceAddress(kLoginSection, "signkey");
}

CString OAuthClientSecret() {
    const CString secret = WebServiceAddress(kLoginSection, "client_secret");
    return secret.IsEmpty() ? CString(kDefaultClientSecret) : secret;
}

CString ChatSigningKey() {
    return WebServiceAddress(kChatSection, "signkey");
}

CString LoginPaneFallbackAddress() {
    return WebServiceAddress(kLoginSection, "fallback");
}

CString IpEchoHost(int nNumber) {
    return WebServiceAddress(kIpEchoSection, numberedKey("host", nNumber));
}

CString IpEchoAddress(int nNumber) {
    return WebServiceAddress(kIpEchoSection, numberedKey("url", nNumber));
}

CString IpEchoPlainAddress() {
    return WebServiceAddress(kIpEchoSection, "plain");
}

bool IsWebLoginConfigured() {
    return !WebServiceAddress(kLoginSection, "login").IsEmpty() && !AuthSigningKey().IsEmpty();
}
