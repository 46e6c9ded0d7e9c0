#include "tools/peers/chat_room_peer.h"

#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/peer_test_support.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"
#include "tools/peers/web_form.h"

#include <gtest/gtest.h>

namespace peers {
namespace {

// 2026-03-02 09:30:00 in Shanghai, the fake clock's start.
constexpr char kLoginTime[] = "1772415000";
const ChatMember kAnalyst{"u-9", "\xE5\x88\x86\xE6\x9E\x90\xE5\xB8\x88", "https://img.example/9.png"};

class ChatRoomPeerTest : public ::testing::Test {
protected:
    ChatRoomPeerTest()
        : ca(platform::testing::TestProgramFolder()), peer(TlsServerContext::Of(ca)),
          webPort(static_cast<uint16_t>(std::stoi(peer.Url("").substr(18)))) {}

    HttpsAnswer Get(const std::string& target, const std::string& headers = {}) {
        return HttpsRequest(webPort, ca.CaFile(), "GET", target, {}, headers);
    }
    // The chat client's login: the signed app login, then the room key for its session.
    std::string RoomKey(const ChatMember& member) {
        const HttpsAnswer session =
            Get("/user/appLogin?union_id=" + member.unionId + "&time=" + kLoginTime +
                "&cipherText=" + ChatLoginCipher(member.unionId, kLoginTime, "lmr-chat-key-016") +
                "&nick_name=" + member.nick + "&img=" + member.avatar);
        EXPECT_EQ(session.status, 200);
        const auto chat = ParsedJson(Get("/chat", "Cookie: PHPSESSID=" + session.body + "\r\n").body);
        return chat.IsObject() && chat.HasMember("data") ? chat["data"].GetString() : "";
    }
    // A room connection that joined with the member's key, its greeting read.
    std::unique_ptr<TlsTestClient> Join(const ChatMember& member,
                                        std::vector<std::string>* greeting = nullptr) {
        auto client = std::make_unique<TlsTestClient>(peer.RoomPort(), ca.CaFile());
        EXPECT_TRUE(client->Connected());
        const int joins = peer.JoinedConnections();
        client->Write("{\"act\":\"join\",\"key\":\"" + RoomKey(member) + "\"}\n");
        EXPECT_TRUE(peer.WaitForJoins(joins + 1));
        std::vector<std::string> lines;
        for (auto line = client->ReadLine(); line; line = client->ReadLine()) {
            lines.push_back(*line);
            if (*line == "event end")
                break;
        }
        if (greeting != nullptr)
            *greeting = lines;
        return client;
    }

