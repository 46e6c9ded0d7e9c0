#include "common/config/web_http_request.h"

#include "platform/net/wininet.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/tcp_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <string>

using peers::HttpPeer;
using peers::HttpReply;

namespace {

constexpr const char* kFormAgent =
    "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.2; .NET CLR 1.1.4322; .NET CLR 2.0.50727)";

} // namespace

TEST(WebHttpRequestTest, GetAndPostSendTheFormHeadersAndAppendTheReply) {
    HttpPeer peer;
    peer.Serve("/list?a=1", HttpReply::Page("{\"code\":0}\n"));
    CString reply = "kept:";
    EXPECT_TRUE(WebHttpRequest(peer.Url("/list?a=1").c_str(), "", &reply, FALSE, FALSE));
    EXPECT_TRUE(WebHttpRequest(peer.Url("/list?a=1").c_str(), "time=1&cipher_text=ab", &reply, TRUE, FALSE));
    EXPECT_EQ(CString("kept:{\"code\":0}{\"code\":0}"), reply);
    const auto requests = peer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ("POST", requests[1].method);
    EXPECT_EQ("time=1&cipher_text=ab", requests[1].body);
    for (const auto& request : requests) {
        EXPECT_EQ("/list?a=1", request.target);
        EXPECT_EQ("application/x-www-form-urlencoded", request.Header("Content-Type"));
        EXPECT_EQ("no-cache", request.Header("Cache-Control"));
        EXPECT_EQ(kFormAgent, request.Header("User-Agent"));
        EXPECT_FALSE(request.HasHeader("Cookie"));
    }
}

TEST(WebHttpRequestTest, RepliesAreReadLineByLineUpToTheFirstBlankLine) {
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"a\nb\nc\n", "abc"},
        {"a\r\nb\r\nc", "abc"},
        {"first\n\nsecond\n", "first"},
        {"x\ry\r\nz\n", "xyz"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        HttpPeer peer;
        peer.Serve("/r", HttpReply::Page(c.body));
        CString reply;
        EXPECT_TRUE(WebHttpRequest(peer.Url("/r").c_str(), "", &reply, FALSE, FALSE));
        EXPECT_EQ(CString(c.expected), reply);
    }
}

TEST(WebHttpRequestTest, DeleteAndErrorStatusesKeepTheBody) {
    HttpPeer peer;
    peer.Serve("/stock/600000", HttpReply::Page("deleted"));
    peer.Serve("/missing", HttpReply::Status(404, "Not Found", "no such list"));
    CString reply;
    EXPECT_TRUE(WebHttpDelete(peer.Url("/stock/600000").c_str(), &reply, FALSE));
    EXPECT_EQ(CString("deleted"), reply);
    reply.Empty();
    EXPECT_FALSE(WebHttpDelete(peer.Url("/missing").c_str(), &reply, FALSE));
    EXPECT_EQ(CString("no such list"), reply);
    reply.Empty();
    EXPECT_FALSE(WebHttpRequest(peer.Url("/missing").c_str(), "a=1", &reply, TRUE, FALSE));
    EXPECT_EQ(CString("no such list"), reply);
    const auto requests = peer.Requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("DELETE", requests[0].method);
    EXPECT_EQ("", requests[0].body);
    EXPECT_EQ("application/x-www-form-urlencoded", requests[0].Header("Content-Type"));
}

TEST(WebHttpRequestTest, TheSessionFormCarriesItsCookieAndRefusesBrokenIds) {
    HttpPeer peer;
    peer.Serve("/chat/login", HttpReply::Page("ok"));
    CString reply;
    EXPECT_TRUE(
        WebHttpRequestWithSession(peer.Url("/chat/login").c_str(), "u=1", "abc123", &reply, TRUE, FALSE));
    EXPECT_EQ(CString("ok"), reply);
    // A session id that would end its header line could add headers of its own.
    EXPECT_FALSE(WebHttpRequestWithSession(peer.Url("/chat/login").c_str(), "u=1", "abc\r\nX-Evil: 1", &reply,
                                           TRUE, FALSE));
    const auto requests = peer.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("PHPSESSID=abc123", requests[0].Header("Cookie"));
    EXPECT_EQ(kFormAgent, requests[0].Header("User-Agent"));
}

TEST(WebHttpRequestTest, AddressesThatCannotBeUsedFailAndLeaveTheReply) {
    HttpPeer peer;
    for (const std::string& address :
         {std::string("127.0.0.1/list"), std::string("ftp://127.0.0.1/x"),
          std::string("http://127.0.0.1:" + std::to_string(peers::RefusingPort()) + "/list")}) {
        SCOPED_TRACE(address);
        CString reply = "kept";
        EXPECT_FALSE(WebHttpRequest(address.c_str(), "a=1", &reply, TRUE, FALSE));
        EXPECT_EQ(CString("kept"), reply);
    }
    EXPECT_FALSE(WebHttpRequest(peer.Url("/x").c_str(), "", nullptr, FALSE, FALSE));
    EXPECT_EQ(0, peer.Connections());
}

TEST(WebHttpRequestTest, SecureRequestsCheckTheServerCertificate) {
    peers::TestCa ca(platform::testing::TestProgramFolder());
    HttpPeer peer(HttpPeer::Tls, &ca);
    peer.Serve("/videos", HttpReply::Page("{\"list\":[]}"));
    CString reply;
    EXPECT_FALSE(WebHttpRequest(peer.Url("/videos").c_str(), "", &reply, FALSE, TRUE));
    EXPECT_EQ(CString(), reply);
    platform::SetTrustedCaFile(ca.CaFile());
    EXPECT_TRUE(WebHttpRequest(peer.Url("/videos").c_str(), "", &reply, FALSE, TRUE));
    platform::SetTrustedCaFile("");
    EXPECT_EQ(CString("{\"list\":[]}"), reply);
}

TEST(WebHttpRequestTest, ASilentServerEndsTheExchange) {
    HttpPeer peer;
    peer.Serve("/slow", HttpReply::Silent());
    CString reply;
    EXPECT_FALSE(WebHttpRequest(peer.Url("/slow").c_str(), "", &reply, FALSE, FALSE));
    EXPECT_EQ(CString(), reply);
}
