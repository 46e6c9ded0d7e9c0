#include "tools/demo_market/demo_web_settings.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/base/secret_store.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

DemoWebAddresses DemoAddressesWithServices() {
    DemoWebAddresses a;
    a.web = "http://127.0.0.1:4001";
    a.secure = "https://127.0.0.1:4002";
    a.newsPushPort = 4003;
    a.newsCatch = "http://127.0.0.1:4004/";
    a.chatWeb = "https://127.0.0.1:4005";
    a.chatRoom = "https://127.0.0.1:4006";
    a.accountWeb = "https://127.0.0.1:4007";
    a.chatSigningKey = "chat-key-0000016";
    a.accountSigningKey = "sign-key-012";
    a.clientSecret = "secret";
    a.newsClientTag = "TAGTAG1";
    a.newsServiceWord = "word-of-16-chars";
    return a;
}

std::string DemoRead(const char* file, const char* section, const char* key,
                     int kind = kUserPathUserSettings) {
    char value[1024] = "";
    GetPrivateProfileString(section, key, "", value, sizeof value, GetUserPath(kind, 0) + file);
    return value;
}

class DemoWebSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting/UserSeting"));
        ResetUserPathCaches();
    }
};

TEST_F(DemoWebSettingsTest, TheTerminalsAddressesNameTheDemosServices) {
    ASSERT_TRUE(WriteDemoWebSettings(DemoAddressesWithServices()));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } expected[] = {
        {"xinwen", "lmrNewsList", "https://127.0.0.1:4002/Zhibo/lmrNewsList?"},
        {"xinwen", "ReportList", "https://127.0.0.1:4002/api/strategy/monReport"},
        {"xinwentan", "newsContent", "http://127.0.0.1:4001/news/article.htm?id="},
        {"zhibo", "allVideoList", "https://127.0.0.1:4002/Home/RadioApi/allVideoList?"},
        {"kuaixun", "www", "127.0.0.1"},
        {"kuaixun", "Address", "http://127.0.0.1:4004/"},
        {"kuaixun", "urle", "&from=flash"},
        {"caijing", "rili", "http://127.0.0.1:4001/info/calendar.htm#here"},
        {"dovrel", "appLogin", "https://127.0.0.1:4005/user/appLogin?"},
        {"dovrel", "liaotian", "https://127.0.0.1:4006"},
        {"dovrel", "signkey", "chat-key-0000016"},
        {"denglu", "login", "https://127.0.0.1:4007/interface/login"},
        {"denglu", "timestamp", "https://127.0.0.1:4007/timestamp.txt"},
        {"denglu", "signkey", "sign-key-012"},
        {"zhuce", "register", "https://127.0.0.1:4007/interface/register"},
        {"toppage", "quilla", "http://127.0.0.1:4001/index.htm"},
    };
    for (const auto& setting : expected)
        EXPECT_EQ(DemoRead("urlconfig.ini", setting.section, setting.key), setting.value)
            << setting.section << "/" << setting.key;
    EXPECT_EQ(DemoRead("Quillmere.ini", "快讯设置", "port", kUserPathSettings), "4003");
    EXPECT_EQ(DemoRead("Quillmere.ini", "快讯设置", "ClientTag", kUserPathSettings), "TAGTAG1");
    EXPECT_EQ(DemoRead("Quillmere.ini", "快讯设置", "ServiceWord", kUserPathSettings), "word-of-16-chars");
    // The company data (holiday calendar, version, release notes) come from the HTTPS side.
    EXPECT_EQ(DemoRead("urlconfig.ini", "f10", "ip"), "https://127.0.0.1:4002");
    EXPECT_EQ(DemoRead("F10.cfg", "IP", "ip", kUserPathSettings), "https://127.0.0.1:4002");
    // The F10 key's first path level: the Shanghai and Shenzhen instruments' texts lie under "ZS".
    EXPECT_EQ(DemoRead("F10.cfg", "parth1", "国际指数", kUserPathSettings), "ZS");
    EXPECT_EQ(DemoRead("Adinfo.ini", "弹窗连接", "个数"), "3");
    EXPECT_EQ(DemoRead("Adinfo.ini", "弹窗连接", "网站2"), "http://127.0.0.1:4001/ads/advert-3.htm");
    EXPECT_EQ(DemoRead("InfoTree.ini", "连接", "网站1", kUserPathSettings),
              "http://127.0.0.1:4001/notice/notice-2.htm");
    // The main menu's information and custom pop-ups show one notice each.
    EXPECT_EQ(DemoRead("InfoTree.ini", "添加资料子菜单", "交易所公告", kUserPathSettings),
              "http://127.0.0.1:4001/notice/notice-1.htm");
    EXPECT_EQ(DemoRead("InfoTree.ini", "添加主菜单", "每日提示", kUserPathSettings),
              "http://127.0.0.1:4001/notice/notice-2.htm");
    // The left tree bar's information tab: an instrument's page, a page and an information column.
    EXPECT_EQ(DemoRead("InfoTree.ini", "资讯-网页", "个股新闻", kUserPathSettings),
              "http://127.0.0.1:4001/news/article.htm?id=%s;url");
    EXPECT_EQ(DemoRead("InfoTree.ini", "资讯-要闻", "要闻精选", kUserPathSettings), "要闻精选;资讯");
    EXPECT_EQ(DemoRead("FilterMenu.cfg", "选项", "弹出框请求_URL", kUserPathSettings),
              "http://127.0.0.1:4001/notice/prompt.cfg");
}

TEST_F(DemoWebSettingsTest, TheDemoAccountIsRememberedOnlyWhereNoLoginIsAndOnlyWithAnAccountService) {
    ASSERT_TRUE(WriteDemoWebSettings(DemoAddressesWithServices()));
    EXPECT_EQ(DemoRead("UserSeting.ini", "登录设置", "USER"), kDemoAccountPhone);
    EXPECT_EQ(DemoRead("UserSeting.ini", "登录设置", "AUTO"), "1");
    std::string password;
    ASSERT_TRUE(platform::UnprotectSecret(DemoRead("UserSeting.ini", "登录设置", "PASS"), password))
        << "kept in the secret store's form";
    EXPECT_EQ(password, kDemoAccountPassword);

    WritePrivateProfileString("登录设置", "USER", "13911112222",
                              GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini");
    ASSERT_TRUE(WriteDemoWebSettings(DemoAddressesWithServices()));
    EXPECT_EQ(DemoRead("UserSeting.ini", "登录设置", "USER"), "13911112222") << "somebody's own login stays";
}

TEST_F(DemoWebSettingsTest, WithoutTheHttpsServicesNoLoginAddressOrAccountIsWritten) {
    DemoWebAddresses plain = DemoAddressesWithServices();
    plain.secure.clear();
    plain.chatWeb.clear();
    plain.chatRoom.clear();
    plain.accountWeb.clear();
    ASSERT_TRUE(WriteDemoWebSettings(plain));
    EXPECT_EQ(DemoRead("urlconfig.ini", "denglu", "login"), "")
        << "the terminal then starts without a web login";
    EXPECT_EQ(DemoRead("urlconfig.ini", "dovrel", "appLogin"), "");
    EXPECT_EQ(DemoRead("urlconfig.ini", "xinwen", "lmrNewsList"), "http://127.0.0.1:4001/Zhibo/lmrNewsList?");
    EXPECT_EQ(DemoRead("UserSeting.ini", "登录设置", "USER"), "");
}

} // namespace
