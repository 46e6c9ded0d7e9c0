#include "lmr/chat/chat_room_client.h"

#include "lmr/chat/chat_test_support.h"

#include "platform/testing/fake_clock.h"
#include "tools/peers/chat_room_peer.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"
#include "tools/peers/web_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace chat_testing;
using peers::HttpReply;

namespace {

class ChatRoomClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
        InstallChatLibrary();
        platform::SetTrustedCaFile(ca.CaFile());
        ChatSetting("signkey", kSigningKey);
        SignIn("u-1", "小明", "https://img.test/p/u1.png");
    }
    void TearDown() override {
        client.reset();
        platform::SetTrustedCaFile("");
        GetWebLoginState() = WebLoginState{};
        platform::BringStatesToRest();
    }
    void MakeClient() {
        client = std::make_unique<CChatRoomClient>();
        client->AddNotifyWindow(recorder.m_hWnd);
    }
    int Login() {
        int result = 0;
        OnWorker([&] { result = client->Login(); });
        return result;
    }
    // The room's own texts, as the library's reader hands them over.
    void Event(const std::string& utf8) {
        OnWorker([&] { client->OnRoomEvent(utf8.c_str()); });
    }
    void Notice(const std::string& utf8) {
        OnWorker([&] { client->OnRoomNotice(utf8.c_str()); });
    }

    platform::testing::FakeClock clock;
    peers::TestCa ca{platform::testing::TestProgramFolder()};
    ClientRecorder recorder;
    std::unique_ptr<CChatRoomClient> client;
};

} // namespace

TEST_F(ChatRoomClientTest, LoginOutcomesFollowTheServiceAnswers) {
    peers::HttpPeer web{peers::HttpPeer::Tls, &ca};
    peers::ChatRoomPeer room{peers::TlsServerContext::Of(ca)};
    std::string session = "sess-1";
    std::string chatReply;
    web.ServeOthers([&](const peers::RecordedRequest& request) {
        if (request.target.rfind("/user/appLogin?", 0) == 0)
            return HttpReply::Page(session);
        return HttpReply::Page(chatReply);
    });
    ChatSetting("appLogin", web.Url("/user/appLogin?"));
    ChatSetting("chat", web.Url("/chat"));
    const struct {
        const char* name;
        bool identity;
        const char* session;
        const char* chat;
        bool roomUp;
        int result;
        std::vector<std::string> trace;
    } cases[] = {
        {"no identity", false, "sess-1", R"({"code":200,"data":"k"})", true, -1, {}},
        {"empty app login", true, "", R"({"code":200,"data":"k"})", true, -2, {"state 514"}},
        {"refused session", true, "sess-1", "", true, -3, {"state 514"}},
        {"not JSON", true, "sess-1", "<html>", true, -4, {"state 514"}},
        {"forbidden", true, "sess-1", R"({"code":406})", true, -5, {"state 514"}},
        {"other code", true, "sess-1", R"({"code":500,"data":"k"})", true, -3, {"state 514"}},
        {"empty key", true, "sess-1", R"({"code":200,"data":""})", true, -3, {"state 514"}},
        {"no data keeps the key", true, "sess-1", R"({"code":200})", true, 1, {"state 513"}},
        {"room unreachable", true, "sess-1", R"({"code":200,"data":"k"})", false, -6, {"state 514"}},
        {"a code that is no integer",
         true,
         "sess-1",
         R"({"code":"200","data":"k3"})",
         true,
         -3,
         {"state 514"}},
        {"success", true, "sess-1", R"({"code":200,"data":"k2"})", true, 1, {"state 513"}},
    };
    MakeClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.identity)
            SignIn("u-1", "小明", "https://img.test/p/u1.png");
        else
            GetWebLoginState().avatarAddress.Empty();
        session = c.session;
        chatReply = c.chat;
        ChatSetting("liaotian", c.roomUp ? room.RoomAddress() : "https://127.0.0.1:1");
        EXPECT_EQ(c.result, Login());
        EXPECT_EQ(c.trace, recorder.Take());
        EXPECT_EQ(c.result == 1, client->IsConnected());
    }
    EXPECT_EQ(CString("k2"), client->m_strRoomKey);
    // The app login is signed with the union id, the time's characters 2 to 9 and the key, and the
    // room key is asked under the session it gave.
    const auto requests = web.Requests();
    ASSERT_GE(requests.size(), 2u);
    const auto query = peers::ParseForm(peers::TargetQuery(requests[requests.size() - 2].target));
    const std::string time = peers::FormValue(query, "time");
    EXPECT_EQ(10u, time.size());
    EXPECT_EQ(peers::ChatLoginCipher("u-1", time, kSigningKey), peers::FormValue(query, "cipherText"));
    EXPECT_EQ(Utf8("小明"), peers::FormValue(query, "nick_name"));
    std::string cookie;
    for (const auto& [name, value] : requests.back().headers)
        if (name == "Cookie")
            cookie = value;
    EXPECT_EQ("PHPSESSID=sess-1", cookie);
}

