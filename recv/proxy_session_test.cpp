/*
 * Drives sessions against scripted peers on the loopback address and checks both ends: the bytes
 * the proxy was sent and the notifications the host got. A test starts a peer, stores its port in
 * the site settings with useProxy and opens the connection with connectTo, in that order, because
 * the session takes its proxy from the stored settings. Later reports arrive as the test pumps
 * messages, and g_seen collects them. Tests that loop over cases call endSessions at the end of a
 * pass, so that the next pass counts its reports from the start again.
 */
#include "recv/session_test_fixture.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/uo_config_base.h"
#include "platform/base/profile.h"
#include "platform/base/registry.h"
#include "platform/base/user_name.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "recv/connect_record_test_support.h"
#include "recv/proxy_kind.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/tcp_peer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// C linkage leaves the parameter types out of the symbol name, so this declaration has to be kept
// equal to the definition by hand: a mismatch would still link.
extern "C" int ZovCommInit(LPCSTR lpszSettingsPath, ConnectRecord* pRecord);

namespace {

using platform::testing::InProgramFolder;
using peers::ProxyFront;
using peers::TcpStep;

// Asked from the system at run time, so the expected SOCKS4 request is right under whatever
// account runs the tests.
std::string systemUser() {
    char name[128] = {};
    DWORD size = sizeof name;
    GetUserName(name, &size);
    return name;
}

// Sessions that reach their server through the site's proxy, a peer that plays the proxy and then
// the server ("world" after the handshake).
class ProxySessionTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        ClearSiteRecord(site);
    }

    // Goes through the stored site record because connectTo puts no proxy into the connect record;
    // call it first. Fields not set here keep their values, which lets a test switch on
    // bUseSystemNetSettings beforehand. The null file name selects the settings folder's own file.
    void useProxy(LONG kind, uint16_t port, const char* user = "", const char* password = "") {
        site.bUseSiteProxy = 1;
        std::strcpy(site.proxy.szAddress, "127.0.0.1");
        std::strcpy(site.proxy.szUser, user);
        std::strcpy(site.proxy.szPassword, password);
        site.proxy.nPort = port;
        site.proxy.nType = kind;
        CUOConfigBase().WriteSitePublicInfo(site, nullptr);
    }

    // Connects to the target through the proxy: reported up once the proxy lets it through, raw
    // chunks handed over after that.
    void connectTo(const char* target, WORD targetPort = 8001, DWORD flagsLow = kConnectReportUpAtOnce) {
        std::strcpy(record.szAddress, target);
        record.wPort = targetPort;
        // The flags travel in two parts: the low word in wFlags, raw receiving through
        // SetConnectFlagsAll. The server's "world" has no packet head, so a session that expects
        // framed packets would not hand it over as it stands.
        record.wFlags = static_cast<WORD>(flagsLow);
        SetConnectFlagsAll(record, kConnectRawReceive);
        // A fatal assertion leaves only this helper, not the test that called it; the checks after
        // connectTo still run.
        ASSERT_EQ(ZovConnect(&record), 1);
    }

    // The failure report's reason and text, once the session has been closed.
    void expectFailure(DWORD reason, const std::string& text) {
        ASSERT_TRUE(pumpUntilClosed());
        // The attempt (1), the failure (2) and the closing, in that order, which is why the
        // failure is g_seen[1]. Its dataKind is 1 when the proxy turned down the request for the
        // target and 0 when the session did not get that far.
        EXPECT_EQ(types(host), (std::vector<DWORD>{1, 2, kCommNotifyClosed}));
        const Seen& failed = g_seen[1];
        EXPECT_EQ(failed.dataKind, reason);
        EXPECT_GBK_EQ(failed.data, text);
        EXPECT_EQ(ZovGetConnectStatus(handle, 0), 0);
    }

    void expectThroughToTheServer() {
        ASSERT_TRUE(pumpUntil([&] { return types(host).size() >= 3; }));
        EXPECT_EQ(types(host), (std::vector<DWORD>{1, kCommNotifyConnected, kCommNotifyData}));
        // Index 2 is the first data report. An exact "world" also shows that no byte of the
        // proxy's own reply was passed on as data.
        EXPECT_EQ(g_seen[2].data, "world");
        EXPECT_EQ(ZovIsConnect(handle), 1);
    }

    SiteRecord site;
    const std::vector<TcpStep> server{TcpStep::Write("world")};
};

