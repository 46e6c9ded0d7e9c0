/*
 * Builds deal flows and result records by hand and compares the computed figures with numbers
 * worked out from the inputs. The deal flow tests fill a TDealFlowStock, let Evaluate turn it into
 * a record and check that record; the total, stream and list tests start from records filled
 * directly. Evaluate reads the engine values that ExchValues shares, so the fixture sets capital
 * and dates before a test, and a test that needs another setting writes it before evaluating.
 */
#include "common/tradetest/stock_result.h"

#include "common/tradetest/tradetest_test_support.h"

#include <cstring>

namespace {

using tradetest_testing::ArchiveBytes;
using tradetest_testing::LoadArchive;

// One date serves for all deals, since Evaluate does not read it.
void AddFlowDeal(TDealFlowStock& stock, short type, double price, int volume, double profit, int periods) {
    stock.AddDeal(new TDealFlowItem{type, 20240102, price, volume, profit, periods});
}

// A bought lot of 100 at 10 and its close with the given gain.
void AddRoundTrip(TDealFlowStock& stock, double profit, short closeType = kDealCloseAfter) {
    AddFlowDeal(stock, kDealBuy, 10, 100, 0, 2);
    // Evaluate takes the gain from the closing deal and does not derive it from prices, so equal
    // prices can carry any profit.
    AddFlowDeal(stock, closeType, 10, 100, profit, 2);
}

class StockResultTest : public tradetest_testing::EngineValuesTest {
protected:
    void SetUp() override {
        EngineValuesTest::SetUp();
        ExchValues().initialCapitalValue = 100000;
        ExchValues().testStartDate = 20240101;
        ExchValues().testEndDate = 20241231;
    }
};

TEST_F(StockResultTest, OneWinningTradeShowsItsWorking) {
    TDealFlowStock stock(CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}}, "甲", 100000);
    AddFlowDeal(stock, kDealBuy, 12.34, 8000, 0, 3);
    // 8000 x 13 x 0.9965 - 8000 x 12.34 x 1.0035
    const double gain = 8000 * 13 * 0.9965 - 8000 * 12.34 * 1.0035;
    // The sale brings 103636 and the buy costs 99065.52.
    EXPECT_NEAR(gain, 4570.48, 1e-9);
    AddFlowDeal(stock, kDealCloseAfter, 13.00, 8000, gain, 3);
    // The effective annual return is taken from the funds, so they must hold the same gain as the
    // closing deal.
    stock.funds = 100000 + gain;
    stock.periodCount = 500;
    stock.firstClose = 12;
    stock.lastClose = 15;
    stock.signalCount = 4;
    stock.successSignals = 1;
    stock.win5Signals = 3;
    TCaclOneStockResult r;
    ASSERT_EQ(stock.Evaluate(&r), &r);
    EXPECT_DOUBLE_EQ(r.turnover, 98720 + 104000);
    EXPECT_DOUBLE_EQ(r.commission, (98720 + 104000) * 0.0035);
    EXPECT_DOUBLE_EQ(r.effectiveInvestment, 98720 * 1.0035);
    EXPECT_DOUBLE_EQ(r.netProfit, gain);
    // 4570.48 on 99065.52 is about 4.61 percent.
    EXPECT_DOUBLE_EQ(r.profitRate, gain * 100 / (98720 * 1.0035));
    EXPECT_DOUBLE_EQ(r.annualReturn, r.profitRate / 2); // 500 bars are 2 years
    EXPECT_DOUBLE_EQ(r.effectiveAnnualReturn, gain * 100 / (98720 * 1.0035 * 2));
    EXPECT_DOUBLE_EQ(r.buyHoldReturn, 25);
    EXPECT_DOUBLE_EQ(r.buyHoldAnnualReturn, 12.5);
    // The position is measured before the fee: 98720 of 100000.
    EXPECT_DOUBLE_EQ(r.maxPosition, 98.72);
    EXPECT_DOUBLE_EQ(r.avgPosition, 98.72);
    // Unary plus makes a copy, because EXPECT_EQ takes references and a packed field cannot bind
    // to one.
    EXPECT_EQ(+r.tradeCount, 1);
    EXPECT_DOUBLE_EQ(r.winRate, 100);
    EXPECT_DOUBLE_EQ(r.tradesPerYear, 0.5);
    EXPECT_DOUBLE_EQ(r.avgPeriods, 3);
    EXPECT_DOUBLE_EQ(r.avgVolume, 8000);
    EXPECT_DOUBLE_EQ(r.successRate, 25);
    EXPECT_DOUBLE_EQ(r.win5Rate, 75);
    EXPECT_DOUBLE_EQ(r.signalCount, 4);
    EXPECT_EQ(+r.startDate, 20240101);
    EXPECT_EQ(+r.endDate, 20241231);
    EXPECT_EQ(std::memcmp(r.code.code, "600000", 6), 0);
}

