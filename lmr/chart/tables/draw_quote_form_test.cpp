/*
 * Feeds hand-built answer packets to the quote form, the index form and the title bar, and
 * compares the texts their cells then show. The fixture supplies a stock with a previous close and
 * builds forms with their view, rows and instrument already set; Deliver then passes the packet
 * bytes on with the fixture's view. Expected texts are worked out from the figures in the packet,
 * so a shifted offset or a changed unit appears as a wrong cell. Further tests send answers that
 * are cut short, carry another code or belong to another day, and the form must then stay as it
 * was.
 */
#include "lmr/chart/tables/draw_quote_form.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/settings/value_format.h"

#include <gtest/gtest.h>

#include "common/stock/market_kind.h"
#include "common/store/finance_tables.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using pane_testing::PaneTest;

using right_panel_testing::Answer;
using right_panel_testing::DayQuote;
using right_panel_testing::Item;
using right_panel_testing::QuoteBytes;

// Prices are held in thousandths, so the previous close of 10000 is the 10.00 that the price cells
// are compared with. A price above it begins with a plus, one below it with a minus and one equal
// to it with a space.
class QuoteFormTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        stock = Stock(0x1101, "600000");
        ASSERT_NE(nullptr, stock);
        stock->prevClose = 10000;
        // Without a five-day average there is nothing to divide by, so the volume ratio in row 33
        // shows the zero text until a test sets one.
        stock->avgVolume5 = 0;
    }
    // The form comes back with its rows built and its instrument set but without a quote. Its
    // value cells are still empty, which lets a test tell a refused answer from an accepted one.
    std::unique_ptr<CDrawRStockForm> Form(int kind, const StockUserInfo* instrument) {
        auto form = std::make_unique<CDrawRStockForm>(RECT{0, 0, 240, 600}, kind);
        form->SetView(&view);
        form->BuildRows(&view);
        form->SetStocks(instrument, 1, &view);
        return form;
    }
    void Deliver(CUODrawObj& form, const std::vector<BYTE>& packet) {
        right_panel_testing::Deliver(form, packet, &view);
    }
    std::map<std::string, std::string> Values(const CDrawRStockForm& form) {
        std::map<std::string, std::string> out;
        for (int i = 0; i < form.GetItemCount(); ++i) {
            const TableLine* row = form.RowFormat(i);
            out[std::string(row->caption) + "#" + std::to_string(i)] = form.GetCellText(0, i).GetString();
        }
        return out;
    }
    StockUserInfo* stock = nullptr;
};

} // namespace

// Rows are numbered down the left block and then down the right, so row n stands beside row n +
// rows / 2. For a stock that puts 18 beside 0 and 35 beside 17; for an ETF the IOPV in 41 stands
// beside 20. Both blocks need the same length, and the fund's blank caption in row 35 fills its
// right block up to 18.
TEST_F(QuoteFormTest, RowsOfEachKindLineUpSideBySide) {
    const struct {
        int kind;
        int rows;
        std::vector<std::pair<int, const char*>> captions;
    } cases[] = {
        {CDrawRStockForm::kStock,
         36,
         {{0, "委比"},
          {5, "卖①"},
          {6, "买①"},
          {15, "换手"},
          {16, "现手"},
          {17, "外盘"},
          {18, " 委差"},
          {29, " 均价"},
          {33, " 量比"},
          {34, " 总额"},
          {35, " 内盘"}}},
        {CDrawRStockForm::kBond,
         34,
         {{15, "换手"}, {16, "利息"}, {17, " 委差"}, {32, " 量比"}, {33, " 全价"}}},
        {CDrawRStockForm::kFund,
         36,
         {{15, "净值"}, {16, "外盘"}, {17, "累计净值"}, {34, " 内盘"}, {35, " "}}},
        {CDrawRStockForm::kEtf,
         42,
         {{0, "股票卖⑤"}, {5, "ETF买①"}, {14, "股票买①"}, {19, "ETF卖⑤"}, {20, "成交"}, {41, " IOPV"}}},
    };
    for (const auto& c : cases) {
        auto form = Form(c.kind, stock);
        EXPECT_EQ(c.rows, form->GetItemCount()) << c.kind;
        EXPECT_EQ(c.rows / 2, form->GetRowCount()) << c.kind;
        EXPECT_EQ(2, form->GetGroupCount());
        for (const auto& [row, caption] : c.captions)
            EXPECT_STREQ(caption, form->RowFormat(row)->caption) << c.kind << " row " << row;
    }
}

