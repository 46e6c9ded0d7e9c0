// The futures statistics table and the day's position table, fed answers as the server sends them.
#include "lmr/chart/tables/draw_r_futures_total_table.h"
#include "lmr/chart/tables/draw_r_futures_value.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/futures_table_test_support.h"

#include "lmr/settings/value_format.h"

#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace futures_table_testing;

// Prices here carry one decimal, so 1000 in a packet reads 100.0 in a cell. Answers are built from
// stock->code because the statistics table drops an answer that carries another code.
class FuturesTablesTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        RegisterFuturesMarkets();
        stock = Stock(kTickGroupMarket, "SR2501");
        ASSERT_NE(nullptr, stock);
        // Shown as 99.5, the figure the position table falls back to when a quote has no
        // settlement.
        stock->prevClose = 995;
    }
    template <typename Table> std::unique_ptr<Table> Make(const RECT& rect = RECT{0, 0, 200, 300}) {
        return ShownTable(std::make_unique<Table>(rect), panelView, stock, rect);
    }
    // A statistics answer against 100.0: averages 101.0, 102.0, 99.0, month 105.0 / 95.0, year 110.0 / 90.0.
    std::vector<BYTE> Statistics(const CodeInfo& code) {
        // Offsets in the body are 20 less than in the whole packet. The reference at 8 is read by
        // the table at 28, and the values at 32 are read at 52. Seven LONGs from 32 end exactly at
        // byte 60, the end of the body.
        std::vector<BYTE> body(CDrawRFuturesValue::kAnswerSize - 20);
        const LONG reference = 1000;
        std::memcpy(body.data() + 8, &reference, 4);
        const LONG values[7] = {1010, 1020, 990, 1050, 950, 1100, 900};
        std::memcpy(body.data() + 32, values, sizeof values);
        return Answer(0x060A, code, 1, body);
    }

    StockUserInfo* stock = nullptr;
};

TEST_F(FuturesTablesTest, TheStatisticsTableAsksForAndShowsItsSevenValues) {
    auto table = Make<CDrawRFuturesValue>();
    std::vector<StockUserInfo*> stocks;
    int length = 0;
    // The caller owns the returned buffer, hence the unique_ptr. The packet and length lists may
    // be null here, while the stock list receives the contract asked for.
    std::unique_ptr<BYTE[]> ask(table->MakeAsk(nullptr, 5, &length, 0, &stocks, nullptr, nullptr));
    ASSERT_NE(nullptr, ask);
    EXPECT_EQ(28, length);
    EXPECT_EQ(0x060A, PacketType(std::vector<BYTE>(ask.get(), ask.get() + length)));
    ASSERT_EQ(1u, stocks.size());

    // 79 bytes instead of 80 fails the table's length check, so the cells keep the empty texts
    // they had. The full answer that follows then shows that the same table still accepts data.
    std::vector<BYTE> shortAnswer = Statistics(stock->code);
    shortAnswer.pop_back();
    Deliver(*table, shortAnswer, &panelView);
    EXPECT_EQ(std::vector<std::string>(7), FirstColumnTexts(*table)) << "one byte short: nothing is read";
    Deliver(*table, Statistics(stock->code), &panelView);
    // The sign comes from comparing each value with the reference of 1000: 1010 gives +101.0 and
    // 990 gives -99.0.
    EXPECT_EQ((std::vector<std::string>{"+101.0", "+102.0", "-99.0", "+105.0", "-95.0", "+110.0", "-90.0"}),
              FirstColumnTexts(*table));
    // The quote answers of the page reach it too: taken, nothing written.
    panelView.redrawn.clear();
    Deliver(*table, FuturesQuoteAnswer(stock->code, FuturesDay()), &panelView);
    // One repaint proves the quote was accepted. The unchanged first cell proves that its numbers
    // were not written over the statistics.
    EXPECT_EQ(1u, panelView.redrawn.size());
    EXPECT_EQ("+101.0", FirstColumnTexts(*table)[0]);
}

