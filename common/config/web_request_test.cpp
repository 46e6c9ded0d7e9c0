#include "common/config/web_request.h"

#include "common/config/config_test_support.h"

#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/tcp_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <string>

using peers::HttpPeer;
using peers::HttpReply;
using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

namespace {

// The clock starts at 2026-03-02 09:30:00 local time.
std::string loginLog() {
    return ReadTestFile(InProgramFolder("ExternExeProgram/20260302/Login.txt"));
}

} // namespace

// The daily log lies in this test's own program folder.
class WebRequestTest : public ProgramFolderTest {
protected:
    platform::testing::FakeClock clock;
};

TEST_F(WebRequestTest, GetAndPostSendTheHeaderBlockAndReferrer) {
    HttpPeer peer;
    peer.Serve("/time", HttpReply::Page("20260302\n"));
    peer.Serve("/time?x=1", HttpReply::Page("20260302\n"));
    CString reply = "kept:";
    EXPECT_EQ(1, HttpRequest(peer.Url("/time?x=1").c_str(), "", reply, 0, "", kHttpPlain));
    EXPECT_EQ(CString("kept:20260302"), reply);

    EXPECT_EQ(1,
              HttpRequest(peer.Url("/time").c_str(), "user=li&pwd=secret", reply, 1, "", kHttpPlainReload));
    const auto requests = peer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ("/time?x=1", requests[0].target);
    EXPECT_EQ("POST", requests[1].method);
    EXPECT_EQ("user=li&pwd=secret", requests[1].body);
    for (const auto& request : requests) {
        EXPECT_EQ("application/x-www-form-urlencoded", request.Header("Content-Type"));
        EXPECT_EQ("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.2; .NET CLR 1.1.4322; .NET CLR 2.0.50727)",
                  request.Header("User-Agent"));
        EXPECT_EQ("127.0.0.1", request.Header("Referer"));
        EXPECT_FALSE(request.HasHeader("Authorization"));
    }
}

TEST_F(WebRequestTest, RepliesStopAtTheFirstEmptyLineAndErrorsKeepTheirBody) {
    HttpPeer peer;
    peer.Serve("/lines", HttpReply::Page("a\r\n\r\nb\r\n"));
    peer.Serve("/missing", HttpReply::Status(404, "Not Found", "no such page"));
    CString reply;
    EXPECT_EQ(1, HttpRequest(peer.Url("/lines").c_str(), "", reply, 0, "", kHttpPlain));
    EXPECT_EQ(CString("a"), reply);
    reply.Empty();
    EXPECT_EQ(0, HttpRequest(peer.Url("/missing").c_str(), "", reply, 0, "", kHttpPlain));
    EXPECT_EQ(CString("no such page"), reply);
}

TEST_F(WebRequestTest, AddressesThatCannotBeUsedSendNothing) {
    HttpPeer peer;
    const std::string refused = "http://127.0.0.1:" + std::to_string(peers::RefusingPort()) + "/";
    for (const std::string& address :
         {std::string("127.0.0.1/login"), std::string("ftp://127.0.0.1/x"), refused}) {
        SCOPED_TRACE(address);
        CString reply;
        EXPECT_EQ(0, HttpRequest(address.c_str(), "", reply, 1, "", kHttpPlain));
    }
    // Credentials never travel in the clear.
    CString reply;
    EXPECT_EQ(0, HttpRequest(peer.Url("/login").c_str(), "", reply, 1, "dXNlcjpwdw==", kHttpPlainReload));
    EXPECT_EQ(0, peer.Connections());
}

TEST_F(WebRequestTest, SecureRequestsCarryCredentialsOverTls) {
    peers::TestCa ca(platform::testing::TestProgramFolder());
    platform::SetTrustedCaFile(ca.CaFile());
    HttpPeer peer(HttpPeer::Tls, &ca);
    peer.Serve("/token", HttpReply::Page("{\"access_token\":\"tok123\",\"content\":\"ok\"}"));
    CString reply, token;
    // An https address is secure whatever the mode.
    EXPECT_EQ(1, PostWithAuthorization(peer.Url("/token").c_str(), "grant=1", "dXNlcjpwdw==", "access_token",
                                       reply, token, TRUE));
    EXPECT_EQ(CString("tok123"), token);
    CString content;
    EXPECT_EQ(1, HttpRequest(peer.Url("/token").c_str(), "", reply, 0, "", kHttpSecure));
    const auto requests = peer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("Basic dXNlcjpwdw==", requests[0].Header("Authorization"));
    EXPECT_FALSE(requests[1].HasHeader("Authorization"));
    platform::SetTrustedCaFile("");

    // A peer whose certificate nobody vouches for is refused.
    CString refused;
    EXPECT_EQ(0, HttpRequest(peer.Url("/token").c_str(), "", refused, 0, "", kHttpSecure));
}

