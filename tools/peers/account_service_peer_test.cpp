/*
 * Runs the account service behind its real HTTPS port and posts the forms a client would send. The
 * fixture starts a fake clock, a test certificate authority and the peer, adds one demo account,
 * and offers helpers that sign and post. The tests follow a login through to the trade account,
 * then the refusals, the one-time codes with a sign-up, and scripted replies. Times are fixed
 * texts measured against the fake clock, so the tolerance check gives the same result on each run.
 */
#include "tools/peers/account_service_peer.h"

#include "platform/base/gbk.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/peer_test_support.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <gtest/gtest.h>

namespace peers {
namespace {

// The fake clock's start, 2026-03-02 09:30:00 in Shanghai, as the client's time text.
constexpr char kNow[] = "1772415000";
// Has to equal the default signingKey of AccountServiceSettings, because the peer is built with
// default settings; otherwise each signed request would fail as forged.
constexpr char kKey[] = "lmr-sign-012";
// The password contains a space on purpose: the tests post it as "pass+word", so a login also
// proves that the form decoding works.
const WebAccount kDemo{
    "13800000001", "pass word", "\xE5\xB0\x8F\xE6\x98\x8E", "u-1", "https://img.example/1.png",
    "tk-1",        "T-5001"};

class AccountServicePeerTest : public ::testing::Test {
protected:
    AccountServicePeerTest()
        : ca(platform::testing::TestProgramFolder()), peer(TlsServerContext::Of(ca)),
          port(static_cast<uint16_t>(std::stoi(peer.Url("").substr(18)))) {
        peer.AddAccount(kDemo);
    }
    // Expects status 200 even for refusals, as the service reports those inside the JSON. A test
    // that wants another status calls HttpsRequest itself.
    rapidjson::Document Post(const std::string& path, const std::string& body) {
        const HttpsAnswer answer = HttpsRequest(port, ca.CaFile(), "POST", path, body,
                                                "Content-Type: application/x-www-form-urlencoded\r\n");
        EXPECT_EQ(answer.status, 200) << path;
        return ParsedJson(answer.body);
    }
    // The signed fields of a request for a phone number, at a time.
    static std::string Signed(const std::string& phone, const std::string& time = kNow) {
        return "time=" + time + "&cipherText=" + AccountRequestCipher(kKey, phone, time);
    }
    // The password goes into the body as it stands, so the caller passes it already form-encoded.
    rapidjson::Document PasswordLogin(const std::string& password, const std::string& time = kNow) {
        return Post("/interface/login",
                    "file=login&action=moveLogin&client_id=lmr&area_code=0086&username=" + kDemo.phone +
                        "&pwd=" + password + "&" + Signed(kDemo.phone, time) +
                        "&response_type=code&state=normal&ip=127.0.0.1&port=1&did=d");
    }

