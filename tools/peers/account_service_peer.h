#pragma once
// The operator's authentication service on loopback (HTTPS), for the tests of the web login and
// the sign-up and for the demo market. Form posts, JSON answers in UTF-8:
//   POST /interface/login           password mode (pwd) or code mode (code), signed; answers
//                                   {"alertCode":"200","content":<authorization code>} or another
//                                   alert code with a message
//   POST /token                     the authorization code (once) and the client secret for
//                                   {"access_token"}, else {"error","error_description"}
//   POST /resource                  the access token for the profile {"nickname","user_img",
//                                   "unionId","ticket"}
//   POST /api/tradesync             the union id (openid) for {"NickName","Mobile","Account"}
//   POST /interface/message         signed; sends (here: keeps) a 6-digit login code for the phone
//   POST /interface/checkoutMobile  signed; "成功" while the phone has no account
//   POST /interface/register        signed; a new account with the code the phone was sent
//   GET  /timestamp.txt             the service's Unix time
// A signed request carries time (the client's Unix time text) and cipherText, the MD5 of the signing
// key, the phone number and the time's first 9 characters. A wrong signature is refused; a time
// further than the tolerance from the service's clock is refused with a message holding
// "时间不合法" after other text, which sends the client to /timestamp.txt.
//
// Tests add accounts, read the codes sent, script the next reply of a path and read the trace.
#include "tools/peers/http_peer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace peers {

class TlsServerContext;

struct WebAccount {
    std::string phone;
    std::string password;
    std::string nickname; // UTF-8
    std::string unionId;
    std::string avatar;
    std::string ticket;
    std::string tradeAccount;
};

struct AccountServiceSettings {
    // The 12-character key the client signs with (letters, digits and hyphens).
    std::string signingKey = "lmr-sign-012";
    std::string clientSecret = "q8vn2wzk7rtj3mb6xe1po";
    // How far the client's clock may be from the service's, in seconds.
    int64_t timeTolerance = 300;
};

// The cipher text of a signed request.
std::string AccountRequestCipher(const std::string& signingKey, const std::string& number,
                                 const std::string& time);

class AccountServicePeer {
public:
    explicit AccountServicePeer(std::shared_ptr<TlsServerContext> tls, AccountServiceSettings settings = {});

    std::string Url(const std::string& path) const { return web_.Url(path); }
    void AddAccount(const WebAccount& account);
    // The last login code sent to the phone, "" when none.
    std::string SentCode(const std::string& phone) const;
    // The next request of that path gets this reply instead.
    void Script(const std::string& path, HttpReply reply);
    // "<path> <phone or token> <outcome>" per request, in order.
    std::vector<std::string> Trace() const;

    // One request's answer (public for the fuzz target).
    HttpReply Answer(const RecordedRequest& request);

private:
    using Form = std::map<std::string, std::string>;
    // Under mutex_: an empty text when the request is signed and timely, else what is wrong with it
    // ("signature" or "time"), recorded against the path as its refusal.
    std::string SignatureRefusalLocked(const Form& form, const std::string& number, const char* path);
    HttpReply Login(const Form& form);
    HttpReply Token(const Form& form);
    HttpReply Profile(const Form& form);
    HttpReply TradeSync(const Form& form);
    HttpReply SendCode(const Form& form);
    HttpReply CheckMobile(const Form& form);
    HttpReply Register(const Form& form);
    void RecordLocked(const std::string& path, const std::string& who, const std::string& outcome);

    const AccountServiceSettings settings_;
    mutable std::mutex mutex_;
    std::map<std::string, WebAccount> accounts_; // by phone
    std::map<std::string, std::string> codes_;   // login code by phone
    std::map<std::string, std::string> grants_;  // phone by authorization code
    std::map<std::string, std::string> tokens_;  // phone by access token
    std::deque<std::pair<std::string, HttpReply>> scripted_;
    std::vector<std::string> trace_;
    int nextGrant_ = 1;
    int codesSent_ = 0;
    HttpPeer web_;
};

} // namespace peers
