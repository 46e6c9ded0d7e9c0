#include "common/config/password_scan_test_support.h"
#include "lmr/account/account_page_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/text_scrambler.h"
#include "lmr/account/request_signing.h"
#include "lmr/tables/process_texts.h"
#include "platform/base/secret_store.h"

#include <gtest/gtest.h>

namespace {

constexpr char kPassword[] = "Pw-x9!k";

std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

CString HandOver(LPCSTR key) {
    return ReadIniText("ServerInfo0", key, "absent",
                       (GetAppPath() + "Rorovozi\\Setting\\Config.ini").GetString());
}

CString LoginSetting(LPCSTR key) {
    return ReadIniText("登录设置", key, "absent",
                       (GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini").GetString());
}

class WebLoginTest : public AccountPageTest {
protected:
    void TypePasswordLogin(const CString& user, const CString& password) {
        OpenPage();
        Type(CPropertyPageLogin::kUserEdit, user);
        Type(CPropertyPageLogin::kPasswordEdit, password);
    }
    std::string Serial() const { return std::string(UrlEncode(GetWebLoginState().deviceSerial)); }
};

TEST_F(WebLoginTest, ASuccessfulLoginSendsTheSignedBodiesInOrderAndHandsTheAccountOver) {
    ServeSuccessfulLogin();
    TypePasswordLogin("13812345678", kPassword);
    page->CheckDlgButton(CPropertyPageLogin::kSaveAccountBox, BST_CHECKED);
    ASSERT_TRUE(page->Login()) << InfoText().GetString();

    const auto requests = peer->Requests();
    ASSERT_EQ(5u, requests.size());
    EXPECT_EQ("/interface/login", requests[0].target);
    EXPECT_EQ("file=login&action=moveLogin&client_id=lmr&area_code=0086&username=13812345678&pwd=Pw-x9%21k&"
              "time=1772415000&cipherText=275ab4bbc331562c8d1f1b057ab79719&response_type=code&state=normal&"
              "ip=10.1.2.3&port=8080&did=" +
                  Serial(),
              requests[0].body);
    EXPECT_EQ("/token", requests[1].target);
    EXPECT_EQ(
        "code=auth-code-1&grant_type=authorization_code&client_id=lmr&client_secret=q8vn2wzk7rtj3mb6xe1po",
        requests[1].body);
    EXPECT_EQ("Basic " + ScrambleText("lmr:q8vn2wzk7rtj3mb6xe1po").str(),
              requests[1].Header("Authorization"));
    EXPECT_EQ("/resource", requests[2].target);
    EXPECT_EQ("access_token=acc-9&clientId=lmr&joint_platform_id=1&device_id=" + Serial(), requests[2].body);
    EXPECT_EQ("/api/tradesync", requests[3].target);
    EXPECT_EQ("openid=u-77&excode=2&mobile=13812345678&headimg=https%3A%2F%2Fimg.example%2Fa.png&"
              "nickname=%E5%B0%8F+%E6%98%8E&type=2",
              requests[3].body);
    // The chat signing text holds digits 2 to 9 of the time: MD5 of "u-77" "77241500" and the key.
    EXPECT_EQ("/user/appLogin?union_id=u-77&time=1772415000&cipherText=f3e7bc2d71382badace398fbda7bc4c2&"
              "nick_name=%E5%B0%8F+%E6%98%8E&img=https%3A%2F%2Fimg.example%2Fa.png",
              requests[4].target);
    EXPECT_EQ("GET", requests[4].method);

    const WebLoginState& state = GetWebLoginState();
    EXPECT_EQ(CString("小 明"), state.nickname);
    EXPECT_EQ(CString(Utf8(u8"小 明")), state.nicknameUtf8);
    EXPECT_EQ(CString("u-77"), state.unionId);
    EXPECT_EQ(CString("tk-1"), state.ticket);
    EXPECT_EQ(CString("{\"ok\":1}"), state.chatAppReply);
    EXPECT_EQ(CString("13812345678"), state.tradeMobile);
    EXPECT_EQ(1, state.loginCompleted);
    EXPECT_EQ(1, state.loggedIn);
    // The windows that read the user from the shared texts see the same login.
    EXPECT_EQ(CString("u-77"), LoginUnionId());
    EXPECT_EQ(CString("小 明"), LoginNickName());
    EXPECT_EQ(CString("https://img.example/a.png"), LoginUserImage());
    EXPECT_EQ(CString("13812345678"), LoginMobile());

    // The trading account goes through the secret store; the trading program reads it back there.
    const std::string account = HandOver("LmrAccount").str();
    std::string plain;
    EXPECT_TRUE(platform::UnprotectSecret(account, plain)) << account;
    EXPECT_EQ("T-5001", plain);
    EXPECT_EQ(std::vector<std::string>{},
              FilesWithPassword(platform::testing::TestProgramFolder(), "T-5001"));
    EXPECT_EQ(CString("13812345678"), HandOver("Mobile"));
    EXPECT_EQ(CString("小明"), HandOver("NickName"));
    EXPECT_EQ(CString("13812345678"), LoginSetting("USER"));
    EXPECT_EQ(CString("0"), LoginSetting("LoginType"));
    EXPECT_EQ(CString("1"), LoginSetting("SAVE"));
    EXPECT_EQ(0, LoginSetting("PASS").Find("enc1:")) << "the saved password is in the secret store's form";

    EXPECT_EQ(std::vector<std::string>{},
              FilesWithPassword(platform::testing::TestProgramFolder(), kPassword));
    EXPECT_EQ(std::vector<std::string>{},
              FilesWithPassword(platform::testing::TestRegistryFolder(), kPassword));
    const std::string log = LoginLog();
    for (const char* secret : {"acc-9", "tk-1", "q8vn2wzk7rtj3mb6xe1po"})
        EXPECT_EQ(std::string::npos, log.find(secret)) << secret << "\n" << log;
}

TEST_F(WebLoginTest, EachFailedStepShowsItsMessageAndLeavesTheProfileAlone) {
    using peers::HttpReply;
    const struct {
        const char* label;
        HttpReply login;
        HttpReply token;
        HttpReply profile;
        const char* shown;
        const char* logged;
        size_t requests;
    } cases[] = {
        {"no login reply",
         HttpReply::Status(404, "Not Found"),
         {},
         {},
         "网络未正确返回(login)",
         "login ->",
         1},
        {"login refused",
         HttpReply::Page("{\"alertCode\":\"403\",\"content\":\"" + Utf8(u8"密码错误") + "\"}"),
         {},
         {},
         "密码错误",
         "Login ->",
         1},
        {"no token reply",
         HttpReply::Page("{\"alertCode\":\"200\",\"content\":\"c1\"}"),
         HttpReply::Status(500, "Error"),
         {},
         "网络未正确返回(token)",
         nullptr,
         2},
        {"token refused with a reason",
         HttpReply::Page("{\"alertCode\":\"200\",\"content\":\"c1\"}"),
         HttpReply::Page("{\"error_description\":\"" + Utf8(u8"授权码无效") + "\"}"),
         {},
         "授权码无效",
         "Token->",
         2},
        {"token refused without one",
         HttpReply::Page("{\"alertCode\":\"200\",\"content\":\"c1\"}"),
         HttpReply::Page("{\"access_token\":null}"),
         {},
         "网络值未正确返回(token)",
         "Token->",
         2},
        {"no profile", HttpReply::Page("{\"alertCode\":\"200\",\"content\":\"c1\"}"),
         HttpReply::Page("{\"access_token\":\"a1\"}"), HttpReply::Status(404, "Not Found"),
         "参数错误(resource)", "Resource->", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        peer->Serve("/interface/login", c.login);
        peer->Serve("/token", c.token);
        peer->Serve("/resource", c.profile);
        TypePasswordLogin("13812345678", kPassword);
        EXPECT_FALSE(page->Login());
        EXPECT_EQ(CString(c.shown), InfoText());
        EXPECT_EQ(c.requests, peer->Requests().size());
        if (c.logged) {
            EXPECT_NE(std::string::npos, LoginLog().find(c.logged)) << LoginLog();
        }
        EXPECT_TRUE(GetWebLoginState().unionId.IsEmpty());
        EXPECT_EQ(0, GetWebLoginState().loggedIn);
        EXPECT_EQ(CString("absent"), LoginSetting("USER")) << "a failed attempt saves nothing";
        EXPECT_EQ(std::vector<std::string>{},
                  FilesWithPassword(platform::testing::TestProgramFolder(), kPassword));
    }
}

TEST_F(WebLoginTest, AccountRequestsGoToHttpsOnly) {
    peers::HttpPeer plain;
    plain.ServeOthers(
        [](const peers::RecordedRequest&) { return peers::HttpReply::Page("{\"alertCode\":\"200\"}"); });
    WriteServiceAddresses(plain.Url(""));
    TypePasswordLogin("13812345678", kPassword);
    EXPECT_FALSE(page->Login());
    EXPECT_EQ(CString("网络未正确返回(login)"), InfoText());
    EXPECT_EQ(0, plain.Connections());
}

TEST_F(WebLoginTest, AProfileWrappedInAnArrayIsReadFromItsObjectWithItsBracketsKept) {
    ServeSuccessfulLogin(
        "[{\"nickname\":\"[VIP]" + Utf8(u8"李") +
        "\",\"user_img\":\"https://img.example/[1].png\",\"unionId\":\"u-8\",\"ticket\":\"t\"}]");
    TypePasswordLogin("13812345678", kPassword);
    ASSERT_TRUE(page->Login());
    EXPECT_EQ(CString("[VIP]李"), GetWebLoginState().nickname);
    EXPECT_EQ(CString("https://img.example/[1].png"), GetWebLoginState().avatarAddress);
    EXPECT_EQ(CString("u-8"), GetWebLoginState().unionId);
}

TEST_F(WebLoginTest, CodeModeSendsTheCodeAndAPhoneWithItsOwnArea) {
    ServeSuccessfulLogin();
    platform::testing::WriteTestFile("Setting\\UserSeting\\UserSeting.ini",
                                     "[登录设置]\r\nLoginType=1\r\nAREA=1\r\n");
    OpenPage();
    ASSERT_EQ(CPropertyPageLogin::kCodeMode, page->GetLoginType());
    Type(CPropertyPageLogin::kPhoneEdit, "852-612345");
    Type(CPropertyPageLogin::kCodeEdit, "4321");
    ASSERT_TRUE(page->Login()) << InfoText().GetString();
    const std::string body = peer->Requests()[0].body;
    EXPECT_EQ(0u, body.find("area_code=852&username=612345&code=4321&time=1772415000&cipherText=" +
                            std::string(SignRequest(kSigningKey, "612345", kFakeUnixTime)) +
                            "&client_id=lmr&response_type=code&state=normal&ip=10.1.2.3&port=8080&did="))
        << body;
    EXPECT_EQ(CString("1"), LoginSetting("LoginType"));
    EXPECT_EQ(CString("852-612345"), LoginSetting("USER"));
    EXPECT_EQ(CString("absent"), LoginSetting("SAVE")) << "the password-mode keys keep what they had";
}

TEST_F(WebLoginTest, ATradeSyncWithoutAnAccountIsLoggedAndHandsOverEmptyKeys) {
    ServeSuccessfulLogin();
    peer->Serve("/api/tradesync", peers::HttpReply::Page("{\"NickName\":\"n\",\"Mobile\":\"1\"}"));
    TypePasswordLogin("13812345678", kPassword);
    ASSERT_TRUE(page->Login());
    EXPECT_NE(std::string::npos, LoginLog().find("tradesync->Null value"));
    EXPECT_EQ(CString(""), HandOver("LmrAccount"));

    page->WriteRorovoziAccount(0);
    EXPECT_EQ(CString(""), HandOver("NickName"));
}

TEST_F(WebLoginTest, TheSmsCodeRequest) {
    OpenPage();
    page->SwitchLoginType(CPropertyPageLogin::kCodeMode);
    EXPECT_FALSE(page->RequestSmsCode());
    EXPECT_EQ(CString("请输入正确的手机号码"), InfoText());
    EXPECT_TRUE(peer->Requests().empty());

    peer->Serve("/interface/message", peers::HttpReply::Page("{\"alertCode\":\"500\",\"content\":\"" +
                                                             Utf8(u8"请求时间不合法") + "\"}"));
    Type(CPropertyPageLogin::kPhoneEdit, "13812345678");
    EXPECT_FALSE(page->RequestSmsCode());
    EXPECT_EQ(CString("请求时间不合法"), InfoText());
    EXPECT_EQ(1, GetWebLoginState().useServerTime);
    EXPECT_EQ("time=1772415000&area_code=0086&phone=13812345678&channel=888&cipherText="
              "275ab4bbc331562c8d1f1b057ab79719"
              "&ip=10.1.2.3",
              peer->Requests()[0].body);

    peer->Serve("/interface/message", peers::HttpReply::Page("{\"alertCode\":\"200\"}"));
    peer->Serve("/timestamp.txt", peers::HttpReply::Page("1772419999"));
    EXPECT_TRUE(page->RequestSmsCode());
    const auto requests = peer->Requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("/timestamp.txt", requests[1].target) << "the server's time is fetched first now";
    EXPECT_EQ(0u, requests[2].body.find("time=1772419999&"));
}

} // namespace
