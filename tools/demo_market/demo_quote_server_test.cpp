/*
 * Drives a demo quote server over real loopback connections and, where the session's counters
 * matter, by calling its answering method directly. Expected values come from the same model the
 * server runs on: a test builds its own live walk and steps it beside the server's, so a pushed
 * price can be checked exactly. Replies are read in arrival order, so a test must take each packet
 * it expects before it looks for the next. A sync is an echo round trip: it proves earlier
 * requests were handled and that no unexpected packet came before the echo.
 */
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_wire_client.h"

#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"
#include "recv/packet_codec.h"
#include "recv/packet_cutter.h"
#include "tools/peers/loopback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class DemoQuoteServerTest : public ::testing::Test {
protected:
    // Declared before the server, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
    DemoModel model{7, 20261216};
    DemoQuoteServer server{model};
    const CodeInfo first = MakeBlankPaddedCode(0x1101, "600000");
    const CodeInfo second = MakeBlankPaddedCode(0x1201, "000001");
};

TEST_F(DemoQuoteServerTest, LoginKeepAlivesInitialisationAndQuotesPlainAndInContainers) {
    DemoWireClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    client.LogIn();
    // A plain keep-alive needs no answer; the checked one is echoed.
    client.Send(std::string(4, '\0'));
    client.Sync();

    client.Send(DemoRequest(0x0101, {}));
    const std::string init = client.Next();
    EXPECT_EQ(init, BuildDemoInitPacket(model));

    const std::string quotes = DemoRequest(0x0201, {first, second});
    // The three sends bring four answers, 1 + 2 + 1, and the loop takes one per send. The third
    // pass therefore reads the container's second answer, and one is left for after the loop.
    for (const std::string& request :
         {quotes, DemoContainer({quotes, quotes}, false), DemoContainer({quotes}, true)}) {
        client.Send(request);
        const std::string answer = client.Next();
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0201);
        EXPECT_EQ(static_cast<BYTE>(answer[2]), 5) << "the serial is echoed";
        EXPECT_EQ(DemoListedCodes(answer, 2), (std::vector<std::string>{"600000", "000001"}));
        // The entry carries the previous close at 24 and opens there.
        EXPECT_EQ(ReadField<LONG>(answer.data(), 20 + 24), model.PreviousClose(model.Find(0x1101, "600000")));
    }
    // The second member of the plain container answered too.
    EXPECT_EQ(ReadField<WORD>(client.Next().data(), 0), 0x0201);

    // Types that are not served get nothing, and the connection goes on.
    client.Send(DemoRequest(0x0F01, {first}));
    // With the request before it, this makes three unserved requests, as many as the bad packet
    // limit. If they were counted as bad, the connection would be closed and the sync would fail.
    client.Send(DemoContainer({DemoRequest(0x0509, {}), DemoRequest(0x0F01, {})}, true));
    client.Sync();
}

// A share's quote record counts shares, as its readers divide by the hand: the day's amount over its
// volume is a price near the latest, and the book's levels hold whole hands.
TEST_F(DemoQuoteServerTest, AShareQuoteCountsSharesSoItsAveragePriceIsAPrice) {
    const int share = model.Find(0x1101, "600000");
    const DemoLiveWalk walk(model);
    const DemoQuoteState state = DemoLiveState(model, walk, share);
    ASSERT_GT(state.volume, 0u);
    const std::string entry = DemoQuoteEntry(model, share, state);
    // An entry is the code, 24 bytes that hold the trade tallies among others, then the body whose
    // offsets are used below.
    constexpr size_t kBody = sizeof(CodeInfo) + 24;
    ASSERT_GE(entry.size(), kBody + 112);
    const BYTE* body = reinterpret_cast<const BYTE*>(entry.data()) + kBody;
    const LONG hand = ReadField<LONG>(body, 104);
    ASSERT_EQ(hand, 100);
    const DWORD shares = ReadField<DWORD>(body, 16);
    EXPECT_EQ(shares, state.volume * static_cast<DWORD>(hand)) << "hands of the walk as shares";
    // The amount over the shares is in whole price units and the walk's price in thousandths, so
    // 10.00 compares with 10000. A volume left in hands would give an average 100 times too high.
    const double average = ReadField<float>(body, 20) / shares * 1000.0;
    EXPECT_NEAR(average, state.last, state.last * 0.01);
    // Ten levels of 8 bytes: the volumes read lie at 28, 36 and so on up to 100, the last ending
    // where the hand size starts at 104.
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(ReadField<DWORD>(body, 28 + 8 * level) % static_cast<DWORD>(hand), 0u) << level;
    const DWORD outer = ReadField<DWORD>(entry.data(), sizeof(CodeInfo) + 8);
    const DWORD inner = ReadField<DWORD>(entry.data(), sizeof(CodeInfo) + 12);
    EXPECT_EQ(outer + inner, shares) << "the trade tallies in the same unit";
}