TEST_F(QuoteFormTest, ARealTimeAnswerWritesTheValuesWorkedByHand) {
    auto form = Form(CDrawRStockForm::kStock, stock);
    // The three volumes are counted in shares and shown in hands of 100: 300 becomes +3, 600000
    // becomes +6000 and 400100 becomes +4001. Outer and inner volume add up to the day's 1000100
    // shares, which are 10001 hands and so read +1.00万 in row 14.
    QuoteSupplement supplement{};
    supplement.currentVolume = 300;
    supplement.outerVolume = 600000;
    supplement.innerVolume = 400100;
    Deliver(*form, Answer(0x0201, stock->code, 1, Item(stock->code, supplement, DayQuote())));
    // The latest price is 10500 against a previous close of 10000: row 12 shows the difference of
    // 500 as +0.50, and row 13 shows 500 / 10000 as +5.00%. The average in row 29 is amount over
    // volume, about 10500000 / 1000100 = 10.499, which rounds to +10.50.
    const std::map<int, std::string> expected = {
        {0, GetZeroValueText().GetString()}, // equal buy and sell volumes
        {1, "+10.55"},
        {5, "+10.51"},
        {6, "+10.02"},
        {7, " 10.00"},
        {10, "-9.94"},
        {11, "+10.50"},
        {12, "+0.50"},
        {13, "+5.00%"},
        {14, "+1.00万"},
        {15, " －"},
        {16, "+3"},
        {17, "+6000"},
        {19, "+1"},
        {23, "+5"},
        {24, "+1"},
        {28, "+5"},
        {29, "+10.50"},
        {30, " 10.00"},
        {31, "+10.60"},
        {32, "-9.90"},
        {33, GetZeroValueText().GetString()},
        {34, "+1050万"},
        {35, "+4001"},
    };
    for (const auto& [row, text] : expected)
        EXPECT_EQ(text, std::string(form->GetCellText(0, row).GetString()))
            << form->RowFormat(row)->caption << " " << row;
}

TEST_F(QuoteFormTest, ZeroChangeAndLargeVolumesReadAsTheTraderExpects) {
    // A latest price equal to the previous close is a real zero change and reads 0.00 in both
    // cells. The total changes its unit only above the limit: 10000 is still written out, 10001
    // becomes 1.00万 and 100000001 becomes 1.00亿.
    const struct {
        LONG latest;
        DWORD volume;
        const char* change;
        const char* percent;
        const char* total;
    } cases[] = {
        {10000, 10000, " 0.00", " 0.00", "+10000"},
        {10000, 10001, " 0.00", " 0.00", "+1.00万"},
        {10000, 100000001, " 0.00", " 0.00", "+1.00亿"},
    };
    for (const auto& c : cases) {
        auto form = Form(CDrawRStockForm::kStock, stock);
        QuoteBytes quote = DayQuote();
        // A hand of one share, stored at 104 of the quote, leaves the volume undivided. With 100
        // shares to a hand, 10001 would come down to 100 and never reach the limit this test is
        // about.
        const WORD oneShare = 1;
        std::memcpy(quote.bytes + 104, &oneShare, sizeof(oneShare));
        // The latest price sits at 12 of the quote and the total volume at 16, each 32 bits wide.
        quote.Put(12, c.latest);
        quote.Put(16, static_cast<LONG>(c.volume));
        Deliver(*form, Answer(0x0201, stock->code, 1, Item(stock->code, QuoteSupplement{}, quote)));
        EXPECT_EQ(c.change, std::string(form->GetCellText(0, 12).GetString()));
        EXPECT_EQ(c.percent, std::string(form->GetCellText(0, 13).GetString()));
        EXPECT_EQ(c.total, std::string(form->GetCellText(0, 14).GetString()));
    }
}

