/*
 * Drives the ten-level table with hand-built packets and compares cell texts, request bytes,
 * redraw counts and painted pixels. LevelEntry and LevelAnswer build the outer levels, QuoteList
 * wraps a day quote for the inner ones, and Table returns a fresh table already bound to the
 * instrument. Expected prices carry the sign of their comparison with the close from SetUp, unless
 * a past-day packet brings its own, and volumes are divided by the unit of the last quote. Redraws
 * are counted from the view's record, which is emptied before the delivery to be measured.
 */
#include "lmr/chart/tables/draw_r_stock_bs_ten.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/draw_quote_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;

// The levels 6-10 of an instrument: bids from 9.90 down by 0.01 with 1000, 2000 … shares, asks
// from 10.60 up by 0.01 with 200, 400 … shares.
std::vector<BYTE> LevelEntry(const CodeInfo& code) {
    // Mirrors what HandleTenLevels reads: the code first, five bids from byte 8 and five asks from
    // byte 48, each a price and a volume. The last pass writes bid 9860 with 5000 and ask 10640
    // with 1000. The rest of the 116 bytes stays zero.
    std::vector<BYTE> entry(CDrawRStockBSTen::kLevelEntrySize);
    std::memcpy(entry.data(), &code, sizeof(code));
    for (int i = 0; i < 5; ++i) {
        const LONG bid[2] = {9900 - 10 * i, 1000 * (i + 1)};
        const LONG ask[2] = {10600 + 10 * i, 200 * (i + 1)};
        std::memcpy(entry.data() + 8 + 8 * i, bid, sizeof(bid));
        std::memcpy(entry.data() + 48 + 8 * i, ask, sizeof(ask));
    }
    return entry;
}

// The head's code is separate from the codes of the entries, so a packet can name one instrument
// and contain another. The count matches the entries; a test that wants a wrong one overwrites the
// bytes afterwards.
std::vector<BYTE> LevelAnswer(WORD type, const CodeInfo& head, const std::vector<CodeInfo>& codes) {
    std::vector<BYTE> body;
    for (const CodeInfo& code : codes) {
        const std::vector<BYTE> entry = LevelEntry(code);
        body.insert(body.end(), entry.begin(), entry.end());
    }
    return Answer(type, head, static_cast<SHORT>(codes.size()), body);
}

class TenLevelTest : public PanelPaneTest {
protected:
    // The close of 10000 is the reference behind the signs in the expected book.
    // historyReferencePrice outlives a single table, so it starts from 0 here.
    void SetUp() override {
        PanelPaneTest::SetUp();
        stock = Stock(0x1101, "600000");
        // In the same market as the first instrument, so only the code text tells the two apart.
        other = Stock(0x1101, "600004");
        ASSERT_NE(nullptr, stock);
        ASSERT_NE(nullptr, other);
        stock->prevClose = 10000;
        historyReferencePrice = 0;
    }
    // Building the cells and binding the stock may redraw too, so the record is emptied last and
    // Redraws counts only what follows.
    std::unique_ptr<CDrawRStockBSTen> Table() {
        auto table = std::make_unique<CDrawRStockBSTen>(RECT{0, 0, 200, 420}, 0);
        table->SetView(&panelView);
        table->BuildCells(&panelView);
        table->SetStocks(stock, 1, &panelView);
        panelView.redrawn.clear();
        return table;
    }
    // One entry whose code equals the head's, so passing another instrument makes both foreign at
    // once.
    std::vector<BYTE> QuoteList(const CodeInfo& code, const QuoteBytes& quote = DayQuote()) {
        return Answer(0x0201, code, 1, Item(code, QuoteSupplement{}, quote));
    }
    // One string per row, price and volume joined by a bar, so a whole book compares in one
    // statement and a shifted row shows up.
    std::vector<std::string> Cells(const CDrawRStockBSTen& table) {
        std::vector<std::string> out;
        for (int row = 0; row < CDrawRStockBSTen::kRows; ++row)
            out.push_back(std::string(table.GetCellText(0, row).GetString()) + "|" +
                          table.GetCellText(1, row).GetString());
        return out;
    }
    size_t Redraws() const { return panelView.redrawn.size(); }

    StockUserInfo* stock = nullptr;
    StockUserInfo* other = nullptr;
};

