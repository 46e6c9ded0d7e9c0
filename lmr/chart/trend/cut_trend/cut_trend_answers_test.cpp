// The trend pane takes its answers: the day's minutes by the common rules, the bottom-chart series,
// answers that are not its own, and answers whose counts do not fit their length.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/kline/kline_answer_reader.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/quote_option_word.h"
#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trend_testing {

namespace {

std::vector<Item> TrendAnswerRisingDay(int n, LONG first = 10000) {
    std::vector<Item> items;
    DWORD total = 0;
    for (int i = 0; i < n; ++i) {
        total += static_cast<DWORD>(100 + i);
        items.push_back({first + 10 * (i % 7), total});
    }
    return items;
}

} // namespace

TEST_F(TrendPaneTest, TheDayAnswerFillsSlotsWithAveragesWorkedByHand) {
    auto pane = MakePane();
    const std::vector<Item> items = {{10010, 100}, {10030, 300}, {0, 300}, {10000, 350}, {10020, 340}};
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
    ASSERT_EQ(5, pane->filledCount);
    EXPECT_EQ(241, pane->pointCount);
    // Volumes are the growth of the cumulative volume; one that goes back gives 0 and keeps the total.
    const int volumes[] = {100, 200, 0, 50, 0};
    // A slot without price or volume copies the one before.
    const int prices[] = {10010, 10030, 10030, 10000, 10020};
    double amount = 0;
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(volumes[i], pane->minuteVolume[static_cast<size_t>(i)]);
        EXPECT_EQ(prices[i], Price(*pane, i));
        amount += static_cast<double>(prices[i]) * volumes[i];
        total += volumes[i];
        EXPECT_EQ(static_cast<int>(amount / total + 0.5), pane->minuteAvgPrice[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(350, pane->totalVolume);
    EXPECT_EQ(4, pane->lastDataMinute);
}

TEST_F(TrendPaneTest, TheDayAnswerCountRules) {
    struct Case {
        const char* name;
        int items;
        SHORT delay;
        int filled;
    };
    const Case cases[] = {
        {"more items than the day", 242, -1, 241},
        {"a whole day", 241, -1, 241},
        {"a delayed market keeps its last minutes unfilled", 100, 3600, 40},
        {"delay beyond the items", 50, 3600, 0},
        {"delay with the day complete", 200, 3600, 200},
    };
    MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    ASSERT_NE(kind, nullptr);
    const SHORT kept = ReadField<SHORT>(kind, 66);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteField<SHORT>(kind, 66, c.delay);
        auto pane = MakePane();
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, TrendAnswerRisingDay(c.items)));
        EXPECT_EQ(c.filled, pane->filledCount);
    }
    WriteField<SHORT>(kind, 66, kept);
}

TEST_F(TrendPaneTest, AnIndexWithoutVolumeAveragesItsPrices) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    auto pane = MakePane(0x3000, index);
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), index->code, {{3000, 0}, {3030, 0}, {3060, 0}},
                             {3000, 0, 0, 3060, 0}));
    ASSERT_EQ(3, pane->filledCount);
    // While no volume is known a Shanghai or Shenzhen slot shows its own price as average.
    EXPECT_EQ(3000, pane->minuteAvgPrice[0]);
    EXPECT_EQ(3060, pane->minuteAvgPrice[2]);
    EXPECT_EQ(3000 + 3030 + 3060, pane->priceSum);
}