TEST_F(QuoteFormTest, AnswersThatDoNotConcernTheFormChangeNothing) {
    auto form = Form(CDrawRStockForm::kStock, stock);
    const std::vector<BYTE> item = Item(stock->code, QuoteSupplement{}, DayQuote());
    StockUserInfo* other = Stock(0x1201, "000001");
    // All packets go to the same form in turn, so a cell written by one would also fail the checks
    // after it. The third lacks only the last byte of its item: a quote that does not lie wholly
    // inside the packet must not be read even in part.
    const std::vector<std::vector<BYTE>> ignored = {
        Answer(0x0201, stock->code, 0, item), // no record
        Answer(0x0201, other->code, 1, Item(other->code, QuoteSupplement{}, DayQuote())),
        Answer(0x0201, stock->code, 1, std::vector<BYTE>(item.begin(), item.end() - 1)), // short
        Answer(0x0307, stock->code, 0, std::vector<BYTE>(300, 1)),      // ETF answer, stock form
        Answer(0x0301, stock->code, 5, std::vector<BYTE>(24 + 111, 1)), // short trend answer
    };
    for (const auto& packet : ignored) {
        Deliver(*form, packet);
        EXPECT_EQ(CString(), form->GetCellText(0, 11));
    }
    // The packet that follows is whole and carries the form's own code, so the style alone is the
    // reason for refusing it.
    form->AddStyle(CDrawRTable::kPastDay);
    Deliver(*form, Answer(0x0201, stock->code, 1, item));
    EXPECT_EQ(CString(), form->GetCellText(0, 11)) << "a past-day form takes no real-time answer";
}

TEST_F(QuoteFormTest, AnInstrumentWithAShorterQuoteIsReadOnlyWithinItsItem) {
    // An index's item carries an 80-byte quote: the form reads the figures there and nothing past it.
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(nullptr, index);
    index->prevClose = 10000;
    auto form = Form(CDrawRStockForm::kStock, index);
    std::vector<BYTE> item = Item(index->code, QuoteSupplement{}, DayQuote());
    // The packet now ends with the index's quote, 32 + 80 = 112 bytes into the item. A read at a
    // place only a stock's quote has, such as the hand size at 104, would leave the packet, while
    // the latest price at 12 is still inside.
    item.resize(32 + 80);
    Deliver(*form, Answer(0x0201, index->code, 1, item));
    EXPECT_EQ("+10.50", std::string(form->GetCellText(0, 11).GetString()));
}

TEST_F(QuoteFormTest, APastDayAnswerSetsTheHistoryReferenceBeforeWriting) {
    auto form = Form(CDrawRStockForm::kStock, stock);
    form->AddStyle(CDrawRTable::kPastDay);
    // The date sits where other answers keep their count; the previous close follows the head.
    std::vector<BYTE> packet = Answer(0x0304, stock->code, 0, std::vector<BYTE>(118, 0));
    const LONG date = 20230105;
    const LONG close = 10400;
    std::memcpy(packet.data() + 16, &date, 4);
    std::memcpy(packet.data() + 20, &close, 4);
    const QuoteBytes quote = DayQuote();
    std::memcpy(packet.data() + 24, quote.bytes, sizeof(quote.bytes));
    // The 20-byte head and the 118 bytes behind it make 138, the length the form needs. The first
    // delivery is one byte short and must leave the cell empty; the second is whole.
    ASSERT_EQ(138u, packet.size());
    Deliver(*form, std::vector<BYTE>(packet.begin(), packet.begin() + 137));
    EXPECT_EQ(CString(), form->GetCellText(0, 11));
    Deliver(*form, packet);
    // The close in the packet takes the place of the stock's own 10000 as the reference. The
    // change is therefore 10500 - 10400 = 100, shown as +0.10, where the stock's own close would
    // have given +0.50.
    EXPECT_EQ(10400, historyReferencePrice);
    EXPECT_EQ(CString("+10.50"), form->GetCellText(0, 11));
    EXPECT_EQ(CString("+0.10"), form->GetCellText(0, 12)) << "against that day's previous close";
}

