// A real communication session against the demo server on loopback: login, answers, pushes and the
// login's notices.
#include "recv/session_test_fixture.h"

#include "common/stock/data_head.h"
#include "lmr/grid/real_time_quote_records.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/fake_clock.h"
#include "recv/connect_record.h"
#include "recv/packet_codec.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_account_test_support.h"
#include "tools/demo_market/demo_answer_layouts.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"
#include "tools/demo_market/demo_store_writer.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DemoRecvSessionTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        std::strcpy(record.szUser, "demo");
        std::strcpy(record.szPassword, "any");
    }
    void send(const std::string& bytes) {
        SendDescriptor descriptor;
        InitSendRecord(descriptor);
        descriptor.pData = bytes.data();
        descriptor.dwLength = static_cast<DWORD>(bytes.size());
        ZovSendData(handle, &descriptor, 0);
    }
    // Waits for a handed-over packet of that type and returns it (empty on time-out).
    std::string awaitPacket(WORD type) {
        std::string found;
        pumpUntil([&] {
            for (size_t i = 0; i < g_seen.size(); ++i) {
                const Seen& seen = g_seen[i];
                // Compressed bodies are handed over as they came; the reader expands them.
                const BYTE* bytes = reinterpret_cast<const BYTE*>(seen.data.data());
                const std::optional<std::vector<BYTE>> plain = ExpandPacketBody(bytes, seen.data.size());
                const std::string body = plain ? std::string(plain->begin(), plain->end()) : seen.data;
                if (seen.type == kCommNotifyData && body.size() >= 2 &&
                    ReadField<WORD>(body.data(), 0) == type) {
                    found = body;
                    g_seen.erase(g_seen.begin() + static_cast<long>(i));
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Steps the server with the walk until the instrument has moved (50 steps at most), so that its
    // push is on the way.
    void stepUntilMoved(DemoLiveWalk& walk, int instrument) {
        std::vector<int> moved;
        while (std::find(moved.begin(), moved.end(), instrument) == moved.end() && walk.Steps() < 50) {
            server.Step();
            moved = walk.Step();
        }
    }

    DemoModel model{7, 20261216};
    DemoQuoteServer server{model};
};

std::string DemoSessionRequest(WORD type, const std::vector<CodeInfo>& codes) {
    return DemoRequest(type, codes, 0);
}

TEST_F(DemoRecvSessionTest, SessionLogsInGetsTheMarketsAndReceivesPushes) {
    connect(server.Port(), kConnectOwnAccount, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }));
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);

    send(DemoSessionRequest(0x0101, {}));
    const std::string init = awaitPacket(0x0101);
    EXPECT_TRUE(init == BuildDemoInitPacket(model));

    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    send(DemoSessionRequest(0x0A01, {code}));
    // The checked keep-alive's echo shows the subscription has been taken.
    ASSERT_EQ(ZovSendData(handle, nullptr, -1), 1);
    ASSERT_FALSE(awaitPacket(0x0905).empty());

    DemoLiveWalk walk(model);
    const int instrument = model.Find(0x1101, "600000");
    stepUntilMoved(walk, instrument);
    const std::string push = awaitPacket(0x0A01);
    ASSERT_GE(push.size(), 20u + 32 + 112);
    EXPECT_EQ(ReadField<DWORD>(push.data(), 16), 1u);
    EXPECT_EQ(0, std::memcmp(push.data() + 20, &code, sizeof code));
    EXPECT_EQ(ReadField<LONG>(push.data(), 20 + 32 + 12), walk.Price(instrument));
}

TEST_F(DemoRecvSessionTest, EachServedTypeAnswersPlainAndInWrappedContainers) {
    DemoPrepareStoreFolder();
    ASSERT_TRUE(WriteDemoStore(model));
    connect(server.Port(), kConnectOwnAccount, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }));
    const CodeInfo stock = MakeBlankPaddedCode(0x1101, "600000");
    const CodeInfo index = MakeBlankPaddedCode(0x1100, "1A0001");
    BarRequestBody bars{};
    bars.periodCount = 1;
    bars.periodUnit = 0x10;
    bars.wanted = 20;
    bars.code = stock;
    std::string barRequest = DemoSessionRequest(0x0E07, {});
    WriteField<SHORT>(barRequest.data(), 16, -static_cast<SHORT>(sizeof bars));
    barRequest.append(reinterpret_cast<const char*>(&bars), sizeof bars);
    struct Served {
        std::string request;
        WORD answer;
    };
    const std::vector<Served> served = {
        {barRequest, 0x0E07},
        {DemoSessionRequest(0x0E06, {stock}), 0x0E06},
        {DemoSessionRequest(0x0702, {index}), 0x0702},
        {DemoSessionRequest(0x0305, {stock}), 0x0305},
        {DemoSessionRequest(0x0601, {stock}), 0x0601},
        {DemoSessionRequest(0x0E05, {stock, index}), 0x0E05},
        {DemoSessionRequest(0x0A02, {index}), 0x0A02},
        {DemoSessionRequest(0x0304, {stock, CodeInfo{}}), 0x0304},
    };
    for (const Served& item : served) {
        std::string request = item.request;
        // The instrument rides in the head too, as the terminal's requests carry it.
        if (request.size() >= 28)
            std::memcpy(request.data() + 8, request.data() + 20, 8);
        send(request);
        EXPECT_FALSE(awaitPacket(item.answer).empty()) << std::hex << item.answer;
        send(DemoContainer({request, DemoSessionRequest(0x0F01, {})}, true));
        EXPECT_FALSE(awaitPacket(item.answer).empty()) << "wrapped " << std::hex << item.answer;
    }
    DemoForgetStore();
}

