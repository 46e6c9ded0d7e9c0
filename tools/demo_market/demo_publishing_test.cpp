// The publishing dialogs' server in the demo: the lists asked as action texts come back as text
// replies to the requester, a submit is acknowledged with its head, a state change gets no answer.
#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_publishing.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kRequester = 0x00C0FFEE;

// An action text on the quote connection as the terminal sends it; a stated length may lie.
std::string ActionRequest(const std::string& text, LONG statedLength) {
    // The 24-byte head, the 2-byte mark and the 4-byte text length; the text follows at 30.
    std::string request(30, '\0');
    WriteField<WORD>(request.data(), 0, 0x0C0A);
    WriteField<DWORD>(request.data(), 4, kRequester);
    WriteField<WORD>(request.data(), 16, static_cast<WORD>(30 + text.size()));
    // Six bytes of mark and text length plus the text. This and the packet size above follow the
    // real text, so only the field at 26 can disagree with it.
    WriteField<DWORD>(request.data(), 20, static_cast<DWORD>(6 + text.size()));
    WriteField<WORD>(request.data(), 24, 1974);
    WriteField<LONG>(request.data(), 26, statedLength);
    return request + text;
}

std::string ActionRequest(const std::string& text) {
    return ActionRequest(text, static_cast<LONG>(text.size()));
}

// An information request of the kind naming its descriptor, as the terminal's builder lays it out.
std::string InfoRequest(WORD type, const std::string& descriptor) {
    // The zero fill also ends the descriptor, which is copied without a terminator. It has the
    // bytes from 36 to 420 to fit in.
    std::string request(420, '\0');
    WriteField<WORD>(request.data(), 0, type);
    // A value other than zero, so that the list test can see this byte echoed in the answer.
    request[2] = 9;
    WriteField<DWORD>(request.data(), 4, kRequester);
    std::memcpy(request.data() + 36, descriptor.data(), descriptor.size());
    return request;
}

// Asks the server by direct calls, without a socket. Each test gets its own server and session, so
// counts such as badPackets start afresh.
class DemoPublishingTest : public ::testing::Test {
protected:
    std::vector<std::string> Ask(const std::string& request) { return server.Answer(session, request); }
    DemoQuoteServer server{SharedDemoModel()};
    // Marks the session as logged in by hand, which spares the tests the login exchange.
    DemoQuoteServer::Session session = [] {
        DemoQuoteServer::Session loggedIn;
        loggedIn.loggedIn = true;
        return loggedIn;
    }();
};

TEST_F(DemoPublishingTest, EachListIsAnsweredToItsRequesterAsATextReply) {
    const struct {
        const char* verb;
        const char* firstEntry;
    } cases[] = {
        {"Action=getservicedetail\r\n", "12|要闻\x02"},
        {"Action=getdepartment\r\n", "10000|演示营业部"},
        {"Action=getoperator\r\n", "8001|演示用户\x02"},
        {"Action=getrankinfo\r\n", "0|普通用户\x02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        const std::vector<std::string> answers = Ask(ActionRequest(c.verb));
        ASSERT_EQ(answers.size(), 1u);
        const std::string& answer = answers[0];
        ASSERT_GT(answer.size(), 20u);
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0C0A);
        EXPECT_EQ(ReadField<DWORD>(answer.data(), 4), kRequester);
        // The stated length leaves out the 16-byte head and the 4 bytes of the length itself.
        EXPECT_EQ(ReadField<DWORD>(answer.data(), 16), answer.size() - 20);
        const std::string head = std::string(c.verb) + "errorno=1\r\n\r\n" + c.firstEntry;
        // Compares up to the end of the first entry; the entries behind it are covered by the
        // length check alone.
        EXPECT_EQ(answer.compare(20, head.size(), head), 0) << answer.substr(20);
    }
}

TEST_F(DemoPublishingTest, UnknownVerbsAndTextsPastTheirBytesGetNoTextReply) {
    // In turn: a verb of no list, a known verb stating 400 bytes where 22 follow, the same with a
    // negative length, and a verb cut short. The last has a correct length and fails on the exact
    // match instead.
    for (const std::string& request :
         {ActionRequest("Action=getnothing\r\n"), ActionRequest("Action=getdepartment\r\n", 400),
          ActionRequest("Action=getdepartment\r\n", -1), ActionRequest("Action=getdepart")}) {
        // The server may answer such a request in another way, or not at all; what must not appear
        // is the status line of a list.
        for (const std::string& answer : Ask(request))
            EXPECT_EQ(answer.find("errorno=1"), std::string::npos);
    }
}

TEST_F(DemoPublishingTest, ASubmitIsAcknowledgedWithItsHeadAndAStateChangeIsTakenSilently) {
    // The filler makes the head bytes that are not set below differ from zero, so a reply that
    // rebuilt the head instead of copying it would fail the comparison.
    std::string submit(20 + 288, '\x5A');
    WriteField<WORD>(submit.data(), 0, kDemoSubmitType);
    WriteField<DWORD>(submit.data(), 4, 288);
    const std::vector<std::string> acknowledged = Ask(submit);
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(acknowledged[0], submit.substr(0, 20));

    std::string change(20 + 264, '\0');
    WriteField<WORD>(change.data(), 0, kDemoStateChangeType);
    EXPECT_TRUE(Ask(change).empty());
    // Having no answer could also mean a refused packet; the count at zero shows that the change
    // was accepted.
    EXPECT_EQ(session.badPackets, 0);
}

} // namespace

