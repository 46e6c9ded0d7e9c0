/*
 * Checks the demo markets from the bottom up: the draws and calendar helpers first, then the
 * model's day bars, then the live walk over them. Each test that needs a model builds its own,
 * with fixed seeds and dates, so no state passes between tests and their order does not matter.
 * Index counts are recounted here from the stocks' own closes or walked prices and compared with
 * what the model and the walk report. Several loops are paired with a count or an emptiness check,
 * so that a filter matching nothing cannot pass unnoticed.
 */
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Compares the records' raw bytes, so a difference in any field counts, the mark words included.
// The sizes must match first, since memcmp reads a.size() records from both; empty vectors skip
// it, as their data() may be null.
bool SameBars(const std::vector<StockDay>& a, const std::vector<StockDay>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(StockDay)) == 0);
}

TEST(DemoRandomTest, SplitMixIsTheSpecifiedSequence) {
    // The first outputs of SplitMix64 from state 0.
    EXPECT_EQ(SplitMix64(0), 0xE220A8397B1DCDAFull);
    // The function adds the increment 0x9E3779B97F4A7C15 before it mixes, so passing the increment
    // itself gives the second output of the sequence that starts at 0.
    EXPECT_EQ(SplitMix64(0x9E3779B97F4A7C15ull), 0x6E789E6AA1B965F4ull);
    // The largest draw catches a signed reduction: taken as -1, it would leave -1 % 7 = -1 and
    // give -3 - 1 = -4, below the range.
    for (uint64_t draw : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull}) {
        const int64_t value = DemoDrawBetween(draw, -3, 3);
        EXPECT_TRUE(value >= -3 && value <= 3);
    }
    // Bounds in the wrong order give the first bound back, so an empty range still yields a value.
    EXPECT_EQ(DemoDrawBetween(5, 4, 1), 4);
}

TEST(DemoCalendarTest, WeekdaysAndCalendarDays) {
    // 11 December 2026 is a Friday; the 12th and 13th drop out as a weekend.
    EXPECT_EQ(DemoWeekdays(20261211, 20261216), (std::vector<LONG>{20261211, 20261214, 20261215, 20261216}));
    // Monday to Friday across the leap day: 26, 27, 28 and 29 February and 1 March.
    EXPECT_EQ(DemoWeekdays(20240226, 20240301).size(), 5u);
    EXPECT_TRUE(IsDemoCalendarDay(20240229));
    EXPECT_FALSE(IsDemoCalendarDay(20230229));
    EXPECT_FALSE(IsDemoCalendarDay(20261301));
    // A first day in month 13 is no calendar day and gives an empty list.
    EXPECT_TRUE(DemoWeekdays(20261301, 20261216).empty());
}

TEST(DemoModelTest, SameSeedSameMarketsOtherSeedOtherMarketsLaterDateExtends) {
    // Against one, two repeats both arguments, other changes only the seed and later only the
    // trade date, a week on.
    const DemoModel one(7, 20261216), two(7, 20261216), other(8, 20261216), later(7, 20261223);
    std::map<DemoClass, int> classes;
    for (const DemoInstrument& instrument : one.Instruments())
        ++classes[instrument.cls];
    // Two commodities and the index future with four contracts and a continuous contract each.
    EXPECT_EQ(classes, (std::map<DemoClass, int>{{DemoClass::ExchangeIndex, 4},
                                                 {DemoClass::ExchangeStock, 2 * kDemoStocksPerExchange},
                                                 {DemoClass::BlockIndex, 8},
                                                 {DemoClass::Future, 10},
                                                 {DemoClass::IndexFuture, 5},
                                                 {DemoClass::HongKongIndex, 1},
                                                 {DemoClass::HongKongStock, 26},
                                                 {DemoClass::Forex, 8}}));
    // One differing series is enough: the seed need not change each instrument.
    bool anyDiffers = false;
    for (size_t i = 0; i < one.Instruments().size(); ++i) {
        const int at = static_cast<int>(i);
        EXPECT_TRUE(SameBars(one.DayBars(at), two.DayBars(at))) << i;
        anyDiffers = anyDiffers || !SameBars(one.DayBars(at), other.DayBars(at));
        const std::vector<StockDay>& longer = later.DayBars(at);
        // Must stop the test when it fails: the range below takes one's bar count from the start
        // of longer and would run past its end.
        ASSERT_GE(longer.size(), one.DayBars(at).size());
        EXPECT_TRUE(SameBars(one.DayBars(at),
                             {longer.begin(), longer.begin() + static_cast<long>(one.DayBars(at).size())}))
            << i;
    }
    EXPECT_TRUE(anyDiffers);
}

