// The web login: the signed login request, the token exchange and the profile, then the follow-up
// requests. Every form value is percent-encoded once, and the account requests go to https only.
#include "common/config/json_fields.h"
#include "common/config/text_codepage.h"
#include "common/config/text_scrambler.h"
#include "common/config/url_coding.h"
#include "common/config/web_address.h"
#include "common/config/web_request.h"
#include "lmr/account/account_reply.h"
#include "lmr/account/device_serial.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/public_ip_lookup.h"
#include "lmr/account/request_signing.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/tables/process_texts.h"

namespace {

constexpr char kClientId[] = "lmr";

// A POST to an account service; an address that is not https sends nothing.
bool postToAccountService(const CString& strAddress, const CString& strBody, CString& strReply,
                          const CString& strCredentials = CString()) {
    if (!IsSecureWebAddress(strAddress))
        return false;
    return HttpRequest(strAddress, strBody, strReply, 1, strCredentials, kHttpSecure) != 0 &&
           !strReply.IsEmpty();
}

CString loginBody(bool bCodeMode, const CString& strArea, const CString& strNumber, const CString& strSecret,
                  const CString& strTime, const CString& strCipher, const CString& strIp,
                  const CString& strPort, const CString& strSerial) {
    CString body;
    if (bCodeMode)
        body.Format("area_code=%s&username=%s&code=%s&time=%s&cipherText=%s&client_id=%s&response_type=code&"
                    "state=normal&ip=%s&port=%s&did=%s",
                    UrlEncode(strArea).GetString(), UrlEncode(strNumber).GetString(),
                    UrlEncode(strSecret).GetString(), UrlEncode(strTime).GetString(),
                    UrlEncode(strCipher).GetString(), kClientId, UrlEncode(strIp).GetString(),
                    UrlEncode(strPort).GetString(), UrlEncode(strSerial).GetString());
    else
        body.Format("file=login&action=moveLogin&client_id=%s&area_code=%s&username=%s&pwd=%s&time=%s&"
                    "cipherText=%s&response_type=code&state=normal&ip=%s&port=%s&did=%s",
                    kClientId, UrlEncode(strArea).GetString(), UrlEncode(strNumber).GetString(),
                    UrlEncode(strSecret).GetString(), UrlEncode(strTime).GetString(),
                    UrlEncode(strCipher).GetString(), UrlEncode(strIp).GetString(),
                    UrlEncode(strPort).GetString(), UrlEncode(strSerial).GetString());
    return body;
}

CString tokenBody(const CString& strCode, const CString& strSecret) {
    return "code=" + UrlEncode(strCode) + "&grant_type=authorization_code&client_id=" + kClientId +
           "&client_secret=" + UrlEncode(strSecret);
}

// The basic-authorization text of the token request, in the services' stored-text form.
CString tokenCredentials(const CString& strSecret) {
    return ScrambleText(CString(kClientId) + ":" + strSecret);
}

CString profileBody(const CString& strToken, const CString& strSerial) {
    return "access_token=" + UrlEncode(strToken) + "&clientId=" + kClientId +
           "&joint_platform_id=1&device_id=" + UrlEncode(strSerial);
}

} // namespace

bool CPropertyPageLogin::AcceptReplyAlert(const CString& reply) {
    CString alert;
    GetJsonString(reply, "alertCode", alert);
    if (alert == "200")
        return true;
    const CString message = JsonTextGbk(reply, "content");
    ApplyServerTimeRule(message);
    SetInfoText(message);
    LogAccountReply("Login ->", reply);
    return false;
}

bool CPropertyPageLogin::DoWebLogin(const CString& strArea, const CString& strUser,
                                    const CString& strSecret) {
    const CString time = GetSignTime();
    const CString loginAddress = WebServiceAddress("denglu", "login");
    SetInfoText("正在登录 请稍候...");
    CString user(strUser);
    AnsiToUtf8(user);
    CString area, number;
    SplitSigningPhone(user, strArea, area, number);
    const CString cipher = SignRequest(AuthSigningKey(), number, time);
    CString ip, port;
    GetConnectionInfo(ip, port);
    const CString serial = GetDeviceSerial();

    CString reply;
    if (!postToAccountService(
            loginAddress,
            loginBody(m_nLoginType == kCodeMode, area, number, strSecret, time, cipher, ip, port, serial),
            reply)) {
        SetInfoText("网络未正确返回(login)");
        LogAccountReply("login ->", reply);
        OfferSkipLogin();
        return false;
    }
    if (!AcceptReplyAlert(reply))
        return false;
    CString code;
    GetJsonString(reply, "content", code);

    CString tokenReply;
    const CString secret = OAuthClientSecret();
    if (!postToAccountService(WebServiceAddress("denglu", "token"), tokenBody(code, secret), tokenReply,
                              tokenCredentials(secret))) {
        SetInfoText("网络未正确返回(token)");
        return false;
    }
    CString token;
    GetJsonString(tokenReply, "access_token", token);
    if (token.IsEmpty()) {
        const CString description = JsonTextGbk(tokenReply, "error_description");
        SetInfoText(description.IsEmpty() ? CString("网络值未正确返回(token)") : description);
        LogAccountReply("Token->", tokenReply);
        return false;
    }

    CString profileReply;
    if (!postToAccountService(WebServiceAddress("denglu", "resource"), profileBody(token, serial),
                              profileReply)) {
        SetInfoText("参数错误(resource)");
        LogAccountReply("Resource->", profileReply);
        return false;
    }
    const CString profile = FirstJsonObject(profileReply);
    CString nickname, avatar, unionId, ticket;
    GetJsonString(profile, "nickname", nickname);
    GetJsonString(profile, "user_img", avatar);
    GetJsonString(profile, "unionId", unionId);
    GetJsonString(profile, "ticket", ticket);

    WebLoginState& state = GetWebLoginState();
    state.ticket = ticket;
    state.nicknameUtf8 = nickname;
    state.avatarAddress = avatar;
    state.unionId = unionId;
    state.accountName = number;
    state.nickname = nickname;
    Utf8ToAnsi(state.nickname);
    state.loginCompleted = 1;
    // The chat and video windows, the page frames and the news tables read the user from here.
    StoreWebLogin(unionId, nickname, avatar);

    SyncTradeAccount(nickname, number, avatar, unionId);
    ChatAppLogin();
    state.loggedIn = 1;
    WriteRorovoziAccount(1);
    return true;
}
