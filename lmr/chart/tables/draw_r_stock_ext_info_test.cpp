/*
 * Feeds hand-built quote and level-extension answers to a shown table and checks the resulting
 * cell texts, redraw requests and painted pixels. The fixture resets one stock before each test,
 * Table shows a fresh table for it, and Deliver passes packets in through the panel view. Quote
 * and Extension build the two packet kinds, and Cells reads both blocks back as one list indexed
 * by Item. Expected numbers rest on a previous close of 10000, shown as 10.00, unless a test
 * changes it.
 */
#include "lmr/chart/tables/draw_r_stock_ext_info.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"

#include "lmr/settings/value_format.h"

#include <gtest/gtest.h>

#include "common/stock/market_kind.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;

// Differs from the four bar colours, so a bar can be told from untouched canvas by its pixels.
constexpr COLORREF kExtPaper = RGB(1, 2, 3);

// A level-extension entry: bid and ask totals with their average prices and the number of trades.
std::vector<BYTE> ExtensionEntry(const CodeInfo& code, LONG bids, LONG bidAverage, LONG asks, LONG askAverage,
                                 LONG trades) {
    // Starts out zeroed, so the fields the table does not read stay 0.
    std::vector<BYTE> entry(CDrawRStockExtInfo::kEntrySize);
    std::memcpy(entry.data(), &code, 8);
    // The added 8 skips the code copied above. HandleExtension reads the same fields at 80, 84,
    // 92, 96 and 104, because its record starts after the code.
    std::memcpy(entry.data() + 8 + 80, &bids, 4);
    std::memcpy(entry.data() + 8 + 84, &bidAverage, 4);
    std::memcpy(entry.data() + 8 + 92, &asks, 4);
    std::memcpy(entry.data() + 8 + 96, &askAverage, 4);
    std::memcpy(entry.data() + 8 + 104, &trades, 4);
    return entry;
}

class ExtInfoTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        stock = Stock(0x1101, "600000");
        ASSERT_NE(nullptr, stock);
        // In price units of a thousandth, so this is 10.00. The five-day average of 0 below makes
        // the volume ratio cell show the zero text.
        stock->prevClose = 10000;
        stock->avgVolume5 = 0;
    }
    std::unique_ptr<CDrawRStockExtInfo> Table() {
        const RECT rect{0, 0, 240, 420};
        return ShownTable(std::make_unique<CDrawRStockExtInfo>(rect, 0), panelView, stock, rect);
    }
    std::vector<BYTE> Quote(const QuoteBytes& quote = DayQuote()) {
        QuoteSupplement supplement{};
        // Inner and outer volume are in shares and come out in lots of 100: 40000 reads as 400 and
        // 60000 as 600.
        supplement.currentVolume = 300;
        supplement.innerVolume = 40000;
        supplement.outerVolume = 60000;
        return Answer(0x0201, stock->code, 1, Item(stock->code, supplement, quote));
    }
    // Only the totals vary; the averages of 9.95 and 10.56 lie on either side of the previous
    // close, so they come back with different markers.
    std::vector<BYTE> Extension(LONG bids, LONG asks) {
        return Answer(0x020A, stock->code, 1, ExtensionEntry(stock->code, bids, 9950, asks, 10560, 250));
    }
    // The items of both blocks, the first block's rows first.
    static std::vector<std::string> Cells(const CDrawRStockExtInfo& table) {
        return FirstColumnTexts(table, 2 * CDrawRStockExtInfo::kRows);
    }

    StockUserInfo* stock = nullptr;
};

TEST_F(ExtInfoTest, AQuoteAndTheLevelExtensionFillTheTwentySixCells) {
    auto table = Table();
    Deliver(*table, Quote(), &panelView);
    Deliver(*table, Extension(300, 600), &panelView);
    // Taken from the settings code instead of being written out, so the expectation follows
    // whatever text stands for zero there.
    const std::string zero = GetZeroValueText().GetString();
    // Worked by hand from the day's quote: previous close 10.00, last 10.50, 1 000 100 shares in lots
    // of 100, 10 500 000 traded; 250 trades; bids 300 at 9.95 on average, asks 600 at 10.56.
    const std::vector<std::string> expected = {
        "+10.50", "+0.50", "+5.00%", "+1.00万", "+300", "+1050.00万", "+11.00", "+250", "+400", "", "", "", "",
        "+10.50", " -", " 10.00", "+10.60", "-9.90", zero, "-9.00", "+4000", "+600", "+10.56", "-9.95", "+0.06万",
        "+0.03万",
    };
    EXPECT_EQ(expected, Cells(*table));
    // One redraw request for each delivered answer, however many cells it filled.
    EXPECT_EQ(2u, panelView.redrawn.size());
}

TEST_F(ExtInfoTest, TheVolumeRatioIsTheDaysPaceAgainstTheFiveDayAverage) {
    // Set before the table is made, because the base table works on its own copies of the stock
    // records handed to it.
    stock->avgVolume5 = 2000000;
    auto table = Table();
    QuoteSupplement supplement{};
    // The index counts from 0, so 119 means 120 minutes have passed, the figure used in the
    // divisor below.
    supplement.minuteIndex = 119;
    Deliver(*table, Answer(0x0201, stock->code, 1, Item(stock->code, supplement, DayQuote())), &panelView);
    const double pace = 1000100.0 * GetTrendPointCount(stock->code.market) / (2000000.0 * 120);
    const std::string ratio = Cells(*table)[CDrawRStockExtInfo::Item(1, 5)];
    // The first character is the marker and is cut off before parsing. The tolerance is half of
    // the last of two decimals.
    EXPECT_NEAR(pace, std::stod(ratio.substr(1)), 0.005) << ratio;
}

