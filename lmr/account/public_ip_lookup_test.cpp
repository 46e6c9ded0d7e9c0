#include "lmr/account/public_ip_lookup.h"

#include "lmr/account/account_page_test_support.h"
#include "platform/base/win_time.h"

#include <gtest/gtest.h>

namespace {

using PublicIpLookupTest = AccountPageTest;

TEST_F(PublicIpLookupTest, TheAddressIsTheLastLineOfTheReply) {
    const struct {
        const char* reply;
        const char* address;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n 61.135.7.22\r\n\r\n", "61.135.7.22"},
        {"HTTP/1.1 200 OK\r\n\r\n061.010.0.255", "61.10.0.255"},
        {"HTTP/1.1 200 OK\r\n\r\n61.135.7.256\r\n", ""},
        {"HTTP/1.1 200 OK\r\n\r\n61.135.7\r\n", ""},
        {"61.135.7.22", ""},
        {"\n61.135.7.22", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(CString(c.address), ParseIpReply(c.reply));
    }
}

TEST_F(PublicIpLookupTest, EachPhaseThatFindsNothingHandsOnToTheNext) {
    platform::testing::WriteTestFile("Setting\\Quillmere.ini", "[连接信息]\r\n");
    peer->Serve("/ip1", peers::HttpReply::Page("no address here\r\n"));
    peer->Serve("/ip2", peers::HttpReply::Page("your address:\r\n203.0.113.9\r\n"));
    platform::testing::WriteTestFile("Setting\\UserSeting\\urlconfig.ini",
                                     "[ipecho]\r\nhost1=unresolved.invalid\r\nurl1=" + peer->Url("/ip1") +
                                         "\r\nurl2=" + peer->Url("/ip2") + "\r\nurl3=" + peer->Url("/ip3") + "\r\n");
    CString address;
    EXPECT_EQ(0, LookupPublicIp(address));
    EXPECT_EQ(CString("203.0.113.9"), address);
    EXPECT_EQ((std::vector<std::string>{"/ip1", "/ip2"}), Targets());

    CString given = "198.51.100.1";
    EXPECT_EQ(0, LookupPublicIp(given));
    EXPECT_EQ(CString("198.51.100.1"), given) << "a known address is kept";
    EXPECT_EQ(2u, peer->Requests().size());
}

TEST_F(PublicIpLookupTest, ConnectionInfoComesFromTheSettingsOrIsMadeUp) {
    CString ip, port;
    GetConnectionInfo(ip, port);
    EXPECT_EQ(CString("10.1.2.3"), ip);
    EXPECT_EQ(CString("8080"), port);

    platform::testing::WriteTestFile("Setting\\Quillmere.ini", "[连接信息]\r\nip=10.1.2.3\r\n");
    GetConnectionInfo(ip, port);
    CString expected;
    expected.Format("%lu", static_cast<unsigned long>(GetTickCount() % 65536));
    EXPECT_EQ(expected, port) << "the fake clock stands still";
    EXPECT_TRUE(peer->Requests().empty());
}

} // namespace