// The new markets and answers through a real session: a futures contract's open interest and a Hong
// Kong stock's board lot in the layouts the tables read, a ranking sorted as asked, a block index's
// members, every other new answer, and the alarm quotes pushed as the walk moves.
TEST_F(DemoRecvSessionTest, TheNewMarketsAnswersAndPushesReachASession) {
    connect(server.Port(), kConnectOwnAccount, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }));
    const int contract = model.Find(0x4200, "CU2702");
    const int hongKong = model.Constituents(model.Find(0x2300, "HKI"))[5];
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(hongKong)];
    const DemoLiveWalk start(model);
    send(DemoSessionRequest(
        0x0201, {MakeBlankPaddedCode(0x4200, "CU2702"), MakeBlankPaddedCode(stock.market, stock.code)}));
    const std::string quotes = awaitPacket(0x0201);
    ASSERT_EQ(quotes.size(), 20u + 32 + 96 + 32 + 108);
    FuturesQuoteRecord futures;
    std::memcpy(&futures, quotes.data() + 20 + 32, sizeof futures);
    EXPECT_EQ(static_cast<LONG>(futures.openInterest), start.OpenInterest(contract));
    EXPECT_EQ(futures.previousSettlement, model.PreviousSettlement(contract));
    HKQuoteRecord board;
    std::memcpy(&board, quotes.data() + 20 + 32 + 96 + 32, sizeof board);
    EXPECT_EQ(board.hand, stock.lot);

    send(DemoRankingRequest(0x1201, 0x002, 0, 12));
    using namespace ranking_answer;
    const std::string ranking = awaitPacket(0x020D);
    ASSERT_EQ(ranking.size(), kEntries + 12 * kEntrySize);
    for (size_t k = 1; k < 12; ++k)
        EXPECT_LE(ReadField<LONG>(ranking.data(), kEntries + kEntrySize * (k - 1) + kEntryValue),
                  ReadField<LONG>(ranking.data(), kEntries + kEntrySize * k + kEntryValue))
            << "the loss ranking rises from its lowest";

    const int block = model.BlockIndexes()[6];
    send(DemoBlockRankingRequest(model.Instruments()[static_cast<size_t>(block)].code, 0x100, 0, 100));
    const std::string members = awaitPacket(0x020E);
    ASSERT_GE(members.size(), kEntries);
    const size_t count = ReadField<WORD>(members.data(), kCount);
    EXPECT_EQ(count, std::min<size_t>(100, model.Constituents(block).size()));
    for (size_t k = 0; k < count; ++k) {
        CodeInfo code;
        std::memcpy(&code, members.data() + kEntries + kEntrySize * k, sizeof code);
        const std::vector<int>& of = model.Constituents(block);
        EXPECT_NE(std::find(of.begin(), of.end(), model.Find(code.market, DemoCodeText(code))), of.end());
    }

    const struct {
        std::string request;
        WORD answer;
    } others[] = {
        {DemoPanelRankingRequest(0x1101, 6, 0x1FF, 0), 0x0205},
        {DemoInfoRequest(MakeBlankPaddedCode(0x1101, "600000"),
                         "%s分时资讯路径;演示资讯;上证分时资讯路径;infopath.ini"),
         0x0502},
        {DemoSessionRequest(0x0A05, {MakeBlankPaddedCode(stock.market, stock.code)}), 0x0A05},
        {DemoTypedRequest(0x0A0C, std::string(16, '\0')), 0x0A0C},
        {DemoAccountRequest(20054), 0x0C0A},
        {DemoTypedRequest(0x0E0A, std::string(272, '\0')), 0x0E0A},
        {DemoTypedRequest(0x0E0C, std::string(72, '\0')), 0x0E0C},
        {DemoDownloadRequest(128, 0, 0, 0, {}), 0x0403},
    };
    for (const auto& other : others) {
        send(other.request);
        EXPECT_FALSE(awaitPacket(other.answer).empty()) << std::hex << other.answer;
    }

    // The alarm list's quotes, pushed as the contract moves.
    send(DemoSessionRequest(0x0A03, {MakeBlankPaddedCode(0x4200, "CU2702")}));
    ASSERT_FALSE(awaitPacket(0x0A03).empty());
    DemoLiveWalk walk(model);
    stepUntilMoved(walk, contract);
    const std::string push = awaitPacket(0x0A03);
    ASSERT_GE(push.size(), 20u + 32 + 96);
    EXPECT_EQ(ReadField<DWORD>(push.data(), 16), 1u);
    std::memcpy(&futures, push.data() + 20 + 32, sizeof futures);
    EXPECT_EQ(futures.prices.latest, walk.Price(contract));
    EXPECT_EQ(static_cast<LONG>(futures.openInterest), walk.OpenInterest(contract));
}