TEST_F(QuoteFormTest, TheEtfFormTakesOnlyEtfCodesAndItsBasketFromTheEtfAnswer) {
    // Working on a copy leaves the fixture's stock in its own market, 0x1101, while the ETF gets
    // 0x1109.
    StockUserInfo etf;
    etf.CopyFrom(stock);
    etf.code.market = 0x1109;
    auto form = Form(CDrawRStockForm::kEtf, &etf);
    std::vector<BYTE> record(CDrawRStockForm::kEtfRecordSize, 0);
    QuoteBytes quote = DayQuote();
    // One record carries two sets of prices: the ETF's own quote starts at 40, and the first sell
    // price of the basket lies at 152 + 40 = 192.
    std::memcpy(record.data() + 40, quote.bytes, sizeof(quote.bytes));
    const LONG basketSell1 = 10600 * 1000;
    std::memcpy(record.data() + 152 + 40, &basketSell1, 4);
    std::memcpy(record.data() + 8, &stock->code, 8); // not an ETF code
    std::vector<BYTE> packet = Answer(0x0307, etf.code, 0, {});
    packet.resize(CDrawRStockForm::kEtfRecordSize);
    // The first 8 bytes stay as Answer wrote them, so the type 0x0307 survives. Everything from
    // the code onward comes from the record.
    std::memcpy(packet.data() + 8, record.data() + 8, CDrawRStockForm::kEtfRecordSize - 8);
    std::memcpy(packet.data() + 8, &etf.code, 8);
    // The market is stored low byte first, so this byte turns 0x1109 into 0x1101 and leaves the
    // rest of the code alone. The form has to test the kind as well as the class.
    packet[8] = 0x01; // market 0x1101: class 0x1000 but kind 1
    Deliver(*form, packet);
    EXPECT_EQ(CString(), form->GetCellText(0, 20));
    // Only the code is put back. That the cells fill now shows that the refusal before came from
    // the code and from nothing else in the packet.
    std::memcpy(packet.data() + 8, &etf.code, 8);
    Deliver(*form, packet);
    EXPECT_NE(CString(), form->GetCellText(0, 20));
    EXPECT_NE(CString(), form->GetCellText(0, 4)) << "basket sell ① from the ETF answer";

    auto live = Form(CDrawRStockForm::kEtf, &etf);
    // A quote list put together by hand: the type in the first two bytes, the count at 16 and the
    // single item from 20. It holds the ETF's own quote but no basket, so the form fills only in
    // part.
    std::vector<BYTE> list(20, 0);
    const WORD type = 0x0A01;
    const DWORD count = 1;
    std::memcpy(list.data(), &type, 2);
    std::memcpy(list.data() + 16, &count, 4);
    const std::vector<BYTE> item = Item(etf.code, QuoteSupplement{}, DayQuote());
    list.insert(list.end(), item.begin(), item.end());
    Deliver(*live, list);
    EXPECT_NE(CString(), live->GetCellText(0, 20)) << "the ETF's own latest price";
    EXPECT_EQ(CString(), live->GetCellText(0, 4)) << "the basket waits for the ETF answer";
    EXPECT_EQ(CString(), live->GetCellText(0, 41)) << "and so does the IOPV";
}

TEST_F(QuoteFormTest, TheAveragePriceHoldsOnHeavyAndThinDays) {
    // The first volume times 100 is 5000000000, above the 4294967295 that 32 bits can hold, so a
    // narrow product would wrap; the right average is 525000000 / 50000000 = 10.50. The second
    // case has no volume to divide by and must show the zero text.
    const struct {
        DWORD volume;
        float amount;
        std::string average;
    } cases[] = {
        {50000000u, 525000000.0f, "+10.50"},        // volume x 100 is past 32 bits
        {0u, 0.0f, GetZeroValueText().GetString()}, // no trade yet
    };
    for (const auto& c : cases) {
        auto form = Form(CDrawRStockForm::kStock, stock);
        QuoteBytes quote = DayQuote();
        quote.Put(16, static_cast<LONG>(c.volume));
        quote.PutFloat(20, c.amount);
        Deliver(*form, Answer(0x0201, stock->code, 1, Item(stock->code, QuoteSupplement{}, quote)));
        EXPECT_EQ(c.average, std::string(form->GetCellText(0, 29).GetString())) << c.volume;
    }
}

