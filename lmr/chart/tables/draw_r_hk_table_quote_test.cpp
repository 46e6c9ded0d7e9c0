/*
 * These tests feed the text quote table with quote, list, trend and tick packets and compare the
 * resulting cell texts row by row. They also cover what it shows before a quote, which packets
 * fill it or merely repaint it, and the request it sends. A previous close of 10.000 makes the
 * expected signs easy to follow, and the helper forgets repaints caused by the setup, so those
 * recorded later come from the packets.
 */
#include "lmr/chart/tables/draw_r_hk_table_quote.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "lmr/settings/value_format.h"

#include "common/config/hk_static_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// Adds a warrant to the stock the base fixture provides, so both row sets can be tested.
class HKQuoteTableTest : public HKTableTest {
protected:
    void SetUp() override {
        HKTableTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failure in the base SetUp
        // has to be checked here before the stock is used.
        if (HasFatalFailure())
            return;
        warrant = Stock(kHKWarrantMarket, "123456");
        ASSERT_NE(nullptr, stock);
        ASSERT_NE(nullptr, warrant);
        stock->prevClose = 10000;
        warrant->prevClose = 10000;
    }
    // stockRows is independent of the instrument passed: a warrant test must give 0 itself to get
    // the warrant rows.
    std::unique_ptr<CDrawRHKTableQuote> Table(StockUserInfo* instrument, int stockRows = 1) {
        auto table = std::make_unique<CDrawRHKTableQuote>(RECT{0, 0, 200, 400}, stockRows);
        table->SetView(&panelView);
        table->BuildCells(&panelView);
        table->SetStocks(instrument, 1, &panelView);
        // Building the cells and setting the stock may already request repaints; dropping them
        // lets a test see those caused by Deliver alone.
        panelView.redrawn.clear();
        return table;
    }
    static std::string Cell(const CDrawRTable& table, int row) { return table.GetCellText(0, row).GetString(); }

    StockUserInfo* warrant = nullptr;
};

TEST_F(HKQuoteTableTest, RowsDifferBetweenStocksAndWarrants) {
    auto stockTable = Table(stock, 1);
    auto warrantTable = Table(warrant, 0);
    EXPECT_EQ(CDrawRHKTableQuote::kRows, stockTable->GetItemCount());
    // Only rows 13 and 14 change their captions between the two kinds; the turnover row is checked
    // for its separate value colour.
    EXPECT_EQ(std::string("市盈率"), stockTable->RowFormat(13)->caption);
    EXPECT_EQ(std::string("周息率%"), stockTable->RowFormat(14)->caption);
    EXPECT_EQ(std::string(" 溢价 %"), warrantTable->RowFormat(13)->caption);
    EXPECT_EQ(std::string("认股价"), warrantTable->RowFormat(14)->caption);
    EXPECT_EQ(std::string("成交金额"), stockTable->RowFormat(8)->caption);
    EXPECT_NE(nullptr, stockTable->RowFormat(8)->valueColour);
    EXPECT_EQ("[港股-文本报价]", std::string(stockTable->GetHelpText().GetString()));
}

TEST_F(HKQuoteTableTest, AQuoteFillsEveryRowAgainstThePreviousClose) {
    auto table = Table(stock);
    HKTradeValues trade;
    // The two spreads differ so that swapping them would show: the buy spread 20 belongs in row 16
    // as 0.020, the sell spread 10 in row 17 as 0.010.
    trade.sellSpread = 10;
    trade.buySpread = 20;
    trade.earningsRatio = 1234;
    HKQuoteRecord day = HKDay();
    day.yieldOrPremium = 350;
    Deliver(*table, HKQuoteAnswer(stock->code, day, trade), &panelView);
    // One text per row, in row order. The nominal price 10.200 against 10.000 gives +0.200 and
    // +2.00%; the empty tenth entry is the number of trades, which a quote does not bring.
    const std::vector<std::string> expected = {
        "+10.100", "+10.500", "-9.900", " 10.000", "+10.200", "+0.200", "+2.00%", "+2.00K", "+20.30K", "",
        " 500", "+10.150", "+5.00K", "+12.34", " 0.350", "+10.150",
        // The spreads are measured against the previous close, as prices are.
        "-0.020", "-0.010",
    };
    for (int row = 0; row < CDrawRHKTableQuote::kRows; ++row)
        EXPECT_EQ(expected[static_cast<size_t>(row)], Cell(*table, row)) << row;
    // The board lot the quote sends is the code's from now on.
    EXPECT_EQ(500, GetHKHandSize(&stock->code));
}

