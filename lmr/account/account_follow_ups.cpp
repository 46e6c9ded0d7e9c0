// Around the web login: the SMS code, the chat-app announcement, the trade-account sync and the
// hand-over of the trading identity to the simulated-trading program.
#include "common/config/json_fields.h"
#include "common/config/program_logs.h"
#include "common/config/text_codepage.h"
#include "common/config/url_coding.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/config/web_request.h"
#include "lmr/account/account_reply.h"
#include "lmr/account/chat_app_login.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/public_ip_lookup.h"
#include "lmr/account/request_signing.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/tables/process_texts.h"
#include "platform/base/profile.h"
#include "platform/base/secret_store.h"

namespace {

constexpr char kHandOverSection[] = "ServerInfo0";

CString handOverFile() {
    return GetAppPath() + "Rorovozi\\Setting\\Config.ini";
}

bool postSecurely(const CString& strAddress, const CString& strBody, CString& strReply) {
    return IsSecureWebAddress(strAddress) &&
           HttpRequest(strAddress, strBody, strReply, 1, CString(), kHttpSecure) != 0 && !strReply.IsEmpty();
}

} // namespace

bool CPropertyPageLogin::RequestSmsCode() {
    const CString phone = ControlText(kPhoneEdit);
    if (phone.IsEmpty()) {
        SetInfoText("请输入正确的手机号码");
        return false;
    }
    const CString time = GetSignTime();
    CString area, number;
    SplitSigningPhone(phone, ChosenAreaCode(), area, number);
    const CString cipher = SignRequest(AuthSigningKey(), number, time);
    CString ip;
    LookupPublicIp(ip);
    CString body;
    body.Format("time=%s&area_code=%s&phone=%s&channel=888&cipherText=%s&ip=%s", UrlEncode(time).GetString(),
                UrlEncode(area).GetString(), UrlEncode(number).GetString(), UrlEncode(cipher).GetString(),
                UrlEncode(ip).GetString());
    CString reply;
    if (!postSecurely(WebServiceAddress("zhuce", "message"), body, reply)) {
        SetInfoText("获取验证码失败");
        LogAccountReply("login ->", reply);
        return false;
    }
    if (!AcceptReplyAlert(reply))
        return false;
    return true;
}

void CPropertyPageLogin::ChatAppLogin() {
    WebLoginState& state = GetWebLoginState();
    const CString address = ChatAppLoginAddress(state);
    if (address.IsEmpty() &&
        (state.unionId.IsEmpty() || state.nickname.IsEmpty() || state.avatarAddress.IsEmpty()))
        return;
    CString reply;
    if (!address.IsEmpty())
        HttpRequest(address, CString(), reply, 0, CString(), kHttpSecure);
    state.chatAppReply = reply;
}

bool CPropertyPageLogin::SyncTradeAccount(const CString& strNicknameUtf8, const CString& strAccount,
                                          const CString& strAvatar, const CString& strUnionId) {
    CString body;
    body.Format("openid=%s&excode=2&mobile=%s&headimg=%s&nickname=%s&type=2",
                UrlEncode(strUnionId).GetString(), UrlEncode(strAccount).GetString(),
                UrlEncode(strAvatar).GetString(), UrlEncode(strNicknameUtf8).GetString());
    CString reply;
    if (!postSecurely(WebServiceAddress("denglu", "tradesync"), body, reply)) {
        WriteDailyLog("tradesync->return is Empty", "Login", TRUE);
        reply.Empty();
    }
    m_strTradeNickname.Empty();
    m_strTradeMobile.Empty();
    m_strTradeAccount.Empty();
    GetJsonString(reply, "NickName", m_strTradeNickname);
    GetJsonString(reply, "Mobile", m_strTradeMobile);
    GetJsonString(reply, "Account", m_strTradeAccount);
    if (m_strTradeNickname.IsEmpty() || m_strTradeAccount.IsEmpty())
        WriteDailyLog("tradesync->Null value", "Login", TRUE);
    Utf8ToAnsi(m_strTradeNickname);
    return true;
}

void CPropertyPageLogin::WriteRorovoziAccount(int nFlag) {
    const CString file = handOverFile();
    CreateDirectoriesForFile(file, TRUE);
    // A login of another kind than password or code carries no account to hand over.
    const bool write = nFlag != 0 && HandOverLoginAccount(m_nLoginType, m_strTradeMobile);
    // The account is what the trading program logs in with, so it goes through the secret store;
    // an account the store cannot protect is not handed over.
    const CString account = write && !m_strTradeAccount.IsEmpty()
                                ? CString(platform::ProtectSecret(m_strTradeAccount.str()).c_str())
                                : CString();
    WritePrivateProfileString(kHandOverSection, "LmrAccount", account, file);
    WritePrivateProfileString(kHandOverSection, "Mobile", write ? m_strTradeMobile : CString(), file);
    WritePrivateProfileString(kHandOverSection, "NickName", write ? m_strTradeNickname : CString(), file);
    if (!write)
        return;
    GetWebLoginState().tradeMobile = m_strTradeMobile;
    SaveLoginSettings();
}
