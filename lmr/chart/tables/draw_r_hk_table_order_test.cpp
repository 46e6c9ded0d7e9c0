/*
 * These tests drive the Hong Kong order book table on a panel fixture: each builds a shown table,
 * hands it packets with Deliver, then reads back its texts, its record or the pixels it paints on
 * a canvas. The stock's previous close is fixed first, because the colours of the best prices
 * depend on it. The global order book switch outlives a single test, so it is reset both before
 * and after each one.
 */
#include "lmr/chart/tables/draw_r_hk_table_order.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "common/formula/output_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// Three distinct colours, so that a pixel can be assigned to the bid side, the ask side or
// untouched background by exact comparison.
constexpr COLORREF kBidBar = RGB(200, 10, 10);
constexpr COLORREF kAskBar = RGB(10, 10, 200);
constexpr COLORREF kPaper = RGB(1, 2, 3);

class HKOrderBookTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        RegisterHKAndForexMarkets();
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"港股买盘标题背景", kBidBar}, {"港股卖盘标题背景", kAskBar}}));
        stock = Stock(kHKStockMarket, "00001");
        ASSERT_NE(nullptr, stock);
        // 10.190 in thousandths, chosen to lie between the quote's best bid 10.180 and best ask
        // 10.200, so one price falls and the other rises.
        stock->prevClose = 10190;
        hkOrderBookSwitch = 0;
    }
    void TearDown() override {
        hkOrderBookSwitch = 0;
        PanelPaneTest::TearDown();
    }
    // The default rectangle starts at y = 100, which leaves a strip above the table where stray
    // drawing can be detected.
    std::unique_ptr<CDrawRHKTableOrder> Table(const RECT& rect = RECT{0, 100, 240, 400}) {
        return ShownTable(std::make_unique<CDrawRHKTableOrder>(rect), panelView, stock, rect);
    }
    // The expectation is not fatal: an item without a rectangle is reported and the caller goes on
    // with an all-zero one.
    RECT Item(const CDrawRHKTableOrder& table, int item) {
        RECT r{};
        EXPECT_TRUE(table.GetCellRectAt(item, &r)) << item;
        return r;
    }

    StockUserInfo* stock = nullptr;
};

