// The markets beyond the Shanghai and Shenzhen shares: futures contracts that follow their continuous
// contract with open interest and settlement, the block and Hong Kong indexes over their constituents,
// board lots, and the quote records of every class read back in the layouts the program reads.
#include "common/stock/real_time_record.h"
#include "lmr/grid/real_time_quote_records.h"
#include "tools/demo_market/demo_blocks.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

const DemoInstrument& Instrument(int at) {
    return SharedDemoModel().Instruments()[static_cast<size_t>(at)];
}

std::vector<int> OfClass(DemoClass cls) {
    std::vector<int> found;
    for (size_t i = 0; i < SharedDemoModel().Instruments().size(); ++i)
        if (SharedDemoModel().Instruments()[i].cls == cls)
            found.push_back(static_cast<int>(i));
    return found;
}

TEST(DemoWorldMarketsTest, FuturesContractsFollowTheirContinuousContractWithOpenInterestAndSettlement) {
    const DemoModel& model = SharedDemoModel();
    std::vector<std::string> codes;
    for (const DemoClass cls : {DemoClass::Future, DemoClass::IndexFuture}) {
        for (const int at : OfClass(cls)) {
            const DemoInstrument& contract = Instrument(at);
            codes.push_back(contract.code);
            const std::vector<StockDay>& bars = model.DayBars(at);
            ASSERT_FALSE(bars.empty()) << contract.code;
            for (const StockDay& bar : bars) {
                ASSERT_TRUE(bar.settlement >= bar.low && bar.settlement <= bar.high)
                    << contract.code << bar.date;
                ASSERT_GE(bar.amount, static_cast<LONG>(bar.volume)) << "open interest " << contract.code;
                ASSERT_GT(bar.volume, 0u);
            }
            if (contract.follows < 0) {
                EXPECT_EQ(bars.front().date, static_cast<DWORD>(kDemoFirstDay)) << "years of history";
                continue;
            }
            // Each day of a contract is its continuous contract's at the contract's premium.
            const std::vector<StockDay>& base = model.DayBars(contract.follows);
            for (const StockDay& bar : bars) {
                const auto same = std::find_if(base.begin(), base.end(),
                                               [&](const StockDay& b) { return b.date == bar.date; });
                ASSERT_NE(same, base.end());
                ASSERT_EQ(bar.close, DemoWithPremium(same->close, contract.premiumPerMille)) << contract.code;
            }
            EXPECT_GE(static_cast<LONG>(bars.front().date), contract.listedOn);
        }
    }
    // The four months after the trade date's, and the continuous contract, for each commodity.
    EXPECT_EQ(codes, (std::vector<std::string>{"CU0000", "CU2701", "CU2702", "CU2703", "CU2704", "AL0000",
                                               "AL2701", "AL2702", "AL2703", "AL2704", "IF0000", "IF2701",
                                               "IF2702", "IF2703", "IF2704"}));

    DemoLiveWalk walk(model);
    for (int step = 0; step < 5; ++step)
        walk.Step();
    for (const int at : OfClass(DemoClass::Future)) {
        const DemoInstrument& contract = Instrument(at);
        EXPECT_GT(walk.OpenInterest(at), 0) << contract.code;
        if (contract.follows >= 0) {
            EXPECT_EQ(walk.Price(at),
                      DemoWithPremium(walk.Price(contract.follows), contract.premiumPerMille));
        }
    }
}