TEST_F(HKQuoteTableTest, SharesAndTurnoverChangeUnitAtTheirThresholds) {
    auto table = Table(stock);
    // Each threshold is tested at the limit and one above it. In the last two cases shares and
    // turnover sit on opposite sides of the million, so each must choose its unit by its own
    // value.
    const struct {
        DWORD volume;
        float turnover;
        const char* shares;
        const char* amount;
    } cases[] = {
        {1000, 1000.0f, "+1000", "+1000"},
        {1001, 1001.0f, "+1.00K", "+1.00K"},
        {1000001, 1000000.0f, "+1.00M", "+1000.00K"},
        {1000000, 1000001.0f, "+1000.00K", "+1.00M"},
    };
    for (const auto& c : cases) {
        HKQuoteRecord day = HKDay();
        day.volume = c.volume;
        day.turnover = c.turnover;
        Deliver(*table, HKQuoteAnswer(stock->code, day), &panelView);
        EXPECT_EQ(c.shares, Cell(*table, 7)) << c.volume;
        EXPECT_EQ(c.amount, Cell(*table, 8)) << c.turnover;
    }
}

TEST_F(HKQuoteTableTest, ALossShowsANegativeEarningsRatio) {
    auto table = Table(stock);
    HKTradeValues trade;
    trade.earningsRatio = -1234;
    Deliver(*table, HKQuoteAnswer(stock->code, HKDay(), trade), &panelView);
    // The marker, then the signed ratio (unsigned it read as about 42949660).
    EXPECT_EQ("--12.34", Cell(*table, 13));
}

TEST_F(HKQuoteTableTest, WithoutAPreviousCloseTheChangeRowsShowTheZeroText) {
    // Must be 0 before the delivery, as the table falls back on the previous close when the answer
    // brings no positive reference.
    stock->prevClose = 0;
    auto table = Table(stock);
    Deliver(*table, HKQuoteAnswer(stock->code, HKDay()), &panelView);
    const std::string zero = Cell(*table, 5);
    EXPECT_EQ(zero, Cell(*table, 6));
    // Only the beginning is compared, so the cell may carry further characters after the
    // configured zero text.
    EXPECT_EQ(std::string(GetZeroValueText().GetString()), zero.substr(0, GetZeroValueText().GetLength()));
}

TEST_F(HKQuoteTableTest, AWarrantShowsItsExercisePriceFromTheStaticFile) {
    // Written before the table is built, because setting the stock already reads the lot from the
    // static record.
    WriteHKStatic({{warrant->code, 1000, 12.5f, 250.0f}});
    auto table = Table(warrant, 0);
    // The lot of the static record is shown before any quote.
    EXPECT_EQ(" 1000", Cell(*table, 10));
    HKQuoteRecord day = HKDay();
    day.yieldOrPremium = 10300;
    Deliver(*table, HKQuoteAnswer(warrant->code, day), &panelView);
    // The premium field is formatted as a price against the previous close of 10.000, hence the
    // plus; the exercise price 12.5 carries no sign.
    EXPECT_EQ("+10.300", Cell(*table, 13));
    EXPECT_EQ(" 12.500", Cell(*table, 14));
}

