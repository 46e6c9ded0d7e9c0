/*
 * Answers the form posts of a web login and sign-up from state kept in memory. A request first
 * meets the scripted replies, then the time path, then a table that leads to one handler per path.
 * A password or code login yields a grant, the grant is exchanged once for a token, and the token
 * opens the profile; a sign-up needs a code sent to the phone beforehand. The handlers lock one
 * mutex for the state they share, and the methods ending in Locked expect it to be held already.
 * Refusals are mostly ordinary JSON replies, so a client has to read the body to tell them from
 * success.
 */
#include "tools/peers/account_service_peer.h"

#include "platform/base/gbk.h"
#include "tools/peers/peer_trace.h"
#include "tools/peers/tls_server_context.h"
#include "tools/peers/web_form.h"
#include "tools/peers/web_json.h"

#include <cstdio>
#include <cstdlib>

namespace peers {
namespace {

// With ten-digit times the last digit stays unsigned: 1772415000 and 1772415009 both sign as
// 177241500 and share one cipher text.
constexpr size_t kSignedTimeDigits = 9;
constexpr char kAccepted[] = "200";
constexpr char kRefused[] = "401";
constexpr char kBadTime[] = "402";
constexpr char kBadSignature[] = "403";
constexpr char kBadCode[] = "404";

// The message literals are GBK and are converted here for the JSON. Account fields are held in
// UTF-8 already and must not pass through this conversion.
HttpReply Alert(const char* code, const char* gbkMessage) {
    return JsonReply(JsonObjectOfTexts({{"alertCode", code}, {"content", platform::GbkToUtf8(gbkMessage)}}));
}

// These replies carry no alert code, so the message text is the client's sole sign of success or
// refusal.
HttpReply Content(const char* gbkMessage) {
    return JsonReply(JsonObjectOfTexts({{"content", platform::GbkToUtf8(gbkMessage)}}));
}

} // namespace

std::string AccountRequestCipher(const std::string& signingKey, const std::string& number,
                                 const std::string& time) {
    // A time shorter than nine characters, even an empty one, is signed whole, since substr clamps
    // the length.
    return Md5Hex(signingKey + number + time.substr(0, kSignedTimeDigits));
}

// The handler captures this. web_ is the last member declared, so the mutex and maps the handler
// uses are built before it and destroyed after it.
AccountServicePeer::AccountServicePeer(std::shared_ptr<TlsServerContext> tls, AccountServiceSettings settings)
    : settings_(std::move(settings)), web_(std::move(tls)) {
    web_.ServeOthers([this](const RecordedRequest& request) { return Answer(request); });
}

void AccountServicePeer::AddAccount(const WebAccount& account) {
    std::lock_guard lock(mutex_);
    // An account added again for the same phone replaces the earlier one.
    accounts_[account.phone] = account;
}

// A code that a login or a sign-up has used is erased, so this gives "" again afterwards.
std::string AccountServicePeer::SentCode(const std::string& phone) const {
    std::lock_guard lock(mutex_);
    const auto it = codes_.find(phone);
    return it == codes_.end() ? std::string() : it->second;
}

void AccountServicePeer::Script(const std::string& path, HttpReply reply) {
    std::lock_guard lock(mutex_);
    // Replies scripted for one path queue up and are served in the order they were added.
    scripted_.emplace_back(path, std::move(reply));
}

std::vector<std::string> AccountServicePeer::Trace() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

// The caller holds mutex_, which is not recursive, so locking it here again would be an error.
void AccountServicePeer::RecordLocked(const std::string& path, const std::string& who,
                                      const std::string& outcome) {
    AppendTraceLine(trace_, path + " " + who + " " + outcome);
}

// Scripted replies come before the checks of method and path, so they can stand in for any
// request. The lock ends with its block because the handlers below take the same mutex themselves.
HttpReply AccountServicePeer::Answer(const RecordedRequest& request) {
    const std::string path = TargetPath(request.target);
    {
        std::lock_guard lock(mutex_);
        for (auto it = scripted_.begin(); it != scripted_.end(); ++it)
            if (it->first == path) {
                // The reply is moved out before the erase destroys the entry that holds it.
                HttpReply reply = std::move(it->second);
                scripted_.erase(it);
                RecordLocked(path, "-", "scripted");
                return reply;
            }
    }
    if (request.method == "GET" && path == "/timestamp.txt") {
        // The time comes from the same clock the signature check reads, so a client that signs
        // again with it falls within the tolerance.
        HttpReply reply = HttpReply::Status(200, "OK", std::to_string(NowSeconds()));
        reply.headers.emplace_back("Content-Type", "text/plain");
        return reply;
    }
    if (request.method != "POST")
        return HttpReply::Status(405, "Method Not Allowed");
    using Handler = HttpReply (AccountServicePeer::*)(const Form&);
    static const std::pair<const char*, Handler> kPosts[] = {
        {"/interface/login", &AccountServicePeer::Login},
        {"/token", &AccountServicePeer::Token},
        {"/resource", &AccountServicePeer::Profile},
        {"/api/tradesync", &AccountServicePeer::TradeSync},
        {"/interface/message", &AccountServicePeer::SendCode},
        {"/interface/checkoutMobile", &AccountServicePeer::CheckMobile},
        {"/interface/register", &AccountServicePeer::Register},
    };
    // Paths must match exactly, and the fields are taken from the body, not from the query.
    for (const auto& [post, handler] : kPosts)
        if (path == post)
            return (this->*handler)(ParseForm(request.body));
    return HttpReply::Status(404, "Not Found");
}

// The signature is judged before the time, so a request that is both forged and late reports
// "signature". Time text that is no number parses as 0 and so counts as far off. The tolerance is
// inclusive: with 300, a difference of 300 seconds passes and 301 fails.
std::string AccountServicePeer::SignatureRefusalLocked(const Form& form, const std::string& number,
                                                       const char* path) {
    const std::string time = FormValue(form, "time");
    std::string problem;
    if (FormValue(form, "cipherText") != AccountRequestCipher(settings_.signingKey, number, time))
        problem = "signature";
    else if (std::llabs(std::strtoll(time.c_str(), nullptr, 10) - NowSeconds()) > settings_.timeTolerance)
        problem = "time";
    if (!problem.empty())
        RecordLocked(path, number, "bad " + problem);
    return problem;
}

HttpReply AccountServicePeer::Login(const Form& form) {
    const std::string phone = FormValue(form, "username");
    std::lock_guard lock(mutex_);
    const std::string problem = SignatureRefusalLocked(form, phone, "/interface/login");
    if (problem == "signature")
        return Alert(kBadSignature, "签名错误");
    if (problem == "time")
        return Alert(kBadTime, "登录失败,时间不合法");
    const auto account = accounts_.find(phone);
    // The mere presence of the field selects code mode, so an empty code is compared as a code and
    // never falls back to the password.
    const bool codeMode = form.count("code") != 0;
    if (codeMode) {
        const auto code = codes_.find(phone);
        if (account == accounts_.end() || code == codes_.end() || code->second != FormValue(form, "code")) {
            RecordLocked("/interface/login", phone, "bad code");
            return Alert(kBadCode, "验证码错误");
        }
        // The code is spent only by a login that succeeds; a wrong attempt leaves it usable.
        codes_.erase(code);
    } else if (account == accounts_.end() || account->second.password != FormValue(form, "pwd")) {
        RecordLocked("/interface/login", phone, "refused");
        return Alert(kRefused, "账号或密码错误");
    }
    const std::string grant = "grant-" + std::to_string(nextGrant_++);
    grants_[grant] = phone;
    RecordLocked("/interface/login", phone, codeMode ? "code" : "password");
    return JsonReply(JsonObjectOfTexts({{"alertCode", kAccepted}, {"content", grant}}));
}

// A wrong client secret leaves the grant in place, so the exchange can be tried again with the
// right one.
HttpReply AccountServicePeer::Token(const Form& form) {
    std::lock_guard lock(mutex_);
    const auto grant = grants_.find(FormValue(form, "code"));
    if (FormValue(form, "client_secret") != settings_.clientSecret || grant == grants_.end()) {
        RecordLocked("/token", FormValue(form, "code"), "refused");
        return JsonReply(JsonObjectOfTexts(
            {{"error", "invalid_grant"}, {"error_description", platform::GbkToUtf8("授权码无效")}}));
    }
    // Dropping the six characters of "grant-" turns grant-3 into token-3. This and the next line
    // read the grant's entry, so the erase has to follow them.
    const std::string token = "token-" + grant->first.substr(6);
    tokens_[token] = grant->second;
    grants_.erase(grant);
    RecordLocked("/token", token, "issued");
    return JsonReply(JsonObjectOfTexts({{"access_token", token}, {"token_type", "bearer"}}));
}

HttpReply AccountServicePeer::Profile(const Form& form) {
    std::lock_guard lock(mutex_);
    const auto token = tokens_.find(FormValue(form, "access_token"));
    // An unknown token and a token whose phone has no account both end as accounts_.end(), so one
    // check refuses both.
    const auto account = token == tokens_.end() ? accounts_.end() : accounts_.find(token->second);
    if (account == accounts_.end()) {
        RecordLocked("/resource", FormValue(form, "access_token"), "refused");
        return JsonReply(JsonObjectOfTexts({{"error", "invalid_token"}}));
    }
    const WebAccount& a = account->second;
    RecordLocked("/resource", a.phone, "profile");
    return JsonReply(JsonObjectOfTexts(
        {{"nickname", a.nickname}, {"user_img", a.avatar}, {"unionId", a.unionId}, {"ticket", a.ticket}}));
}

HttpReply AccountServicePeer::TradeSync(const Form& form) {
    std::lock_guard lock(mutex_);
    const std::string unionId = FormValue(form, "openid");
    for (const auto& [phone, account] : accounts_)
        if (!unionId.empty() && account.unionId == unionId) {
            RecordLocked("/api/tradesync", phone, "synced");
            return JsonReply(JsonObjectOfTexts(
                {{"NickName", account.nickname}, {"Mobile", phone}, {"Account", account.tradeAccount}}));
        }
    RecordLocked("/api/tradesync", unionId, "unknown");
    return JsonReply(JsonObjectOfTexts({{"NickName", ""}, {"Mobile", ""}, {"Account", ""}}));
}

HttpReply AccountServicePeer::SendCode(const Form& form) {
    const std::string phone = FormValue(form, "phone");
    std::lock_guard lock(mutex_);
    const std::string problem = SignatureRefusalLocked(form, phone, "/interface/message");
    if (!problem.empty())
        return problem == "time" ? Alert(kBadTime, "发送失败,时间不合法") : Alert(kBadSignature, "签名错误");
    char code[8];
    // The first code is 100000 + 4242 = 104242 and the second 100000 + 12161 = 112161. The offset
    // keeps six digits with no leading zero, which fit the buffer with their terminator.
    std::snprintf(code, sizeof code, "%06d", 100000 + (codesSent_++ * 7919 + 4242) % 900000);
    // A newer code replaces the older one. The phone needs no account here, since a sign-up asks
    // for its code before the account exists.
    codes_[phone] = code;
    RecordLocked("/interface/message", phone, "sent");
    return Alert(kAccepted, "验证码已发送");
}

HttpReply AccountServicePeer::CheckMobile(const Form& form) {
    const std::string phone = FormValue(form, "phone");
    std::lock_guard lock(mutex_);
    const std::string problem = SignatureRefusalLocked(form, phone, "/interface/checkoutMobile");
    if (!problem.empty())
        return problem == "time" ? Content("校验失败,时间不合法") : Content("签名错误");
    const bool free = accounts_.count(phone) == 0;
    RecordLocked("/interface/checkoutMobile", phone, free ? "free" : "taken");
    return free ? Content("成功") : Content("该手机号已注册");
}

HttpReply AccountServicePeer::Register(const Form& form) {
    const std::string phone = FormValue(form, "phone");
    std::lock_guard lock(mutex_);
    const std::string problem = SignatureRefusalLocked(form, phone, "/interface/register");
    if (!problem.empty())
        return problem == "time" ? Content("注册失败,时间不合法") : Content("签名错误");
    const auto code = codes_.find(phone);
    if (code == codes_.end() || code->second != FormValue(form, "activationCode")) {
        RecordLocked("/interface/register", phone, "bad code");
        return Content("验证码错误");
    }
    if (accounts_.count(phone) != 0 || FormValue(form, "pwd").empty()) {
        RecordLocked("/interface/register", phone, "refused");
        return Content("该手机号已注册");
    }
    // The code is erased only after both checks have passed, so a refused sign-up can be repeated
    // with it.
    codes_.erase(code);
    // The default nickname ends in the last four digits, 0002 for 13900000002; a shorter number is
    // used whole.
    const std::string tail = phone.size() > 4 ? phone.substr(phone.size() - 4) : phone;
    // The values follow the member order of WebAccount. They are all strings, so a swapped pair
    // would still compile.
    accounts_[phone] = {phone,
                        FormValue(form, "pwd"),
                        platform::GbkToUtf8("用户") + tail,
                        "u-" + phone,
                        "",
                        "t-" + phone,
                        "A-" + phone};
    RecordLocked("/interface/register", phone, "registered");
    return Content("注册成功");
}

} // namespace peers