TEST_F(QuoteFormTest, TheVolumeRatioIsTheDaysPaceAgainstTheFiveDayAverage) {
    // 1 000 100 hands by minute 119 against a five-day average of 2 000 000 a day: the day runs at
    // V x T / (F5 x 120) of its usual pace, as the report's 量比 column and the trend's pane show it.
    stock->avgVolume5 = 2000000;
    QuoteSupplement supplement{};
    // Minutes count from zero, so index 119 means that 120 minutes have passed, which is the 120
    // in the divisor below. For a market with 240 trend points the ratio would be 1000100 x 240 /
    // 240000000 = 1.0001.
    supplement.minuteIndex = 119;
    auto form = Form(CDrawRStockForm::kStock, stock);
    Deliver(*form, Answer(0x0201, stock->code, 1, Item(stock->code, supplement, DayQuote())));
    const double pace = 1000100.0 * GetTrendPointCount(stock->code.market) / (2000000.0 * 120);
    // The leading sign mark is cut off before the number is parsed, and 0.005 allows for rounding
    // at the second decimal.
    EXPECT_NEAR(pace, std::stod(std::string(form->GetCellText(0, 33).GetString()).substr(1)), 0.005);
}

TEST_F(QuoteFormTest, TheTitleShowsCodeNameAndDelayMark) {
    CDrawRStockTitle title(RECT{0, 0, 240, 30});
    title.SetView(&view);
    title.Build(&view);
    {
        // The canvas starts in a colour of its own, so a background pixel counted here could only
        // have been painted by the title.
        ChartCanvas canvas(240, 30, RGB(1, 2, 3));
        title.Draw(&canvas.dc, &view);
        EXPECT_EQ(0, canvas.CountColour(ChartColor("背景"))) << "nothing without an instrument";
    }
    title.SetStocks(stock, 1, &view);
    EXPECT_STREQ("600000", title.RowFormat(0)->caption);
    EXPECT_EQ(CString("浦发银行"), title.GetCellText(0, 0));
    EXPECT_FALSE(title.IsDelayed());

    MarketKindEntry* entry = GetMarketTypeEntry(stock->code.market);
    ASSERT_NE(nullptr, entry);
    SHORT delay = 15;
    SHORT saved = 0;
    // The delay is a 16-bit field at 66 of an entry in the shared market table, so the saved value
    // goes back right after SetStocks; otherwise later tests would find a delayed market.
    // IsDelayed still answers true after that, because the title takes the delay over when its
    // instrument is set.
    std::memcpy(&saved, reinterpret_cast<BYTE*>(entry) + 66, 2);
    std::memcpy(reinterpret_cast<BYTE*>(entry) + 66, &delay, 2);
    title.SetStocks(stock, 1, &view);
    std::memcpy(reinterpret_cast<BYTE*>(entry) + 66, &saved, 2);
    EXPECT_TRUE(title.IsDelayed());
    ChartCanvas delayed(240, 30, RGB(1, 2, 3));
    title.Draw(&delayed.dc, &view);
    EXPECT_GT(delayed.CountColour(RGB(255, 0, 0)), 0) << "the red delay mark";

    // Taking the instrument away must also clear the name that the last one left in the cell.
    title.SetStocks(nullptr, 0, &view);
    EXPECT_EQ(CString(), title.GetCellText(0, 0));
}

