// Pushed quotes on the K-line pane's newest bar: the first quote only sets the totals, later ones move
// the bar or open the next one by the pane's period, and a cursor on the newest bar follows it.
#include "lmr/chart/kline/kline_answer_test_support.h"

#include "lmr/chart/framework/server_clock.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/win_time.h"

#include <gtest/gtest.h>

using namespace kline_answers;

namespace {

// Tests here follow one pattern: Answer gives the pane its bars, a first Push gives it the running
// totals, and later pushes are compared with those. Quote volumes are totals in shares while bars
// count hands of a hundred, so expected volumes are differences or totals divided by 100. A
// quote's minute counts from the 09:30 open, so minute 10 is 09:40.
class KLineQuoteTest : public KLineAnswerTest {
protected:
    // The quote is taken by value, so filling in the code changes only this copy and callers leave
    // the code out. Each call delivers a list of exactly one quote.
    void Push(CCutTechAnalysis& pane, const StockUserInfo* stock, QuoteFields quote) {
        quote.code = stock->code;
        Deliver(pane, QuoteListBytes({quote}));
    }
    // Gives a reference into the pane's own data and needs at least one bar, since an empty pane
    // would ask for index -1. A test that compares before and after must copy the result into a
    // StockDay first, or it would compare the bar with itself.
    const StockDay& Newest(const CCutTechAnalysis& pane) const {
        return pane.m_pMainData->GetBar(pane.m_pMainData->GetCount() - 1);
    }
    // The keys go in as given, so the same helper serves minute and second bars. Closes rise by 10
    // from 1000: three keys give 1010, 1020 and 1030.
    std::vector<StockDay> MinuteBars(std::initializer_list<DWORD> keys) const {
        std::vector<StockDay> bars;
        LONG close = 1000;
        for (DWORD key : keys)
            bars.push_back(Bar(key, close += 10));
        return bars;
    }
};

TEST_F(KLineQuoteTest, TheFirstQuoteSetsTotalsAndTheNextMovesTheDayBar) {
    auto pane = MakePane(bank);
    // Three consecutive days from 3 January end on the 5th, the markets' trading date, so the
    // quotes below belong to the newest bar and must not add one.
    Answer(*pane, bank, DailyBars(3, 20240103), {.newest = 1704412800});
    const StockDay before = Newest(*pane);
    Push(*pane, bank,
         {.minute = 30,
          .open = 10000,
          .high = 10100,
          .low = 9950,
          .latest = 10050,
          .volume = 50000,
          .amount = 5.0e6f});
    EXPECT_EQ(0, std::memcmp(&before, &Newest(*pane), sizeof(StockDay))) << "the first quote changes no bar";

    Push(*pane, bank,
         {.minute = 31,
          .open = 10000,
          .high = 10300,
          .low = 9900,
          .latest = 10200,
          .volume = 90000,
          .amount = 9.0e6f});
    ASSERT_EQ(3, pane->m_pMainData->GetCount());
    const StockDay after = Newest(*pane);
    EXPECT_EQ(20240105u, after.date);
    EXPECT_EQ(10200, after.close);
    EXPECT_EQ(10300, after.high);
    EXPECT_EQ(9900, after.low);
    // The bar of the trading date takes the whole total, 90000 / 100 = 900, not the 400 hands
    // traded between the two quotes.
    EXPECT_EQ(90000u / 100u, after.volume) << "the day's total in hands";

    // A quote without a latest price is no quote.
    Push(*pane, bank, {.minute = 32, .high = 10400, .low = 9800, .volume = 95000});
    // The omitted latest price is zero, so the close stays at 10200 although the volume total has
    // grown.
    EXPECT_EQ(10200, Newest(*pane).close);
}

TEST_F(KLineQuoteTest, ADayQuoteAfterTheNewestDayOpensTheTradingDay) {
    auto pane = MakePane(bank);
    // These bars end on 3 January, before the trading date, so the second quote has to open a bar.
    Answer(*pane, bank, DailyBars(3, 20240101), {.newest = 1704240000});
    Push(*pane, bank, {.minute = 30, .latest = 10050, .volume = 50000, .amount = 5.0e6f});
    Push(*pane, bank,
         {.minute = 31,
          .open = 10010,
          .high = 10300,
          .low = 9900,
          .latest = 10200,
          .volume = 90000,
          .amount = 9.0e6f});
    ASSERT_EQ(4, pane->m_pMainData->GetCount());
    // The new bar is dated by the market's trading date, not by the day after the newest bar; 4
    // January is simply skipped.
    EXPECT_EQ(static_cast<DWORD>(kDemoTradeDate), Newest(*pane).date);
    EXPECT_EQ(10010, Newest(*pane).open);
    // Here the bar counts from the totals of the first quote: (90000 - 50000) / 100 = 400.
    EXPECT_EQ(400u, Newest(*pane).volume) << "only the trading since the last quote";
}

TEST_F(KLineQuoteTest, OneMinuteQuotesOpenBarsAndTheCursorFollows) {
    auto pane = MakePane(bank, 1);
    // The last four digits of a key are the time at which the bar ends. Minute 9 therefore still
    // lies in the bar stamped 09:40, while minute 10 belongs to the one stamped 09:41.
    Answer(*pane, bank, MinuteBars({3401050938u, 3401050939u, 3401050940u}),
           {.newest = 1704418800, .period = 1});
    ASSERT_EQ(3, pane->m_pMainData->GetCount());
    // Index 2 is the newest of the three bars. The cursor has to stand there for the new bar to
    // take it along to index 3.
    pane->m_nCursorIndex = 2;
    Push(*pane, bank, {.minute = 9, .latest = 1100, .volume = 10000});
    // At the newest bar's minute the next bar opens.
    Push(*pane, bank, {.minute = 10, .latest = 1110, .volume = 12000});
    ASSERT_EQ(4, pane->m_pMainData->GetCount());
    EXPECT_EQ(3401050941u, Newest(*pane).date);
    // The quote names no open, so the bar opens at its latest price.
    EXPECT_EQ(1110, Newest(*pane).open);
    EXPECT_EQ(20u, Newest(*pane).volume);
    EXPECT_EQ(3, pane->m_nCursorIndex);
    // Within that minute the bar moves.
    Push(*pane, bank, {.minute = 10, .latest = 1090, .volume = 12500});
    ASSERT_EQ(4, pane->m_pMainData->GetCount());
    EXPECT_EQ(1090, Newest(*pane).close);
    EXPECT_EQ(1090, Newest(*pane).low);
    // The volume adds up over the quotes within the bar: 20 hands from the one that opened it and
    // 5 from this one, (12500 - 10000) / 100 = 25.
    EXPECT_EQ(25u, Newest(*pane).volume);
}

// A new instrument starts with nothing of the one before: no time of a newest bar, so its quotes
// wait for its bars, and no totals, so its first quote after them only sets its own.
TEST_F(KLineQuoteTest, AChangedInstrumentsQuotesKeepNothingOfTheInstrumentBefore) {
    auto pane = MakePane(bank, 1);
    Answer(*pane, bank, MinuteBars({3401050938u, 3401050939u, 3401050940u}),
           {.newest = 1704418800, .period = 1});
    Push(*pane, bank, {.minute = 9, .latest = 1100, .volume = 10000});
    Push(*pane, bank, {.minute = 10, .latest = 1110, .volume = 12000});
    ASSERT_EQ(4, pane->m_pMainData->GetCount());

    // The change empties the pane's bars at once, so the pane stays without any until the new
    // instrument's answer arrives.
    pane->ChangeStock(airport);
    ASSERT_EQ(0, pane->m_pMainData->GetCount());
    Push(*pane, airport, {.minute = 10, .latest = 520, .volume = 90000});
    EXPECT_EQ(0, pane->m_pMainData->GetCount()) << "a quote before the instrument's bars makes none";

    Answer(*pane, airport, MinuteBars({3401050938u, 3401050939u, 3401050940u}),
           {.newest = 1704418800, .period = 1});
    ASSERT_EQ(3, pane->m_pMainData->GetCount());
    const StockDay before = Newest(*pane);
    // Minute 9 lies in the newest bar, so any total left from before would show: against the 90000
    // pushed while the pane was empty, this quote would add 50 hands. An unchanged bar proves that
    // it started afresh.
    Push(*pane, airport, {.minute = 9, .latest = 530, .volume = 95000});
    ASSERT_EQ(3, pane->m_pMainData->GetCount());
    EXPECT_EQ(0, std::memcmp(&before, &Newest(*pane), sizeof(StockDay))) << "the first quote changes no bar";
}

TEST_F(KLineQuoteTest, WithJumpToNewestAQuoteBringsTheNewestBarsBack) {
    auto pane = MakePane(bank);
    Answer(*pane, bank, DailyBars(2000, 20180716), {.newest = 1704412800});
    ASSERT_EQ(20240105u, Newest(*pane).date) << "quotes of the trading date update it";
    CDrawTechKLine* main = pane->m_pMainFigure;
    const int fit = main->GetVisibleCount();
    // There must be more bars than fit in the window, otherwise scrolling back to bar 10 and
    // jumping to the end could not be told apart.
    ASSERT_LT(fit, 2000);
    for (int jump : {0, 1}) {
        // The view is put back to bar 10 before each quote. Without the setting it stays there;
        // with it the first visible bar becomes 2000 - fit, which leaves bar 1999 as the last one
        // shown.
        CCutTechAnalysis::SetJumpToNewest(jump);
        for (CDrawTechKLine* figure : {main})
            figure->SetFirstVisible(nullptr, 10, TRUE);
        Push(*pane, bank, {.minute = 30, .latest = 10050, .volume = 50000, .amount = 5.0e6f});
        EXPECT_EQ(jump != 0 ? 2000 - fit : 10, main->GetFirstVisible()) << "jump " << jump;
    }
    // The setting is static and outlives the pane, so it is switched off again for the tests that
    // follow.
    CCutTechAnalysis::SetJumpToNewest(0);
}

TEST_F(KLineQuoteTest, FiveMinuteQuotesUpdateInTheirBlockAndOpenTheNext) {
    auto pane = MakePane(bank, 2);
    // The newest bar is stamped 09:38, inside the block from 09:35 to 09:40. Minute 8 falls in
    // that block and moves the bar; minute 11 is 09:41, past its end, and opens the third.
    Answer(*pane, bank, MinuteBars({3401050935u, 3401050938u}), {.newest = 1704418680, .period = 2});
    Push(*pane, bank, {.minute = 8, .latest = 1100, .volume = 10000});
    Push(*pane, bank, {.minute = 8, .latest = 1130, .volume = 11000});
    ASSERT_EQ(2, pane->m_pMainData->GetCount());
    EXPECT_EQ(1130, Newest(*pane).close);
    Push(*pane, bank, {.minute = 11, .latest = 1140, .volume = 11500});
    ASSERT_EQ(3, pane->m_pMainData->GetCount());
    EXPECT_EQ(1140, Newest(*pane).close);
}

TEST_F(KLineQuoteTest, ThreeMinuteBarsFollowTheRequestsMultiplier) {
    struct Case {
        SHORT minute;
        bool opens;
    };
    // The bar before the newest ends at 09:33: a quote more than three minutes on opens the next one.
    for (const Case& c : {Case{5, false}, Case{7, true}}) {
        // A fresh pane for each case starts with two bars and no totals. Minute 5 is 09:35, two
        // minutes after 09:33, and moves the newest bar; minute 7 is 09:37, four minutes after,
        // and opens another.
        auto pane = MakePane(bank, 15);
        pane->m_askBody.serverPeriod = 0xC0;
        pane->m_askBody.multiplier = 3;
        Answer(*pane, bank, MinuteBars({3401050933u, 3401050936u}), {.newest = 1704418560, .period = 15});
        ASSERT_EQ(2, pane->m_pMainData->GetRawCount());
        Push(*pane, bank, {.minute = 4, .latest = 1100, .volume = 10000});
        Push(*pane, bank, {.minute = c.minute, .latest = 1130, .volume = 11000});
        EXPECT_EQ(c.opens ? 3 : 2, pane->m_pMainData->GetRawCount()) << c.minute;
        EXPECT_EQ(1130, Newest(*pane).close);
    }
}

// Bars of thirty seconds: a quote opens the next bar once it lies past the end of the bar of the
// quote before, and a quote inside that bar moves it.
TEST_F(KLineQuoteTest, SecondBarsOpenWhenTheQuoteLeavesTheBarOfTheQuoteBefore) {
    auto pane = MakePane(bank, 9);
    pane->m_nCustomPeriodKind = 2;
    pane->m_askBody.serverPeriod = 0xE0;
    pane->m_askBody.multiplier = 30;
    // Keys of second bars: MMDDhhmmss, 5 January 09:35:00 and 09:35:30.
    Answer(*pane, bank, MinuteBars({105093500u, 105093530u}), {.newest = 1704418560, .period = 9});
    ASSERT_EQ(2, pane->m_pMainData->GetRawCount());
    // This quote at 09:36:01 only sets the totals, so there are still two bars when the steps
    // begin.
    Push(*pane, bank, {.minute = 6, .latest = 1100, .volume = 10000, .seconds = 1});
    const struct {
        WORD seconds;
        LONG latest;
        int count;
    } steps[] = {{5, 1110, 3}, {20, 1120, 3}, {29, 1125, 3}, {40, 1130, 4}, {50, 1140, 4}};
    DWORD volume = 10000;
    for (const auto& step : steps) {
        Push(*pane, bank,
             {.minute = 6, .latest = step.latest, .volume = volume += 500, .seconds = step.seconds});
        EXPECT_EQ(step.count, pane->m_pMainData->GetRawCount()) << "09:36:" << step.seconds;
        EXPECT_EQ(step.latest, Newest(*pane).close) << "09:36:" << step.seconds;
    }
    EXPECT_EQ(105093700u, Newest(*pane).date) << "a bar is stamped with its end";
}

TEST_F(KLineQuoteTest, WeekBarsFollowTheCalendarWeek) {
    struct Case {
        DWORD newestBar;
        LONG tradeDate;
        bool opens;
    };
    // 2024-01-05 is a Friday, 2024-01-08 the Monday after it.
    const Case cases[] = {
        {20240105, 20240108, true}, {20240104, 20240105, false}, {20231229, 20240105, true}};
    CUOBourseInfo* market = GetBourseInfo(bank->code.market);
    ASSERT_NE(nullptr, market);
    for (const Case& c : cases) {
        // The quotes carry no date, so their week comes from the market's trading date. The market
        // is shared with other tests, which is why the date is put back after the loop.
        market->tradeDate = c.tradeDate;
        auto pane = MakePane(bank, 7);
        Answer(*pane, bank, {Bar(20231222, 900), Bar(c.newestBar, 1000)},
               {.newest = 1704000000, .period = 7});
        ASSERT_EQ(2, pane->m_pMainData->GetRawCount());
        Push(*pane, bank, {.minute = 30, .latest = 1100, .volume = 10000});
        Push(*pane, bank,
             {.minute = 31, .open = 1050, .high = 1200, .low = 1000, .latest = 1150, .volume = 20000});
        EXPECT_EQ(c.opens ? 3 : 2, pane->m_pMainData->GetRawCount()) << c.newestBar << " on " << c.tradeDate;
    }
    market->tradeDate = kDemoTradeDate;
}

TEST_F(KLineQuoteTest, QuotesJustBeforeTheOpenOfMarket5190AreIgnored) {
    // The session {570, 960} is in minutes of the day, from 09:30 to 16:00, and has to agree with
    // the opening time computed below.
    CUOBourseInfo* outer = BuildDemoMarket(
        0x5190, "外盘", {{0x5191, "外盘期货", {{"HSI001", "恒指", "HZ"}}, {{570, 960}}, 1, 0}});
    ASSERT_TRUE(RegisterBourseInfo(outer));
    StockUserInfo* index = Stock(0x5191, "HSI001");
    ASSERT_NE(nullptr, index);
    auto pane = MakePane(index);
    Answer(*pane, index, DailyBars(3, 20240103), {.newest = 1704412800});
    const time_t opening = CTime(2024, 1, 5, 9, 30, 0).GetTime();
    struct Case {
        time_t clock;
        LONG latest;
        bool applied;
    };
    // Ten minutes before the open and later are quiet; before that, and after the open, quotes count.
    const Case cases[] = {{opening - 300, 20100, false},
                          {opening - 1, 20200, false},
                          {opening - 700, 20300, true},
                          {opening + 60, 20400, true}};
    for (const Case& c : cases) {
        SetServerClock(c.clock);
        Push(*pane, index,
             {.minute = 1, .open = 20000, .high = 20500, .low = 19900, .latest = c.latest, .volume = 100});
        EXPECT_EQ(c.applied, Newest(*pane).close == c.latest) << c.clock - opening;
    }
    // The server clock is shared by the whole process, so the time set here must not reach later
    // tests.
    SetServerClock(0);
}

} // namespace