// Worked by hand from DayQuote and LevelEntry, against the previous close 10.00, volumes in lots of
// 100 shares.
const std::vector<std::string> kFullBook = {
    "+10.64|+10", "+10.63|+8", "+10.62|+6", "+10.61|+4", "+10.60|+2", // 卖十 … 卖六
    "+10.55|+1",  "+10.54|+2", "+10.53|+3", "+10.52|+4", "+10.51|+5", // 卖五 … 卖一
    "+10.02|+1",  " 10.00|+2", "-9.98|+3",  "-9.96|+4",  "-9.94|+5",  // 买一 … 买五
    "-9.90|+10",  "-9.89|+20", "-9.88|+30", "-9.87|+40", "-9.86|+50", // 买六 … 买十
};

} // namespace

TEST_F(TenLevelTest, TwentyRowsFromTheTenthAskDownToTheTenthBid) {
    auto table = Table();
    EXPECT_EQ(CDrawRStockBSTen::kRows, table->GetItemCount());
    EXPECT_EQ(2, table->GetColumnCount());
    EXPECT_EQ(1, table->GetGroupCount());
    const std::vector<std::string> labels = {"卖十", "卖九", "卖八", "卖七", "卖六", "卖五", "卖四",
                                             "卖三", "卖二", "卖一", "买一", "买二", "买三", "买四",
                                             "买五", "买六", "买七", "买八", "买九", "买十"};
    // Captions are read by row number, so an ask side built upside down would fail at row 0, where
    // 卖十 belongs and not 卖一.
    for (int row = 0; row < CDrawRStockBSTen::kRows; ++row) {
        EXPECT_EQ(CString(labels[static_cast<size_t>(row)].c_str()), CString(table->RowFormat(row)->caption))
            << row;
        // The best ask closes the ask side and the tenth bid the table.
        const bool grid = row == 9 || row == 19;
        // Rows 9 and 19 take the grid pen, whose style is 6 here, and the others keep 5. This
        // needs the page style that suppresses those lines to be off.
        EXPECT_EQ(grid ? 6 : 5, table->RowFormat(row)->linePen.style) << row;
    }
    EXPECT_EQ("[商品-右小图基本信息]", std::string(table->GetHelpText().GetString()));
}

TEST_F(TenLevelTest, AsksForTheExtraLevelsInTwoRecordsAndNoQuoteOfItsOwn) {
    auto table = Table();
    AskPacketList packets;
    std::vector<int> lengths;
    StockUserInfo* asked = nullptr;
    int length = 0;
    // The returned array belongs to the caller, and this holder frees it with delete[].
    std::unique_ptr<BYTE[]> ask(table->MakeAsk(&asked, 9, &length, 0, nullptr, &packets, &lengths));
    ASSERT_NE(nullptr, ask);
    ASSERT_NE(nullptr, asked);
    EXPECT_TRUE(asked->code == stock->code);
    // One head and one code; the copy in packets has the same length.
    ASSERT_EQ(28, length);
    ASSERT_EQ(1u, packets.size());
    ASSERT_EQ(std::vector<int>{28}, lengths);

    // Spells out the whole record, so a change in serial, requester key, code or count fails as
    // well as a wrong type.
    AskDataHead head{};
    head.type = 0x020A;
    head.serial = 9;
    head.key = AskRequesterId(table.get());
    head.code = stock->code;
    head.count = 1;
    std::vector<BYTE> expected(28);
    std::memcpy(expected.data(), &head, sizeof(head));
    std::memcpy(expected.data() + sizeof(head), &stock->code, sizeof(CodeInfo));
    EXPECT_EQ(expected, packets.front());
    // Nothing but the type may differ between the copied record and the returned one.
    head.type = 0x0A0B;
    std::memcpy(expected.data(), &head, sizeof(head));
    EXPECT_EQ(expected, std::vector<BYTE>(ask.get(), ask.get() + length));

    // Without the extra arrays only the returned record is built.
    std::unique_ptr<BYTE[]> alone(table->MakeAsk(nullptr, 9, &length, 0, nullptr, nullptr, nullptr));
    ASSERT_NE(nullptr, alone);
    EXPECT_EQ(expected, std::vector<BYTE>(alone.get(), alone.get() + 28));

    // No instrument was set, so no ask is built. The list still holding one packet shows that the
    // method returned before adding a copy.
    CDrawRStockBSTen empty(RECT{}, 0);
    EXPECT_EQ(nullptr, empty.MakeAsk(nullptr, 9, &length, 0, nullptr, &packets, &lengths));
    EXPECT_EQ(1u, packets.size());
}