TEST_F(DemoQuoteServerTest, PushesOnlySubscribedCodesPerConnectionUntilAnEmptySubscription) {
    DemoWireClient one(server.Port()), two(server.Port());
    one.LogIn();
    two.LogIn();
    one.Send(DemoRequest(0x0A01, {first}));
    two.Send(DemoRequest(0x0A01, {second}));
    // The syncs make sure both subscriptions are in place before the first step; a step taken
    // earlier would push to nobody and the reads below would wait for a packet that never came.
    one.Sync();
    two.Sync();

    // Steps until both codes moved at least once: each push names only its connection's code.
    DemoLiveWalk walk(model);
    for (int step = 0; step < 20; ++step) {
        server.Step();
        // This walk must take exactly one step for each of the server's, from the same start. Its
        // moved codes then tell which connections have a push to read.
        const std::vector<int> moved = walk.Step();
        const int a = model.Find(0x1101, "600000"), b = model.Find(0x1201, "000001");
        if (std::find(moved.begin(), moved.end(), a) != moved.end()) {
            const std::string push = one.Next();
            EXPECT_EQ(ReadField<WORD>(push.data(), 0), 0x0A01);
            EXPECT_EQ(DemoListedCodes(push, 4), std::vector<std::string>{"600000"});
            // The first entry starts at 20, its body 32 bytes further on, and the latest price is
            // 12 into the body.
            EXPECT_EQ(ReadField<LONG>(push.data(), 20 + 32 + 12), walk.Price(a)) << "the walk's price";
        }
        if (std::find(moved.begin(), moved.end(), b) != moved.end()) {
            EXPECT_EQ(DemoListedCodes(two.Next(), 4), std::vector<std::string>{"000001"});
        }
    }
    // An empty subscription ends the pushes: after more steps the next packet is the echo.
    one.Send(DemoRequest(0x0A01, {}));
    // The empty list has to be handled before the steps, or they could still push under the old
    // subscription.
    one.Sync();
    for (int step = 0; step < 5; ++step)
        server.Step();
    one.Sync();
}

TEST_F(DemoQuoteServerTest, BadPacketsAreDroppedAndRepeatedOnesCloseTheConnection) {
    struct Case {
        const char* what;
        std::string body;
    };
    std::string lyingLength = DemoContainer({DemoRequest(0x0201, {first})}, false);
    // In a container the member count is at 16 and the first member's length at 18. Here the
    // length claims 400 bytes, more than the packet holds.
    WriteField<SHORT>(lyingLength.data(), 18, 400);
    std::string lyingCount = DemoContainer({DemoRequest(0x0201, {first})}, false);
    WriteField<SHORT>(lyingCount.data(), 16, 300);
    std::string lyingCodes = DemoRequest(0x0201, {first});
    // In a request of codes the count is at 16: it claims 90 codes where one follows.
    WriteField<SHORT>(lyingCodes.data(), 16, 90);
    const std::vector<Case> cases = {{"member longer than the packet", lyingLength},
                                     {"more members than lengths", lyingCount},
                                     {"more codes than the body", lyingCodes},
                                     {"shorter than a head", std::string(9, '\x01')}};
    for (const Case& item : cases) {
        // Bad packets are counted per connection, so each case starts on a new one.
        DemoWireClient client(server.Port());
        client.LogIn();
        // With a limit of 3, two bad packets leave the connection answering, as the syncs show,
        // and the third closes it.
        for (int i = 0; i < kDemoBadPacketLimit - 1; ++i) {
            client.Send(item.body);
            client.Sync();
        }
        client.Send(item.body);
        EXPECT_TRUE(client.Closed()) << item.what;
    }
    // A body over the limit is never collected.
    DemoWireClient big(server.Port());
    big.LogIn();
    std::string header = "0419";
    // One byte over the limit, 1048577. No body is sent after the header, so the announced length
    // alone must close the connection.
    const DWORD length = static_cast<DWORD>(kDemoRequestLimit + 1);
    header.append(reinterpret_cast<const char*>(&length), 4);
    big.SendRaw(header);
    EXPECT_TRUE(big.Closed());
}

