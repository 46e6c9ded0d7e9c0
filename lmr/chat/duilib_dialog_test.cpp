/*
 * Drives the chat window with clicks, keys and wheel turns against a room peer and checks both
 * what the window shows and what the room received. The room's trace is the record of requests,
 * and the tests count its lines by their first word. Results of the connection arrive later, so
 * Until waits for them before anything is compared. Timers follow a fake clock, which may be moved
 * only after the window has armed the timer in question.
 */
#include "lmr/chat/duilib_dialog.h"

#include "lmr/chat/chat_lists.h"
#include "lmr/chat/chat_test_support.h"
#include "lmr/views/view_chat.h"

#include "platform/backend/headless_testing.h"
#include "platform/skin/edit.h"
#include "platform/skin/list.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_api.h"
#include "tools/peers/chat_room_peer.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace chat_testing;
using platform::testing::ServeUntil;

using chat_testing::ChatWindowTest;

TEST_F(ChatWindowTest, TheRoomFillsTheWindowAndFollowsWhatHappensInIt) {
    OpenFilled(16);
    // The newest fifteen in order, the waiting entry gone; own messages in the own layout.
    std::vector<std::string> expected;
    for (int i = 2; i <= 16; ++i)
        expected.push_back("line " + std::to_string(i) + " ");
    EXPECT_EQ(expected, Column("ChatList", "Message"));
    DuiLib::CListUI* chat = List("ChatList");
    for (int i = 0; i < chat->GetCount(); ++i) {
        SCOPED_TRACE(i);
        const bool own = (i + 2) % 4 == 0;
        EXPECT_EQ(own ? "u-1" : "u-9", std::string(chat->GetItemAt(i)->GetUserData()));
        // The column container exists only in the own layout and the nick only in the other one,
        // so together they show which layout was used.
        EXPECT_EQ(own, chat->GetItemAt(i)->FindSubControl("VerContainer") != nullptr);
        EXPECT_EQ(own, chat->GetItemAt(i)->FindSubControl("NickName") == nullptr);
    }
    EXPECT_EQ((std::vector<std::string>{"分析师", "小明"}), Column("ContactList", "NickName"));
    EXPECT_EQ(CString("2"), Control("UserNum")->GetText());
    EXPECT_EQ(2u, GetOnlineUsers().size());

    // A new message is appended and the list follows it to the end.
    room.Say("u-9", "new one");
    ASSERT_TRUE(Until([&] { return chat->GetCount() == 16; }));
    // OnNewMessage arms the timer before it adds the item, so once the count is 16 the timer is
    // running and the clock may move.
    platform::testing::AdvanceClock(clock, CDuiLib_Dialog::kScrollTimerMs);
    dialog->GetManager().UpdateLayout();
    EXPECT_EQ("new one ", Column("ChatList", "Message").back());
    EXPECT_EQ(chat->GetScrollRange().cy, chat->GetScrollPos().cy);
    // Without this the comparison above would also hold for a list too short to scroll, with 0 on
    // both sides.
    EXPECT_GT(chat->GetScrollRange().cy, 0);

    // A deleted message goes.
    room.Delete("m5");
    ASSERT_TRUE(Until([&] { return chat->GetCount() == 15; }));
    const auto texts = Column("ChatList", "Message");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "line 5 "), 0);

    // A typed text with a mention and an emoji code goes out resolved.
    platform::testing::Click(dialog->GetPageWindow(), CentreOf("InputBox"));
    platform::testing::TypeText("@分析师 hi [emoji1F600]");
    platform::testing::PressKey(VK_RETURN);
    ASSERT_TRUE(Until([&] { return room.Trace().back().rfind("amsg", 0) == 0; }));
    // The emoji code goes out as the four UTF-8 bytes of U+1F600, and the id of the mentioned user
    // follows the text.
    EXPECT_EQ("amsg u-1 " + Utf8("@分析师") + " hi \xF0\x9F\x98\x80  @u-9", room.Trace().back());
    EXPECT_EQ(CString(), Control("InputBox")->GetText());
    ASSERT_TRUE(Until([&] { return chat->GetCount() == 16; }));
    // The id is not shown. Of the two blanks at the end, one belongs to the message and one is
    // added by MakeChatItem.
    EXPECT_EQ(Utf8("@分析师") + " hi \xF0\x9F\x98\x80  ", Column("ChatList", "Message").back());

    // A lost connection shows the status line until the library is back in the room.
    room.DropRoomConnections();
    ASSERT_TRUE(Until([&] { return Control("Tip")->IsVisible(); }));
    EXPECT_EQ(CString("正在重连..."), Control("Tip")->GetText());
    ASSERT_TRUE(Until([&] { return !Control("Tip")->IsVisible(); }));
}