    // Declared first so that the fake time is in place before the peer starts and outlives it.
    platform::testing::FakeClock clock;
    TestCa ca;
    AccountServicePeer peer;
    uint16_t port;
};

TEST_F(AccountServicePeerTest, APasswordLoginLeadsThroughTheTokenToTheProfileAndTheTradeAccount) {
    const auto login = PasswordLogin("pass+word");
    ASSERT_EQ(JsonTextMember(login, "alertCode"), "200");
    const std::string grant = JsonTextMember(login, "content");
    const auto token = Post("/token", "code=" + grant +
                                          "&grant_type=authorization_code&client_id=lmr&client_secret="
                                          "q8vn2wzk7rtj3mb6xe1po");
    const std::string access = JsonTextMember(token, "access_token");
    // Fatal, because the steps after it depend on this token.
    ASSERT_FALSE(access.empty());
    const auto profile =
        Post("/resource", "access_token=" + access + "&clientId=lmr&joint_platform_id=1&device_id=d");
    EXPECT_EQ(JsonTextMember(profile, "nickname"), kDemo.nickname);
    EXPECT_EQ(JsonTextMember(profile, "unionId"), "u-1");
    EXPECT_EQ(JsonTextMember(profile, "user_img"), kDemo.avatar);
    EXPECT_EQ(JsonTextMember(profile, "ticket"), "tk-1");
    // The peer looks the account up by openid alone; the Mobile it returns is the account's own
    // phone, not an echo of the field sent.
    const auto trade =
        Post("/api/tradesync", "openid=u-1&excode=2&mobile=13800000001&headimg=x&nickname=y&type=2");
    EXPECT_EQ(JsonTextMember(trade, "Account"), "T-5001");
    EXPECT_EQ(JsonTextMember(trade, "Mobile"), "13800000001");

    // The same exchange is repeated word for word, so the spent grant is the one thing that can
    // make it fail.
    const auto again = Post("/token", "code=" + grant +
                                          "&grant_type=authorization_code&client_id=lmr&client_secret="
                                          "q8vn2wzk7rtj3mb6xe1po");
    EXPECT_TRUE(JsonTextMember(again, "access_token").empty()) << "an authorization code serves once";
    EXPECT_FALSE(JsonTextMember(again, "error_description").empty());
}

TEST_F(AccountServicePeerTest, AWrongPasswordSignatureOrClockIsRefusedWithItsMessage) {
    EXPECT_EQ(JsonTextMember(PasswordLogin("wrong"), "alertCode"), "401");
    // The password and the time are right here, which leaves the signature as the sole reason for
    // the refusal.
    const auto forged =
        Post("/interface/login", "username=13800000001&pwd=pass+word&time=1772415000&cipherText=0");
    EXPECT_EQ(JsonTextMember(forged, "alertCode"), "403");
    // 1000 seconds behind the clock, beyond the tolerance of 300. The helper signs this older time
    // correctly, so the request gets past the signature check and fails on the time.
    const auto late = PasswordLogin("pass+word", "1772414000");
    EXPECT_EQ(JsonTextMember(late, "alertCode"), "402");
    const std::string message = platform::Utf8ToGbk(JsonTextMember(late, "content"));
    EXPECT_GT(message.find("时间不合法"), 0u)
        << "after other text, so the client turns to the service's time";
    // Needed beside the check above: npos is greater than 0 too, so a message without the text
    // would pass that one.
    EXPECT_NE(message.find("时间不合法"), std::string::npos);
    const HttpsAnswer time = HttpsRequest(port, ca.CaFile(), "GET", "/timestamp.txt");
    EXPECT_EQ(time.body, kNow);
}

TEST_F(AccountServicePeerTest, EverySignedPathRefusesAForgedOrLateRequestAndRecordsWhy) {
    struct Case {
        const char* path;
        // The login names its phone field differently from the other three paths, and the peer
        // signs over whatever that field holds.
        const char* phoneField;
    };
    const Case cases[] = {{"/interface/login", "username"},
                          {"/interface/message", "phone"},
                          {"/interface/checkoutMobile", "phone"},
                          {"/interface/register", "phone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string who = std::string("&") + c.phoneField + "=" + kDemo.phone;
        // No password or code is sent; the signature is checked first, so their absence never
        // shows.
        const auto forged = Post(c.path, "time=" + std::string(kNow) + "&cipherText=0" + who);
        EXPECT_NE(platform::Utf8ToGbk(JsonTextMember(forged, "content")).find("签名错误"), std::string::npos);
        // The handler records its line before it returns the reply, so the line is there once Post
        // is done.
        EXPECT_EQ(peer.Trace().back(), std::string(c.path) + " " + kDemo.phone + " bad signature");
        const auto late = Post(c.path, Signed(kDemo.phone, "1772414000") + who);
        EXPECT_NE(platform::Utf8ToGbk(JsonTextMember(late, "content")).find("时间不合法"), std::string::npos);
        EXPECT_EQ(peer.Trace().back(), std::string(c.path) + " " + kDemo.phone + " bad time");
    }
}

TEST_F(AccountServicePeerTest, ASentCodeLogsInOnceAndSignsANewAccountUp) {
    const auto sent =
        Post("/interface/message",
             Signed(kDemo.phone) + "&area_code=0086&phone=" + kDemo.phone + "&channel=888&ip=127.0.0.1");
    EXPECT_EQ(JsonTextMember(sent, "alertCode"), "200");
    const std::string code = peer.SentCode(kDemo.phone);
    ASSERT_EQ(code.size(), 6u);
    const std::string codeLogin = "area_code=0086&username=" + kDemo.phone + "&code=" + code + "&" +
                                  Signed(kDemo.phone) +
                                  "&client_id=lmr&response_type=code&state=normal&ip=&port=&did=";
    EXPECT_EQ(JsonTextMember(Post("/interface/login", codeLogin), "alertCode"), "200");
    // The request is identical, signature included, so the 404 comes from the erased code and not
    // from a signing failure.
    EXPECT_EQ(JsonTextMember(Post("/interface/login", codeLogin), "alertCode"), "404")
        << "a code serves once";

    const std::string phone = "13900000002";
    EXPECT_EQ(
        platform::Utf8ToGbk(JsonTextMember(
            Post("/interface/checkoutMobile", Signed(phone) + "&area_code=0086&phone=" + phone), "content")),
        "成功");
    EXPECT_NE(
        platform::Utf8ToGbk(JsonTextMember(
            Post("/interface/checkoutMobile", Signed(kDemo.phone) + "&area_code=0086&phone=" + kDemo.phone),
            "content")),
        "成功");
    Post("/interface/message", Signed(phone) + "&area_code=0086&phone=" + phone + "&channel=888&ip=");
    // Ends in "activationCode=" so that each attempt below appends its own code.
    const std::string signUp =
        Signed(phone) + "&area_code=0086&phone=" + phone + "&nickname=&pwd=secret&activationCode=";
    // 000000 can never be a sent code, as those start at 100000. The failed attempt must not use
    // up the real code, which the next request sends.
    EXPECT_EQ(platform::Utf8ToGbk(JsonTextMember(
                  Post("/interface/register", signUp + "000000&client_id=lmr&ip=&port=1"), "content")),
              "验证码错误");
    EXPECT_EQ(platform::Utf8ToGbk(JsonTextMember(
                  Post("/interface/register", signUp + peer.SentCode(phone) + "&client_id=lmr&ip=&port=1"),
                  "content")),
              "注册成功");
    // Logging in with the password proves that the sign-up stored the account and did not merely
    // answer success.
    const auto login = Post("/interface/login", "username=" + phone + "&pwd=secret&" + Signed(phone));
    EXPECT_EQ(JsonTextMember(login, "alertCode"), "200");
}

TEST_F(AccountServicePeerTest, AScriptedReplyAnswersTheNextRequestOfItsPathOnly) {
    peer.Script("/interface/login", HttpReply::Status(500, "Server Error", "busy"));
    // The request is unsigned, yet it gets the scripted reply, because scripts are served before a
    // handler looks at the form.
    const HttpsAnswer scripted = HttpsRequest(port, ca.CaFile(), "POST", "/interface/login", "username=x");
    EXPECT_EQ(scripted.status, 500);
    EXPECT_EQ(scripted.body, "busy");
    // The script was used up by the request before, so the same path is back to its normal answer.
    EXPECT_EQ(JsonTextMember(PasswordLogin("pass+word"), "alertCode"), "200");
}

} // namespace
} // namespace peers
