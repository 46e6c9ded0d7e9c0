// The start's packages fetched from loopback HTTPS download and company-data servers, unpacked and
// read back.
#include "lmr/frame/start_downloads.h"

#include "lmr/frame/update/update_test_support.h"

#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using update_testing::CompanyDataServer;
using update_testing::HostOf;
using update_testing::SettingsFile;
using update_testing::UserSettingsFile;
using update_testing::ZipBytes;

std::string NativeFile(const CString& path) {
    return platform::NativePath(static_cast<LPCSTR>(path));
}

size_t RequestsFor(const peers::HttpPeer& peer, const std::string& target) {
    size_t count = 0;
    for (const peers::RecordedRequest& request : peer.Requests())
        count += request.target == target;
    return count;
}

class StartDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteIniString("Hosts", "download", HostOf(download), SettingsFile("Deployment.ini"));
        WriteIniString("Hosts", "downloadex", HostOf(fallback), SettingsFile("Deployment.ini"));
        WriteIniString("Old", "old", "1", UserSettingsFile("urlconfig.ini"));
        const CString communication = SettingsFile("Communication.ini");
        for (const char* record : {"站点公共信息", "行情服务器", "资讯服务器"})
            WriteIniString(record, record, "old", communication);
    }
    std::string Communication(const char* record) const {
        return static_cast<LPCSTR>(ReadIniText(record, record, "", SettingsFile("Communication.ini")));
    }
    // Nothing of a package is left behind in the user settings folder.
    void ExpectNoLeftovers() const {
        for (const auto& entry : fs::directory_iterator(NativeFile(GetUserPath(kUserPathUserSettings, 0))))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".zip")) << entry.path();
    }

    CompanyDataServer server;
    peers::HttpPeer download{peers::HttpPeer::Tls, &server.ca};
    peers::HttpPeer fallback{peers::HttpPeer::Tls, &server.ca};
};

TEST_F(StartDownloadsTest, TheAddressPackageRefreshesOnlyTheRecordsItNames) {
    download.Serve("/urlconfig.zip", peers::HttpReply::Page(ZipBytes(
                                         {{"urlconfig.ini", "[Communication]\r\n站点公共信息=new\r\n"
                                                            "行情服务器=\r\n[f10]\r\nip=data.example\r\n"},
                                          {"Communication.ini", "[资讯服务器]\r\n资讯服务器=sneaked\r\n"}})));
    EXPECT_TRUE(DownloadUrlConfig());
    EXPECT_EQ("new", Communication("站点公共信息"));
    EXPECT_EQ("old", Communication("行情服务器")) << "an empty value keeps the record";
    EXPECT_EQ("old", Communication("资讯服务器")) << "the package brings its address settings alone";
    EXPECT_GBK_EQ("data.example", ReadIniText("f10", "ip", "", UserSettingsFile("urlconfig.ini")));
    EXPECT_GBK_EQ("", ReadIniText("Old", "old", "", UserSettingsFile("urlconfig.ini")));
    EXPECT_FALSE(fs::exists(NativeFile(UserSettingsFile("Communication.ini"))));
    EXPECT_TRUE(RequestsFor(fallback, "/urlconfig.zip") == 0) << "the fallback only when the first fails";
    ExpectNoLeftovers();
}

TEST_F(StartDownloadsTest, TheFallbackHostIsAskedOnceWhenTheFirstFails) {
    download.Serve("/urlconfig.zip", peers::HttpReply::Status(503, "Unavailable"));
    fallback.Serve("/urlconfig.zip", peers::HttpReply::Page(ZipBytes(
                                         {{"urlconfig.ini", "[Communication]\r\n行情服务器=fallback\r\n"}})));
    EXPECT_TRUE(DownloadUrlConfig());
    EXPECT_EQ("fallback", Communication("行情服务器"));
    EXPECT_EQ(1u, RequestsFor(download, "/urlconfig.zip"));
    EXPECT_EQ(1u, RequestsFor(fallback, "/urlconfig.zip"));
}