TEST_F(QuoteFormTest, TheTitleRepaintsForItsOwnAnswersOfTheShownDay) {
    CDrawRStockTitle title(RECT{0, 0, 240, 30});
    title.SetView(&view);
    title.Build(&view);
    title.SetStocks(stock, 1, &view);
    // The two clicks differ only in height: 5 is accepted, while 25 is refused although it is
    // still inside the 30-pixel rectangle.
    EXPECT_TRUE(title.OnLButtonDblClk(0, 25, 5, &view));
    EXPECT_FALSE(title.OnLButtonDblClk(0, 25, 25, &view));

    const std::vector<BYTE> quote =
        Answer(0x0201, stock->code, 1, Item(stock->code, QuoteSupplement{}, DayQuote()));
    const std::vector<BYTE> past = Answer(0x0304, stock->code, 0, std::vector<BYTE>(118, 0));
    const std::vector<BYTE> empty = Answer(0x0201, stock->code, 0, {});
    // A live title reacts to the quote list 0x0201 and a past-day title to 0x0304, neither to the
    // other's type. A list with a count of 0 holds no item for the code, so it causes no repaint
    // either.
    const struct {
        bool pastDay;
        const std::vector<BYTE>* packet;
        bool repaints;
    } cases[] = {{false, &quote, true},
                 {false, &empty, false},
                 {false, &past, false},
                 {true, &quote, false},
                 {true, &past, true}};
    for (const auto& c : cases) {
        // One title runs through all the cases, so the style is set or removed each time, and the
        // list of redraws is emptied before each delivery to keep an earlier repaint from
        // counting.
        if (c.pastDay)
            title.AddStyle(CDrawRTable::kPastDay);
        else
            title.RemoveStyle(CDrawRTable::kPastDay);
        view.redrawn.clear();
        Deliver(title, *c.packet);
        EXPECT_EQ(c.repaints, !view.redrawn.empty()) << c.pastDay << " " << c.packet->size();
    }
}

namespace {

// Builds the index record byte by byte: open, high, low and latest as 32-bit values from 0, the
// volume at 16, and the three counts as 16-bit values at 24, 26 and 28. Bytes that are not written
// stay zero.
std::vector<BYTE> IndexRecord(LONG latest, DWORD volume, WORD advancing, WORD declining, WORD members) {
    std::vector<BYTE> record(CDrawRIndexForm::kIndexQuoteSize, 0);
    const LONG open = 3000000;
    const LONG high = 3100000;
    const LONG low = 2950000;
    std::memcpy(record.data(), &open, 4);
    std::memcpy(record.data() + 4, &high, 4);
    std::memcpy(record.data() + 8, &low, 4);
    std::memcpy(record.data() + 12, &latest, 4);
    std::memcpy(record.data() + 16, &volume, 4);
    std::memcpy(record.data() + 24, &advancing, 2);
    std::memcpy(record.data() + 26, &declining, 2);
    std::memcpy(record.data() + 28, &members, 2);
    return record;
}

} // namespace