TEST(DemoWorldMarketsTest, IndexesCountTheirConstituentsAndEveryShareIsInTwoBlocks) {
    const DemoModel& model = SharedDemoModel();
    std::map<int, int> blocksOfShare;
    const std::vector<DemoBlock> blocks = DemoSystemBlocks(model);
    ASSERT_EQ(blocks.size(), model.BlockIndexes().size());
    for (size_t b = 0; b < blocks.size(); ++b) {
        const DemoInstrument& index = Instrument(model.BlockIndexes()[b]);
        EXPECT_EQ(index.market, 0x110E);
        EXPECT_EQ(index.name, blocks[b].name + "板块");
        EXPECT_EQ(blocks[b].members, model.Constituents(model.BlockIndexes()[b]));
        for (const int member : blocks[b].members)
            ++blocksOfShare[member];
        // The index's bar of the trade date counts its members.
        const StockDay& bar = model.DayBars(model.BlockIndexes()[b]).back();
        EXPECT_LE(bar.markWord + bar.markValue, blocks[b].members.size());
    }
    for (const int share : OfClass(DemoClass::ExchangeStock))
        EXPECT_EQ(blocksOfShare[share], Instrument(share).listedOn <= model.TradeDate() ? 2 : 0)
            << Instrument(share).code;

    const std::vector<int> hongKong = OfClass(DemoClass::HongKongStock);
    ASSERT_EQ(OfClass(DemoClass::HongKongIndex).size(), 1u);
    EXPECT_EQ(model.Constituents(OfClass(DemoClass::HongKongIndex)[0]), hongKong);
    std::set<LONG> lots;
    for (const int at : hongKong)
        lots.insert(Instrument(at).lot);
    EXPECT_GT(lots.size(), 2u) << "board lots differ between stocks";
    for (const LONG lot : lots)
        EXPECT_TRUE(lot == 100 || lot == 200 || lot == 400 || lot == 500 || lot == 1000 || lot == 2000);
    for (const int at : OfClass(DemoClass::Forex))
        EXPECT_EQ(model.DayBars(at).back().amount, 0) << "a currency pair has no amount";
}

// The program shows a Hong Kong tick's type beside its time unless it is an ordinary trade.
TEST(DemoWorldMarketsTest, EveryHongKongTickOfTheDayIsAnOrdinaryTrade) {
    const DemoModel& model = SharedDemoModel();
    for (const DemoClass cls : {DemoClass::HongKongStock, DemoClass::HongKongIndex})
        for (const int at : OfClass(cls))
            for (const StockTick& tick : DemoDayTicks(model, at, model.DayBars(at).back()))
                ASSERT_EQ(tick.count, static_cast<DWORD>('A'))
                    << Instrument(at).code << " at " << tick.minute;
}