TEST_F(WebRequestTest, PostForContentReadsTheContentMember) {
    HttpPeer peer;
    peer.Serve("/reg", HttpReply::Page("{\"content\":\"注册成功\",\"code\":0}"));
    peer.Serve("/bad", HttpReply::Status(500, "Error", "{\"content\":\"x\"}"));
    CString reply, content = "unchanged";
    EXPECT_EQ(1, PostForContent(peer.Url("/reg").c_str(), "a=1", reply, content));
    EXPECT_EQ(CString("{\"content\":\"注册成功\",\"code\":0}"), reply);
    EXPECT_EQ(CString("注册成功"), content);
    content = "unchanged";
    EXPECT_EQ(0, PostForContent(peer.Url("/bad").c_str(), "a=1", reply, content));
    EXPECT_EQ(CString("unchanged"), content);
    EXPECT_EQ("POST", peer.Requests()[0].method);
}

// The daily log holds none of the values a service or the program sent, whatever their names, but
// keeps the harmless ones that tell what happened.
TEST_F(WebRequestTest, TheLoginLogHoldsNoneOfTheValuesSent) {
    HttpPeer peer;
    const std::string reply = "{\"status\":1,\"message\":\"\xE7\x99\xBB\xE5\xBD\x95\",\"content\":\"auth-code-77\","
                              "\"refresh_token\":\"rt-88\",\"Account\":\"T-5001\",\"count\":2,"
                              "\"data\":{\"Mobile\":13812345678,\"list\":[\"a-secret\",{\"ticket\":\"t9\"}]}}";
    peer.Serve("/login?union_id=u-77&status=ok", HttpReply::Page(reply));
    peer.Serve("/bare", HttpReply::Page("1|server-user|server-pass"));
    CString received;
    EXPECT_EQ(1, HttpRequest(peer.Url("/login?union_id=u-77&status=ok").c_str(),
                             "user=li&pwd=p4ss&code=1234&client_secret=cs-1&access_token=", received, 1, "",
                             kHttpPlain));
    CString bare;
    EXPECT_EQ(1, HttpRequest(peer.Url("/bare").c_str(), "", bare, 0, "", kHttpPlain));
    const std::string log = loginLog();
    for (const char* secret : {"u-77", "li&", "p4ss", "1234", "cs-1", "auth-code-77", "rt-88", "T-5001",
                               "13812345678", "a-secret", "t9", "server-user", "server-pass"})
        EXPECT_EQ(std::string::npos, log.find(secret)) << secret << "\n" << log;
    EXPECT_NE(std::string::npos, log.find("2026-03-02 09:30:00\t" + peer.Url("/login?union_id=******&status=ok") +
                                          "user=******&pwd=******&code=******&client_secret=******&access_token=******"))
        << log;
    // Harmless fields stay readable, the reply in the machine's code page.
    EXPECT_NE(std::string::npos, log.find("{\"status\":1,\"message\":\"登录\",\"content\":\"******\""))
        << log;
    EXPECT_NE(std::string::npos, log.find("\"count\":2")) << log;
    EXPECT_NE(std::string::npos, log.find("\t" + peer.Url("/bare") + "\r\n")) << log;
    EXPECT_NE(std::string::npos, log.find("\t******\r\n")) << log;
    // The reply handed back stays as received.
    EXPECT_NE(-1, received.Find("auth-code-77"));
}

TEST_F(WebRequestTest, ABodyWhoseFirstFieldIsSecretIsMaskedBehindItsAddress) {
    HttpPeer peer;
    peer.Serve("/resource", HttpReply::Page("{}"));
    CString reply;
    EXPECT_EQ(1, HttpRequest(peer.Url("/resource").c_str(), "access_token=tok123&clientId=lmr", reply, 1, "",
                             kHttpPlain));
    const std::string log = loginLog();
    EXPECT_EQ(std::string::npos, log.find("tok123")) << log;
    EXPECT_NE(std::string::npos, log.find("/resourceaccess_token=******&clientId=******")) << log;
}