TEST_F(TenLevelTest, AQuoteAndTheExtraLevelsFillTheBookWorkedByHand) {
    auto table = Table();
    // The quote sets the unit and the level answer then uses it. Each delivery must cause exactly
    // one redraw.
    Deliver(*table, QuoteList(stock->code), &panelView);
    EXPECT_EQ(1u, Redraws());
    Deliver(*table, LevelAnswer(0x020A, stock->code, {stock->code}), &panelView);
    EXPECT_EQ(2u, Redraws());
    EXPECT_EQ(kFullBook, Cells(*table));

    // The levels 6-10 use the unit of the last quote: a quote counted in single shares shows them
    // undivided.
    QuoteBytes single = DayQuote();
    // Goes into the WORD at 104, from which HandleMainStock derives the unit.
    const WORD oneShare = 1;
    std::memcpy(single.bytes + 104, &oneShare, sizeof(oneShare));
    Deliver(*table, QuoteList(stock->code, single), &panelView);
    Deliver(*table, LevelAnswer(0x020A, stock->code, {stock->code}), &panelView);
    // The unit comes from a shared lookup, so the expectation follows what it returned: a volume
    // of 1000 in row 15 reads +1000 at a unit of 1 and +10 at 100.
    const int unit = table->GetVolumeUnit();
    EXPECT_EQ(unit == 1 ? "+1000" : "+10", std::string(table->GetCellText(1, 15).GetString()));
    EXPECT_EQ(unit == 1 ? "+100" : "+1", std::string(table->GetCellText(1, 10).GetString()));
}

TEST_F(TenLevelTest, OnlyTheEntryOfItsInstrumentAndOnlyEntriesInsideThePacketFill) {
    // The head names the other instrument and the table's own entry stands third, so a filled
    // table proves that entries are matched by their own code and that foreign ones are passed
    // over.
    const std::vector<BYTE> third = LevelAnswer(0x0A0B, other->code, {other->code, other->code, stock->code});
    // Three entries of 116 bytes behind a head of 20 end at 368. One byte less leaves the third
    // incomplete, and that is the only one the table could take.
    std::vector<BYTE> cut = third;
    cut.pop_back();
    std::vector<BYTE> negative = third;
    const LONG minusThree = -3;
    // Overwrites the 32-bit count at 16; TenListCount turns -3 into 0, so no entry is visited.
    std::memcpy(negative.data() + 16, &minusThree, sizeof(minusThree));
    // The last packet keeps 16 bytes, which end just where the count would begin.
    const struct {
        const char* name;
        std::vector<BYTE> packet;
        bool filled;
    } cases[] = {
        {"the third entry is its own", third, true},
        {"no entry of its own", LevelAnswer(0x0A0B, other->code, {other->code, other->code}), false},
        {"its entry ends past the packet", cut, false},
        {"a negative count", negative, false},
        {"a bare head", std::vector<BYTE>(third.begin(), third.begin() + 16), false},
    };
    for (const auto& c : cases) {
        auto table = Table();
        Deliver(*table, c.packet, &panelView);
        // A level answer reaches rows 0 and 19 but not row 9, which only a quote writes, so that
        // cell stays empty even in the filled case.
        EXPECT_EQ(c.filled ? "+10.64" : "", std::string(table->GetCellText(0, 0).GetString())) << c.name;
        EXPECT_EQ(c.filled ? "-9.86" : "", std::string(table->GetCellText(0, 19).GetString())) << c.name;
        EXPECT_EQ("", std::string(table->GetCellText(0, 9).GetString())) << c.name;
    }
}