TEST_F(ProxySessionTest, Socks4SendsTheTargetAndTheSystemUserForAnEmptyProxyUser) {
    for (const char* target : {"10.1.2.3", "hq.example"}) {
        peers::ScriptedTcpPeer proxy(ProxyFront{}, server);
        useProxy(kProxySocks4, proxy.Port());
        connectTo(target);
        expectThroughToTheServer();
        ASSERT_TRUE(proxy.WaitForProxyRequests(1));
        const std::string user = systemUser();
        const std::string expected =
            std::string(target) == "10.1.2.3"
                ? Octets({4, 1, 0x1F, 0x41, 10, 1, 2, 3}) + user + '\0'
                : Octets({4, 1, 0x1F, 0x41, 0, 0, 0, 1}) + user + '\0' + target + '\0';
        EXPECT_EQ(proxy.ProxyRequests()[0].bytes, expected) << target;
        endSessions();
    }
}

TEST_F(ProxySessionTest, Socks4ARefusalArrivingInPiecesIsReportedWithTheReason) {
    peers::FakeNetwork network; // the name does not resolve: the name form goes out
    ProxyFront front;
    front.grant = false;
    front.splitReply = true;
    peers::ScriptedTcpPeer proxy(front, server);
    useProxy(kProxySocks4A, proxy.Port(), "ignored");
    connectTo("hq.example");
    // Nothing is expected after the colon here; the SOCKS5 and HTTP refusals append bytes of the
    // proxy's reply.
    expectFailure(1, "SOCKS代理服务器拒绝提供代理服务.原因：");
    // The refusal can reach us before the proxy's thread has noted the request.
    ASSERT_TRUE(proxy.WaitForProxyRequests(1));
    EXPECT_EQ(proxy.ProxyRequests()[0].bytes,
              Octets({4, 1, 0x1F, 0x41, 0, 0, 0, 1, 0}) + "hq.example" + '\0');
}

TEST_F(ProxySessionTest, Socks5WithAndWithoutAuthentication) {
    struct Case {
        ProxyFront::Socks5Method method;
        const char* user;
        const char* password;
        const char* target;
        // The address type of the SOCKS5 request: 1 for an IPv4 address, 3 for a name the proxy
        // resolves itself.
        int addressType;
    };
    // Two cases cover both login methods and both address forms, a name without a login and a
    // dotted address with one.
    const Case cases[] = {{ProxyFront::NoAuthentication, "", "", "hq.example", 3},
                          {ProxyFront::UserPassword, "li", "secret", "10.1.2.3", 1}};
    for (const Case& c : cases) {
        ProxyFront front;
        front.kind = ProxyFront::Socks5;
        front.method = c.method;
        // The reply comes in pieces, so the session has to collect a whole answer before it acts
        // on it.
        front.splitReply = true;
        peers::ScriptedTcpPeer proxy(front, server);
        useProxy(kProxySocks5, proxy.Port(), c.user, c.password);
        connectTo(c.target);
        expectThroughToTheServer();
        ASSERT_TRUE(proxy.WaitForProxyRequests(1));
        const peers::ProxyRequest request = proxy.ProxyRequests()[0];
        EXPECT_EQ(request.host, c.target);
        EXPECT_EQ(request.port, 8001);
        EXPECT_EQ(request.socks5AddressType, c.addressType);
        EXPECT_EQ(request.password, c.password);
        endSessions();
    }
}