TEST_F(StockResultTest, StreaksAndAZeroGainAsALoss) {
    TDealFlowStock stock;
    // The first run of 2 wins is recorded when the loss breaks it, the last run of 3 only after
    // the loop over the deals.
    for (double gain : {5.0, 5.0, -3.0, 5.0, 5.0, 5.0})
        AddRoundTrip(stock, gain);
    TCaclOneStockResult r;
    stock.Evaluate(&r);
    EXPECT_EQ(+r.maxWinStreak, 3);
    EXPECT_EQ(+r.maxLossStreak, 1);
    EXPECT_EQ(+r.winCount, 5);

    TDealFlowStock flat;
    // A gain of 0 is not above 0, so both closes count as losses, while the largest loss stays 0.
    AddRoundTrip(flat, 0);
    AddRoundTrip(flat, 0);
    TCaclOneStockResult z;
    flat.Evaluate(&z);
    EXPECT_EQ(+z.lossCount, 2);
    EXPECT_EQ(+z.maxLossStreak, 2);
    EXPECT_EQ(+z.maxLoss, 0);
    EXPECT_EQ(+z.winRate, 0);
}

TEST_F(StockResultTest, ForcedCloseCountsOnlyWhenTheTestCountsIt) {
    const auto evaluate = [](int countForced) {
        ExchValues().countForcedClose = countForced;
        TDealFlowStock stock;
        AddRoundTrip(stock, 50);
        AddFlowDeal(stock, kDealBuy, 10, 200, 0, 1);
        AddFlowDeal(stock, kDealForcedClose, 9, 200, -207, 1);
        TCaclOneStockResult r;
        stock.Evaluate(&r);
        return r;
    };
    const TCaclOneStockResult left = evaluate(0);
    EXPECT_EQ(+left.tradeCount, 1);
    EXPECT_EQ(+left.maxLossStreak, 0);
    EXPECT_DOUBLE_EQ(left.totalLoss, 0);
    // The forced close still adds its 1800 to the turnover, though it is no trade.
    EXPECT_DOUBLE_EQ(left.turnover, 1000 + 1000 + 2000 + 1800);
    // The 2000 of the forced-out lot is taken back from the buys, leaving 1000 for the 1 trade: 1
    // percent of the capital.
    EXPECT_DOUBLE_EQ(left.avgPosition, 1000.0 / 1 * 100 / 100000);
    const TCaclOneStockResult counted = evaluate(1);
    EXPECT_EQ(+counted.tradeCount, 2);
    EXPECT_DOUBLE_EQ(counted.totalLoss, -207);
    EXPECT_DOUBLE_EQ(counted.winRate, 50);
    EXPECT_DOUBLE_EQ(counted.turnover, left.turnover);
    EXPECT_DOUBLE_EQ(counted.commission, left.commission);
}