TEST_F(QuoteFormTest, TheIndexFormShowsVolumesCountsAndChanges) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(nullptr, index);
    index->prevClose = 3000000;
    // The unchanged count is members less advancing less declining: 20 - 5 - 3 = 12. With 2
    // members and 3 declining it would fall below zero, and with 7 - 7 - 0 it is zero; both show
    // dashes. A total of 54321 loses its decimals and reads +5万, while 123456789 keeps two as
    // +1.23亿. A latest price of 0 gives the zero text instead of a fall of 3000.00.
    const struct {
        LONG latest;
        DWORD volume;
        WORD advancing;
        WORD declining;
        WORD members;
        std::string total;
        std::string up;
        std::string flat;
        std::string change;
    } cases[] = {
        {3030000, 123456789, 5, 3, 20, "+1.23亿", " 5 ", " 12", "+30.00"},
        {3030000, 54321, 0, 3, 2, "+5万", " -- ", " -- ", "+30.00"},
        {3030000, 9999, 7, 0, 7, "+9999", " 7 ", " -- ", "+30.00"},
        {0, 9999, 7, 0, 7, "+9999", " 7 ", " -- ", GetZeroValueText().GetString()},
    };
    for (const auto& c : cases) {
        CDrawRIndexForm form(RECT{0, 0, 240, 300});
        form.SetView(&view);
        form.Build(&view);
        form.SetStocks(index, 1, &view);
        const std::vector<BYTE> record = IndexRecord(c.latest, c.volume, c.advancing, c.declining, c.members);
        std::vector<BYTE> packet = Answer(0x0703, index->code, 0, {});
        // Answer's head ends with a count at 16 to 19, but the index record begins at 16, so the
        // count is cut off before the record is added.
        packet.resize(16);
        packet.insert(packet.end(), record.begin(), record.end());
        Deliver(form, std::vector<BYTE>(packet.begin(), packet.end() - 1));
        EXPECT_EQ(CString(), form.GetCellText(0, 3)) << "a short answer writes nothing";
        Deliver(form, packet);
        EXPECT_EQ(c.total, std::string(form.GetCellText(0, 3).GetString())) << c.volume;
        EXPECT_EQ(c.up, std::string(form.GetCellText(0, 19).GetString())) << c.advancing;
        EXPECT_EQ(c.flat, std::string(form.GetCellText(0, 20).GetString())) << c.members;
        EXPECT_EQ(c.change, std::string(form.GetCellText(0, 1).GetString())) << c.latest;
        EXPECT_EQ(CString(" 昨收"), CString(form.RowFormat(11)->caption));
    }
}

TEST_F(QuoteFormTest, AQuoteListThatEndsBeforeItsCountIsIgnored) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(nullptr, index);
    auto form = Form(CDrawRStockForm::kStock, stock);
    CDrawRIndexForm indexForm(RECT{0, 0, 240, 300});
    indexForm.SetView(&view);
    indexForm.Build(&view);
    indexForm.SetStocks(index, 1, &view);
    // Copies of exactly the packet's bytes, so that a read past them is caught.
    const auto cut = [](const std::vector<BYTE>& packet, size_t size) {
        return std::vector<BYTE>(packet.begin(), packet.begin() + static_cast<long>(size));
    };
    // The count fills bytes 16 to 19. A size of 16 leaves none of it and 19 all but its last byte,
    // so in no case can it be read whole.
    for (size_t size : {16u, 17u, 19u}) {
        Deliver(*form, cut(Answer(0x0201, stock->code, 1, {}), size));
        EXPECT_EQ(CString(), form->GetCellText(0, 11)) << size;
        Deliver(indexForm, cut(Answer(0x0201, index->code, 1, {}), size));
        EXPECT_EQ(CString(), indexForm.GetCellText(0, 0)) << size;
    }
}

TEST_F(QuoteFormTest, TheTurnoverRateDividesByTheCirculatingHandsAndIsZeroForAnIndex) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(nullptr, index);
    // Field 11157 (circulating A shares, in hundreds) is element 9 of the record's figures.
    for (const CodeInfo& code : {stock->code, index->code}) {
        // Stock and index get the same figures, 980 hundreds or 98000, so the dash expected for
        // the index must come from its market and not from a missing record.
        auto* figures = new HisFinanceData{};
        figures->valid = 1;
        figures->figures[8] = 980.0f;
        ASSERT_TRUE(AddFinanceEntry(&code, figures));
    }
    // 98000 hands above 10000: 9800 / (98000 / 10000 × 100) = 10, shown in hundredths.
    EXPECT_EQ(CString("+0.10%"), TurnoverRateText(stock->code, 9800, 100, " －"));
    EXPECT_EQ(CString(" －"), TurnoverRateText(index->code, 9800, 100, " －"))
        << "an index circulates nothing";
    // This code shares the stock's market but has no entry in the store, so the caller's own
    // placeholder comes back, here one that differs from the placeholder used above.
    const CodeInfo unknown{0x1101, {'6', '9', '9', '9', '9', '9'}};
    EXPECT_EQ(CString(" -"), TurnoverRateText(unknown, 9800, 100, " -")) << "no finance record";
    // The finance store outlives the test, so the entries added above are released here.
    ReleaseFinanceData(1);
}