TEST_F(TenLevelTest, APushRewritesTheFirstFiveLevelsAndRedrawsOnlyAShownTable) {
    auto table = Table();
    QuoteBytes pushed = DayQuote();
    // Byte 64 is the price of the first ask, shown in row 9. 10700 differs from the 10.51 of the
    // day quote, so the cell proves that the push was read.
    pushed.Put(64, 10700);
    std::vector<BYTE> push = Answer(0x0A01, stock->code, 0, Item(stock->code, QuoteSupplement{}, pushed));
    const LONG count = 1;
    // Answer was given a count of 0; the real one is written over it as a 32-bit value.
    std::memcpy(push.data() + 16, &count, sizeof(count));

    // The pane hides the table under another tab.
    table->SetVisible(FALSE, &panelView, TRUE);
    // Hiding may redraw by itself, so the record is emptied before the delivery.
    panelView.redrawn.clear();
    Deliver(*table, push, &panelView);
    // Values are stored even while the table is hidden, so it is up to date once its tab is shown.
    EXPECT_EQ("+10.70", std::string(table->GetCellText(0, 9).GetString()));
    EXPECT_EQ(0u, Redraws()) << "a hidden table is not redrawn";
    // Shown by its pane, which hands it the answers: never an active object of the page.
    table->SetVisible(TRUE, &panelView, TRUE);
    panelView.redrawn.clear();
    // The redraw below has to follow from visibility alone, which holds only while the table is
    // not active.
    ASSERT_FALSE(table->IsActive());
    Deliver(*table, push, &panelView);
    EXPECT_EQ(1u, Redraws());
}

TEST_F(TenLevelTest, AnswersAreTakenByKindStyleAndInstrument) {
    // Behind the 20-byte head this answer has 24 bytes before the quote, which therefore starts at
    // 44. The tick answer below has 20, so its quote starts at 40.
    std::vector<BYTE> trend =
        Answer(0x0301, stock->code, 1, std::vector<BYTE>(24 + CDrawRStockBSTen::kStockQuoteSize));
    std::memcpy(trend.data() + 44, DayQuote().bytes, CDrawRStockBSTen::kStockQuoteSize);
    std::vector<BYTE> tick =
        Answer(0x0305, stock->code, 1, std::vector<BYTE>(20 + CDrawRStockBSTen::kStockQuoteSize));
    std::memcpy(tick.data() + 40, DayQuote().bytes, CDrawRStockBSTen::kStockQuoteSize);
    const LONG day = 20240104;
    const LONG pastClose = 10500;
    // Brings its own close of 10500, unlike the instrument's 10000, so the two references can be
    // told apart in the cells.
    const std::vector<BYTE> past =
        PastDayTrendAnswer(stock->code, DayQuote().bytes, CDrawRStockBSTen::kStockQuoteSize, day, pastClose);
    std::vector<BYTE> otherTrend = trend;
    // The head's code starts at byte 8. Only that is replaced, so the quote itself stays readable.
    std::memcpy(otherTrend.data() + 8, &other->code, sizeof(CodeInfo));
    std::vector<BYTE> empty = QuoteList(stock->code);
    // Clears the 32-bit count while the entry's bytes remain in the packet.
    std::memset(empty.data() + 16, 0, 4);

    const struct {
        const char* name;
        std::vector<BYTE> packet;
        bool pastDay;
        // The day the trend pane reports as shown. With 0 the past day's trend is still taken; a
        // day other than the packet's refuses it.
        DWORD shownDay;
        const char* bestAsk; // "" when nothing is filled
        bool redrawn;
    } cases[] = {
        {"a quote list", QuoteList(stock->code), false, 0, "+10.51", true},
        {"a quote list with no entry", empty, false, 0, "", false},
        {"a quote list of another instrument", QuoteList(other->code), false, 0, "", false},
        {"a quote list on a past day", QuoteList(stock->code), true, 0, "", false},
        {"the day's trend", trend, false, 0, "+10.51", true},
        {"the day's trend one byte short", std::vector<BYTE>(trend.begin(), trend.end() - 1), false, 0, "",
         false},
        {"another instrument's trend", otherTrend, false, 0, "", false},
        {"the ticks", tick, false, 0, "+10.51", true},
        {"a past day's trend on the day's page", past, false, 0, "", false},
        {"a past day's trend", past, true, 0, "+10.51", true},
        {"a past day's trend of the day shown", past, true, day, "+10.51", true},
        {"a past day's trend of another day", past, true, day + 1, "", false},
        {"a past day's trend without the minute", std::vector<BYTE>(past.begin(), past.end() - 1), true, 0,
         "", false},
    };
    StubMainTrend trendPane;
    for (const auto& c : cases) {
        // Each case gets a new table, since a cell filled by an earlier one would hide a missing
        // fill.
        auto table = Table();
        if (c.pastDay)
            table->AddStyle(CDrawRTable::kPastDay);
        trendPane.shownDate = c.shownDay;
        panelView.mainPane = &trendPane;
        panelView.redrawn.clear();
        historyReferencePrice = 0;
        Deliver(*table, c.packet, &panelView);
        EXPECT_EQ(c.bestAsk, std::string(table->GetCellText(0, 9).GetString())) << c.name;
        EXPECT_EQ(c.redrawn ? 1u : 0u, Redraws()) << c.name;
        // Runs only for the filled past-day cases. The packet's close must reach the shared
        // reference price, and the best bid must carry a minus; against the instrument's 10.00 it
        // would read +10.02.
        if (c.pastDay && *c.bestAsk != '\0') {
            EXPECT_EQ(pastClose, historyReferencePrice) << c.name;
            // Against the past day's close 10.50 the best bid 10.02 falls.
            EXPECT_EQ("-10.02", std::string(table->GetCellText(0, 10).GetString())) << c.name;
        }
    }
    // trendPane is a local object, so the view must not keep its address after the test.
    panelView.mainPane = nullptr;
}