TEST_F(DemoQuoteServerTest, EveryRequestOfCodesWithMoreCodesThanItCarriesIsCountedAndUnanswered) {
    // Quotes, limit prices, the two subscriptions, index tickers, alarm quotes and broker queues.
    for (const WORD type : {0x0201, 0x0207, 0x0A01, 0x0A0A, 0x0A02, 0x0A03, 0x0A05}) {
        SCOPED_TRACE(type);
        std::string lying = DemoRequest(type, {first});
        WriteField<SHORT>(lying.data(), 16, 2);
        DemoQuoteServer::Session session;
        // Without this the request would be refused for the missing login, which also counts as
        // one bad packet, and the code count would go untested.
        session.loggedIn = true;
        EXPECT_TRUE(server.Answer(session, lying).empty());
        EXPECT_EQ(session.badPackets, 1);
        EXPECT_TRUE(session.subscribed.empty());
        EXPECT_TRUE(session.tickers.empty());
        EXPECT_TRUE(session.alarmed.empty());
    }
}

TEST_F(DemoQuoteServerTest, RequestsBeforeTheLoginAreRefused) {
    DemoQuoteServer::Session session;
    // Called directly, the method only counts the refusals in the session, so the count can be
    // read once it reaches the limit.
    for (int i = 0; i < kDemoBadPacketLimit; ++i)
        EXPECT_TRUE(server.Answer(session, DemoRequest(0x0101, {})).empty());
    EXPECT_FALSE(session.loggedIn);
    EXPECT_EQ(session.badPackets, kDemoBadPacketLimit);
}

TEST_F(DemoQuoteServerTest, IndexTickersAnswerAndFollowTheWalkForTheirConnection) {
    const CodeInfo shanghai = MakeBlankPaddedCode(0x1100, "1A0001");
    DemoWireClient asking(server.Port()), other(server.Port());
    asking.LogIn();
    other.LogIn();
    asking.Send(DemoRequest(0x0A02, {shanghai}));
    const std::string answer = asking.Next();
    ASSERT_EQ(answer.size(), 20u + 36u);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0A02);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 16), 1);
    const int index = model.Find(0x1100, "1A0001");
    // The server has not stepped yet, so a new walk stands at the same prices as its own.
    const DemoLiveWalk start(model);
    EXPECT_EQ(ReadField<LONG>(answer.data(), 28), start.Price(index));
    EXPECT_EQ(ReadField<LONG>(answer.data(), 40), model.PreviousClose(index));
    EXPECT_EQ(ReadField<LONG>(answer.data(), 52), model.PreviousClose(index));

    // The index moves with its stocks on the first steps: each move is pushed to the asking
    // connection only.
    DemoLiveWalk walk(model);
    // Guards against a pass in which the index never moved and no push was checked.
    bool pushed = false;
    for (int step = 0; step < 3; ++step) {
        server.Step();
        const std::vector<int> moved = walk.Step();
        if (std::find(moved.begin(), moved.end(), index) == moved.end())
            continue;
        const std::string push = asking.Next();
        ASSERT_EQ(ReadField<WORD>(push.data(), 0), 0x0A02);
        EXPECT_EQ(ReadField<LONG>(push.data(), 28), walk.Price(index));
        pushed = true;
    }
    EXPECT_TRUE(pushed);
    EXPECT_TRUE(other.Collect().empty());
}