namespace {

TEST_F(DemoPublishingTest, ACategoryListsTheUsersThreeItemsOfTheDayAndTheirContentCarriesTheNameSlots) {
    const std::vector<std::string> lists = Ask(InfoRequest(0x0502, ";资讯类别;12;ServiceTree.ini"));
    ASSERT_EQ(lists.size(), 1u);
    const std::string& list = lists[0];
    // The 420-byte information head, the 16-byte list head and three item heads of 256 bytes, 1204
    // in all.
    ASSERT_EQ(list.size(), 420u + 16 + 3 * 256);
    EXPECT_EQ(list[2], 9);
    EXPECT_EQ(ReadField<DWORD>(list.data(), 4), kRequester);
    // The length at 416 counts what follows the information head, here 784 bytes.
    EXPECT_EQ(ReadField<DWORD>(list.data(), 416), 16u + 3 * 256);
    const struct {
        DWORD key;
        DWORD status;
        int stamps;
    } items[] = {{101, 0, 0}, {102, 1, 2}, {103, 8, 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The items start at 420 + 16 = 436, the second at 692 and the third at 948.
        const char* head = list.data() + 436 + 256 * i;
        EXPECT_EQ(static_cast<BYTE>(head[0]), 0x7F);
        EXPECT_EQ(head[255], 0);
        EXPECT_EQ(ReadField<DWORD>(head, 3), DemoToday());
        EXPECT_EQ(ReadField<DWORD>(head, 199), items[i].key);
        EXPECT_EQ(ReadField<DWORD>(head, 203), items[i].status);
        EXPECT_EQ(ReadField<DWORD>(head, 199 + 4 * 8), 10000u) << "the department";
        EXPECT_EQ(ReadField<DWORD>(head, 199 + 4 * 9), 8001u) << "the author";
        // Compares two truths for each of the five stamp words: with two attachments the first two
        // must be set and the other three zero. This catches a missing stamp as well as one too
        // many.
        for (int stamp = 0; stamp < 5; ++stamp)
            EXPECT_EQ(ReadField<DWORD>(head, 199 + 4 * (3 + stamp)) != 0, stamp < items[i].stamps);
    }

    const std::vector<std::string> contents = Ask(InfoRequest(0x0503, ";资讯类别;102;"));
    ASSERT_EQ(contents.size(), 1u);
    const std::string content = contents[0].substr(420);
    ASSERT_EQ(ReadField<DWORD>(contents[0].data(), 416), content.size());
    ASSERT_GT(content.size(), 2 * 82u);
    // Cut from the end, because the slots come last with a fixed size while the length of the HTML
    // before them varies.
    const std::string slots = content.substr(content.size() - 2 * 82);
    // The comparison stops at the first zero byte, so it also shows that the name is terminated
    // within its slot.
    EXPECT_STREQ(slots.c_str(), "年报摘要.txt");
    EXPECT_STREQ(slots.c_str() + 82, "财务数据.txt");
    // The break fills bytes 80 and 81 of a slot; for the second slot that is 82 + 80 = 162.
    EXPECT_EQ(slots.substr(80, 2), "\r\n");
    EXPECT_EQ(slots.substr(162, 2), "\r\n");
    EXPECT_EQ(content.compare(content.size() - 2 * 82 - 2, 2, "\r\n"), 0) << "the text ends its line";
}

TEST_F(DemoPublishingTest, TheReturnedItemsFileNamesTheReasonAndOtherAttachmentsArePlain) {
    const std::vector<std::string> returned = Ask(InfoRequest(0x0507, ";资讯类别;103;"));
    ASSERT_EQ(returned.size(), 1u);
    // Must equal the whole body, so nothing may follow the reason.
    EXPECT_EQ(returned[0].substr(420), "信息被[演示编辑][10000]退回：\r\n请补充数据来源后重新递交。");
    const std::vector<std::string> plain = Ask(InfoRequest(0x0507, ";资讯类别;102;"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].find("退回"), std::string::npos);
}

TEST_F(DemoPublishingTest, RequestsOfOtherSectionsAndUnknownItemsKeepTheirOwnAnswers) {
    const std::vector<std::string> column = Ask(InfoRequest(0x0502, "%s;演示资讯;要闻;infotree.ini"));
    ASSERT_EQ(column.size(), 1u);
    // The demo's own column must not be taken for the publishing section, whose three-item list
    // would state 784 bytes.
    EXPECT_NE(ReadField<DWORD>(column[0].data(), 416), 16u + 3 * 256) << "the column's own news";
    const std::vector<std::string> announcements = Ask(InfoRequest(0x0502, ";资讯类别;13;ServiceTree.ini"));
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(ReadField<DWORD>(announcements[0].data(), 416), 16u) << "no items in another category";
    const std::vector<std::string> unknown = Ask(InfoRequest(0x0503, ";资讯类别;999;"));
    // No item has the key 999, so the publishing content comes back empty and the server goes on
    // to its general news text.
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_NE(unknown[0].find("演示行情服务器提供的资讯正文"), std::string::npos);
}

} // namespace