TEST_F(FuturesTablesTest, ArrowsAndTheWheelMoveTheFirstShownValue) {
    auto table = Make<CDrawRFuturesValue>();
    ASSERT_EQ(1, table->GetGroupCount());
    // The steps run in sequence on one table, so each expected position depends on the one before.
    // Up at position 0 is refused, and so are the sideways arrows and a letter key, which leave
    // the position alone.
    const struct {
        UINT key;
        BOOL taken;
        int first;
    } steps[] = {
        {VK_UP, FALSE, 0}, {VK_DOWN, TRUE, 1}, {VK_DOWN, TRUE, 2}, {VK_LEFT, FALSE, 2},
        {VK_RIGHT, FALSE, 2}, {VK_UP, TRUE, 1}, {'A', FALSE, 1},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(s.taken, table->OnKeyDown(s.key, 1, 0, &panelView)) << s.key;
        EXPECT_EQ(s.first, table->GetScrollPos().y) << s.key;
    }
    const struct {
        short delta;
        int x;
        BOOL taken;
        // The wheel goes on from position 1, where the keys stopped. A notch is 120, so -240 moves
        // two down to 3, and 360 moves three up to 0. A delta of 60 is less than a notch: it is
        // taken but moves nothing. At x 400 the pointer is outside the 200 wide table, so the
        // message is refused.
        int first;
    } wheel[] = {
        {-240, 10, TRUE, 3},
        {60, 10, TRUE, 3},
        {360, 10, TRUE, 0},
        {-120, 400, FALSE, 0},
    };
    for (const auto& w : wheel) {
        EXPECT_EQ(w.taken, table->OnMouseWheel(0, w.delta, w.x, 10)) << w.delta;
        EXPECT_EQ(w.first, table->GetScrollPos().y) << w.delta;
    }
}

TEST_F(FuturesTablesTest, ThePositionTableShowsTheIncreaseSinceTheLastQuote) {
    auto table = Make<CDrawRFuturesTotalTable>();
    EXPECT_EQ("[期货-右小图基本信息]", std::string(table->GetHelpText().GetString()));
    FuturesQuote q = FuturesDay();
    // 72 holds the interest that the position difference is measured from, 1150 - 1100 = 50. The
    // openings 11 and 13 land in items 4 and 5, the closings 12 and 14 in items 11 and 12.
    q.Put(44, 1005).Put(20, 1150).Put(72, 1100).Put(76, 11).Put(80, 12).Put(84, 13).Put(88, 14);
    Deliver(*table, FuturesQuoteAnswer(stock->code, q), &panelView);
    // The first quote of a contract has no increase, and no closings were sent.
    const std::string zero = GetZeroValueText().GetString();
    EXPECT_EQ((std::vector<std::string>{"+1200", "+1150", " 100.5", "", "+11", "+13", "+700", "+6", zero,
                                        "+50", zero, "+12", "+14", "+300"}),
              FirstColumnTexts(*table));
    // The increase is now 1200 - 1150 = 50, taken from the interest kept by the first delivery.
    q.Put(20, 1200);
    Deliver(*table, FuturesQuoteAnswer(stock->code, q), &panelView);
    EXPECT_EQ("+50", FirstColumnTexts(*table)[8]);
    // A new contract starts counting again.
    table->SetStocks(stock, 1, &panelView);
    Deliver(*table, FuturesQuoteAnswer(stock->code, q), &panelView);
    EXPECT_EQ(zero, FirstColumnTexts(*table)[8]);
}

TEST_F(FuturesTablesTest, WithoutASettlementThePositionTableShowsThePreviousClose) {
    auto table = Make<CDrawRFuturesTotalTable>();
    FuturesQuote q = FuturesDay();
    // A settlement of 0 counts as not sent, so item 2 shows the stock's 995 as 99.5. The leading
    // space stands where a sign would be, because the price is formatted against itself.
    q.Put(44, 0);
    Deliver(*table, FuturesQuoteAnswer(stock->code, q), &panelView);
    EXPECT_EQ(" 99.5", FirstColumnTexts(*table)[2]);
    EXPECT_EQ(0x8A00, table->RowFormat(2)->style) << "drawn with its leading space kept";
}

} // namespace