TEST_F(ProxySessionTest, Socks5FailuresAreReported) {
    struct Case {
        const char* what;
        ProxyFront::Socks5Method method;
        bool acceptCredentials;
        int connectReply;
        DWORD reason;
        const char* text;
    };
    // The first two cases fail before the CONNECT request is answered and give reason 0 with the
    // general text. The third passes the login step and is refused by the answer itself, hence
    // reason 1.
    const Case cases[] = {
        {"no acceptable method", ProxyFront::NoAcceptableMethod, true, 0, 0, "无法连接SOCKS代理服务器。"},
        {"credentials refused", ProxyFront::UserPassword, false, 0, 0, "无法连接SOCKS代理服务器。"},
        // The answer to CONNECT counts: a target the proxy cannot reach is no success.
        {"target refused", ProxyFront::NoAuthentication, true, 5, 1, "SOCKS代理服务器拒绝提供代理服务.原因："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProxyFront front;
        front.kind = ProxyFront::Socks5;
        front.method = c.method;
        front.acceptCredentials = c.acceptCredentials;
        front.connectReply = c.connectReply;
        peers::ScriptedTcpPeer proxy(front, server);
        useProxy(kProxySocks5, proxy.Port(), "li", "secret");
        connectTo("hq.example");
        // A refused target adds the first two bytes of the proxy's answer to the text: version 5,
        // then the reply code 5 set in the case.
        expectFailure(c.reason, std::string(c.text) + (c.connectReply ? "\x05\x05" : ""));
        endSessions();
    }
}

TEST_F(ProxySessionTest, HttpConnectIsJudgedOnItsStatusLine) {
    struct Case {
        const char* statusLine;
        const char* body;
        bool through;
    };
    // The 407 case carries the words of a success in its body, so a search through the whole reply
    // would let it pass. The two successes differ in version and wording and share only the code
    // 200.
    const Case cases[] = {
        {"HTTP/1.0 200 OK", "", true},
        {"HTTP/1.1 200 Connection established", "", true},
        {"HTTP/1.1 407 Proxy Authentication Required", "Connection established", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusLine);
        ProxyFront front;
        front.kind = ProxyFront::HttpConnect;
        front.statusLine = c.statusLine;
        front.body = c.body;
        front.splitReply = true;
        peers::ScriptedTcpPeer proxy(front, server);
        useProxy(kProxyHttpConnect, proxy.Port());
        connectTo("hq.example", 443);
        if (c.through) {
            expectThroughToTheServer();
        } else {
            // The text quotes the reply from its status line to the blank line that ends the
            // headers; the body is left out.
            expectFailure(1, std::string("SOCKS代理服务器拒绝提供代理服务.原因：") + c.statusLine +
                                 "\r\nProxy-Agent: peer\r\n\r\n");
        }
        ASSERT_TRUE(proxy.WaitForProxyRequests(1));
        // Compared as a whole, so an additional header would fail the test too. No proxy user is
        // set, and no credentials are expected.
        EXPECT_EQ(proxy.ProxyRequests()[0].bytes, "CONNECT hq.example:443 HTTP/1.0\r\nHost: hq.example:443\r\n"
                                                  "Proxy-Connection: Keep-Alive\r\n\r\n");
        endSessions();
    }
}

TEST_F(ProxySessionTest, UnreachableProxyIsReportedAsSuch) {
    useProxy(kProxySocks4, peers::RefusingPort());
    std::strcpy(record.szAddress, "hq.example");
    record.wPort = 8001;
    // A refused port can show itself during the call or only later, depending on the system. In
    // the first case the open fails with a single report and the general connection text; in the
    // second the session exists and names the proxy in its failure.
    if (ZovConnect(&record) == 0) {
        // Refused at once: reported by the open itself.
        ASSERT_EQ(types(host), (std::vector<DWORD>{2}));
        EXPECT_GBK_EQ(g_seen[0].data, "服务器连接失败");
        return;
    }
    expectFailure(0, "无法连接SOCKS代理服务器。");
}

TEST_F(ProxySessionTest, SystemSettingsChooseTheProxyBeforeTheSite) {
    ProxyFront front;
    front.kind = ProxyFront::HttpConnect;
    peers::ScriptedTcpPeer systemProxy(front, server);
    peers::ScriptedTcpPeer siteProxy(ProxyFront{}, server);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                             0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const DWORD enable = 1;
    // From here on this string hides the fixture's server script, which both peers above have
    // already taken. The value uses the form with one entry per protocol; the port of the http
    // entry must be picked out and the ftp entry ignored.
    const std::string server = "http=127.0.0.1:" + std::to_string(systemProxy.Port()) + ";ftp=other:21";
    RegSetValueEx(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable), sizeof enable);
    // The size of a REG_SZ value counts the terminating zero, hence the 1 added.
    RegSetValueEx(key, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                  static_cast<DWORD>(server.size() + 1));
    RegCloseKey(key);
    site.bUseSystemNetSettings = 1;
    // Both proxies are now configured and working, so only the order of choice decides. The
    // system's entry speaks HTTP CONNECT and the site's SOCKS4: taking address and kind from
    // different sources would break the handshake.
    useProxy(kProxySocks4, siteProxy.Port());

    connectTo("hq.example");
    expectThroughToTheServer();
    EXPECT_EQ(systemProxy.ProxyRequests().size(), 1u);
    EXPECT_EQ(siteProxy.Connections(), 0);
}