TEST_F(HKOrderBookTest, LevelTextsShowSharesAndOrdersInTheirUnits) {
    // The item text cuts the orders to whole thousands or millions in two digits, while the column
    // keeps two decimals: 1200 orders give 01K and 1.20K. A zero in either number empties the item
    // text, yet the columns still print it.
    const struct {
        LONG volume;
        LONG orders;
        const char* item;
        const char* shares;
        const char* count;
    } cases[] = {
        {999, 3, " 999 (003)", " 999", "3 "},
        {1500, 1200, " 1.50K (01K)", " 1.50K", "1.20K "},
        {2500000, 1000000, " 2.50M (01M)", " 2.50M", "1.00M "},
        {0, 5, "", " 0", "5 "},
        {5, 0, "", " 5", "0 "},
        {0, 0, "", " 0", "0 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item, std::string(CDrawRHKTableOrder::FormatLevel(c.volume, c.orders).GetString())) << c.item;
        CString shares;
        CString count;
        CDrawRHKTableOrder::FormatLevelColumns(c.volume, c.orders, &shares, &count);
        EXPECT_EQ(c.shares, std::string(shares.GetString()));
        EXPECT_EQ(c.count, std::string(count.GetString()));
    }
}

TEST_F(HKOrderBookTest, AQuoteFillsTheBestPricesAndTheLevels) {
    auto table = Table();
    EXPECT_EQ("买入价", std::string(table->GetCellText(0, 1).GetString()));
    Deliver(*table, HKQuoteAnswer(stock->code, HKDay()), &panelView);
    EXPECT_EQ("-10.180 ", std::string(table->GetBidPriceText().GetString()));
    EXPECT_EQ("+10.200 ", std::string(table->GetAskPriceText().GetString()));
    EXPECT_EQ(" 100 (001)", std::string(table->GetCellText(0, 4).GetString()));
    EXPECT_EQ(" 250 (010)", std::string(table->GetCellText(0, 17).GetString()));
    EXPECT_EQ(1u, panelView.redrawn.size());
}

TEST_F(HKOrderBookTest, ItAsksNothingButListsItsStockForThePage) {
    auto table = Table();
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    StockUserInfo* asked = nullptr;
    // Starts at -1 so that the 0 expected below proves MakeAsk wrote the length.
    int length = -1;
    EXPECT_EQ(nullptr, table->MakeAsk(&asked, 3, &length, 0, &stocks, &packets, &lengths));
    EXPECT_EQ(0, length);
    ASSERT_EQ(1u, stocks.size());
    EXPECT_TRUE(stocks[0]->code == stock->code);
    EXPECT_TRUE(packets.empty());
}

TEST_F(HKOrderBookTest, WhileTheOrderBooksAreSwitchedOffTheBookKeepsWhatItShows) {
    auto table = Table();
    // Switched only after the table is built, so the packet alone is what gets ignored: the record
    // keeps its zeros and the price text stays empty.
    hkOrderBookSwitch = 1;
    Deliver(*table, HKQuoteAnswer(stock->code, HKDay()), &panelView);
    EXPECT_EQ(0, table->GetRecord().bidVolumes[0]);
    EXPECT_TRUE(table->GetBidPriceText().IsEmpty());
}

TEST_F(HKOrderBookTest, TheRatioBarSplitsTheWidthByTheBidShare) {
    const struct {
        bool withQuote;
        double bidShare;
    } cases[] = {
        // Bids 1500 of 2250 shares.
        {true, 2.0 / 3},
        // No volumes: the middle.
        {false, 0.5},
    };
    for (const auto& c : cases) {
        // A new table for each case, as volumes left from the first would move the bar in the case
        // without a quote.
        auto table = Table();
        if (c.withQuote)
            Deliver(*table, HKQuoteAnswer(stock->code, HKDay()), &panelView);
        ChartCanvas canvas(260, 420, kPaper);
        table->Draw(&canvas.dc, &panelView);
        RECT r{};
        table->GetRect(&r);
        const RECT bar = Item(*table, 10);
        const int y = (bar.top + bar.bottom) / 2;
        int firstAsk = r.left;
        // Walks right from the table's left edge at the bar's middle height until the bid colour
        // ends. With a width of 240 that should be after about 160 pixels for a share of 2/3 and
        // 120 for the even split; the tolerance of 1.5 absorbs rounding.
        while (firstAsk < r.right && canvas.At(firstAsk, y) == kBidBar)
            ++firstAsk;
        EXPECT_NEAR((r.right - r.left) * c.bidShare, firstAsk - r.left, 1.5) << c.bidShare;
        // The rest up to the right edge must be the ask colour, so a gap or a divider line inside
        // the bar fails too.
        for (int x = firstAsk; x < r.right; ++x)
            ASSERT_EQ(kAskBar, canvas.At(x, y)) << x;
    }
}

TEST_F(HKOrderBookTest, TheBandShowsTheBestPricesInTheirColoursAndTheTitleStaysInsideTheTable) {
    auto table = Table();
    Deliver(*table, HKQuoteAnswer(stock->code, HKDay()), &panelView);
    ChartCanvas canvas(260, 420, kPaper);
    table->Draw(&canvas.dc, &panelView);
    const RECT item2 = Item(*table, 2);
    const RECT item3 = Item(*table, 3);
    // The right edge of item 2 parts the band: the bid price is sought to its left and the ask
    // price to its right, each checked for its own colour and for the absence of the other's.
    const int divider = item2.right;
    const RECT bidBand{2, item2.top + 1, divider, item3.bottom - 7};
    const RECT askBand{divider + 2, item2.top + 1, 238, item3.bottom - 7};
    // The bid 10.180 lies below the previous close 10.190, the ask 10.200 above it.
    EXPECT_GT(CountColourIn(canvas, bidBand, ChartColor("下跌")), 0);
    EXPECT_EQ(0, CountColourIn(canvas, bidBand, ChartColor("上涨")));
    EXPECT_GT(CountColourIn(canvas, askBand, ChartColor("上涨")), 0);
    EXPECT_EQ(0, CountColourIn(canvas, askBand, ChartColor("下跌")));
    EXPECT_GT(CountColourIn(canvas, bidBand, kBidBar), 0) << "买";
    EXPECT_GT(CountColourIn(canvas, askBand, kAskBar), 0) << "卖";
    // Code and name are written between the table's top and the band, nothing above the table.
    EXPECT_EQ(0, 260 * 100 - CountColourIn(canvas, RECT{0, 0, 260, 100}, kPaper));
    EXPECT_GT(CountColourIn(canvas, RECT{0, 100, 240, item2.top - 1}, ChartColor("名称文本")), 0);
}

} // namespace