TEST_F(ChatWindowTest, AFailedLoginRetriesEveryFiveSecondsUntilItSucceeds) {
    room.SetChatCode(406);
    Open();
    // Each login attempt leaves one trace line that starts with "chat ".
    const auto logins = [&] {
        const auto trace = room.Trace();
        return std::count_if(trace.begin(), trace.end(),
                             [](const std::string& line) { return line.rfind("chat ", 0) == 0; });
    };
    // The window arms its retry when it has heard of the failure, which comes from the worker's
    // thread after the room refused: the clock moves on only once it has.
    HandledMessages states(dialog->GetPageWindow(), chat::kLoginStateMessage);
    ASSERT_TRUE(Until([&] { return states.Count(chat::kLoginFailed) == 1; }));
    EXPECT_TRUE(Control("Tip")->IsVisible());
    EXPECT_EQ(CString("登录失败,正在重新登录..."), Control("Tip")->GetText());
    // The first failure came from opening the window, so each step of the clock must bring exactly
    // one more, the second and then the third.
    for (int failures = 2; failures <= 3; ++failures) {
        platform::testing::AdvanceClock(clock, CDuiLib_Dialog::kReloginMs);
        ASSERT_TRUE(Until([&] { return states.Count(chat::kLoginFailed) == failures; }));
        EXPECT_EQ(failures, logins());
        EXPECT_TRUE(Control("Tip")->IsVisible());
    }
    room.SetChatCode(200);
    platform::testing::AdvanceClock(clock, CDuiLib_Dialog::kReloginMs);
    ASSERT_TRUE(Until([&] { return !Control("Tip")->IsVisible() && room.JoinedConnections() == 1; }));
    // Three more periods pass without a new attempt: three failed logins and the successful one
    // make four, so the retry has stopped.
    platform::testing::AdvanceClock(clock, 3 * CDuiLib_Dialog::kReloginMs);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(4, logins());
}

TEST_F(ChatWindowTest, OlderPagesComeOnlyWhileNoPageIsOnItsWay) {
    // Of 20 lines the window opens with the newest fifteen, 6 to 20, which leaves five for the
    // older page.
    OpenFilled(20);
    DuiLib::CListUI* chat = List("ChatList");
    EXPECT_TRUE(dialog->IsHistoryAllowed());
    // The wheel at the top puts the waiting entry there and asks for the page before the oldest.
    chat->SetScrollPos(SIZE{0, 0});
    platform::testing::Click(dialog->GetPageWindow(), CentreOf("InputBox"));
    platform::testing::Wheel(dialog->GetPageWindow(), CentreOf("ChatList"), 120);
    // The flag stays off from the request until OnHistoryPage handles the answer.
    EXPECT_FALSE(dialog->IsHistoryAllowed());
    // Fifteen items and the waiting entry make 16; the page removes the entry and adds five, which
    // gives 20.
    ASSERT_TRUE(Until([&] { return chat->GetCount() == 20; }));
    EXPECT_TRUE(dialog->IsHistoryAllowed());
    EXPECT_EQ("line 1 ", Column("ChatList", "Message").front());
    EXPECT_EQ(20u, GetChatMessages().size());
    const auto histories = [&] {
        const auto trace = room.Trace();
        return std::count_if(trace.begin(), trace.end(),
                             [](const std::string& line) { return line.rfind("history", 0) == 0; });
    };
    // One request came from opening the window and one from the wheel.
    EXPECT_EQ(2, histories());
}

TEST_F(ChatWindowTest, ARequestedReloginQueuesOneLoginOnly) {
    OpenFilled(0);
    const auto count = [&](const char* prefix) {
        const auto trace = room.Trace();
        return std::count_if(trace.begin(), trace.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(1, count("appLogin"));
    ::SendMessage(dialog->GetPageWindow(), WM_COMMAND, CViewChat::kChatLoginCommand, 0);
    // The second chat login in the trace shows that the command has run its course that far; the
    // counts below are read only then.
    ASSERT_TRUE(Until([&] { return count("chat ") == 2; }));
    EXPECT_EQ(2, count("appLogin"));
    // The new login repeats the application login but sends no second join.
    EXPECT_EQ(1, count("join"));
    EXPECT_FALSE(Control("Tip")->IsVisible());
}
