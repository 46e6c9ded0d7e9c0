// The F1 and F2 lists of a demo stock at 10:30, fed what the demo market answers to the lists' own
// requests, then a pushed quote. (The demo market's ticks count hands, so most of its trades move the
// running total by less than a lot of 100 shares.)
#include "common/config/config_test_support.h"
#include "common/stock/demo_init_packet.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/demo_store_table_test_support.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_major_index_detail.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/settings/value_format.h"
#include "tools/demo_market/demo_quote_server.h"

#include <map>

namespace {

class DetailDemoTest : public DemoStoreTableTest {
protected:
    void SetUp() override {
        DemoStoreTableTest::SetUp();
        if (HasFatalFailure())
            return;
        server = std::make_unique<DemoQuoteServer>(model);
        session.loggedIn = true;
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(nullptr, stock);
    }
    // The server answers only while a test asks: it goes first.
    void TearDown() override {
        server.reset();
        DemoStoreTableTest::TearDown();
    }
    template <typename Grid> Grid* Show(int type, const CodeInfo* of = nullptr) {
        auto owned = std::make_unique<Grid>();
        StockLinkParam param{};
        param.type = type;
        param.code = of != nullptr ? *of : code;
        owned->SetTableParam(&param);
        table = std::move(owned);
        ShowTable(600, 2000);
        TableUpdateParam update;
        Table()->ApplyTableUpdate(&update);
        return static_cast<Grid*>(Table());
    }
    // The grid's request as the page sends it, and the demo market's answers handed back; the
    // answers, for the test to read.
    std::vector<std::string> Serve(CUOGridTable* grid) {
        const BYTE serial = NextAskSerial(1);
        std::vector<AskPacket> packets;
        AskPacket first = grid->MakeRequestPacket(serial, 0, nullptr, &packets);
        EXPECT_EQ(28u, first.size());
        packets.insert(packets.begin(), first);
        NoteAskSerialSent(grid->GetRequesterToken(), serial);
        const AskPacket container = PackAskContainer(packets, 0, false, 0);
        std::vector<std::string> answers =
            server->Answer(session, std::string(container.begin(), container.end()));
        for (const std::string& answer : answers)
            Deliver(grid, std::vector<BYTE>(answer.begin(), answer.end()));
        return answers;
    }
    static std::vector<StockTick> TicksOf(const std::vector<std::string>& answers) {
        for (const std::string& answer : answers) {
            std::vector<StockTick> ticks;
            if (ReadTickAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()),
                               ticks) &&
                reinterpret_cast<const AskDataHead*>(answer.data())->type == 0x0601)
                return ticks;
        }
        return {};
    }

    std::unique_ptr<DemoQuoteServer> server;
    DemoQuoteServer::Session session;
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    StockUserInfo* stock = nullptr;
};

TEST_F(DetailDemoTest, TheTickListShowsTheDaysTradesInHandsAndFollowsAPush) {
    CGridTrendDetail* grid = Show<CGridTrendDetail>(kDetailTicks);
    const std::vector<StockTick> sent = TicksOf(Serve(grid));
    ASSERT_GT(sent.size(), 10u);
    // Worked by hand: a trade whose running total moved by less than a lot (100) from the trade
    // before it is left out; the others keep what the total moved by.
    std::vector<DWORD> expected;
    for (size_t i = 0; i < sent.size(); ++i) {
        const long long moved = i > 0 ? static_cast<long long>(sent[i].volume) - sent[i - 1].volume : 0;
        if (i > 0 && moved != 0 && moved > -100 && moved < 100)
            continue;
        expected.push_back(i > 0 ? sent[i].volume - sent[i - 1].volume : sent[i].volume);
    }
    std::vector<DWORD> kept;
    for (const StockTick& tick : grid->GetTicks().Ticks())
        kept.push_back(tick.volume);
    EXPECT_EQ(expected, kept);
    const DWORD total = sent.back().volume;
    Deliver(grid, StockPush(stock, DetailQuote{60, 5, 700, sent.back().price, total + 700, sent.back().bid,
                                               sent.back().ask}));
    EXPECT_EQ(expected.size() + 1, grid->GetTicks().Ticks().size());
    // The last page shows, its last row the pushed trade.
    EXPECT_EQ(grid->GetPageCount() - 1, grid->GetCurrentPage());
    const int last = grid->GetRowCount() - 1;
    const std::string hands = static_cast<LPCSTR>(grid->GetItemText(last, grid->FindColumnIndex(11005)));
    EXPECT_EQ("7", hands.substr(1));
    EXPECT_EQ("10:30",
              std::string(static_cast<LPCSTR>(grid->GetItemText(last, grid->FindColumnIndex(11000)))));
}

