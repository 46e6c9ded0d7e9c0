// The sign-up dialog's requests to the authentication service: the mobile check, the SMS code and
// the sign-up, each a signed form posted over https. Every value is percent-encoded, and a failure
// goes to the daily log "Login" without the form.
#include "lmr/account/dlg_register.h"

#include "lmr/account/account_reply.h"
#include "lmr/account/public_ip_lookup.h"
#include "lmr/account/request_signing.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"

#include "common/config/json_fields.h"
#include "common/config/text_codepage.h"
#include "common/config/url_coding.h"
#include "common/config/web_address.h"
#include "common/config/web_request.h"

namespace {

constexpr char kServiceSection[] = "zhuce";
constexpr char kSuccess[] = "成功";

struct SignedPhone {
    CString time;
    CString area;
    CString number;
    CString cipher;
};

SignedPhone signPhone(const CString& strPhone, const CString& strArea) {
    SignedPhone signedPhone;
    signedPhone.time = GetSignTime();
    SplitSigningPhone(strPhone, strArea, signedPhone.area, signedPhone.number);
    signedPhone.cipher = SignRequest(AuthSigningKey(), signedPhone.number, signedPhone.time);
    return signedPhone;
}

// "time=…&area_code=…&phone=…", with which every form starts.
CString phoneFields(const SignedPhone& phone) {
    return "time=" + UrlEncode(phone.time) + "&area_code=" + UrlEncode(phone.area) +
           "&phone=" + UrlEncode(phone.number);
}

// The form of the mobile check and the SMS code.
CString phoneForm(const SignedPhone& phone) {
    return phoneFields(phone) + "&cipherText=" + UrlEncode(phone.cipher);
}

} // namespace

void CDlgRegister::PostForm(LPCSTR lpszKey, const CString& strBody, CString& strReply, bool& bAnswered) {
    const CString address = WebServiceAddress(kServiceSection, lpszKey);
    bAnswered = IsSecureWebAddress(address) &&
                HttpRequest(address, strBody, strReply, 1, CString(), kHttpSecure) != 0;
    if (!bAnswered)
        LogAccountReply(CString("register ") + lpszKey + " ->", strReply);
}

bool CDlgRegister::PostPhoneForm(LPCSTR lpszKey, CString& strContent) {
    const SignedPhone phone = signPhone(ControlText(kPhoneEdit), ChosenAreaCode());
    CString reply;
    bool answered = false;
    PostForm(lpszKey, phoneForm(phone), reply, answered);
    if (!answered)
        return false;
    if (reply.IsEmpty()) {
        GetWebLoginState().useServerTime = 1;
        return false;
    }
    strContent = JsonTextGbk(reply, "content");
    ApplyServerTimeRule(strContent);
    return true;
}

bool CDlgRegister::CheckMobile() {
    UpdateData(TRUE);
    CString content;
    if (!PostPhoneForm("checkoutMobile", content))
        return false;
    if (content == kSuccess)
        return true;
    ShowNotice(content);
    return false;
}

bool CDlgRegister::RequestSmsCode() {
    CString content;
    if (!PostPhoneForm("message", content))
        return false;
    // Only an answer that says the code went out starts the wait for it.
    if (content.Find(kSuccess) >= 0)
        return true;
    ShowNotice(content);
    CString logged(content);
    AnsiToUtf8(logged);
    LogAccountReply("register message ->", logged);
    return false;
}

void CDlgRegister::RegisterAccount(CString& strContent) {
    CString phoneText = ControlText(kPhoneEdit);
    AnsiToUtf8(phoneText);
    const SignedPhone phone = signPhone(phoneText, ChosenAreaCode());
    CString password = ControlText(kPasswordEdit);
    AnsiToUtf8(password);
    CString ip, port;
    GetConnectionInfo(ip, port);
    const CString body = phoneFields(phone) + "&nickname=&pwd=" + UrlEncode(password) +
                         "&cipherText=" + UrlEncode(phone.cipher) +
                         "&activationCode=" + UrlEncode(ControlText(kCodeEdit)) +
                         "&client_id=lmr&ip=" + UrlEncode(ip) + "&port=" + UrlEncode(port);
    CString reply;
    bool answered = false;
    PostForm("register", body, reply, answered);
    strContent.Empty();
    if (answered)
        GetJsonString(reply, "content", strContent);
    CString content(strContent);
    Utf8ToAnsi(content);
    if (content.IsEmpty())
        GetWebLoginState().useServerTime = 1;
    ApplyServerTimeRule(content);
    if (answered && content != kSuccess && content != "注册成功，昵称待审核")
        LogAccountReply("register ->", reply);
}
