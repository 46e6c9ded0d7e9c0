// Version texts and the company-data server's version file, fetched from a loopback HTTPS server.
#include "lmr/frame/update/update_versions.h"

#include "lmr/frame/update/update_test_support.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

namespace {

using update_testing::CompanyDataServer;
using update_testing::HostOf;
using update_testing::SettingsFile;
using update_testing::UserSettingsFile;

TEST(CompareVersionTextsTest, NumbersCompareOneByOneWithMissingOnesZero) {
    const struct {
        const char* left;
        const char* right;
        int result;
    } cases[] = {
        {"8.0.3.21", "8.0.3.20", 1},
        {"8.0.3.19", "8.0.3.20", -1},
        // Joined digits would make these 8000320 against 80320 and 8100 against 80100.
        {"8.00.03.20", "8.0.3.20", 0},
        {"8.1.0.0", "8.0.10.0", 1},
        {"8.0.3", "8.0.3.0", 0},
        {"8.0.3", "8.0.3.1", -1},
        {"", "8.0.3.20", kUnreadableVersion},
        {"8.0.3.20", "v8", kUnreadableVersion},
        {"8..3", "8.0.3", kUnreadableVersion},
        {"8.0.", "8.0", kUnreadableVersion},
        {"1234567890.0", "1.0", kUnreadableVersion},
        {"1.2.3.4.5.6.7.8.9", "1.0", kUnreadableVersion},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CompareVersionTexts(c.left, c.right)) << c.left << " against " << c.right;
}

TEST(ProgramVersionTest, TheRecordsProductVersionAndTheReleaseLabel) {
    // The test program carries the communication library's record, "D014.00.03.11".
    EXPECT_GBK_EQ("14.0.3.11", GetProgramVersionText());
    EXPECT_GBK_EQ("8.00.03.20", GetReleaseLabel());
}

TEST(CompanyDataUrlTest, AlwaysHttpsAndOnlyAHost) {
    const struct {
        const char* host;
        const char* url;
    } cases[] = {
        {"127.0.0.1:8443", "https://127.0.0.1:8443/Version.txt"},
        {"http://127.0.0.1:80", "https://127.0.0.1:80/Version.txt"},
        {"HTTPS://data.example", "https://data.example/Version.txt"},
        {"", ""},
        {"http://", ""},
        {"evil.example/x?", ""},
        {"user@evil.example", ""},
    };
    for (const auto& c : cases)
        EXPECT_GBK_EQ(c.url, CompanyDataUrl(c.host, "Version.txt")) << c.host;
}

class RemoteVersionTest : public ::testing::Test {
protected:
    CompanyDataServer server;
};

TEST_F(RemoteVersionTest, TheFirstLineWithoutSpacesAndLineEnds) {
    server.ServeVersion(" 8.0.3.21 \r\nnotes of the release\r\n");
    EXPECT_GBK_EQ("8.0.3.21", GetRemoteVersionText());
    ASSERT_FALSE(server.primary.Requests().empty());
    for (const peers::RecordedRequest& request : server.primary.Requests())
        EXPECT_EQ("/Version.txt", request.target);
}

TEST_F(RemoteVersionTest, TheUserSettingsNameTheFileAndOnlyAsAPlainName) {
    server.primary.Serve("/Version2.txt", peers::HttpReply::Page("9.0.0.1"));
    WriteIniString("版本", "Version", "Version2.txt", UserSettingsFile("UserSeting.ini"));
    EXPECT_GBK_EQ("9.0.0.1", GetRemoteVersionText());
    WriteIniString("版本", "Version", "../Version2.txt", UserSettingsFile("UserSeting.ini"));
    EXPECT_GBK_EQ("", GetRemoteVersionText());
}

TEST_F(RemoteVersionTest, APrimaryThatFailsGivesWayToTheSecondary) {
    server.NameSecondary();
    server.secondary.Serve("/Version.txt", peers::HttpReply::Page("8.0.3.22"));
    EXPECT_GBK_EQ("8.0.3.22", GetRemoteVersionText());
}

TEST_F(RemoteVersionTest, TheAddressSettingsOverrideTheServerButNotItsAbsence) {
    server.secondary.Serve("/Version.txt", peers::HttpReply::Page("8.0.3.23"));
    WriteIniString("f10", "ip", HostOf(server.secondary), UserSettingsFile("urlconfig.ini"));
    EXPECT_GBK_EQ("8.0.3.23", GetRemoteVersionText());
    WriteIniString("IP", "ip", nullptr, SettingsFile("F10.cfg"));
    EXPECT_GBK_EQ("", GetRemoteVersionText()) << "no server of its own, no check";
}

TEST_F(RemoteVersionTest, APlainHttpServerIsNotAsked) {
    peers::HttpPeer plain;
    plain.Serve("/Version.txt", peers::HttpReply::Page("99.0.0.0"));
    WriteIniString("IP", "ip", HostOf(plain), SettingsFile("F10.cfg"));
    EXPECT_GBK_EQ("", GetRemoteVersionText());
}

TEST_F(RemoteVersionTest, AnOverlongLineIsNoVersion) {
    server.ServeVersion(std::string(40, '8'));
    EXPECT_GBK_EQ("", GetRemoteVersionText());
}

} // namespace