TEST_F(StockResultTest, NoDealsAndNoBars) {
    TDealFlowStock stock;
    stock.firstClose = 10;
    stock.lastClose = 11;
    // Without a record to fill, Evaluate allocates one and the caller deletes it.
    TCaclOneStockResult* r = stock.Evaluate(nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(+r->tradeCount, 0);
    EXPECT_DOUBLE_EQ(r->winRate, 0);
    EXPECT_DOUBLE_EQ(r->avgPeriods, 0);
    EXPECT_DOUBLE_EQ(r->buyHoldReturn, 10);
    EXPECT_DOUBLE_EQ(r->buyHoldAnnualReturn, 10); // no bars: one year
    delete r;
}

TEST_F(StockResultTest, YearsAreSinglePrecision) {
    TDealFlowStock stock;
    AddRoundTrip(stock, 5);
    stock.periodCount = 300;
    TCaclOneStockResult r;
    stock.Evaluate(&r);
    // 300 / 250 is 1.2, which as a float is slightly more than the double 1.2; dividing by the
    // double would miss the exact match.
    EXPECT_EQ(+r.tradesPerYear, 1 / static_cast<double>(1.2f));
}

TEST_F(StockResultTest, TotalsAverageRatesAndWeighWinRatesByTrades) {
    TCaclAllStockResult all;
    auto* a = new TCaclOneStockResult;
    a->tradeCount = 2;
    a->winRate = 50;
    a->profitRate = 10;
    a->effectiveInvestment = 1000;
    a->periodCount = 101;
    a->maxLoss = -5;
    a->startDate = 20240105;
    a->endDate = 20240301;
    auto* b = new TCaclOneStockResult;
    b->tradeCount = 1;
    b->winRate = 100;
    b->profitRate = 20;
    b->effectiveInvestment = 3000;
    b->periodCount = 100;
    b->maxLoss = -9;
    // b starts first and a ends last, so the total must take one date from each.
    b->startDate = 20240101;
    b->endDate = 20240201;
    all.AddStockResult(a);
    all.AddStockResult(b);
    all.AddStockResult(nullptr);

    all.Total(1);
    EXPECT_EQ(all.StockCount(), 2);
    EXPECT_TRUE(all.IsTotal());
    EXPECT_DOUBLE_EQ(all.winRate, (2 * 50 + 1 * 100) / 3.0);
    EXPECT_DOUBLE_EQ(all.profitRate, 15);
    EXPECT_DOUBLE_EQ(all.effectiveInvestment, 4000);
    EXPECT_EQ(+all.periodCount, 100);
    EXPECT_DOUBLE_EQ(all.maxLoss, -9);
    EXPECT_EQ(+all.startDate, 20240101);
    EXPECT_EQ(+all.endDate, 20240301);
    // Total clears the earlier figures first, so this call does not add to the 4000.
    all.Total(0);
    EXPECT_DOUBLE_EQ(all.effectiveInvestment, 2000); // whole market: per record

    TCaclAllStockResult none;
    none.Total(1);
    // An empty total reports 1 record, the divisor used in place of 0.
    EXPECT_EQ(none.StockCount(), 1);
    EXPECT_DOUBLE_EQ(none.winRate, 0);
}

TEST_F(StockResultTest, StreamIs288BytesPerRecord) {
    TCaclAllStockResult all;
    auto* a = new TCaclOneStockResult;
    a->netProfit = 12.5;
    a->winTargetRate = 7;
    all.AddStockResult(a);
    all.Total(1);
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { all.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 288u + 4u + 288u);
    // The record starts at 292, after the 288 bytes of the total and the 4 of the count; its last
    // field lies 280 bytes in.
    double target = 0;
    std::memcpy(&target, &bytes[292 + 280], 8);
    EXPECT_EQ(target, 7);
    TCaclAllStockResult loaded;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    ASSERT_EQ(loaded.stockResults.GetSize(), 1);
    // Storing the loaded object again compares the total, the count and the record's fields in one
    // check.
    EXPECT_EQ(ArchiveBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

TEST(ExchCaclResultTest, ValuesTextAndCriteria) {
    TExchCaclResult run;
    EXPECT_EQ(run.ValuesText(), "无参数");
    ASSERT_TRUE(run.SetValueCount(2));
    run.values[0] = 5;
    run.values[1] = 0.5;
    EXPECT_EQ(run.ValuesText(), "(5,0.5)");
    run.id = -1;
    EXPECT_EQ(run.Criterion(kCriterionId), 4294967295.0);
    run.result.tradeCount = 7;
    EXPECT_EQ(run.Criterion(kCriterionTradeCount), 7);
    run.result.profitRate = 3;
    // An unknown number falls back to the profit rate.
    EXPECT_EQ(run.Criterion(99), 3);
}

class StockResultListTest : public tradetest_testing::EngineListTest {};

TEST_F(StockResultListTest, RowsShowTheTotalFirst) {
    TCaclAllStockResult all;
    auto* a = new TCaclOneStockResult;
    a->code = CodeInfo{0x1101, {'6', '0', '0', '0', '0', '1'}};
    a->profitRate = 12.345;
    a->annualReturn = -1;
    a->winRate = 50;
    a->tradeCount = 3;
    a->successRate = 25;
    // A net loss beside a positive profit rate shows that the icon follows netProfit alone.
    a->netProfit = -1;
    all.AddStockResult(a);
    // With a single record the averages equal its own figures, so row 0 shows them too.
    all.Total(1);
    SetupResultColumns(list, &images);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 6);
    all.ShowRows(list);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"全市场", "12.35%", "-1.00%", "50.00%", "3次", "25.00%"}));
    EXPECT_EQ(Row(1)[0], "600001");
    LVITEM item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    list.GetItem(&item);
    EXPECT_EQ(+item.iImage, 0); // a loss

    TExchCaclResult run;
    run.id = 4;
    run.SetValueCount(1);
    run.values[0] = 5;
    list.DeleteAllItems();
    run.AddRow(list);
    EXPECT_EQ(Row(0)[0], "(5)");
    // The id is kept as the row's item data, as the text shows only the values.
    EXPECT_EQ(list.GetItemData(0), 4u);
}

} // namespace