TEST_F(ChatRoomClientTest, RoomTextsBecomeEventsForTheWindow) {
    MakeClient();
    const struct {
        std::string text;
        std::vector<std::string> trace;
    } cases[] = {
        {"end", {}},
        {R"({"uId":"a","nick":"A","avatar":"x"})", {}}, // outside a list
        {"begin", {}},
        {R"({"uId":"a","nick":"A","avatar":"x"})", {}},
        {"begin", {}},                     // a second one goes on collecting
        {R"({"uId":"b","nick":"B"})", {}}, // not all three fields
        {R"({"uId":"c","nick":"C","avatar":"z"})", {}},
        {"end", {"users a,c"}},
        {R"({"act":"join","uId":"d","nick":")" + Utf8("丁") + R"(","avatar":"y"})", {"join d|丁"}},
        {R"({"act":"join","uId":7})", {"join |"}},
        {R"({"act":"leave","uId":"d"})", {"leave d"}},
        {R"({"act":"leave"})", {"leave "}},
        {R"({"act":"amsg","uId":"a","nick":"A","avator":"x","msg":"hi )"
         "\\ud83d\\ude00"
         R"(","time":1772415000123,"id":"m1"})",
         {"event 258 a|A|x|hi \xF0\x9F\x98\x80|m1|1772415000"}},
        {R"({"act":"amsg","uId":"a","time":"soon","id":"m2"})", {"event 258 a||||m2|0"}},
        {R"({"act":"dmsg","id":"m1"})", {"delete m1"}},
        {R"({"act":"dmsg","id":""})", {}},
        {R"({"act":"kick","uId":"a"})", {}},
        {"{broken", {}},
        {"[1,2]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Event(c.text);
        EXPECT_EQ(c.trace, recorder.Take());
    }
}