TEST_F(DetailDemoTest, ThePriceTableGathersTheDaysTradesByPrice) {
    CGridSpread* grid = Show<CGridSpread>(kDetailPriceLevels);
    const std::vector<StockTick> sent = TicksOf(Serve(grid));
    ASSERT_GT(sent.size(), 10u);
    // Worked by hand: each trade's volume is what the running total moved by; before the day's end a
    // trade that did not move it is no trade.
    std::map<LONG, DWORD, std::greater<LONG>> byPrice;
    for (size_t i = 0; i < sent.size(); ++i)
        if (i == 0 || sent[i].volume != sent[i - 1].volume ||
            (sent[i].minute >= 240 && sent[i].price != sent[i - 1].price))
            byPrice[sent[i].price] += sent[i].volume - (i > 0 ? sent[i - 1].volume : 0);
    const std::vector<PriceLevel>& levels = grid->GetLevels().Levels();
    ASSERT_EQ(byPrice.size(), levels.size());
    size_t i = 0;
    for (const auto& [price, volume] : byPrice) {
        EXPECT_EQ(price, levels[i].price) << i;
        EXPECT_EQ(volume, levels[i].volume) << i;
        ++i;
    }
    // The pages hold every price.
    ASSERT_GT(grid->GetPageCount(), 0);
    EXPECT_EQ(static_cast<int>(levels.size()), grid->GetPageInfo(grid->GetPageCount() - 1)->last);
}

// A trade pushed below the day's lowest price opens the last level, and the window full of the
// lowest prices the table opened on moves on to take it in, rather than showing it alone.
TEST_F(DetailDemoTest, APushBelowTheDaysPricesJoinsTheWindowOfTheLowestPrices) {
    CGridSpread* grid = Show<CGridSpread>(kDetailPriceLevels);
    const std::vector<StockTick> sent = TicksOf(Serve(grid));
    ASSERT_GT(sent.size(), 10u);
    const size_t before = grid->GetLevels().Levels().size();
    ASSERT_GT(grid->GetPageCount(), 1) << "more prices than one window holds";
    const int window = grid->GetRowCount() - grid->GetFixedRowCount();
    LONG lowest = sent.front().price;
    for (const StockTick& tick : sent)
        lowest = std::min(lowest, tick.price);
    const LONG below = lowest - 10;
    const DWORD total = sent.back().volume;
    Deliver(grid, StockPush(stock, DetailQuote{241, 5, 700, below, total + 700, below - 10, below}));
    const std::vector<PriceLevel>& levels = grid->GetLevels().Levels();
    ASSERT_EQ(before + 1, levels.size());
    EXPECT_EQ(below, levels.back().price);
    EXPECT_EQ(700u, levels.back().volume);
    const PAGEINFO* shown = grid->GetPageInfo(grid->GetCurrentPage());
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(static_cast<int>(levels.size()), shown->last);
    EXPECT_EQ(window, shown->last - shown->first + 1) << "still a window full of prices";
    EXPECT_EQ(window + grid->GetFixedRowCount(), grid->GetRowCount());
    char lowestText[kFormattedValueSize];
    FormatLongValue(below, stock->prevClose, GetCodePriceUnit(&stock->code),
                    static_cast<short>(GetCodeDecimals(&stock->code)), lowestText, 0);
    EXPECT_STREQ(lowestText, grid->GetItemText(grid->GetRowCount() - 1,
                                               grid->FindColumnIndex(CGridSpread::kPriceColumnId)));
}

TEST_F(DetailDemoTest, TheIndexMinuteListsShowTheDemoIndexsPointsWithTheirSpans) {
    const CodeInfo index = MakeBlankPaddedCode(0x1100, "1A0001");
    for (const int kind : {kDetailIndexMinutes, kDetailIndexFiveMinutes}) {
        auto* grid = Show<CGridMajorIndexDetail>(kind, &index);
        std::vector<IndexMinuteRecord> sent;
        for (const std::string& answer : Serve(grid))
            if (reinterpret_cast<const AskDataHead*>(answer.data())->type == 0x0605) {
                ASSERT_TRUE(ReadIndexMinuteAnswer(reinterpret_cast<const BYTE*>(answer.data()),
                                                  static_cast<int>(answer.size()), sent));
            }
        ASSERT_EQ(241u, sent.size()) << kind;
        // Worked by hand: every point (every fifth and the last for 103), each with what traded since
        // the point listed before it.
        std::vector<int> minutes;
        std::vector<DWORD> spans;
        DWORD before = 0;
        for (int i = 0; i < 241; ++i) {
            if (kind == kDetailIndexFiveMinutes && i % 5 != 0 && i != 240)
                continue;
            minutes.push_back(i);
            spans.push_back(sent[static_cast<size_t>(i)].totalVolume - before);
            before = sent[static_cast<size_t>(i)].totalVolume;
        }
        std::vector<int> listed;
        std::vector<DWORD> listedSpans;
        for (const StockNewTolRiseDataEx& record : grid->GetMinutes().Records()) {
            listed.push_back(record.minute);
            listedSpans.push_back(record.volume);
        }
        EXPECT_EQ(minutes, listed) << kind;
        EXPECT_EQ(spans, listedSpans) << kind;
        // The last point's rising and falling stocks, and its clock minute.
        const int last = grid->GetRowCount() - 1;
        std::vector<std::string> texts;
        for (WORD id : {11040, 11044, 11045})
            texts.emplace_back(static_cast<LPCSTR>(grid->GetItemText(last, grid->FindColumnIndex(id))));
        EXPECT_EQ("15:00", texts[0]) << kind;
        EXPECT_EQ("+" + std::to_string(sent.back().rising), texts[1]) << kind;
        EXPECT_EQ("+" + std::to_string(sent.back().falling), texts[2]) << kind;
    }
}

} // namespace
