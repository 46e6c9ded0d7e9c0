#include "lmr/account/chat_app_login.h"

#include "lmr/account/web_service_settings.h"

#include "common/config/md5_context.h"
#include "common/config/text_codepage.h"
#include "common/config/url_coding.h"
#include "common/config/web_address.h"
#include "platform/base/clock.h"

namespace {

// The signature takes the time text without its first and its last character.
constexpr int kChatTimeFirst = 1;
constexpr int kChatTimeDigits = 8;

} // namespace

CString ChatLoginTimeText() {
    CString time;
    time.Format("%lld", static_cast<long long>(platform::Clock().NowMicros() / 1000000));
    return time;
}

CString ChatAppLoginAddress(const WebLoginState& account) {
    const CString base = WebServiceAddress("dovrel", "appLogin");
    if (account.unionId.IsEmpty() || account.nickname.IsEmpty() || account.avatarAddress.IsEmpty() ||
        !IsSecureWebAddress(base))
        return CString();
    CString nickname(account.nickname);
    AnsiToUtf8(nickname);
    const CString time = ChatLoginTimeText();
    const CString cipher =
        MD5String(account.unionId + time.Mid(kChatTimeFirst, kChatTimeDigits) + ChatSigningKey());
    CString address;
    address.Format("%sunion_id=%s&time=%s&cipherText=%s&nick_name=%s&img=%s", base.GetString(),
                   UrlEncode(account.unionId).GetString(), time.GetString(), cipher.GetString(),
                   UrlEncode(nickname).GetString(), UrlEncode(account.avatarAddress).GetString());
    return address;
}
