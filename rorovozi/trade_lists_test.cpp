#include "rorovozi/trade_lists.h"

#include <gtest/gtest.h>

#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "platform/window/window_api.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/list_tables.h"
#include "rorovozi/rorovozi_test_support.h"

namespace {

using rorovozi_test::ContextTest;

TEST(ListTablesTest, ColumnsShareTheWidthByTheirWeights) {
    EXPECT_EQ(ColumnWidths(PositionColumns, 1120),
              (std::vector<int>{80, 120, 80, 80, 80, 120, 80, 80, 80, 80, 80, 80, 80}));
    EXPECT_EQ(ColumnWidths(PositionColumns, 560),
              (std::vector<int>{40, 60, 40, 40, 40, 60, 40, 40, 40, 40, 40, 40, 40}));
    // 80 × 1000 ÷ 960 and 120 × 1000 ÷ 960, truncated.
    EXPECT_EQ(ColumnWidths(PendingColumns, 1000),
              (std::vector<int>{83, 125, 83, 125, 83, 83, 83, 83, 83, 83, 83}));
    EXPECT_EQ(ColumnsOfTab(2).size(), 9u);
    EXPECT_STREQ(OrderTypeNames[3], "LimitClose");
}

// Order data as the service sends it: a head line, the rows, a closing line.
std::string reply(const std::vector<std::string>& rows) {
    std::string text = "BEGIN\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text + "END\n";
}

// A positions line of 17 fields with the symbol, side and open price given.
std::string position(const std::string& no, const std::string& symbol, const std::string& side,
                     const std::string& price, const std::string& profit = "12.5") {
    return "u|A|" + no + "|0|09:30|" + symbol + "|" + side + "|0.10|" + price + "|0|0|" + price + "|" +
           price + "|" + profit + "|x|100|0";
}

class TradeListTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        HWND parent =
            CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 1200, 400, nullptr, nullptr, nullptr, nullptr);
        parentWindow_ = parent;
        list_.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 1140, 300), CWnd::FromHandle(parent), 1008);
        for (const char* value : {"XAUUSD,Gold,0.5", "AUDUSD,Aussie,0", "EURUSD,Euro,0"})
            GetTradingContext().Instruments.push_back(
                std::make_unique<InstrumentEntry>(ParseInstrumentEntry("600000", value)));
    }
    void TearDown() override {
        list_.DestroyWindow();
        DestroyWindow(parentWindow_);
        ContextTest::TearDown();
    }
    std::string Cell(int row, int column) const { return list_.GetItemText(row, column).str(); }
    int Columns() const { return list_.GetHeaderCtrl()->GetItemCount(); }

    CListCtrl list_;
    HWND parentWindow_ = nullptr;
};

TEST_F(TradeListTest, ColumnsAreRebuiltOnlyWhenTheirCountChanges) {
    UpdateTradeList(list_, 0, 1120, nullptr);
    ASSERT_EQ(Columns(), 13);
    EXPECT_EQ(list_.GetColumnWidth(1), 120);
    const std::string rows = reply({position("1", "XAUUSD", "0", "1900.5")});
    UpdateTradeList(list_, 0, 1120, &rows);
    EXPECT_EQ(list_.GetItemCount(), 1);
    // Same tab, other width: kept, rows and all.
    UpdateTradeList(list_, 0, 560, nullptr);
    EXPECT_EQ(list_.GetColumnWidth(1), 120);
    EXPECT_EQ(list_.GetItemCount(), 1);
    // Another tab: rows gone, its own columns.
    UpdateTradeList(list_, 1, 1000, nullptr);
    EXPECT_EQ(Columns(), 11);
    EXPECT_EQ(list_.GetItemCount(), 0);
    EXPECT_EQ(list_.GetColumnWidth(1), 125);
}