TEST(DemoWorldMarketsTest, QuoteRecordsOfEveryClassReadBackInTheProgramsLayouts) {
    const DemoModel& model = SharedDemoModel();
    DemoLiveWalk walk(model);
    walk.Step();
    const int contract = model.Find(0x4200, "CU2702");
    const int hongKong = OfClass(DemoClass::HongKongStock)[3];
    const int pair = model.Find(0x8100, "EURUSD");
    const int metal = model.Find(0x8102, "XAUUSD");
    const int block = model.BlockIndexes()[0];
    const int share = model.Find(0x1101, "600000");
    const std::vector<int> listed = {contract, hongKong, pair, metal, block, share};
    ASSERT_TRUE(std::all_of(listed.begin(), listed.end(), [](int at) { return at >= 0; }));
    const std::string answer = DemoQuoteList(model, walk, 0x0201, nullptr, listed, false);
    const BYTE* entry = reinterpret_cast<const BYTE*>(answer.data()) + 20;
    const BYTE* end = reinterpret_cast<const BYTE*>(answer.data()) + answer.size();
    // Each entry steps by the head and its class's body.
    std::map<int, int> entrySizes;
    for (const int at : listed) {
        ASSERT_LT(entry, end);
        RealTimeEntryHead head;
        std::memcpy(&head, entry, sizeof head);
        ASSERT_EQ(DemoCodeText(head.code), Instrument(at).code);
        EXPECT_EQ(head.tally.previousClose, model.PreviousClose(at));
        const BYTE* next = NextRealTimeRecord(entry, &head.code, nullptr, nullptr, 0);
        entrySizes[at] = static_cast<int>(next - entry);
        const BYTE* body = entry + kQuoteEntryHeadSize;
        QuotePriceHead prices;
        std::memcpy(&prices, body, sizeof prices);
        EXPECT_EQ(prices.latest, walk.Price(at)) << Instrument(at).code;
        EXPECT_EQ(prices.high, walk.High(at));
        if (at == contract) {
            FuturesQuoteRecord futures;
            std::memcpy(&futures, body, sizeof futures);
            EXPECT_EQ(static_cast<LONG>(futures.openInterest), walk.OpenInterest(at));
            EXPECT_EQ(static_cast<LONG>(futures.previousOpenInterest), model.PreviousOpenInterest(at));
            EXPECT_EQ(futures.previousSettlement, model.PreviousSettlement(at));
            EXPECT_TRUE(futures.bidPrice < futures.prices.latest && futures.prices.latest < futures.askPrice);
            EXPECT_EQ(futures.previousClose, model.PreviousClose(at));
            EXPECT_EQ(futures.hand, 1);
        } else if (at == hongKong) {
            HKQuoteRecord record;
            std::memcpy(&record, body, sizeof record);
            EXPECT_EQ(record.hand, Instrument(at).lot) << "the board lot";
            EXPECT_EQ(record.totalVolume, walk.Volume(at));
            EXPECT_EQ(record.totalVolume % static_cast<DWORD>(Instrument(at).lot), 0u)
                << "whole lots of shares";
            EXPECT_EQ(record.bidVolumes[0] % static_cast<DWORD>(Instrument(at).lot), 0u);
            EXPECT_TRUE(record.bidPrice < record.prices.latest && record.prices.latest < record.askPrice);
        } else if (at == pair || at == metal) {
            ForexQuoteRecord forex;
            std::memcpy(&forex, body, sizeof forex);
            EXPECT_TRUE(forex.bidRate < forex.prices.latest && forex.prices.latest < forex.askRate);
        } else if (at == block) {
            IndexQuoteRecord index;
            std::memcpy(&index, body, sizeof index);
            EXPECT_EQ(index.issueCount, static_cast<SHORT>(walk.Issues(at)));
            EXPECT_EQ(index.issueCount, static_cast<SHORT>(model.Constituents(at).size()));
        } else {
            StockQuoteRecord stock;
            std::memcpy(&stock, body, sizeof stock);
            EXPECT_EQ(stock.hand, 100);
            for (int level = 0; level < 5; ++level) {
                EXPECT_LT(stock.bids[level].price, stock.prices.latest);
                EXPECT_GT(stock.asks[level].price, stock.prices.latest);
                EXPECT_GT(stock.bids[level].volume, 0u);
            }
        }
        entry = next;
    }
    EXPECT_EQ(entry, end);
    EXPECT_EQ(entrySizes, (std::map<int, int>{{contract, 32 + 96},
                                              {hongKong, 32 + 108},
                                              {pair, 32 + 24},
                                              {metal, 32 + 24},
                                              {block, 32 + 80},
                                              {share, 32 + 112}}));
}

TEST(DemoWorldMarketsTest, EveryMarketHasItsKindsInTheSlotsOfTheirKindNumbers) {
    const DemoModel& model = SharedDemoModel();
    std::map<WORD, std::pair<WORD, size_t>> unitsAndCounts;
    for (const InitPacketEntry& entry : model.InitEntries())
        for (size_t slot = 0; slot < entry.kinds.size(); ++slot) {
            const MarketKindEntry& kind = entry.kinds[slot];
            if (kind.market == 0)
                continue;
            EXPECT_EQ(kind.market & 0x000F, static_cast<WORD>(slot)) << std::hex << kind.market;
            EXPECT_EQ(kind.market & 0xFFF0, entry.market);
            unitsAndCounts[kind.market] = {kind.priceUnit, static_cast<size_t>(kind.stockCount)};
        }
    EXPECT_EQ(unitsAndCounts[0x110E], (std::pair<WORD, size_t>{1000, 8}));
    EXPECT_EQ(unitsAndCounts[0x4200], (std::pair<WORD, size_t>{1, 5}));
    EXPECT_EQ(unitsAndCounts[0x4500], (std::pair<WORD, size_t>{10, 5}));
    EXPECT_EQ(unitsAndCounts[0x2100], (std::pair<WORD, size_t>{1000, 20}));
    EXPECT_EQ(unitsAndCounts[0x2300], (std::pair<WORD, size_t>{1000, 1}));
    EXPECT_EQ(unitsAndCounts[0x8100], (std::pair<WORD, size_t>{10000, 4}));
    EXPECT_EQ(unitsAndCounts[0x8102], (std::pair<WORD, size_t>{100, 2}));
}

} // namespace