// A host that names its own configuration file has the site record, and the proxy in it, read from
// that file; the settings folder's file no longer counts.
TEST_F(ProxySessionTest, SiteProxyComesFromTheFileTheHostNamed) {
    peers::ScriptedTcpPeer proxy(ProxyFront{}, server);
    // Stored while the proxy switch has not been set, so the settings folder's file offers no
    // proxy. A session that still read that file would not reach the peer.
    CUOConfigBase().WriteSitePublicInfo(site, nullptr);
    const std::string hostFile = InProgramFolder("Host/Comm.ini");
    std::filesystem::create_directories(InProgramFolder("Host"));
    site.bUseSiteProxy = 1;
    std::strcpy(site.proxy.szAddress, "127.0.0.1");
    site.proxy.nPort = proxy.Port();
    site.proxy.nType = kProxySocks4;
    CUOConfigBase().WriteSitePublicInfo(site, hostFile.c_str());
    // Has to come before the connection, which then finds its site record in the named file.
    ASSERT_EQ(ZovCommInit(hostFile.c_str(), nullptr), 1);

    connectTo("10.1.2.3");
    expectThroughToTheServer();
    ASSERT_EQ(proxy.ProxyRequests().size(), 1u);
    // The first eight bytes are the fixed part of a SOCKS4 request; the user name behind them
    // depends on the account and is left out.
    EXPECT_EQ(proxy.ProxyRequests()[0].bytes.substr(0, 8), Octets({4, 1, 0x1F, 0x41, 10, 1, 2, 3}));
}

TEST_F(ProxySessionTest, StatesRunFromConnectIssuedThroughStartingToReadyAndClosed) {
    ProxyFront front;
    // Holds the handshake open long enough for the polling below to see state 1; an immediate
    // answer could let the session pass through it between two looks.
    front.replyDelayMs = 300;
    peers::ScriptedTcpPeer proxy(front, {TcpStep::Write("world"), TcpStep::Hangup()});
    useProxy(kProxySocks4, proxy.Port());
    int stateWhenConnecting = -1;
    // The first report comes while ZovConnect is still running, so the state is taken inside the
    // callback; afterwards it may have moved on.
    g_onNotify = [&](const CommNotifyRecord& r) {
        if (r.dwType == 1)
            stateWhenConnecting = ZovGetConnectStatus(r.dwHandle, 0);
        return LRESULT{0};
    };
    connectTo("10.1.2.3");
    EXPECT_EQ(stateWhenConnecting, 2);
    // The order seen is 2 when the attempt is reported, 1 while the proxy's answer is awaited, 3
    // once data can flow and 0 after the server hangs up.
    ASSERT_TRUE(pumpUntil([&] { return ZovGetConnectStatus(handle, 0) == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return ZovGetConnectStatus(handle, 0) == 3; }));
    ASSERT_TRUE(pumpUntil([&] { return ZovGetConnectStatus(handle, 0) == 0; }));
    // The closed record is posted to the host as the state changes; it arrives with the next messages.
    ASSERT_TRUE(pumpUntilClosed());

    // The local end of the connection is kept for the other programs.
    char port[16] = {};
    GetPrivateProfileString("连接信息", "端口号", "", port, sizeof port,
                            InProgramFolder("Setting/Quillmere.ini").c_str());
    // A missing entry reads as the empty default, which atoi turns into 0, so this also proves
    // that the port was written.
    EXPECT_GT(std::atoi(port), 0);
}

TEST_F(ProxySessionTest, ConnectTestClosesAgainUnlessTheUserAsksToStay) {
    peers::ScriptedTcpPeer peer({TcpStep::Mute()});
    // One silent peer serves both passes; only the user name differs. Neither pass expects a
    // connected report: the ordinary user sees the attempt and the closing, the special one just
    // the attempt, with the session left in state 3.
    for (const char* user : {"zhang", kConnectTestKeepUser}) {
        SCOPED_TRACE(user);
        std::strcpy(record.szUser, user);
        std::strcpy(record.szAddress, "127.0.0.1");
        record.wPort = peer.Port();
        record.wFlags = static_cast<WORD>(kConnectTest | kConnectOwnAccount);
        SetConnectFlagsAll(record, 0);
        ASSERT_EQ(ZovConnect(&record), 1);
        if (std::string(user) == kConnectTestKeepUser) {
            ASSERT_TRUE(pumpUntil([&] { return ZovGetConnectStatus(handle, 0) == 3; }));
            EXPECT_EQ(types(host), (std::vector<DWORD>{1}));
        } else {
            ASSERT_TRUE(pumpUntil([&] { return types(host).size() >= 2; }));
            EXPECT_EQ(types(host), (std::vector<DWORD>{1, kCommNotifyClosed}));
            EXPECT_EQ(ZovGetConnectStatus(handle, 0), 0);
        }
        endSessions();
    }
}

} // namespace