TEST_F(TradeListTest, PositionRowsNeedSeventeenFieldsAndShowTheirColumns) {
    std::string sixteen = position("2", "XAUUSD", "0", "1");
    sixteen.erase(sixteen.rfind('|'));
    const std::string rows =
        reply({position("1", "XAUUSD", "0", "1900.5"), sixteen, position("3", "EURUSD", "2", "1.1", "abc")});
    UpdateTradeList(list_, 0, 1120, &rows);
    ASSERT_EQ(list_.GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_GBK_EQ("买", Cell(0, 2));
    EXPECT_EQ(Cell(0, 4), "XAUUSD");
    EXPECT_EQ(Cell(0, 5), "Gold");
    EXPECT_EQ(Cell(0, 6), "1900.50");
    EXPECT_EQ(Cell(0, 11), "12.50");
    EXPECT_EQ(Cell(0, 12), "100.00");
    EXPECT_EQ(Cell(1, 0), "3");
    EXPECT_GBK_EQ("卖", Cell(1, 2));
    EXPECT_EQ(Cell(1, 6), "1.1000");
    EXPECT_EQ(Cell(1, 11), "0.00");
    EXPECT_TRUE(list_.GetStyle() & WS_VISIBLE);
}

TEST_F(TradeListTest, PriceDecimalsComeFromTheSymbolAndOnThePositionsTabFromItsDigits) {
    FindInstrumentBySymbol("XAUUSD")->Digits = "3";
    const std::string positions =
        reply({position("1", "XAUUSD", "0", "1900.5"), position("2", "AUDUSD", "1", "0.7")});
    UpdateTradeList(list_, 0, 1120, &positions);
    EXPECT_EQ(Cell(0, 6), "1900.500");
    EXPECT_EQ(Cell(1, 6), "0.7000");
    const std::string pending = reply(
        {"u|A|7|0|09:31|XAUUSD|1|0.10|1900.5|0|0|50|1.5|0", "u|A|8|0|09:31|UNKNOWN|0|0.10|abc|0|0|50|1.5|0"});
    UpdateTradeList(list_, 1, 1000, &pending);
    ASSERT_EQ(list_.GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 6), "1900.50");
    EXPECT_EQ(Cell(0, 9), "50.00");
    // An unknown symbol keeps the decimals of the row before and leaves the name as it was.
    EXPECT_EQ(Cell(1, 6), "0.00");
    EXPECT_EQ(Cell(1, 3), "");
}

TEST_F(TradeListTest, ARowCountChangeClearsTheListFirst) {
    const std::string three = reply({position("1", "XAUUSD", "0", "1"), position("2", "XAUUSD", "0", "1"),
                                     position("3", "XAUUSD", "0", "1")});
    UpdateTradeList(list_, 0, 1120, &three);
    ASSERT_EQ(list_.GetItemCount(), 3);
    const std::string two = reply({position("4", "XAUUSD", "0", "1"), position("5", "XAUUSD", "0", "1")});
    UpdateTradeList(list_, 0, 1120, &two);
    ASSERT_EQ(list_.GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "4");
    EXPECT_EQ(Cell(1, 0), "5");
}

TEST(AccountSummaryTest, EightPiecesWithTheNicknameFirstOrNothing) {
    const std::string full = "u|10000|12.5|9000|100|0|0|90";
    EXPECT_EQ(AccountSummaryValues(&full, "Nick"),
              (std::vector<std::string>{"Nick", "10000", "12.5", "9000", "100", "0", "0", "90"}));
    const std::string seven = "u|1|2|3|4|5|6";
    EXPECT_TRUE(AccountSummaryValues(&seven, "Nick").empty());
    const std::string leadingBar = "|1|2|3|4|5|6|7|8";
    EXPECT_TRUE(AccountSummaryValues(&leadingBar, "Nick").empty());
    EXPECT_TRUE(AccountSummaryValues(nullptr, "Nick").empty());
}

TEST(FormatPriceTest, DecimalsAboveZeroFormatOtherwiseTheTextStays) {
    EXPECT_EQ(FormatPrice(2, "1900.555"), "1900.56");
    EXPECT_EQ(FormatPrice(4, "x"), "0.0000");
    EXPECT_EQ(FormatPrice(0, "1900.555"), "1900.555");
    EXPECT_EQ(SymbolDecimals("usdjpy"), 3);
    EXPECT_EQ(SymbolDecimals("OIL"), 2);
    EXPECT_EQ(SymbolDecimals("GBPUSD"), 4);
    EXPECT_EQ(SymbolDecimals("AUDUSD"), 0);
}

} // namespace