TEST(DemoModelTest, BarsKeepTheirOrderAndLimitsAndIndexesCountTheirStocks) {
    const DemoModel model(7, 20261216);
    const std::vector<DemoInstrument>& instruments = model.Instruments();
    for (size_t i = 0; i < instruments.size(); ++i) {
        const std::vector<StockDay>& bars = model.DayBars(static_cast<int>(i));
        ASSERT_FALSE(bars.empty()) << i;
        for (size_t k = 0; k < bars.size(); ++k) {
            const StockDay& bar = bars[k];
            ASSERT_TRUE(bar.low <= bar.open && bar.open <= bar.high && bar.low <= bar.close &&
                        bar.close <= bar.high)
                << i << " " << bar.date;
            if (k > 0) {
                ASSERT_GT(bar.date, bars[k - 1].date);
                // An index has no reference prices, so its References are empty and reading
                // element k would be out of bounds.
                if (!instruments[i].isIndex) {
                    // Limits stand around the reference: the previous close less any ex-rights event.
                    const LONG prev = model.References(static_cast<int>(i))[k];
                    ASSERT_LE(bar.high, DemoClassLimitUp(instruments[i].cls, prev)) << i << " " << bar.date;
                    ASSERT_GE(bar.low, DemoClassLimitDown(instruments[i].cls, prev)) << i << " " << bar.date;
                }
            }
        }
    }
    // Shanghai's composite index on the trade date: its mark words hold the rising and falling stocks.
    const int index = model.Find(0x1100, "1A0001");
    // Find gives -1 for an unknown code, which DayBars would turn into a huge position, so the
    // test stops here.
    ASSERT_GE(index, 0);
    DWORD rising = 0, falling = 0;
    for (size_t i = 0; i < instruments.size(); ++i) {
        const std::vector<StockDay>& bars = model.DayBars(static_cast<int>(i));
        // A stock counts only with a bar on the trade date and another before it to compare with.
        // One listed on that very day has a single bar and is left out.
        if (instruments[i].isIndex || instruments[i].market != 0x1101 || bars.size() < 2 ||
            bars.back().date != 20261216u)
            continue;
        // The comparison adds 1 or 0; a stock closing unchanged counts on neither side.
        rising += bars.back().close > bars[bars.size() - 2].close;
        falling += bars.back().close < bars[bars.size() - 2].close;
    }
    EXPECT_EQ(model.DayBars(index).back().markWord, rising);
    EXPECT_EQ(model.DayBars(index).back().markValue, falling);
}

