/*
 * Checks the Hong Kong quote form by delivering packets and reading back the cell texts. The
 * fixture supplies a built form and a sample record, which the tests alter in the fields they are
 * about. Covered are the layout, the derived price levels, a missing side, the volume limits,
 * large numbers, and both packet kinds that carry a quote.
 */
#include "lmr/chart/tables/draw_r_hk_form.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "lmr/settings/value_format.h"

#include "common/stock/market_kind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

class HKFormTest : public HKTableTest {
protected:
    void SetUp() override {
        HKTableTest::SetUp();
        // A fatal failure in the base SetUp returns to this function without ending it, so stock
        // must not be touched before this check.
        if (HasFatalFailure())
            return;
        stock->prevClose = 1000;
        // A zero average sends the volume ratio down its zero branch; the test of that ratio sets
        // its own value before making the form.
        stock->avgVolume5 = 0;
    }
    // The rows are built before the stock is set and before any answer arrives. Clearing the
    // redraw list last means a test counts just the repaints its own deliveries cause.
    std::unique_ptr<CDrawRHKForm> Form() {
        auto form = std::make_unique<CDrawRHKForm>(RECT{0, 0, 220, 400});
        form->SetView(&panelView);
        form->BuildRows(&panelView);
        form->SetStocks(stock, 1, &panelView);
        panelView.redrawn.clear();
        return form;
    }
    static std::string Cell(const CDrawRTable& table, int item) { return table.GetCellText(0, item).GetString(); }
    // A penny stock: best ask 1.000, best bid 0.990.
    static HKQuoteRecord Penny() {
        // Prices are in thousandths and the previous close is 1000, so the nominal price equals
        // its reference. Volumes and order counts stay as HKDay gives them.
        HKQuoteRecord r = HKDay();
        r.open = 1000;
        r.high = 1010;
        r.low = 990;
        r.nominal = 1000;
        r.bestAsk = 1000;
        r.bestBid = 990;
        r.turnover = 2000.0f;
        r.iep = 1000;
        return r;
    }
};

TEST_F(HKFormTest, SeventeenRowsInTwoBlocks) {
    auto form = Form();
    EXPECT_EQ(CDrawRHKForm::kItems, form->GetItemCount());
    EXPECT_EQ(2, form->GetGroupCount());
    EXPECT_EQ(std::string("委比"), form->RowFormat(0)->caption);
    EXPECT_EQ(std::string("卖⑤"), form->RowFormat(1)->caption);
    EXPECT_EQ(std::string("买⑤"), form->RowFormat(10)->caption);
    EXPECT_EQ(std::string(" 委差"), form->RowFormat(17)->caption);
    EXPECT_EQ(std::string(" IEV"), form->RowFormat(33)->caption);
    // An exact match, which holds because the constructor clears the inherited bits before adding
    // its own.
    EXPECT_EQ(0x9C00u, form->GetStyle());
}

TEST_F(HKFormTest, DeeperLevelsStepAwayFromTheBestPrices) {
    auto form = Form();
    Deliver(*form, HKQuoteAnswer(stock->code, Penny()), &panelView);
    // The step is 0.010 on both sides. The best ask equals the previous close of 1.000 and so has
    // a space for a sign, with higher prices marked + and lower ones -.
    const std::vector<std::string> levels = {"+1.040", "+1.030", "+1.020", "+1.010", " 1.000",
                                             "-0.990", "-0.980", "-0.970", "-0.960", "-0.950"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(levels[static_cast<size_t>(i)], Cell(*form, 1 + i)) << i;
    // Level volumes with their order counts: 卖⑤ first, then 买① to 买⑤.
    EXPECT_EQ("+250( 10)", Cell(*form, 18));
    EXPECT_EQ("+50(  2)", Cell(*form, 22));
    EXPECT_EQ("+100(  1)", Cell(*form, 23));
    EXPECT_EQ("+500(  5)", Cell(*form, 27));
}

TEST_F(HKFormTest, AZeroBestPriceLeavesItsSideAtTheZeroText) {
    auto form = Form();
    HKQuoteRecord r = Penny();
    // Stepping up from zero would give five different prices, so equal texts show that the side
    // was left at zero. The last check shows that the bids are still filled.
    r.bestAsk = 0;
    Deliver(*form, HKQuoteAnswer(stock->code, r), &panelView);
    for (int item = 1; item <= 5; ++item)
        EXPECT_EQ(Cell(*form, 1), Cell(*form, item)) << item;
    EXPECT_NE(Cell(*form, 1), Cell(*form, 6));
}

TEST_F(HKFormTest, OrderRatioVolumeAndVolumeRatioOnBillionsOfShares) {
    const CString zero = GetZeroValueText();
    // The volumes sit on both sides of the limits, 10000 and 10001, then 100000001. In the second
    // case 200000000 * 10000 is far beyond 32 bits, yet the ratio must match that of 300 against
    // 100. Equal sides test the zero text.
    const struct {
        LONG bids;
        LONG asks;
        DWORD volume;
        const char* ratio;
        const char* difference;
        const char* total;
    } cases[] = {
        {300, 100, 10000, "+50.00%", "+200", "+10000"},
        {300000000, 100000000, 10001, "+50.00%", "+2.00亿", "+1.00万"},
        {200, 200, 100000001, zero.GetString(), zero.GetString(), "+1.00亿"},
    };
    for (const auto& c : cases) {
        auto form = Form();
        HKQuoteRecord r = Penny();
        // The sample's own level volumes would add to the sums, so they are cleared and level 1
        // alone counts.
        for (int k = 0; k < 5; ++k)
            r.bidVolumes[k] = r.askVolumes[k] = 0;
        r.bidVolumes[0] = c.bids;
        r.askVolumes[0] = c.asks;
        r.volume = c.volume;
        Deliver(*form, HKQuoteAnswer(stock->code, r), &panelView);
        EXPECT_EQ(c.ratio, Cell(*form, 0)) << c.bids;
        EXPECT_EQ(c.difference, Cell(*form, 17)) << c.bids;
        EXPECT_EQ(c.total, Cell(*form, 14)) << c.volume;
    }
}

TEST_F(HKFormTest, TheVolumeRatioDoesNotOverflowOnLargeVolumes) {
    // Five-day average 1 000 000 shares a minute's worth; 300 000 000 traded in the first minute.
    stock->avgVolume5 = 1000000;
    auto form = Form();
    HKQuoteRecord r = Penny();
    // Times 100 this is already 30000000000, more than 32 bits hold, before the number of minutes
    // comes in.
    r.volume = 300000000;
    Deliver(*form, HKQuoteAnswer(stock->code, r), &panelView);
    const double expected = 300000000.0 * GetTrendPointCount(stock->code.market) / 1000000.0;
    // substr(1) drops the sign in front. The tolerance of 0.01 matches the two decimals shown.
    EXPECT_NEAR(expected, std::stod(Cell(*form, 32).substr(1)), 0.01);
}

TEST_F(HKFormTest, TheTrendAndTickAnswersOfAHongKongStockFillTheForm) {
    for (const std::vector<BYTE>& packet : {HKTrendAnswer(stock->code, Penny()), HKTickAnswer(stock->code, Penny())}) {
        // A new form for each packet, so the second can't pass on texts left by the first.
        auto form = Form();
        Deliver(*form, packet, &panelView);
        EXPECT_EQ("+1.040", Cell(*form, 1));
        EXPECT_EQ(1u, panelView.redrawn.size());
    }
}

} // namespace
