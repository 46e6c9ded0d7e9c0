// The K-line pane's other answers: static data of its instruments from a quote list, and the second
// records that move a futures pane's newest intraday bar. Malformed answers change nothing.
#include "lmr/chart/kline/kline_answer_test_support.h"

#include <gtest/gtest.h>

using namespace kline_answers;

namespace {

struct SecondRecord {
    SHORT minute = 0;
    WORD seconds = 0;
    DWORD time = 0;
    LONG latest = 0;
    DWORD volume = 0;
    int openInterest = 0;
};

std::string SecondRecordBytes(const CodeInfo& code, const std::vector<SecondRecord>& records) {
    std::string bytes;
    Put(bytes, 0, kSecondRecordAnswerType);
    Put(bytes, 8, code);
    Put(bytes, 16, static_cast<int>(records.size()));
    bytes.resize(20, '\0');
    for (const SecondRecord& r : records) {
        const size_t at = bytes.size();
        Put(bytes, at, r.minute);
        Put(bytes, at + 2, r.seconds);
        Put(bytes, at + 4, r.time);
        Put(bytes, at + 8, r.latest);
        Put(bytes, at + 12, r.volume);
        Put(bytes, at + 16, r.openInterest);
    }
    return bytes;
}

// A quote list answered for static data: the 0x0A01 layout under its own type.
std::string StaticListBytes(const std::vector<QuoteFields>& quotes) {
    std::string bytes = QuoteListBytes(quotes);
    Put(bytes, 0, kStaticListAnswerType);
    return bytes;
}

class KLineRecordTest : public KLineAnswerTest {
protected:
    void SetUp() override {
        KLineAnswerTest::SetUp();
        copper = Stock(0x4000, "CU2501");
        ASSERT_NE(nullptr, copper);
    }
    StockUserInfo* copper = nullptr;
};

TEST_F(KLineRecordTest, StaticDataFillsEveryHolderByItsMarketClass) {
    StockUserInfo* euro = Stock(0x8000, "EURUSD");
    const struct {
        StockUserInfo** stock;
        int referenceInt;
        float referenceFloat;
    } cases[] = {
        {&bank, 70000, 1.25e6f},
        {&copper, 70000, 4000.0f},
        {&euro, 0, 0.0f},
    };
    for (const auto& c : cases) {
        StockUserInfo* stock = *c.stock;
        ASSERT_NE(nullptr, stock);
        auto pane = MakePane(stock);
        QuoteFields quote{.code = stock->code, .minute = 7, .latest = 1234, .volume = 70000};
        const float amount = 1.25e6f;
        const int openInterest = 4000;
        std::memcpy(&quote.amount, (stock == bank) ? static_cast<const void*>(&amount)
                                                   : static_cast<const void*>(&openInterest),
                    sizeof(float));
        QuoteFields other{.code = airport->code, .latest = 99, .volume = 1};
        const std::string bytes = StaticListBytes({other, quote});
        Deliver(*pane, bytes);
        const HolderQuoteState& state = pane->QuoteStateOf(pane->m_pMainData);
        EXPECT_EQ(0, std::memcmp(state.staticData, bytes.data() + 20 + 32 + GetRealTimeRecordSize(&airport->code, 0) + 8,
                                 sizeof(state.staticData)))
            << stock->code.market;
        EXPECT_EQ(c.referenceInt, state.referenceInt) << stock->code.market;
        EXPECT_EQ(c.referenceFloat, state.referenceFloat) << stock->code.market;

        // A list whose last entry runs past its end is dropped whole.
        auto second = MakePane(stock);
        Deliver(*second, bytes.substr(0, bytes.size() - 1));
        EXPECT_EQ(0, second->QuoteStateOf(second->m_pMainData).referenceInt);
    }
}

TEST_F(KLineRecordTest, SecondRecordsMoveAFuturesIntradayBar) {
    auto pane = MakePane(copper, 1);
    Answer(*pane, copper, {Bar(3401050938u, 1000), Bar(3401050939u, 1010), Bar(3401050940u, 1020)},
           {.newest = 1704418800, .period = 1});
    ASSERT_EQ(3, pane->m_pMainData->GetCount());
    const HolderQuoteState& state = pane->QuoteStateOf(pane->m_pMainData);
    // Records older than the newest bar are history already shown.
    Deliver(*pane, SecondRecordBytes(copper->code, {{.minute = 9, .time = 1704418700, .latest = 990, .volume = 500}}));
    EXPECT_EQ(0u, state.lastVolume);
    // A count that runs past the end, or a negative one, drops the answer.
    std::string cut = SecondRecordBytes(copper->code, {{.minute = 10, .time = 1704418810, .latest = 1030, .volume = 600}});
    Deliver(*pane, cut.substr(0, cut.size() - 1));
    std::string negative = cut;
    Put(negative, 16, -1);
    Deliver(*pane, negative);
    EXPECT_EQ(0u, state.lastVolume);
    // The first new record sets the totals, the next one moves the newest bar.
    Deliver(*pane, SecondRecordBytes(copper->code, {{.minute = 10, .time = 1704418810, .latest = 1030, .volume = 600},
                                                    {.minute = 10, .time = 1704418815, .latest = 1040, .volume = 650}}));
    EXPECT_EQ(650u, state.lastVolume);
    const StockDay& newest = pane->m_pMainData->GetBar(pane->m_pMainData->GetCount() - 1);
    EXPECT_EQ(1040, newest.close);

    // A day pane of the same instrument does not follow second records.
    auto days = MakePane(copper);
    Answer(*days, copper, DailyBars(3, 20240103), {.newest = 1704412800});
    Deliver(*days, SecondRecordBytes(copper->code, {{.minute = 10, .time = 1704418810, .latest = 1030, .volume = 600},
                                                    {.minute = 10, .time = 1704418815, .latest = 1040, .volume = 650}}));
    EXPECT_EQ(0u, days->QuoteStateOf(days->m_pMainData).lastVolume);
}

} // namespace
