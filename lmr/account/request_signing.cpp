#include "lmr/account/request_signing.h"

#include "common/config/md5_context.h"
#include "common/config/web_text.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"
#include "platform/base/clock.h"

namespace {

constexpr int kUnixSecondsDigits = 10;
constexpr int kSignedTimeDigits = 9;
constexpr int kServerTimeMaxLength = 19;

} // namespace

CString GetSignTime() {
    const long long millis = platform::Clock().NowMicros() / 1000;
    CString time;
    time.Format("%lld", millis);
    time = time.Left(kUnixSecondsDigits);
    if (GetWebLoginState().useServerTime) {
        const CString address = WebServiceAddress("denglu", "timestamp");
        const CString server = address.IsEmpty() ? CString() : HttpGetText(address);
        if (!server.IsEmpty())
            time = server.Left(kServerTimeMaxLength);
    }
    return time;
}

CString SignRequest(const CString& strKey, const CString& strNumber, const CString& strTime) {
    return MD5String(strKey + strNumber + strTime.Left(kSignedTimeDigits));
}

void SplitSigningPhone(const CString& strPhone, const CString& strArea, CString& strSignArea,
                       CString& strNumber) {
    const int dash = strPhone.Find('-');
    if (dash > 0 && strPhone.GetLength() > dash + 1) {
        strSignArea = strPhone.Left(dash);
        strNumber = strPhone.Mid(dash + 1);
        return;
    }
    strSignArea = strArea;
    strNumber = strPhone;
}

void ApplyServerTimeRule(const CString& strMessage) {
    if (strMessage.Find("时间不合法") > 0)
        GetWebLoginState().useServerTime = 1;
}
