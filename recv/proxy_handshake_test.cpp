#include "recv/proxy_handshake.h"
#include "recv/proxy_kind.h"

#include "common/config/byte_string_test_support.h"
#include "tools/peers/fake_network.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProxyHandshake, DottedTargetsAreDigitsWithExactlyThreeDots) {
    struct Case {
        const char* target;
        bool dotted;
    };
    const Case cases[] = {{"10.1.2.3", true},     {"1.2.3.300", true},  {"10.1.2", false},
                          {"10.1.2.3.4", false}, {"a.b.c.d", false},   {"quote.example", false},
                          {"", false},           {"1.2.3.4 ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsDottedTarget(c.target), c.dotted) << c.target;
}

TEST(ProxyHandshake, Socks4SendsAddressBytesOrTheNameAfterTheUser) {
    EXPECT_EQ(Socks4Request("10.1.2.3", 8001, "zhang"),
              Octets({4, 1, 0x1F, 0x41, 10, 1, 2, 3}) + "zhang" + '\0');
    // Each number counts modulo 256.
    EXPECT_EQ(Socks4Request("1.2.3.300", 80, ""), Octets({4, 1, 0, 80, 1, 2, 3, 44, 0}));
    EXPECT_EQ(Socks4Request("hq.example", 8001, "zhang"),
              Octets({4, 1, 0x1F, 0x41, 0, 0, 0, 1}) + "zhang" + '\0' + "hq.example" + '\0');
}

TEST(ProxyHandshake, Socks4AResolvesHereAndFallsBackToTheNameForm) {
    peers::FakeNetwork network;
    network.AddHost("hq.example", {"192.168.7.9", "10.0.0.1"});
    EXPECT_EQ(Socks4ARequest("hq.example", 8001), Octets({4, 1, 0x1F, 0x41, 192, 168, 7, 9, 0}));
    EXPECT_EQ(Socks4ARequest("10.1.2.3", 8001), Octets({4, 1, 0x1F, 0x41, 10, 1, 2, 3, 0}));
    EXPECT_EQ(Socks4ARequest("nowhere.example", 80),
              Octets({4, 1, 0, 80, 0, 0, 0, 1, 0}) + "nowhere.example" + '\0');
    EXPECT_EQ(network.Lookups(), (std::vector<std::string>{"hq.example", "nowhere.example"}));
}

TEST(ProxyHandshake, Socks5GreetingAuthenticationAndConnect) {
    EXPECT_EQ(Socks5Greeting(false), Octets({5, 1, 0}));
    EXPECT_EQ(Socks5Greeting(true), Octets({5, 2, 2, 0}));
    EXPECT_EQ(Socks5AuthRequest("li", "secret"), Octets({1, 2}) + "li" + Octets({6}) + "secret");
    EXPECT_EQ(Socks5AuthRequest(std::string(300, 'u'), "").size(), 1u + 1 + 255 + 1);
    EXPECT_EQ(Socks5ConnectRequest("10.1.2.3", 8001), Octets({5, 1, 0, 1, 10, 1, 2, 3, 0x1F, 0x41}));
    EXPECT_EQ(Socks5ConnectRequest("hq.example", 8001),
              Octets({5, 1, 0, 3, 10}) + "hq.example" + Octets({0x1F, 0x41}));
}

TEST(ProxyHandshake, HttpConnectNamesTheTargetTwiceAndRefusesLineBreaks) {
    EXPECT_EQ(HttpConnectRequest("hq.example", 8001),
              std::string("CONNECT hq.example:8001 HTTP/1.0\r\nHost: hq.example:8001\r\n"
                          "Proxy-Connection: Keep-Alive\r\n\r\n"));
    EXPECT_FALSE(HttpConnectRequest("hq.example\r\nX-Injected: 1", 80));
    EXPECT_FALSE(HttpConnectRequest("hq.example\n", 80));
}

TEST(ProxyHandshake, ReplyLengthWaitsForTheWholeAnswer) {
    struct Case {
        LONG kind;
        std::string received;
        size_t length;
    };
    const Case cases[] = {
        {kProxySocks4, Octets({0, 0x5A, 0, 0}), 0},
        {kProxySocks4, Octets({0, 0x5A, 0, 0, 0, 0, 0, 0, 'x'}), 8},
        {kProxySocks4A, Octets({0, 0x5B, 0, 0, 0, 0, 0, 0}), 8},
        {kProxySocks5, Octets({5, 0, 0, 1, 127, 0, 0}), 0},
        {kProxySocks5, Octets({5, 0, 0, 1, 127, 0, 0, 1, 0, 80, 'x'}), 10},
        {kProxySocks5, Octets({5, 0, 0, 3, 2, 'a', 'b', 0}), 0},
        {kProxySocks5, Octets({5, 0, 0, 3, 2, 'a', 'b', 0, 80}), 9},
        {kProxySocks5, Octets({5, 0, 0, 4, 0}), 0},
        {kProxyHttpConnect, "HTTP/1.0 200 OK\r\n", 0},
        {kProxyHttpConnect, "HTTP/1.0 200 OK\r\n\r\nrest", 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyReplyLength(c.kind, c.received), c.length) << c.kind << " " << c.received.size();
}

TEST(ProxyHandshake, RepliesAreJudgedOnTheirCodesAndTheStatusLineOnly) {
    struct Case {
        LONG kind;
        std::string reply;
        bool accepted;
    };
    const Case cases[] = {
        {kProxySocks4, Octets({0, 0x5A, 0, 0, 0, 0, 0, 0}), true},
        {kProxySocks4, Octets({0, 0x5B, 0, 0, 0, 0, 0, 0}), false},
        {kProxySocks4A, Octets({0, 0x5A, 0, 0, 0, 0, 0, 0}), true},
        {kProxySocks5, Octets({5, 0, 0, 1, 0, 0, 0, 0, 0, 0}), true},
        {kProxySocks5, Octets({5, 5, 0, 1, 0, 0, 0, 0, 0, 0}), false}, // connection refused by the target
        {kProxyHttpConnect, "HTTP/1.0 200 OK\r\n\r\n", true},
        {kProxyHttpConnect, "HTTP/1.1 200 OK\r\n\r\n", true},
        {kProxyHttpConnect, "HTTP/1.1 200 Connection established\r\n\r\n", true},
        {kProxyHttpConnect, "HTTP/1.1 2000 OK\r\n\r\n", false},
        {kProxyHttpConnect, "HTTP/1.1 407 Proxy Authentication Required\r\nX: Connection established\r\n\r\n",
         false},
        {kProxyHttpConnect, "xConnection established\r\n\r\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyReplyAccepted(c.kind, c.reply), c.accepted) << c.kind << " " << c.reply;
}

} // namespace
