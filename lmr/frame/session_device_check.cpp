#include "lmr/frame/session_device_check.h"

#include "lmr/settings/public_data.h"

#include "common/config/json_fields.h"
#include "common/config/log_masking.h"
#include "common/config/md5_context.h"
#include "common/config/program_logs.h"
#include "common/config/web_address.h"
#include "common/config/web_request.h"
#include "common/config/web_text.h"
#include "platform/base/clock.h"

#include <string>

namespace {

constexpr int kTimeTextSeconds = 10;
constexpr int kDigestTimeDigits = 9;
// Neither exchange may hold the check longer than this.
constexpr DWORD kExchangeLimitMs = 10000;
constexpr char kLoginSection[] = "denglu";
constexpr char kDeviceMessage[] =
    "系统检测到当前账号在其他设备登录，为了您的账号安全，请勿泄露账号信息。\r\n\r\n"
    "请退出软件，重新验证登录。 ";

// The service's answer decides whether the program ends, so it is asked only over TLS.
CString DeviceServiceAddress() {
    const CString address = GetPublicData()->GetUrl(kLoginSection, "getout");
    return IsSecureWebAddress(address) ? address : CString();
}

constexpr int kTimeTextMost = 19;

} // namespace

CString FetchWebText(const CString& address) {
    if (!IsOpenableWebAddress(address))
        return CString();
    return HttpGetText(address, kExchangeLimitMs);
}

bool ParseServerTimeText(const CString& text, int64_t* seconds) {
    const int length = text.GetLength();
    if (length == 0 || length > kTimeTextMost)
        return false;
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > static_cast<uint64_t>(INT64_MAX))
        return false;
    *seconds = static_cast<int64_t>(value);
    return true;
}

CString TimeServerAddress() {
    return GetPublicData()->GetUrl(kLoginSection, "timestamp");
}

SessionIdentity ReadSessionIdentity() {
    return SessionIdentityReader ? SessionIdentityReader() : SessionIdentity{};
}

CString DeviceCheckTimeText(int64_t millis) {
    CString text;
    text.Format("%lld", static_cast<long long>(millis));
    return text.Left(kTimeTextSeconds);
}

CString DeviceCheckBody(const SessionIdentity& identity, const CString& timeText) {
    const CString digest =
        MD5String(identity.signingKey + identity.account + timeText.Left(kDigestTimeDigits));
    CString body;
    body.Format("p=lmr&u=%s&d=%s&time=%s&cipherText=%s", identity.account.GetString(),
                identity.device.GetString(), timeText.GetString(), digest.GetString());
    return body;
}

bool IsDeviceReplyInvalid(const CString& reply) {
    CString content;
    GetJsonString(reply, "content", content);
    return content.CompareNoCase("invalid") == 0;
}

CString ChooseDeviceMessage(const CString& downloaded) {
    const int account = downloaded.Find("账号");
    const int device = downloaded.Find("设备");
    if (account > 0 && device > 0)
        return downloaded;
    return kDeviceMessage;
}

DeviceCheckOutcome RunDeviceCheck(const SessionIdentity& identity) {
    DeviceCheckOutcome outcome;
    if (identity.account.IsEmpty() || identity.device.IsEmpty())
        return outcome;
    const CString address = DeviceServiceAddress();
    if (address.IsEmpty())
        return outcome;
    const int64_t localMillis = platform::Clock().NowMicros() / 1000;
    CString timeText = DeviceCheckTimeText(localMillis);
    int64_t serverSeconds = 0;
    if (identity.useServerTime) {
        const CString served = FetchWebText(TimeServerAddress());
        // An answer that is no time keeps the local one.
        if (ParseServerTimeText(served, &serverSeconds))
            timeText = served;
    }
    const CString body = DeviceCheckBody(identity, timeText);
    CString reply;
    HttpRequest(address, body, reply, 1, CString(), kHttpSecure, kExchangeLimitMs);
    if (reply.IsEmpty() || !IsDeviceReplyInvalid(reply))
        return outcome;
    // The account, the device and the signature are the user's: the log keeps the request's shape only.
    WriteDailyLog("开机后每10分钟判断一次设备id invalid :" + MaskForLog(body) + "-------->>>>>>>>>" +
                      MaskForLog(reply),
                  "div Check", TRUE);
    outcome.invalid = true;
    outcome.message =
        ChooseDeviceMessage(FetchWebText(GetPublicData()->GetUrl(kLoginSection, "loginerrmsgurl")));
    return outcome;
}
