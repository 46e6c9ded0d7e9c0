// The web login against the services themselves rather than scripted replies: the authentication
// service checks the signatures, the client secret and the codes the login sends, and the chat
// room takes the chat-app login that follows it.
#include "lmr/account/account_page_test_support.h"

#include "common/config/ini_file.h"
#include "platform/base/secret_store.h"
#include "tools/peers/account_service_peer.h"
#include "tools/peers/chat_room_peer.h"
#include "tools/peers/tls_server_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kPhone[] = "13812345678";
constexpr char kSecret[] = "Pw x9!k";

class WebLoginServicesTest : public AccountPageTest {
protected:
    void SetUp() override {
        AccountPageTest::SetUp();
        const auto identity = peers::TlsServerContext::Of(*ca);
        accounts =
            std::make_unique<peers::AccountServicePeer>(identity, peers::AccountServiceSettings{kSigningKey});
        chat = std::make_unique<peers::ChatRoomPeer>(identity, peers::ChatRoomSettings{kChatKey});
        accounts->AddAccount({kPhone, kSecret, "\xE5\xB0\x8F\xE6\x98\x8E", "u-88",
                              "https://img.example/88.png", "tk-88", "T-88"});
        const std::string services = accounts->Url("");
        platform::testing::WriteTestFile(
            "Setting\\UserSeting\\urlconfig.ini",
            "[denglu]\r\nlogin=" + services + "/interface/login\r\ntoken=" + services +
                "/token\r\nresource=" + services + "/resource\r\ntradesync=" + services +
                "/api/tradesync\r\ntimestamp=" + services + "/timestamp.txt\r\nsignkey=" + kSigningKey +
                "\r\n[zhuce]\r\nmessage=" + services + "/interface/message\r\n[dovrel]\r\nappLogin=" +
                chat->Url("/user/appLogin?") + "\r\nsignkey=" + kChatKey + "\r\n");
    }
    void TearDown() override {
        AccountPageTest::TearDown();
        chat.reset();
        accounts.reset();
    }

    std::unique_ptr<peers::AccountServicePeer> accounts;
    std::unique_ptr<peers::ChatRoomPeer> chat;
};

TEST_F(WebLoginServicesTest, APasswordLoginIsAcceptedProfiledSyncedAndAnnouncedToTheChatRoom) {
    OpenPage();
    Type(CPropertyPageLogin::kUserEdit, kPhone);
    Type(CPropertyPageLogin::kPasswordEdit, kSecret);
    ASSERT_TRUE(page->Login()) << InfoText().GetString();

    const WebLoginState& state = GetWebLoginState();
    EXPECT_EQ(CString("u-88"), state.unionId);
    EXPECT_EQ(CString("小明"), state.nickname);
    EXPECT_EQ(CString("tk-88"), state.ticket);
    EXPECT_EQ(CString("sess-1"), state.chatAppReply) << "the chat room's session for the chat client";
    // The trading account reaches the trading program through the secret store.
    const CString handedOver = ReadIniText("ServerInfo0", "LmrAccount", "absent",
                                           (GetAppPath() + "Rorovozi\\Setting\\Config.ini").GetString());
    std::string account;
    EXPECT_TRUE(platform::UnprotectSecret(handedOver.GetString(), account)) << handedOver.GetString();
    EXPECT_EQ("T-88", account);
    EXPECT_EQ(
        (std::vector<std::string>{"/interface/login 13812345678 password", "/token token-1 issued",
                                  "/resource 13812345678 profile", "/api/tradesync 13812345678 synced"}),
        accounts->Trace());
    EXPECT_EQ((std::vector<std::string>{"appLogin u-88"}), chat->Trace());
}

TEST_F(WebLoginServicesTest, AWrongPasswordShowsTheServicesMessageAndASentCodeLogsIn) {
    OpenPage();
    Type(CPropertyPageLogin::kUserEdit, kPhone);
    Type(CPropertyPageLogin::kPasswordEdit, "guess");
    EXPECT_FALSE(page->Login());
    EXPECT_EQ(CString("账号或密码错误"), InfoText());

    page->SwitchLoginType(CPropertyPageLogin::kCodeMode);
    Type(CPropertyPageLogin::kPhoneEdit, kPhone);
    ASSERT_TRUE(page->RequestSmsCode()) << InfoText().GetString();
    Type(CPropertyPageLogin::kCodeEdit, accounts->SentCode(kPhone).c_str());
    ASSERT_TRUE(page->Login()) << InfoText().GetString();
    EXPECT_EQ(CString("u-88"), GetWebLoginState().unionId);
}

} // namespace