TEST_F(TrendPaneTest, AnswersThatAreNotThePanesChangeNothing) {
    auto pane = MakePane();
    StockUserInfo* other = Stock(0x1101, "600004");
    CCutStockTrend stranger;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"another instrument", DayAnswer(0x0E06, pane.get(), other->code, TrendAnswerRisingDay(10))},
        {"another requester", DayAnswer(0x0E06, &stranger, stock->code, TrendAnswerRisingDay(10))},
        {"a newer trade date",
         DayAnswer(0x0E06, pane.get(), stock->code, TrendAnswerRisingDay(10), {}, 20240108)},
        {"an empty day", DayAnswer(0x0E06, pane.get(), stock->code, {{0, 0}}, DayQuote{0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(*pane, c.bytes);
        EXPECT_EQ(0, pane->filledCount);
    }
    // A first value that is no date (a stored tally) names no day: the answer is today's.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, TrendAnswerRisingDay(10), {}, 1234));
    EXPECT_EQ(10, pane->filledCount);
    EXPECT_EQ(1, view.newTradingDays) << "the newer trade date told the view once";
}

TEST_F(TrendPaneTest, ASplitSubViewTakesTheAnswersOfThePaneItLinks) {
    auto pane = MakePane();
    CCutStockTrend linked;
    view.LinkPane(&linked);
    const std::string answer = DayAnswer(0x0E06, &linked, stock->code, TrendAnswerRisingDay(10));
    Deliver(*pane, answer);
    EXPECT_EQ(0, pane->filledCount) << "an ordinary view takes only its panes' own answers";
    view.AddState(2, FALSE);
    Deliver(*pane, answer);
    EXPECT_EQ(10, pane->filledCount);
    view.RemoveState(2, FALSE);
}

TEST_F(TrendPaneTest, TheDayBlockCarriesThePreviousCloseWhenTheLoginAnswerSaysSo) {
    for (const auto& [option, close] :
         {std::pair<WORD, LONG>{0, 10000}, {kRecordPreviousCloseOption, 9800}}) {
        auto pane = MakePane();
        std::string answer = DayAnswer(0x0E06, pane.get(), stock->code, TrendAnswerRisingDay(10));
        Put(answer, 20 + 16, LONG{9800});
        // The pane's own copy of its instrument.
        pane->GetStock()->prevClose = 10000;
        QuoteOptionWord() = option;
        Deliver(*pane, answer);
        EXPECT_EQ(10, pane->filledCount) << option;
        EXPECT_EQ(close, pane->GetStock()->prevClose) << option;
    }
    QuoteOptionWord() = 0;
}

TEST_F(TrendPaneTest, CountsThatOverrunTheAnswerDropItWhole) {
    struct Case {
        WORD type;
        int count;
        size_t items;
    };
    // Each answer claims one item more than its bytes hold, or a count beyond 16 bits.
    const Case cases[] = {{0x0E06, 11, 10}, {0x0E06, 70000, 10}, {0x0E06, -1, 10}, {0x0302, 11, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type << std::dec << " count " << c.count);
        auto pane = MakePane();
        std::vector<Item> items = TrendAnswerRisingDay(static_cast<int>(c.items));
        Deliver(*pane, DayAnswer(c.type, pane.get(), stock->code, items, {}, 20240105, c.count));
        EXPECT_EQ(0, pane->filledCount);
    }
    auto pane = MakePane();
    Deliver(*pane, SeriesAnswer(0x0303, pane.get(), stock->code, {1, 2, 3}, 2));
    EXPECT_EQ(0, pane->minuteBuyPower[0]) << "two pairs claimed, one and a half sent";
    Deliver(*pane, SeriesAnswer(0x060B, pane.get(), stock->code, {5}, 2));
    EXPECT_EQ(0, pane->minuteHolding[0]);
}

TEST_F(TrendPaneTest, ALongerDayAnswerStartsItsItemsAfterTheSurplus) {
    auto pane = MakePane();
    std::string bytes =
        DayAnswer(0x0E06, pane.get(), stock->code, {{10000, 100}, {10010, 200}}, {}, 20240105, 1);
    Deliver(*pane, bytes);
    ASSERT_EQ(1, pane->filledCount);
    EXPECT_EQ(10010, Price(*pane, 0)) << "the first item is one item later";
}

TEST_F(TrendPaneTest, BottomChartSeries) {
    auto pane = MakePane();
    Deliver(*pane, SeriesAnswer(0x0303, pane.get(), stock->code, {500, 400, 600, 300}, 2));
    EXPECT_EQ(500, pane->minuteBuyPower[0]);
    EXPECT_EQ(400, pane->minuteSellPower[0]);
    EXPECT_EQ(600, pane->minuteBuyPower[1]);
    EXPECT_EQ(300, pane->minuteSellPower[1]);
    // A total holding of 0 after the first minute repeats the one before.
    Deliver(*pane, SeriesAnswer(0x060B, pane.get(), stock->code, {7000, 0, 7100, 0}, 4));
    const int holdings[] = {7000, 7000, 7100, 7100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(holdings[i], pane->minuteHolding[static_cast<size_t>(i)]) << i;
}

TEST(TrendAnswerReaderTest, EachLayoutChecksItsCountAgainstTheLength) {
    struct Case {
        WORD type;
        int countAt;
        int base;
        int itemSize;
    };
    const Case cases[] = {{0x0E06, 16, 156, 8},  {0x0304, 136, 140, 20}, {0x0305, 152, 156, 24},
                          {0x0303, 16, 20, 8},   {0x060B, 16, 20, 4},    {0x0703, 96, 100, 8},
                          {0x0702, 96, 100, 16}, {0x0E07, 16, 32, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type);
        for (int n : {0, 3}) {
            std::vector<BYTE> answer(static_cast<size_t>(c.base + n * c.itemSize), 0);
            WriteField<WORD>(answer.data(), 0, c.type);
            if (c.type == 0x060B)
                WriteField<SHORT>(answer.data(), static_cast<size_t>(c.countAt), static_cast<SHORT>(n));
            else
                WriteField<LONG>(answer.data(), static_cast<size_t>(c.countAt), n);
            TrendAnswerItems items;
            ASSERT_TRUE(ReadTrendAnswerItems(answer.data(), static_cast<int>(answer.size()), c.type, &items));
            EXPECT_EQ(n, items.count);
            EXPECT_EQ(answer.data() + c.base, items.first);
            answer.pop_back();
            EXPECT_FALSE(
                ReadTrendAnswerItems(answer.data(), static_cast<int>(answer.size()), c.type, &items));
        }
    }
}

TEST_F(TrendPaneTest, DetailAnswersOfferOnlyExtraDataThatLiesInsideThePacket) {
    auto pane = MakePane();
    const auto detail = [&](WORD type, WORD kind, LONG size, size_t dataBytes) {
        std::string bytes;
        Put(bytes, 0, type);
        Put(bytes, 2, CurrentAskSerial());
        Put(bytes, 4, AskRequesterId(pane.get()));
        Put(bytes, 8, stock->code);
        Put(bytes, 16, kind);
        Put(bytes, 32, size);
        bytes.resize(36 + dataBytes, '\x5A');
        return bytes;
    };
    const struct {
        const char* what;
        std::string packet;
    } cases[] = {
        {"data of kind 104 inside the packet", detail(0x0B0A, 104, 16, 16)},
        {"a length beyond the packet", detail(0x0B0A, 103, 4096, 16)},
        {"a negative length", detail(0x0509, 105, -1, 16)},
        {"another kind", detail(0x0B0A, 106, 16, 16)},
        {"another type", detail(0x0E07, 104, 16, 16)},
        {"a packet that ends before the data", detail(0x0B0A, 104, 16, 0).substr(0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer =
            AnswerView::OfBytes(reinterpret_cast<const BYTE*>(c.packet.data()), c.packet.size());
        ASSERT_TRUE(answer.has_value());
        // The formula source keeps no extra data, so nothing is taken; what lies outside the packet
        // is never read.
        EXPECT_EQ(0, pane->OnDetailAnswer(*answer, &view));
        Deliver(*pane, c.packet);
        EXPECT_EQ(0, pane->filledCount);
    }
    // The pane's own request set leaves before its instrument goes with the test.
    ExpireWaiting();
}


// Every answer the pane reads, cut at every length from a bare head to one byte short. Each cut is
// handed over in a buffer exactly as long as the cut, so that the sanitizer stops any read past it.
// A cut day or series is refused whole; a quote list is read as far as it holds: the pane's own
// entry counts once it came whole, whatever follows it.
TEST_F(TrendPaneTest, EachAnswerCutShortIsRefusedOrReadOnlyAsFarAsItCame) {
    stock->prevClose = 10000;
    const StockUserInfo* other = Stock(0x1101, "600000");
    ASSERT_NE(other, nullptr);
    const std::vector<Item> day = {{10000, 100}, {10010, 200}, {10020, 300}, {10010, 400}, {10030, 500}};
    struct Case {
        const char* what;
        // The whole answer to the pane, and where the pane shows whether it took one.
        std::function<std::string(const CCutStockTrend&)> answer;
        std::function<int(const CCutStockTrend&)> seen;
        int taken;
        // Zero: only the whole answer is taken; else the shortest cut that is.
        size_t takenFrom;
    };
    const size_t ownQuote = kQuoteEntryHeadSize + static_cast<size_t>(GetRealTimeRecordSize(&stock->code, 0));
    const Case cases[] = {
        {"day trend", [&](const CCutStockTrend& pane) { return DayAnswer(0x0E06, &pane, stock->code, day); },
         [](const CCutStockTrend& pane) { return pane.filledCount; }, 5, 0},
        {"buy and sell power",
         [&](const CCutStockTrend& pane) {
             return SeriesAnswer(0x0303, &pane, stock->code, {500, 400, 600, 300}, 2);
         },
         [](const CCutStockTrend& pane) { return pane.minuteBuyPower[1]; }, 600, 0},
        {"total holding",
         [&](const CCutStockTrend& pane) {
             return SeriesAnswer(0x060B, &pane, stock->code, {7000, 7100}, 2);
         },
         [](const CCutStockTrend& pane) { return pane.minuteHolding[1]; }, 7100, 0},
        {"quote list, the pane's own entry first",
         [&](const CCutStockTrend&) {
             kline_answers::QuoteFields own;
             own.code = stock->code;
             own.minute = 2;
             own.open = 10000;
             own.latest = 10050;
             own.volume = 560;
             kline_answers::QuoteFields next = own;
             next.code = other->code;
             return kline_answers::QuoteListBytes({own, next});
         },
         [](const CCutStockTrend& pane) { return Price(pane, 4); }, 10050, 20 + ownQuote},
    };
    for (const Case& c : cases) {
        // One pane takes every cut of its case: a refused cut must leave it as it was.
        auto pane = MakePane();
        if (c.takenFrom != 0)
            Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, day));
        const int before = c.seen(*pane);
        const std::string answer = c.answer(*pane);
        for (size_t cut = AnswerView::kHeadSize; cut <= answer.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << cut << " of " << answer.size() << " bytes");
            const std::vector<BYTE> sent(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(cut));
            CommNotifyRecord record = WholePacketRecord(sent);
            DeliverAnswer(*pane, &record, &view);
            const bool taken = c.takenFrom == 0 ? cut == answer.size() : cut >= c.takenFrom;
            ASSERT_EQ(c.seen(*pane), taken ? c.taken : before);
        }
    }
    ExpireWaiting();
}

} // namespace trend_testing
