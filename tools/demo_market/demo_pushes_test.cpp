// What the demo server pushes unasked: the login's notices as the clock brings them due, and the
// alarm quotes and short-term alarms that follow the walk, each to the connection that asked.
#include "platform/base/byte_fields.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_answer_layouts.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_short_alarms.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Steps the clock to one millisecond before each notice and then onto it, so a notice pushed early
// fails as surely as one pushed late.
TEST(DemoPushesTest, TheLoginNoticesArePushedWhenTheClockBringsThemDue) {
    platform::testing::FakeClock clock;
    DemoQuoteServer server(SharedDemoModel());
    DemoWireClient client(server.Port()), futures(server.Port());
    client.LogIn();
    client.Sync();
    // The futures channel's login gets no notices: the quotes channel's carry them.
    std::string record(220, '\0');
    WriteField<WORD>(record.data(), 0, 0x0108);
    futures.Send(record);
    EXPECT_EQ(ReadField<WORD>(futures.Next().data(), 0), 0x0108);
    server.PushNotices();
    EXPECT_TRUE(client.Collect().empty()) << "nothing is due at the login";
    struct Due {
        uint64_t after;
        WORD type;
    };
    uint64_t elapsed = 0;
    std::map<WORD, std::string> pushed;
    // The times must rise, for the step below is unsigned. The first notice is reached by 999 + 1
    // milliseconds and the second, from 1000 to 3000, by 1999 + 1.
    for (const Due due : {Due{1000, 0x0D04}, Due{3000, 0x0104}, Due{6000, 0x0906}, Due{10000, 0x0E0D},
                          Due{11000, 0x0104}, Due{12000, 0x0502}, Due{30000, 0x0A08}, Due{45000, 0x0906}}) {
        clock.Advance(due.after - 1 - elapsed);
        server.PushNotices();
        EXPECT_TRUE(client.Collect().empty()) << std::hex << due.type << " not due yet";
        clock.Advance(1);
        elapsed = due.after;
        server.PushNotices();
        const std::vector<std::string> packets = client.Collect();
        ASSERT_EQ(packets.size(), 1u) << std::hex << due.type;
        EXPECT_EQ(ReadField<WORD>(packets[0].data(), 0), due.type);
        // Two types come twice, so the second packet of each needs a key of its own in the map:
        // the later news item goes under 0x0907 and the pop-up's notice under 0x0F01. Neither key
        // is the packet's type.
        if (!pushed.emplace(due.type, packets[0]).second)
            pushed[due.type == 0x0906 ? 0x0907 : 0x0F01] = packets[0];
    }
    // Well past the last due time, so a notice that could repeat would show up here.
    clock.Advance(60000);
    server.PushNotices();
    EXPECT_TRUE(client.Collect().empty()) << "each notice once";
    EXPECT_TRUE(futures.Collect().empty());

    // The system notice: its text's length, the text.
    const std::string& system = pushed[0x0104];
    // Equality, not a lower bound: the text must end exactly where the packet does.
    ASSERT_EQ(system.size(), notice::kText + ReadField<DWORD>(system.data(), notice::kTextLength));
    // rfind from position 0 can match only at the start, so a result of 0 means that the text
    // begins with these words.
    EXPECT_EQ(system.substr(notice::kText).rfind("欢迎使用演示行情", 0), 0u);
    // The web pop-up's notice: the same form, naming the pop-up's market and requester.
    const std::string& web = pushed[0x0F01];
    ASSERT_EQ(web.size(), notice::kText + ReadField<DWORD>(web.data(), notice::kTextLength));
    EXPECT_EQ(ReadField<DWORD>(web.data(), 4), 14u);
    EXPECT_EQ(ReadField<WORD>(web.data(), 8), 0x0F01);
    EXPECT_EQ(ReadField<DWORD>(system.data(), 4), 0u) << "the system notice is no web notice";
    // The news item: its column's index file, the trade date and the title.
    const std::string& news = pushed[0x0906];
    ASSERT_EQ(news.size(), notice::kNewsSize);
    EXPECT_STREQ(news.data() + notice::kNewsPath, "InfoData\\要闻精选.idx");
    EXPECT_EQ(ReadField<LONG>(news.data(), notice::kNewsDate), SharedDemoModel().TradeDate());
    EXPECT_EQ(std::string(news.data() + notice::kNewsTitle).rfind("[快讯]", 0), 0u);
    // The later news item: the next place of the same column.
    const std::string& later = pushed[0x0907];
    // The field at 16 is the item's place in its column, counted from zero.
    EXPECT_EQ(ReadField<LONG>(news.data(), 16), 0);
    EXPECT_EQ(ReadField<LONG>(later.data(), 16), 1);
    EXPECT_STREQ(later.data() + notice::kNewsPath, "InfoData\\要闻精选.idx");
    EXPECT_NE(std::string(later.data() + notice::kNewsTitle), std::string(news.data() + notice::kNewsTitle));
    // The strategy notice: time, strategy, publisher, sender, then the guidance text.
    const std::string& strategy = pushed[0x0E0D];
    ASSERT_EQ(strategy.size(),
              notice::kGuidance + ReadField<DWORD>(strategy.data(), notice::kGuidanceLength));
    EXPECT_STREQ(strategy.data() + notice::kStrategyName, "均线突破策略");
    EXPECT_STREQ(strategy.data() + notice::kStrategyPublisher, "演示投资顾问");
    // 14:30 of the trade date in Shanghai.
    EXPECT_EQ(ReadField<LONG>(strategy.data(), notice::kStrategyTime) % 86400, (14 - 8) * 3600 + 30 * 60);
}