// The login's notices through the library once the clock brings them due: the information
// service's login naming the demo user, the system notice, the short news item and the strategy
// notice, each as the page frame takes it.
TEST_F(DemoRecvSessionTest, TheLoginNoticesReachTheSessionWhenTheyComeDue) {
    platform::testing::FakeClock clock;
    connect(server.Port(), kConnectOwnAccount, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }));
    // The keep-alive's echo: the login has been taken, and its time is the clock's.
    ASSERT_EQ(ZovSendData(handle, nullptr, -1), 1);
    ASSERT_FALSE(awaitPacket(0x0905).empty());
    clock.Advance(10000);
    server.PushNotices();
    const std::vector<DemoNotice> due = DemoLoginNotices(model);
    ASSERT_EQ(due.size(), 8u);

    // The information service's login, as the page frame hands it on to the trading container: the
    // account data naming the demo user.
    const std::string login = awaitPacket(0x0D04);
    ASSERT_TRUE(login == due[0].packet);
    EXPECT_TRUE(login == DemoInfoServiceLogin());
    const DemoTextTable user = DemoReadTextTable(DemoAccountText(login, kDemoInfoLoginFunction));
    EXPECT_EQ(DemoCell(user, 0, "vc_user_no"), kDemoUserNumber);
    EXPECT_EQ(DemoCell(user, 0, "vc_user_name"), kDemoUserName);

    // The system notice: the text the frame shows.
    const std::string system = awaitPacket(0x0104);
    ASSERT_TRUE(system == due[1].packet);
    ASSERT_EQ(system.size(), notice::kText + ReadField<DWORD>(system.data(), notice::kTextLength));
    EXPECT_EQ(system.substr(notice::kText).rfind("欢迎使用演示行情", 0), 0u);

    // The news item, kept whole as the information prompt keeps it: its column and its title.
    const std::string news = awaitPacket(0x0906);
    ASSERT_TRUE(news == due[2].packet);
    ASSERT_EQ(news.size(), notice::kNewsSize);
    EXPECT_STREQ(news.data() + notice::kNewsPath, "InfoData\\要闻精选.idx");
    EXPECT_EQ(ReadField<LONG>(news.data(), notice::kNewsDate), model.TradeDate());
    EXPECT_EQ(ReadField<LONG>(news.data(), notice::kNewsTime), 143000);
    EXPECT_EQ(std::string(news.data() + notice::kNewsTitle).rfind("[快讯]", 0), 0u);

    // The strategy notice, sent by another user than the demo's own: its guidance is shown.
    const std::string strategy = awaitPacket(0x0E0D);
    ASSERT_TRUE(strategy == due[3].packet);
    const DWORD guidance = ReadField<DWORD>(strategy.data(), notice::kGuidanceLength);
    ASSERT_GT(guidance, 0u);
    ASSERT_EQ(strategy.size(), notice::kGuidance + guidance);
    EXPECT_STRNE(strategy.data() + notice::kStrategySender, kDemoUserName);
    EXPECT_STREQ(strategy.data() + notice::kStrategyName, "均线突破策略");
    EXPECT_STREQ(strategy.data() + notice::kStrategyPublisher, "演示投资顾问");
    EXPECT_EQ(ReadField<LONG>(strategy.data(), notice::kStrategyTime),
              static_cast<LONG>(DemoDaysSince1970(model.TradeDate()) * 86400 + (14 - 8) * 3600 + 30 * 60));
}

} // namespace
