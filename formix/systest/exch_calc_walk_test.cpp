#include "formix/systest/exch_test_support.h"

namespace {

using systest_testing::MemoryExchHost;

// Fifteen closes from the given ones on, the last repeated.
std::vector<LONG> FifteenCloses(std::vector<LONG> closes) {
    while (closes.size() < 15)
        closes.push_back(closes.back());
    return closes;
}

class ExchWalkTest : public systest_testing::ExchDriverTest {};

TEST_F(ExchWalkTest, AllMoneyBuyAndCloseAfterThreePeriods) {
    auto& a = host.Add(0x1101, "600000",
                       FifteenCloses({1200, 1234, 1220, 1280, 1300, 1290, 1310, 1320, 1330, 1340, 1350, 1360,
                                      1370, 1380, 1390}));
    MemoryExchHost::SignalAt(a, {1});
    Run();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    // usable 0.9965 x 100000 = 99650; 12.34 a share: floor(99650 / 12.34) = 8075, so 8000 shares
    // costing 8000 x 12.34 x 1.0035 = 99065.52. Held over bars 2, 3 and 4, closed at 13.00 for
    // 8000 x 13 x 0.9965 - 99065.52 = 4570.48.
    EXPECT_EQ(Deals(), (std::vector<std::string>{"100 1 12.34 8000 0.00 3", "1 4 13.00 8000 4570.48 3"}));
    TDealFlowStock* flow = Flow();
    EXPECT_NEAR(flow->funds, 100000 - 99065.52 + 8000 * 13 * 0.9965, 1e-6);
    EXPECT_DOUBLE_EQ(flow->firstClose, 12);
    EXPECT_DOUBLE_EQ(flow->lastClose, 13.9);
    EXPECT_EQ(flow->periodCount, 15);
    // One buy signal: 5 bars later 13.10 and 10 bars later 13.60 are higher, 20 bars later is past
    // the end; 3 bars later 13.00 is higher but (1300 - 1234) x 100 / 1300 = 5.08 is no success.
    EXPECT_EQ(flow->signalCount, 1);
    EXPECT_EQ(flow->win5Signals, 1);
    EXPECT_EQ(flow->win10Signals, 1);
    EXPECT_EQ(flow->win20Signals, 0);
    EXPECT_EQ(flow->winTargetSignals, 1);
    EXPECT_EQ(flow->successSignals, 0);
    EXPECT_EQ(flow->signalEvents, 2); // the buy signal and the close
    // Highest floating gain at bar 4: 8000 x (13.10 - 12.34); lowest at bar 2: 8000 x (12.10 - 12.34).
    EXPECT_NEAR(flow->maxFloatProfit, 6080, 1e-6);
    EXPECT_NEAR(flow->maxFloatLoss, -1920, 1e-6);

    TCaclAllStockResult* summary = driver->GetSummary(-1);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(+summary->tradeCount, 1);
    EXPECT_NEAR(summary->netProfit, 4570.48, 1e-6);
    EXPECT_NEAR(summary->effectiveInvestment, 99065.52, 1e-6);
    // 15 bars are 0.06 years in single precision.
    EXPECT_DOUBLE_EQ(summary->annualReturn, summary->profitRate / static_cast<double>(0.06f));
    EXPECT_EQ(host.priceUnitRequests, 1);
}

TEST_F(ExchWalkTest, BuyMethodsRoundDownToLots) {
    const struct {
        short mode;
        float amount;
        int shares; // 0: nothing bought
    } cases[] = {
        {1, 30, 2400},    // 99650 x 30% / 12.34 = 2422.6
        {2, 25000, 2000}, // 25000 / 12.34 = 2025.9
        {2, 200000, 0},   // more than the money
        {3, 250, 200},    // 250 shares buy 200
        {3, 50, 0},       // less than a lot
        {3, 9000, 0},     // 9000 x 12.34 = 111060 is more than the money
        {7, 30, 0},       // no such method
    };
    for (const auto& c : cases) {
        host.instruments.clear();
        auto& a = host.Add(0x1101, "600000", FifteenCloses({1200, 1234, 1250}));
        MemoryExchHost::SignalAt(a, {1});
        buy.amountMode = c.mode;
        buy.amount = c.amount;
        Run();
        const std::vector<std::string> deals = Deals();
        if (c.shares == 0) {
            EXPECT_TRUE(deals.empty()) << c.mode << " " << c.amount;
            continue;
        }
        ASSERT_FALSE(deals.empty()) << c.mode << " " << c.amount;
        EXPECT_EQ(+Flow()->DealAt(0)->volume, c.shares) << c.mode << " " << c.amount;
    }
}

TEST_F(ExchWalkTest, ASignalOneLotCannotPayForBuysNothing) {
    TExchModel model;
    model.initialCapital = 1000;
    driver->SetParam(model);
    auto& a = host.Add(0x1101, "600000", FifteenCloses({1200, 1234, 1250}));
    MemoryExchHost::SignalAt(a, {1});
    Run();
    EXPECT_TRUE(Deals().empty());
    EXPECT_EQ(Flow()->signalCount, 1);
    EXPECT_DOUBLE_EQ(Flow()->funds, 1000);
}

TEST_F(ExchWalkTest, ConsecutiveSignalModes) {
    const struct {
        short mode;
        int secondShares; // 0: no second buy
    } cases[] = {
        {0, 0},    // no further buy
        {1, 900},  // the same 12340 yuan at 12.50: 987.2 shares
        {2, 400},  // 50% less: 6170 / 12.50 = 493.6
        {3, 1400}, // 50% more: 18510 / 12.50 = 1480.8
    };
    buy.amountMode = 3;
    buy.amount = 1000;
    sell.closeAfterPeriods = 10;
    for (const auto& c : cases) {
        host.instruments.clear();
        auto& a = host.Add(0x1101, "600000", FifteenCloses({1200, 1234, 1250, 1260}));
        MemoryExchHost::SignalAt(a, {1, 2});
        buy.repeatMode = c.mode;
        Run();
        const TDealFlowStock* flow = Flow();
        ASSERT_GE(flow->DealCount(), 2) << c.mode;
        EXPECT_EQ(+flow->DealAt(0)->volume, 1000);
        if (c.secondShares == 0) {
            EXPECT_EQ(+flow->DealAt(1)->dealType, kDealCloseAfter) << c.mode;
            continue;
        }
        EXPECT_EQ(+flow->DealAt(1)->dealType, kDealBuy) << c.mode;
        EXPECT_EQ(+flow->DealAt(1)->volume, c.secondShares) << c.mode;
        // The close comes 10 periods after the last buy and sells both; its periods are the
        // whole-number average of theirs (11 and 10).
        EXPECT_EQ(+flow->DealAt(2)->volume, 1000 + c.secondShares);
        EXPECT_EQ(+flow->DealAt(2)->periods, 10);
    }
}

TEST_F(ExchWalkTest, IgnoredRepeatsWaitForTheNthSignal) {
    buy.amountMode = 3;
    buy.amount = 1000;
    buy.repeatMode = 1;
    buy.ignoreRepeats = 1;
    buy.ignorePeriods = 3;
    sell.closeAfterPeriods = 10;
    auto& a = host.Add(0x1101, "600000", FifteenCloses({1000}));
    MemoryExchHost::SignalAt(a, {1, 2, 3, 4});
    Run();
    std::vector<int> buyBars;
    for (int i = 0; i < Flow()->DealCount(); ++i) {
        if (Flow()->DealAt(i)->dealType == kDealBuy)
            buyBars.push_back(Flow()->DealAt(i)->date - systest_testing::kFirstBarDate);
    }
    EXPECT_EQ(buyBars, (std::vector<int>{1, 3, 4}));
}

// Each buy condition counts the bars its rule names, with written numbers or with lines for A and
// B, in both models; an invalid value on the buy line never signals.
TEST_F(ExchWalkTest, EveryBuyConditionSignalsWhereItsRuleHolds) {
    const double invalid = MissingValue;
    const std::vector<double> line = {0, 2, 5, 5, 8, invalid, 3, -5, 1, 7, 5.00005, 4, 6, 6, 0};
    struct Case {
        BYTE kind;
        const char* a;
        const char* b;
        int signals;
    };
    const Case cases[] = {
        {kBuyGreater, "4", "", 7},  // 5 5 8 7 5.00005 6 6
        {kBuyGreater, "A", "", 6},  // A is 4 but invalid at bar 4
        {kBuyLess, "1", "", 3},     // 0 -5 0
        {kBuyEqual, "5", "", 4},    // 5 5 -5 5.00005: magnitudes
        {kBuyBetween, "2", "6", 5}, // 5 5 3 5.00005 4
        {kBuyBetween, "2", "B", 5}, // B is 6
        {kBuyCrossAbove, "4", "", 2},
        {9, "", "", 12},  // not 0 once truncated
        {20, "", "", 14}, // every valid bar
    };
    for (const bool wholeMarket : {false, true}) {
        for (const Case& c : cases) {
            host.instruments.clear();
            auto& one = host.Add(0x1101, "600000", FifteenCloses({1000}));
            one.lines[0] = line;
            one.lines[1].assign(line.size(), 4);
            one.lines[1][4] = invalid;
            one.lines[2].assign(line.size(), 6);
            buy.compare.kind = c.kind;
            buy.compare.operand1 = c.a;
            buy.compare.operand2 = c.b;
            Run(wholeMarket);
            ASSERT_NE(Flow(), nullptr);
            EXPECT_EQ(Flow()->signalCount, c.signals)
                << "kind " << +c.kind << " " << c.a << " " << c.b << (wholeMarket ? " whole market" : "");
        }
    }
}

TEST_F(ExchWalkTest, CloseOutRules) {
    struct Case {
        const char* rule;
        std::vector<LONG> closes;
        std::function<void(TExchSell&)> set;
        std::string close; // the closing deal: type, bar, price
    };
    const Case cases[] = {
        // From 10.00: (11.10 - 10) / 11.10 = 0.099 stays, (11.20 - 10) / 11.20 = 0.107 takes profit.
        {"take profit",
         {900, 1000, 1110, 1120, 1130},
         [](TExchSell& s) { s.takeProfitEnabled = 1; },
         "5 3 11.20"},
        // (9.62 - 10) / 9.62 = -0.0395 stays, (9.60 - 10) / 9.60 = -0.0417 stops.
        {"stop loss", {1000, 1000, 962, 960, 950}, [](TExchSell& s) { s.stopLossEnabled = 1; }, "4 3 9.60"},
        // Highest close held 11.00; (10.50 - 11.00) / 11.00 = -0.045.
        {"fall back",
         {1000, 1000, 1100, 1050, 1040},
         [](TExchSell& s) { s.fallBackEnabled = 1; },
         "6 3 10.50"},
        // After exactly 3 periods the highest close 10.20 is within 4% of 10.00.
        {"sideways",
         {1000, 1000, 1010, 1020, 1010, 1200},
         [](TExchSell& s) {
             s.sidewaysEnabled = 1;
             s.sidewaysPeriods = 3;
         },
         "7 4 10.10"},
    };
    for (const Case& c : cases) {
        host.instruments.clear();
        auto& a = host.Add(0x1101, "600000", FifteenCloses(c.closes));
        MemoryExchHost::SignalAt(a, {1});
        sell = TExchSell();
        sell.closeAfterEnabled = 0;
        c.set(sell);
        Run();
        const std::vector<std::string> deals = Deals();
        ASSERT_EQ(deals.size(), 2u) << c.rule;
        EXPECT_EQ(deals[1].substr(0, c.close.size()), c.close) << c.rule;
    }
}

TEST_F(ExchWalkTest, TradingSystemSellsOnItsOwnLine) {
    buy.compare.kind = 8;
    buy.compare.operand1 = "EXITLONG";
    sell.closeAfterEnabled = 0;
    auto& a = host.Add(0x1101, "600000", FifteenCloses({1000, 1000, 1010, 1020}));
    MemoryExchHost::SignalAt(a, {1});
    MemoryExchHost::SignalAt(a, {3}, 1);
    Run();
    ASSERT_EQ(Deals().size(), 2u);
    EXPECT_EQ(Deals()[1].substr(0, 9), "3 3 10.20");
}

TEST_F(ExchWalkTest, ForcedCloseCountsOnlyWhenAsked) {
    sell.closeAfterPeriods = 20;
    for (int exclude : {0, 1}) {
        host.instruments.clear();
        auto& a = host.Add(0x1101, "600000", FifteenCloses({1000}));
        MemoryExchHost::SignalAt(a, {12});
        buy.excludeForcedClose = exclude;
        Run();
        ASSERT_EQ(Deals().size(), 2u);
        EXPECT_EQ(Deals()[1].substr(0, 4), "8 14");
        const TCaclAllStockResult* summary = driver->GetSummary(-1);
        EXPECT_EQ(+summary->tradeCount, exclude ? 0 : 1) << exclude;
        // Still in the turnover: 9900 shares bought and sold at 10.00.
        EXPECT_DOUBLE_EQ(summary->turnover, 2 * 9900 * 10.0) << exclude;
    }
}

TEST_F(ExchWalkTest, ZeroClosesAndUnitsBelowOneNeverDivide) {
    sell = TExchSell();
    sell.closeAfterEnabled = 0;
    sell.takeProfitEnabled = 1;
    sell.stopLossEnabled = 1;
    sell.fallBackEnabled = 1;
    host.units[0x1101] = 0;
    auto& a = host.Add(0x1101, "600000", FifteenCloses({10, 10, 0, 10}));
    MemoryExchHost::SignalAt(a, {1});
    Run();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    // A unit of 0 counts as 1: the close 10 is 10.00 a share.
    ASSERT_FALSE(Deals().empty());
    EXPECT_EQ(Deals()[0].substr(0, 16), "100 1 10.00 9900");
}

TEST_F(ExchWalkTest, RefusedInstrumentsKeepAnEmptyDealFlow) {
    auto& refused = host.Add(0x1101, "600001", FifteenCloses({1000}));
    refused.answer = kExchSignalsRefused;
    auto& bare = host.Add(0x1101, "600002", FifteenCloses({1000}));
    bare.withoutBars = true;
    MemoryExchHost::SignalAt(bare, {1});
    auto& oversized = host.Add(0x1101, "600003", FifteenCloses({1000}));
    oversized.oversized = true;
    MemoryExchHost::SignalAt(oversized, {1});
    auto& good = host.Add(0x1101, "600004", FifteenCloses({1000}));
    MemoryExchHost::SignalAt(good, {1});
    Run();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    ASSERT_EQ(driver->GetDealFlows(-1)->Count(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Flow(i)->DealCount(), 0) << i;
        EXPECT_EQ(Flow(i)->periodCount, 0) << i;
    }
    EXPECT_EQ(Flow(3)->DealCount(), 2);
}

TEST_F(ExchWalkTest, MinuteTestsSizeTheirSeriesByBarsPerDay) {
    TExchExp exp;
    exp.formula = &formula;
    exp.period = 2; // five minutes: 48 bars a day
    driver->SetParam(exp);
    buy.barCount = 2;
    std::vector<LONG> closes(90, 1000);
    auto& a = host.Add(0x1101, "600000", closes);
    MemoryExchHost::SignalAt(a, {80});
    Run();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    ASSERT_EQ(Deals().size(), 2u);
    EXPECT_EQ(Deals()[0].substr(0, 7), "100 80 ");
}

} // namespace