TEST_F(DemoQuoteServerTest, ANewTradeDatesInitialisationIsPushedToLoggedInConnections) {
    DemoWireClient client(server.Port()), notLoggedIn(server.Port());
    client.LogIn();
    // The login must be complete before the model changes, since the new initialisation goes only
    // to connections logged in by then.
    client.Sync();
    const DemoModel next(7, 20261217);
    server.ChangeModel(next, false);
    const std::string push = client.Next();
    EXPECT_EQ(push, BuildDemoInitPacket(next, 1));
    EXPECT_NE(push, BuildDemoInitPacket(next, 0)) << "the push flag is set";
    // Quotes come from the new date's walk: their previous close is the new date's.
    client.Send(DemoRequest(0x0201, {first}));
    EXPECT_EQ(ReadField<LONG>(client.Next().data(), 20 + 24),
              next.PreviousClose(next.Find(0x1101, "600000")));
    // Had the push reached this connection too, it would have been waiting ahead of the login
    // answer.
    notLoggedIn.Send(std::string(220, 'x'));
    EXPECT_EQ(ReadField<WORD>(notLoggedIn.Next().data(), 0), 0x0102) << "the login answer comes first";
}

TEST_F(DemoQuoteServerTest, PastDateTrendsFollowTheirDaySelector) {
    DemoWireClient client(server.Port());
    client.LogIn();
    const CodeInfo index = MakeBlankPaddedCode(0x1100, "1A0001");
    const int at = model.Find(0x1100, "1A0001");
    const std::vector<StockDay>& bars = model.DayBars(at);
    struct Case {
        WORD type;
        LONG selector;
        DWORD date;
    };
    // Selector 0 picks the newest bar's day, -1 the trading day before it, and a positive number
    // is the date itself.
    for (const Case& item : {Case{0x0309, 0, bars.back().date}, Case{0x0309, -1, bars[bars.size() - 2].date},
                             Case{0x0304, static_cast<LONG>(bars[100].date), bars[100].date}}) {
        // The blank second code makes room for the selector: codes start at 20 and take 8 bytes
        // each, so it is written at 28.
        std::string request = DemoRequest(item.type, {index, CodeInfo{}});
        std::memcpy(request.data() + 28, &item.selector, sizeof item.selector);
        client.Send(request);
        const std::string answer = client.Next();
        // The answer has 140 bytes before its points, with the date at 16 and the point count at
        // 136, then 20 bytes a point.
        ASSERT_EQ(answer.size(), 140u + 20u * kDemoDayPoints) << item.selector;
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), item.type);
        EXPECT_EQ(ReadField<DWORD>(answer.data(), 16), item.date);
        EXPECT_EQ(ReadField<DWORD>(answer.data(), 136), static_cast<DWORD>(kDemoDayPoints));
        // The last point is the day's close with its whole volume, counted as the quotes count an
        // index's (the bars count hands of 100).
        const size_t last = 140 + 20 * (kDemoDayPoints - 1);
        const auto bar =
            std::find_if(bars.begin(), bars.end(), [&](const StockDay& b) { return b.date == item.date; });
        EXPECT_EQ(ReadField<LONG>(answer.data(), last), bar->close);
        EXPECT_EQ(ReadField<DWORD>(answer.data(), last + 4), bar->volume * 100);
    }
    // A day the instrument did not trade, or before its history, gets nothing.
    for (LONG selector : {LONG{20261219}, LONG{-100000}}) {
        std::string request = DemoRequest(0x0304, {index, CodeInfo{}});
        std::memcpy(request.data() + 28, &selector, sizeof selector);
        client.Send(request);
    }
    EXPECT_TRUE(client.Collect().empty());
}

} // namespace

TEST_F(DemoQuoteServerTest, ListensOnTheGivenPortAndReportsABusyOne) {
    // The fixture's server holds its port: a second server cannot listen there, a free port works.
    DemoQuoteServer busy(model, server.Port());
    EXPECT_FALSE(busy.Listening());

    uint16_t freePort = 0;
    // Listening once finds a free port number, and closing the socket releases it for the server
    // built next.
    close(peers::ListenOnLoopback(1, &freePort));
    DemoQuoteServer given(model, freePort);
    ASSERT_TRUE(given.Listening());
    EXPECT_EQ(given.Port(), freePort);
    DemoWireClient client(freePort);
    EXPECT_TRUE(client.Connected());
}