TEST_F(ExtInfoTest, AmountsAndVolumesChangeUnit) {
    auto table = Table();
    QuoteBytes quote = DayQuote();
    // A float cannot hold 123456789 exactly, but the nearest value still rounds to 1.23 亿.
    quote.PutFloat(20, 123456789.0f);
    Deliver(*table, Quote(quote), &panelView);
    EXPECT_EQ("+1.23亿", Cells(*table)[CDrawRStockExtInfo::Item(0, 5)]);
    // Without the level extension there are no trades yet.
    EXPECT_EQ(std::string(GetZeroValueText().GetString()), Cells(*table)[CDrawRStockExtInfo::Item(1, 7)]);
}

TEST_F(ExtInfoTest, TheAskBarRunsTwiceAsFarAsTheBidBarInTheirGradients) {
    auto table = Table();
    Deliver(*table, Quote(), &panelView);
    // Painted while both totals are still 0, and compared at the end as the picture without bars.
    ChartCanvas before(260, 440, kExtPaper);
    table->Draw(&before.dc, &panelView);
    Deliver(*table, Extension(300, 600), &panelView);
    ChartCanvas canvas(260, 440, kExtPaper);
    table->Draw(&canvas.dc, &panelView);
    const auto run = [&](const ChartCanvas& c, int row, int topInset, COLORREF top) {
        RECT cell{};
        EXPECT_TRUE(table->GetCellRectAt(CDrawRStockExtInfo::Item(0, row), &cell));
        const int y = cell.top + topInset;
        EXPECT_EQ(top, c.At(cell.left + 1, y)) << row;
        int x = cell.left;
        // Walks right along the top line of the bar, where the gradient still has its dark colour,
        // until the colour changes or the canvas ends. The length found is returned with the cell
        // width to measure it by.
        while (x < 260 && c.At(x, y) == c.At(cell.left, y))
            ++x;
        return std::pair{x - cell.left, cell.right - cell.left};
    };
    const auto [bid, cellWidth] = run(canvas, 12, 2, CDrawRStockExtInfo::kBidDark);
    const auto [ask, unused] = run(canvas, 11, 1, CDrawRStockExtInfo::kAskDark);
    // Bids are half of the asks, so their bar is 2 * width * 50 / 100, one cell width, against two
    // for the asks.
    EXPECT_NEAR(cellWidth, bid, 1);
    EXPECT_NEAR(2 * cellWidth, ask, 1);
    // Before any extension no bar is drawn.
    RECT cell{};
    table->GetCellRectAt(CDrawRStockExtInfo::Item(0, 12), &cell);
    EXPECT_EQ(0, CountColourIn(before, cell, CDrawRStockExtInfo::kBidDark));
}

TEST_F(ExtInfoTest, LimitPricesAreTenPercentFromThePreviousClose) {
    // Limits of 1100 and 900 follow, shown as 1.10 and 0.90 with the markers for above and below
    // the reference.
    stock->prevClose = 1000;
    auto table = Table();
    QuoteBytes quote = DayQuote();
    quote.Put(12, 1050);
    Deliver(*table, Quote(quote), &panelView);
    EXPECT_EQ("+1.10", Cells(*table)[CDrawRStockExtInfo::Item(0, 6)]);
    EXPECT_EQ("-0.90", Cells(*table)[CDrawRStockExtInfo::Item(1, 6)]);
}

// Each answer the table reads, cut at every length from a bare head to one byte short, each cut in a
// buffer exactly as long so that the sanitizer stops any read past it: a cut quote is refused whole,
// and a cut extension list is read as far as it holds, the table's own entry first.
TEST_F(ExtInfoTest, AnAnswerCutShortIsRefusedOrReadOnlyAsFarAsItCame) {
    const StockUserInfo* other = Stock(0x1101, "600036");
    ASSERT_NE(nullptr, other);
    std::vector<BYTE> entries = ExtensionEntry(stock->code, 300, 9950, 600, 10560, 250);
    const std::vector<BYTE> next = ExtensionEntry(other->code, 1, 1, 1, 1, 1);
    entries.insert(entries.end(), next.begin(), next.end());
    const struct {
        const char* what;
        std::vector<BYTE> answer;
        size_t takenFrom;
    } cases[] = {
        {"quote", Quote(), Quote().size()},
        {"level extension", Answer(0x020A, stock->code, 2, entries), 20 + CDrawRStockExtInfo::kEntrySize},
    };
    for (const auto& c : cases) {
        auto table = Table();
        const std::vector<std::string> before = Cells(*table);
        // The cuts grow and share one table, so the short ones must come first: once an answer has
        // filled the cells they stay filled, and a later comparison with the empty state would
        // fail. Cuts of 16 to 19 bytes end inside the 20-byte list head.
        for (size_t cut = 16; cut <= c.answer.size(); ++cut) {
            SCOPED_TRACE(testing::Message()
                         << c.what << ", " << cut << " of " << c.answer.size() << " bytes");
            Deliver(*table,
                    std::vector<BYTE>(c.answer.begin(), c.answer.begin() + static_cast<std::ptrdiff_t>(cut)),
                    &panelView);
            if (cut < c.takenFrom)
                ASSERT_EQ(before, Cells(*table));
            else
                ASSERT_NE(before, Cells(*table));
        }
    }
}

} // namespace