    platform::testing::FakeClock clock;
    TestCa ca;
    ChatRoomPeer peer;
    uint16_t webPort;
};

TEST_F(ChatRoomPeerTest, TheAppLoginIsSignedAndItsSessionGetsTheRoomKey) {
    EXPECT_FALSE(RoomKey({"u-1", "Ann", "https://img.example/1.png"}).empty());
    EXPECT_EQ(Get("/user/appLogin?union_id=u-1&time=1772415000&cipherText=0123&nick_name=Ann&img=x").status,
              403);
    EXPECT_EQ(ParsedJson(Get("/chat", "Cookie: PHPSESSID=sess-99\r\n").body)["code"].GetInt(), 401);
    peer.SetChatCode(406);
    const HttpsAnswer session =
        Get("/user/appLogin?union_id=u-2&time=1772415000&cipherText=" +
            ChatLoginCipher("u-2", kLoginTime, "lmr-chat-key-016") + "&nick_name=Bo&img=y");
    EXPECT_EQ(
        ParsedJson(Get("/chat", "Cookie: lang=zh; PHPSESSID=" + session.body + "\r\n").body)["code"].GetInt(),
        406);
    EXPECT_EQ(peer.Trace(), (std::vector<std::string>{"appLogin u-1", "chat 200", "refused appLogin",
                                                      "chat 401", "appLogin u-2", "chat 406"}));
}

TEST_F(ChatRoomPeerTest, AJoinListsTheMembersAndOthersHearTheJoinTheMessagesTheMentionsAndTheLeave) {
    peer.Enter(kAnalyst);
    const ChatMember ann{"u-1", "Ann", "https://img.example/1.png"};
    const ChatMember bo{"u-2", "Bo", "https://img.example/2.png"};
    std::vector<std::string> greeting;
    auto first = Join(ann, &greeting);
    ASSERT_EQ(greeting.size(), 4u);
    EXPECT_EQ(greeting[0], "event begin");
    EXPECT_STREQ(ParsedJson(greeting[1].substr(6))["uId"].GetString(), "u-9");
    EXPECT_STREQ(ParsedJson(greeting[1].substr(6))["nick"].GetString(), kAnalyst.nick.c_str());
    EXPECT_STREQ(ParsedJson(greeting[2].substr(6))["uId"].GetString(), "u-1");
    EXPECT_FALSE(ParsedJson(greeting[2].substr(6)).HasMember("act"));

    auto second = Join(bo);
    const auto joined = ParsedJson(first->ReadLine()->substr(6));
    EXPECT_STREQ(joined["act"].GetString(), "join");
    EXPECT_STREQ(joined["uId"].GetString(), "u-2");

    clock.Advance(1500);
    first->Write("{\"act\":\"amsg\",\"atUId\":\"u-2\",\"msg\":\"hi @Bo\",\"key\":\"room-sess-1\"}\n");
    for (TlsTestClient* hearer : {first.get(), second.get()}) {
        const auto said = ParsedJson(hearer->ReadLine()->substr(6));
        EXPECT_STREQ(said["act"].GetString(), "amsg");
        EXPECT_STREQ(said["uId"].GetString(), "u-1");
        EXPECT_STREQ(said["avator"].GetString(), "https://img.example/1.png");
        EXPECT_STREQ(said["msg"].GetString(), "hi @Bo");
        EXPECT_EQ(said["time"].GetInt64(), 1772415001500);
        EXPECT_STREQ(said["id"].GetString(), "m1");
    }
    const std::string mention = *second->ReadLine();
    ASSERT_EQ(mention.rfind("notice ", 0), 0u) << mention;
    EXPECT_STREQ(ParsedJson(mention.substr(7))["msgId"].GetString(), "m1");

    peer.Say("u-9", "welcome");
    peer.Delete("m1");
    second.reset();
    EXPECT_STREQ(ParsedJson(first->ReadLine()->substr(6))["msg"].GetString(), "welcome");
    const auto deleted = ParsedJson(first->ReadLine()->substr(6));
    EXPECT_STREQ(deleted["act"].GetString(), "dmsg");
    EXPECT_STREQ(deleted["id"].GetString(), "m1");
    const auto left = ParsedJson(first->ReadLine()->substr(6));
    EXPECT_STREQ(left["act"].GetString(), "leave");
    EXPECT_STREQ(left["uId"].GetString(), "u-2");
}

TEST_F(ChatRoomPeerTest, LinesBeforeAJoinOrWithAnotherKeyAreDroppedAndAnOverlongLineEndsTheConnection) {
    TlsTestClient client(peer.RoomPort(), ca.CaFile());
    ASSERT_TRUE(client.Connected());
    client.Write("{\"act\":\"amsg\",\"msg\":\"early\",\"key\":\"room-sess-1\"}\nnot json\n"
                 "{\"act\":\"join\",\"key\":\"room-unknown\"}\n");
    ASSERT_TRUE(peer.WaitForRoomLines(3));
    EXPECT_EQ(peer.JoinedConnections(), 0);
    EXPECT_FALSE(client.ReadLine(200));
    client.Write(std::string(70 * 1024, 'x'));
    EXPECT_TRUE(client.ClosedByServer());
    const auto trace = peer.Trace();
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[1], "dropped not json");
}

TEST_F(ChatRoomPeerTest, TheHistoryAnswersTheLatestMessagesBeforeTheTimeOldestFirst) {
    peer.Enter(kAnalyst);
    for (const char* text : {"one", "two", "three"}) {
        peer.Say("u-9", text);
        clock.Advance(60 * 1000);
    }
    const auto latest = ParsedJson(Get("/chat/history?time=&limit=2").body);
    ASSERT_EQ(latest["code"].GetInt(), 200);
    ASSERT_EQ(latest["data"].Size(), 2u);
    EXPECT_STREQ(latest["data"][0]["content"].GetString(), "two");
    EXPECT_STREQ(latest["data"][1]["content"].GetString(), "three");
    EXPECT_STREQ(latest["data"][1]["createTime"].GetString(), "2026-03-02 09:32:00");
    EXPECT_STREQ(latest["data"][1]["nickName"].GetString(), kAnalyst.nick.c_str());
    EXPECT_STREQ(latest["data"][1]["img"].GetString(), kAnalyst.avatar.c_str());
    const auto earlier = ParsedJson(Get("/chat/history?time=2026-03-02%2009:32:00&limit=15").body);
    ASSERT_EQ(earlier["data"].Size(), 2u);
    EXPECT_STREQ(earlier["data"][0]["messageId"].GetString(), "m1");
    EXPECT_STREQ(earlier["data"][1]["unionId"].GetString(), "u-9");
}

TEST_F(ChatRoomPeerTest, AClientThatDoesNotTrustTheAuthorityGetsNoConnection) {
    TestCa stranger(platform::testing::TestProgramFolder(), "stranger");
    EXPECT_FALSE(TlsTestClient(peer.RoomPort(), stranger.CaFile()).Connected());
    EXPECT_EQ(HttpsRequest(webPort, stranger.CaFile(), "GET", "/chat").status, 0);
}

} // namespace
} // namespace peers