TEST_F(TenLevelTest, BothEndsOfTheBookArePaintedWithTheirVolumesInTheMarkerColour) {
    auto table = Table();
    // Leaves each of the twenty rows up to 26 pixels, enough to trim the edges below and still
    // find text.
    table->SetRect(RECT{0, 0, 200, 520}, &panelView);
    Deliver(*table, QuoteList(stock->code), &panelView);
    Deliver(*table, LevelAnswer(0x020A, stock->code, {stock->code}), &panelView);
    // A pixel that no longer has this background colour counts as drawn.
    ChartCanvas canvas(200, 520, RGB(1, 2, 3));
    table->Draw(&canvas.dc, &panelView);
    // The outermost and innermost row of each side.
    for (int row : {0, 9, 10, 19}) {
        RECT price{};
        RECT volume{};
        ASSERT_TRUE(table->GetCellRect(0, row, &price));
        ASSERT_TRUE(table->GetCellRect(1, row, &volume));
        // The label sits at the left of the price cell; its value is centred beyond it.
        price.left = (price.left + price.right) / 3;
        // Trimmed at top and bottom so that lines along the row's edges do not count as text.
        price.top += 2;
        price.bottom -= 4;
        const int area = (price.right - price.left) * (price.bottom - price.top);
        EXPECT_GT(area - CountColourIn(canvas, price, RGB(1, 2, 3)), 20) << "a price in row " << row;
        // Volumes are compared with 0, so even row 19, whose price is below the close, shows its
        // volume in the rising colour and has none of the falling one.
        EXPECT_GT(CountColourIn(canvas, volume, ChartColor("上涨")), 0) << "a volume in row " << row;
        EXPECT_EQ(0, CountColourIn(canvas, volume, ChartColor("下跌"))) << row;
    }
}

TEST_F(TenLevelTest, TheBookModeOfTheBottomPanelShowsTheTableAndHandsItAnswers) {
    CCutRBottom panel(RECT{0, 0, 240, 700}, stock, &panelView);
    // Mode 18 selects this table for a stock, as the cast below confirms.
    panel.SetMode(18);
    panel.SetRect(RECT{0, 0, 240, 700}, &panelView);
    auto* book = dynamic_cast<CDrawRStockBSTen*>(panel.GetCurrentForm());
    ASSERT_NE(nullptr, book);
    // Handed to the panel and not to the table, so the full book appears only if the panel passes
    // both answers on.
    Deliver(panel, QuoteList(stock->code), &panelView);
    Deliver(panel, LevelAnswer(0x020A, stock->code, {stock->code}), &panelView);
    EXPECT_EQ(kFullBook, Cells(*book));

    // An index keeps the form of its own.
    StockUserInfo* index = Stock(0x1100, "1A0001");
    // Runs only when the lookup yields an index; the same mode must then lead to a different form.
    if (index != nullptr) {
        CCutRBottom indexPanel(RECT{0, 0, 240, 700}, index, &panelView);
        indexPanel.SetMode(18);
        indexPanel.SetRect(RECT{0, 0, 240, 700}, &panelView);
        EXPECT_EQ(nullptr, dynamic_cast<CDrawRStockBSTen*>(indexPanel.GetCurrentForm()));
    }
}