// A client that goes while the room is sending its user list frees the users collected so far (the
// leak checker at the end of the test program sees any left).
TEST_F(ChatRoomClientTest, AUserListCutShortByTheClientGoingIsFreed) {
    MakeClient();
    Event("begin");
    Event(R"({"uId":"a","nick":"A","avatar":"x"})");
    Event(R"({"uId":"b","nick":"B","avatar":"y"})");
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(ChatRoomClientTest, NoticesReportTheConnectionAndMentions) {
    MakeClient();
    const struct {
        const char* text;
        bool connected;
        std::vector<std::string> trace;
    } cases[] = {
        {"0", false, {"state 515"}},
        {"1", true, {"state 516"}},
        {R"({"uId":"a","nick":"A","avatar":"x","msg":"@me hi","msgId":"m9"})",
         true,
         {"mention a|A|@me hi|m9"}},
        {R"({"uId":"a","msg":"no id"})", true, {}},
        {"2", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Notice(c.text);
        EXPECT_EQ(c.trace, recorder.Take());
        EXPECT_EQ(c.connected, client->IsConnected());
    }
}

TEST_F(ChatRoomClientTest, HistoryPagesNeedAnIntegerCodeAndTakeStringsOnly) {
    peers::HttpPeer web{peers::HttpPeer::Tls, &ca};
    std::string reply;
    web.ServeOthers([&](const peers::RecordedRequest&) { return HttpReply::Page(reply); });
    ChatSetting("history", web.Url("/chat/history?"));
    MakeClient();
    const struct {
        const char* reply;
        std::vector<std::string> trace;
    } cases[] = {
        {R"({"data":[{"messageId":"1"}]})", {}},
        {R"({"code":"200","data":[{"messageId":"1"}]})", {}},
        {R"({"code":200})", {}},
        {R"({"code":200,"data":{"messageId":"1"}})", {"history "}},
        {R"({"code":200,"data":[{"messageId":"1"},{"messageId":2},{"messageId":"3"}]})", {"history 1,,3"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        reply = c.reply;
        OnWorker([&] { client->RequestHistory(0, 15); });
        EXPECT_EQ(c.trace, recorder.Take());
    }
    // An older page asks by the local time of its oldest message, encoded.
    OnWorker([&] { client->RequestHistory(static_cast<LONG>(CTime(2026, 3, 2, 9, 5, 7).GetTime()), 15); });
    EXPECT_EQ("/chat/history?time=2026-03-02+09%3A05%3A07&limit=15", web.Requests().back().target);
    EXPECT_EQ("/chat/history?time=&limit=15", web.Requests().front().target);

    const std::unique_ptr<ChatMessageList> page(ReadHistoryPage(
        R"({"code":200,"data":[{"messageId":"7","unionId":"u","content":"x","createTime":"2026-03-02 09:05:07",)"
        R"("nickName":"N","img":"i"},{"createTime":"yesterday"}]})"));
    ASSERT_EQ(2u, page->size());
    EXPECT_EQ(CTime(2026, 3, 2, 9, 5, 7).GetTime(), (*page)[0]->time);
    EXPECT_EQ(0, (*page)[1]->time);
    for (ChatMessage* message : *page)
        delete message;
}

TEST_F(ChatRoomClientTest, TheRoomPeerDeliversTheGreetingMessagesAndReconnection) {
    peers::ChatRoomPeer room{peers::TlsServerContext::Of(ca)};
    ChatSetting("appLogin", room.Url("/user/appLogin?"));
    ChatSetting("chat", room.Url("/chat"));
    ChatSetting("history", room.Url("/chat/history?"));
    ChatSetting("liaotian", room.RoomAddress());
    room.Enter({"u-9", Utf8("分析师"), "https://img.test/p/u9.png"});
    for (int i = 1; i <= 16; ++i)
        room.Say("u-9", "line " + std::to_string(i));
    MakeClient();
    ASSERT_EQ(1, Login());
    OnWorker([&] { client->JoinRoom(); });
    ASSERT_TRUE(room.WaitForJoins(1));
    ASSERT_TRUE(platform::testing::ServeUntil([&] { return recorder.trace.size() >= 2; }, 5000));
    EXPECT_EQ((std::vector<std::string>{"state 513", "users u-9,u-1"}), recorder.Take());

    OnWorker([&] { client->RequestHistory(0, 15); });
    EXPECT_EQ((std::vector<std::string>{"history m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12,m13,m14,m15,m16"}),
              recorder.Take());

    // A typed text goes out as the room's JSON, quotes escaped, and comes back as the room's echo.
    const std::u16string typed = u"@分析师 say \"hi\" \U0001F600 ";
    OnWorker([&] { EXPECT_EQ(1, client->SendChatMessage(typed, "u-9")); });
    ASSERT_TRUE(platform::testing::ServeUntil([&] { return !recorder.trace.empty(); }, 5000));
    const std::string echo = recorder.Take().front();
    EXPECT_EQ(0u, echo.find("event 258 u-1|小明|https://img.test/p/u1.png|" + Utf8("@分析师") +
                            " say \"hi\" \xF0\x9F\x98\x80 |"));
    EXPECT_EQ("amsg u-1 " + Utf8("@分析师") + " say \"hi\" \xF0\x9F\x98\x80  @u-9", room.Trace().back());

    room.Delete("m2");
    ASSERT_TRUE(platform::testing::ServeUntil([&] { return !recorder.trace.empty(); }, 5000));
    EXPECT_EQ((std::vector<std::string>{"delete m2"}), recorder.Take());

    // A dropped connection is reported, then the library is back in the room.
    room.DropRoomConnections();
    ASSERT_TRUE(platform::testing::ServeUntil(
        [&] { return recorder.trace.size() >= 2 && room.JoinedConnections() == 1; }, 10000));
    const auto trace = recorder.Take();
    EXPECT_EQ("state 515", trace[0]);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "state 516"), trace.end());
}