// The clock is never advanced here; passing true is what releases the notices before their times.
TEST(DemoPushesTest, AStillMarketPushesAllTheLoginNoticesAtOnceInTheirOrder) {
    platform::testing::FakeClock clock;
    DemoQuoteServer server(SharedDemoModel());
    DemoWireClient client(server.Port());
    // A call before the login must not use the notices up, as they are all still expected after
    // it.
    server.PushNotices(true);
    EXPECT_TRUE(client.Collect().empty()) << "nothing before the login";
    client.LogIn();
    client.Sync();
    server.PushNotices(true);
    std::vector<WORD> types;
    for (const std::string& packet : client.Collect())
        types.push_back(ReadField<WORD>(packet.data(), 0));
    // Compares the whole sequence, so a missing, extra or swapped notice fails. The types 0x0104
    // and 0x0906 each stand twice.
    EXPECT_EQ(types, (std::vector<WORD>{0x0D04, 0x0104, 0x0906, 0x0E0D, 0x0104, 0x0502, 0x0A08, 0x0906}));
    server.PushNotices(true);
    EXPECT_TRUE(client.Collect().empty()) << "each notice once";
}

TEST(DemoPushesTest, AlarmQuotesAndShortTermAlarmsFollowTheWalkForTheConnectionThatAsked) {
    const DemoModel& model = SharedDemoModel();
    DemoQuoteServer server(model);
    DemoWireClient watching(server.Port()), other(server.Port());
    watching.LogIn();
    other.LogIn();
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    // One request does two things: it is answered at once with the current quote, and it makes the
    // server push this code's later changes to the connection.
    watching.Send(DemoRequest(0x0A03, {code}));
    const std::string answer = watching.Next();
    ASSERT_EQ(ReadField<WORD>(answer.data(), 0), 0x0A03);
    EXPECT_EQ(DemoListedCodes(answer, 4), std::vector<std::string>{"600000"});
    std::string alarms = DemoRequest(0x0A0C, {});
    alarms += std::string(16, '\0');
    // The mask of wanted events. With just these two set, the pushed alarms must each carry one of
    // them, which is checked below.
    WriteField<DWORD>(alarms.data(), 24, kDemoEventRocket | kDemoEventDive);
    watching.Send(alarms);
    EXPECT_EQ(ReadField<WORD>(watching.Next().data(), short_alarm_answer::kCount), 0)
        << "none of the day asked for";

    // A second walk over the same model, used to predict the server's. It must take exactly one
    // step for each server step, before the pushes are read, or its prices would belong to another
    // moment.
    DemoLiveWalk walk(model);
    const int at = model.Find(0x1101, "600000");
    bool quoted = false, alarmed = false;
    // Ends as soon as both kinds of push have been seen, and after 30 steps at the latest; the
    // checks behind the loop then tell which kind never came.
    for (int step = 0; step < 30 && !(quoted && alarmed); ++step) {
        server.Step();
        const std::vector<int> moved = walk.Step();
        for (const std::string& push : watching.Collect()) {
            const WORD type = ReadField<WORD>(push.data(), 0);
            if (type == 0x0A03) {
                EXPECT_EQ(DemoListedCodes(push, 4), std::vector<std::string>{"600000"});
                // A quote may be pushed only for a step in which the watched share moved.
                EXPECT_NE(std::find(moved.begin(), moved.end(), at), moved.end());
                // The 16-byte head and the count end at 20, the fixed part of the entry takes 32
                // bytes, and the latest price is the fourth of the body's opening prices, 12 bytes
                // in: offset 64.
                EXPECT_EQ(ReadField<LONG>(push.data(), 20 + 32 + 12), walk.Price(at));
                quoted = true;
                continue;
            }
            ASSERT_EQ(type, 0x0A0C);
            using namespace short_alarm_answer;
            const WORD count = ReadField<WORD>(push.data(), kCount);
            // Checked before the events are copied, so that a wrong count cannot lead the loop
            // past the packet's end.
            ASSERT_EQ(push.size(), kEvents + kEventSize * count);
            for (WORD k = 0; k < count; ++k) {
                DemoShortAlarm event;
                // Copied out because an event's place in the packet need not be aligned for the
                // struct.
                std::memcpy(&event, push.data() + kEvents + kEventSize * k, sizeof event);
                const int moving = model.Find(event.code.market, DemoCodeText(event.code));
                EXPECT_TRUE(event.flags == kDemoEventRocket || event.flags == kDemoEventDive) << event.flags;
                EXPECT_EQ(event.price, walk.Price(moving));
                // The two flags must follow the direction of the last step: a rocket if and only
                // if the price rose over the step before.
                EXPECT_EQ(event.flags == kDemoEventRocket,
                          walk.Price(moving) > walk.PriceStepsAgo(moving, 1));
            }
            alarmed = true;
        }
    }
    EXPECT_TRUE(quoted);
    EXPECT_TRUE(alarmed);
    // The second connection logged in but sent no request, so a push sent to everyone would show
    // here.
    EXPECT_TRUE(other.Collect().empty()) << "nothing for a connection that asked for nothing";
}

} // namespace