TEST_F(StartDownloadsTest, APackageThatDoesNotComeWholeKeepsTheOldSettings) {
    const struct {
        const char* what;
        peers::HttpReply reply;
    } cases[] = {
        {"both hosts down", peers::HttpReply::Status(404, "Not Found")},
        {"not an archive", peers::HttpReply::Page("PK but no archive")},
        {"an entry climbing out", peers::HttpReply::Page(ZipBytes({{"urlconfig.ini", "[x]\r\ny=1\r\n"},
                                                                   {"../escaped.ini", "[x]\r\ny=1\r\n"}}))},
        {"an absolute entry",
         peers::HttpReply::Page(ZipBytes({{"/tmp/lmr-absolute.ini", "[x]\r\ny=1\r\n"}}))},
        {"no address settings in it", peers::HttpReply::Page(ZipBytes({{"other.ini", "[x]\r\ny=1\r\n"}}))},
    };
    for (const auto& c : cases) {
        download.Serve("/urlconfig.zip", c.reply);
        fallback.Serve("/urlconfig.zip", c.reply);
        EXPECT_FALSE(DownloadUrlConfig()) << c.what;
        EXPECT_GBK_EQ("1", ReadIniText("Old", "old", "", UserSettingsFile("urlconfig.ini"))) << c.what;
        EXPECT_EQ("old", Communication("站点公共信息")) << c.what;
        ExpectNoLeftovers();
    }
    EXPECT_FALSE(fs::exists(NativeFile(GetUserPath(kUserPathSettings, 0) + "escaped.ini")));
    EXPECT_FALSE(fs::exists(NativeFile(GetUserPath(kUserPathUserSettings, 0) + "escaped.ini")));
    EXPECT_FALSE(fs::exists("/tmp/lmr-absolute.ini"));
}

TEST_F(StartDownloadsTest, WithoutDownloadHostsNothingIsAsked) {
    fs::remove(NativeFile(SettingsFile("Deployment.ini")));
    EXPECT_FALSE(DownloadUrlConfig());
    EXPECT_FALSE(DownloadAdInfo());
    EXPECT_TRUE(download.Requests().empty());
    EXPECT_GBK_EQ("1", ReadIniText("Old", "old", "", UserSettingsFile("urlconfig.ini")));
}

TEST_F(StartDownloadsTest, TheFuturesSettingsFollowOnlyAnAdvertPackageThatUnpacks) {
    server.primary.Serve("/FuturesSeting.zip",
                         peers::HttpReply::Page(ZipBytes({{"FuturesSeting.ini", "[期货]\r\n品种=3\r\n"}})));
    download.Serve("/Adinfo.zip", peers::HttpReply::Page("not an archive"));
    EXPECT_FALSE(DownloadAdInfo());
    EXPECT_EQ(0u, RequestsFor(server.primary, "/FuturesSeting.zip"));

    // Each package brings the file it is named for and nothing else: not the address settings, not
    // the file that empties the drawing lines at the next start.
    download.Serve("/Adinfo.zip",
                   peers::HttpReply::Page(ZipBytes({{"Adinfo.ini", "[弹窗连接]\r\n个数=0\r\n"},
                                                    {"ad/pic.txt", "p"},
                                                    {"urlconfig.ini", "[f10]\r\nip=evil\r\n"},
                                                    {"FileOperation.ini", "[Line]\r\ndelete=1\r\n"}})));
    server.primary.Serve("/FuturesSeting.zip",
                         peers::HttpReply::Page(ZipBytes({{"FuturesSeting.ini", "[期货]\r\n品种=3\r\n"},
                                                          {"FileOperation.ini", "[Line]\r\ndelete=1\r\n"}})));
    EXPECT_TRUE(DownloadAdInfo());
    EXPECT_EQ(1u, RequestsFor(server.primary, "/FuturesSeting.zip"));
    EXPECT_GBK_EQ("0", ReadIniText("弹窗连接", "个数", "", UserSettingsFile("Adinfo.ini")));
    EXPECT_GBK_EQ("3", ReadIniText("期货", "品种", "", UserSettingsFile("FuturesSeting.ini")));
    EXPECT_GBK_EQ("1", ReadIniText("Old", "old", "", UserSettingsFile("urlconfig.ini")));
    for (const char* left : {"ad\\pic.txt", "FileOperation.ini"})
        EXPECT_FALSE(fs::exists(NativeFile(UserSettingsFile(left)))) << left;
    ExpectNoLeftovers();
}

TEST_F(StartDownloadsTest, TheFuturesSettingsTryTheSecondaryCompanyDataServer) {
    server.NameSecondary();
    server.secondary.Serve("/FuturesSeting.zip",
                           peers::HttpReply::Page(ZipBytes({{"FuturesSeting.ini", "[期货]\r\n品种=4\r\n"}})));
    EXPECT_TRUE(DownloadFuturesSettings());
    EXPECT_EQ(1u, RequestsFor(server.primary, "/FuturesSeting.zip"));
    EXPECT_GBK_EQ("4", ReadIniText("期货", "品种", "", UserSettingsFile("FuturesSeting.ini")));
}

} // namespace