// Filling and repainting are checked separately, since a packet can do both, neither, or repaint
// without filling. Another stock's quote and any of the past-day packets do neither, while a
// malformed trend or an unrelated kind still repaints.
TEST_F(HKQuoteTableTest, AnswersFillOrOnlyRedrawByKindStyleAndCode) {
    CodeInfo other = MakeBlankPaddedCode(kHKStockMarket, "00002");
    const CodeInfo shareCode = Stock(0x1101, "600000")->code;
    std::vector<BYTE> noEntries = HKQuoteAnswer(stock->code, HKDay());
    // Clears the entry count in the head while the entry's bytes still follow, so the count must
    // decide and not the packet's length.
    std::memset(noEntries.data() + 16, 0, 4);
    // An A-share entry under the Hong Kong code.
    std::vector<BYTE> foreignFirst = Answer(0x0201, stock->code, 1,
                                            Item(shareCode, QuoteSupplement{}, DayQuote()));
    std::vector<BYTE> shortTrend = HKTrendAnswer(stock->code, HKDay());
    // One byte less than a complete trend answer: the table must refuse the values but still
    // repaint.
    shortTrend.pop_back();
    std::vector<BYTE> tick = HKTickAnswer(stock->code, HKDay());
    std::vector<BYTE> trendE06 = HKTrendAnswer(stock->code, HKDay());
    const WORD e06 = 0x0E06;
    // Overwrites the packet type in the first two bytes, leaving a body identical to the ordinary
    // trend answer.
    std::memcpy(trendE06.data(), &e06, 2);
    const struct {
        const char* name;
        std::vector<BYTE> packet;
        DWORD style;
        bool filled;
        bool redrawn;
    } cases[] = {
        {"quote", HKQuoteAnswer(stock->code, HKDay()), 0, true, true},
        {"quote without entries", noEntries, 0, false, false},
        {"quote of an A-share record", foreignFirst, 0, false, true},
        {"quote of another stock", HKQuoteAnswer(other, HKDay()), 0, false, false},
        {"list holding the stock", HKListPush({other, stock->code}, HKDay()), 0, true, true},
        {"list without the stock", HKListPush({other}, HKDay()), 0, false, false},
        {"trend", HKTrendAnswer(stock->code, HKDay()), 0, true, true},
        {"trend 0x0E06", trendE06, 0, true, true},
        {"trend a byte short", shortTrend, 0, false, true},
        {"tick", tick, 0, true, true},
        {"other kind", Answer(0x0601, stock->code, 0, {}), 0, false, true},
        {"quote on a past day", HKQuoteAnswer(stock->code, HKDay()), CDrawRTable::kPastDay, false, false},
        {"list on a past day", HKListPush({stock->code}, HKDay()), CDrawRTable::kPastDay, false, false},
        {"trend on a past day", HKTrendAnswer(stock->code, HKDay()), CDrawRTable::kPastDay, false, false},
        {"tick on a past day", tick, CDrawRTable::kPastDay, false, false},
    };
    for (const auto& c : cases) {
        // A new table per case keeps row 4 empty at the start, so values from an earlier packet
        // cannot pass for a fill.
        auto table = Table(stock);
        table->AddStyle(c.style);
        Deliver(*table, c.packet, &panelView);
        // Row 4, the nominal price, stands for the whole fill: it has text only after FillQuote
        // has run.
        EXPECT_EQ(c.filled, !Cell(*table, 4).empty()) << c.name;
        EXPECT_EQ(c.redrawn, !panelView.redrawn.empty()) << c.name;
    }
}

TEST_F(HKQuoteTableTest, AsksForTheQuoteOfItsStock) {
    auto table = Table(stock);
    StockUserInfo* asked = nullptr;
    int length = 0;
    // The quote table does not override MakeAsk, so this checks the inherited request. The caller
    // owns the returned buffer, which the array form of unique_ptr releases.
    std::unique_ptr<BYTE[]> ask(table->MakeAsk(&asked, 7, &length, 0, nullptr, nullptr, nullptr));
    ASSERT_NE(nullptr, ask);
    // 20 bytes of head and one 8-byte code. The stock's code appears twice, in the head and as the
    // single entry at offset 20.
    ASSERT_EQ(28, length);
    AskDataHead head{};
    std::memcpy(&head, ask.get(), sizeof(head));
    EXPECT_EQ(0x0201, head.type);
    EXPECT_EQ(7, head.serial);
    EXPECT_EQ(1, head.count);
    EXPECT_TRUE(head.code == stock->code);
    EXPECT_EQ(0, std::memcmp(ask.get() + 20, &stock->code, 8));
    ASSERT_NE(nullptr, asked);
    EXPECT_TRUE(asked->code == stock->code);
}

} // namespace