// Two walks over one model must report the same moved instruments at each step, not just end at
// the same prices. Neither is given a day clock, so both stand at the model's cut, here the close
// of the whole day.
TEST(DemoModelTest, LiveWalkDependsOnTheStepNotTheTimeAndStaysWithinLimits) {
    const DemoModel model(7, 20261216);
    DemoLiveWalk a(model), b(model);
    for (int step = 0; step < 50; ++step)
        EXPECT_EQ(a.Step(), b.Step());
    // Each index counts its market's rising and falling stocks at the step.
    for (const char* code : {"1A0001", "2A01"}) {
        const int index = model.Find(code[0] == '1' ? 0x1100 : 0x1200, code);
        const WORD market = model.Instruments()[static_cast<size_t>(index)].market;
        int rising = 0, falling = 0, issues = 0;
        for (size_t s = 0; s < model.Instruments().size(); ++s) {
            const DemoInstrument& stock = model.Instruments()[s];
            // Masking off the low byte leaves the market an index belongs to: 0x1101 becomes
            // 0x1100.
            if (stock.isIndex || (stock.market & 0xFF00) != market || stock.listedOn > model.TradeDate())
                continue;
            ++issues;
            rising += a.Price(static_cast<int>(s)) > model.PreviousClose(static_cast<int>(s));
            falling += a.Price(static_cast<int>(s)) < model.PreviousClose(static_cast<int>(s));
        }
        EXPECT_EQ(a.Issues(index), issues) << code;
        // Keeps the equalities around it from holding trivially, as 0 == 0 would if the filter
        // matched no stock.
        EXPECT_GT(issues, 150) << code;
        EXPECT_EQ(a.Rising(index), rising) << code;
        EXPECT_EQ(a.Falling(index), falling) << code;
    }
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const int at = static_cast<int>(i);
        EXPECT_EQ(a.Price(at), b.Price(at));
        const LONG prev = model.PreviousClose(at);
        if (!model.Instruments()[i].isIndex) {
            // High and low are checked rather than the last price, so a limit broken at an earlier
            // step still shows. The division rounds down: a previous close of 10055 allows 9050 to
            // 11060.
            EXPECT_LE(a.High(at), prev + prev / 10);
            EXPECT_GE(a.Low(at), prev - prev / 10);
        }
    }
}

} // namespace

// Exchange shares trade in whole fen (10 in the price unit of 1000): every bar, every point of the
// day's path and every price the live walk reaches, so that no two of a day's prices show alike.
TEST(DemoModelTest, ExchangeSharesTradeInWholeFen) {
    const DemoModel model(7, 20261216);
    DemoLiveWalk walk(model);
    for (int step = 0; step < 30; ++step)
        walk.Step();
    int shares = 0;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        if (model.Instruments()[i].cls != DemoClass::ExchangeStock ||
            model.DayBars(static_cast<int>(i)).empty())
            continue;
        ++shares;
        const int at = static_cast<int>(i);
        const std::string code = model.Instruments()[i].code;
        for (const StockDay& bar : model.DayBars(at))
            for (const LONG price : {bar.open, bar.high, bar.low, bar.close})
                ASSERT_EQ(price % 10, 0) << code << " " << bar.date;
        // The path is drawn from the last bar, and its inner points need their own check:
        // whole-fen ends do not make the prices between them whole.
        for (const LONG price : DemoPathOfDay(model, at, model.DayBars(at).back()).prices)
            ASSERT_EQ(price % 10, 0) << code;
        for (const LONG price : {walk.Price(at), walk.High(at), walk.Low(at)})
            ASSERT_EQ(price % 10, 0) << code;
    }
    EXPECT_GT(shares, 100);
}

TEST(DemoModelTest, HongKongHasAGrowthBoardBesideTheMainBoardWithNamesOfItsOwn) {
    const DemoModel model(7, 20261216);
    std::map<WORD, int> stocks;
    std::set<std::string> names;
    for (const DemoInstrument& instrument : model.Instruments()) {
        if (instrument.cls != DemoClass::HongKongStock)
            continue;
        ++stocks[instrument.market];
        // insert reports false for a name already in the set, which spans both boards, so a growth
        // board stock may not reuse a main board name.
        EXPECT_TRUE(names.insert(instrument.name).second) << "a second " << instrument.code;
        if (instrument.market == 0x2200) {
            EXPECT_EQ(instrument.code.substr(0, 2), "08") << instrument.code;
        }
    }
    // Comparing the whole map also fails on a Hong Kong stock under a third market.
    EXPECT_EQ(stocks, (std::map<WORD, int>{{0x2100, 20}, {0x2200, 6}}));

    const std::vector<InitPacketEntry> entries = model.InitEntries();
    const auto growth = std::find_if(entries.begin(), entries.end(),
                                     [](const InitPacketEntry& entry) { return entry.market == 0x2200; });
    // Both this and the size check below must stop the test, since the lines after them read
    // through growth and take kinds[0].
    ASSERT_NE(growth, entries.end());
    ASSERT_EQ(growth->kinds.size(), 1u);
    EXPECT_STREQ(growth->kinds[0].name, "创业板");
    EXPECT_EQ(growth->kinds[0].stockCount, 6);
    EXPECT_EQ(growth->stocks.size(), 6u);
}
