#pragma once
// The signed-in user's login cookies for the operator's pages: the chat sign-in's session id, the
// ticket, the union id, the picture address and the nickname as "PHPSESSID", "ticket", "openId",
// "user_img" and "username", session cookies of the video site's domain ("urlconfig.ini" [zhibo]
// "domain"). They go only to https pages of that domain, marked Secure, and a value that is not
// ASCII travels as percent-encoded UTF-8, so a nickname reaches the site as the site reads it.
#include "platform/base/cstring.h"
#include "platform/window/web_view.h"

struct LoginCookieValues {
    CString session;
    CString ticket;
    CString openId;
    CString picture;
    CString nickname; // GBK
    bool SignedIn() const { return !session.IsEmpty() && !ticket.IsEmpty() && !openId.IsEmpty(); }
};

inline constexpr const char* kLoginCookieNames[] = {"PHPSESSID", "ticket", "openId", "user_img", "username"};

LoginCookieValues CurrentLoginCookieValues();
CString LoginCookieDomain();
// Bytes outside printable ASCII (and the cookie's own separators) as %XX of their UTF-8.
std::string EncodeCookieValue(const CString& gbk);
// The five cookies for the page; none when the page is not an https page of the cookie domain.
// The number set.
int SetLoginCookies(platform::WebView& browser, const LoginCookieValues& values, const CString& address);
// The same for the pages of another site's cookie domain.
int SetLoginCookies(platform::WebView& browser, const LoginCookieValues& values, const CString& address,
                    const CString& domain);
void DeleteLoginCookies(platform::WebView& browser);
void DeleteLoginCookies(platform::WebView& browser, const CString& domain);
