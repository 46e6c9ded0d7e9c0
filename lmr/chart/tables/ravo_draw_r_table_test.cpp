/*
 * Checks the quote panel from request to pixels: what it asks for, which records it accepts, how
 * it words the change and what it draws. The first fixture builds 0x0201 replies and pushes by
 * hand and delivers them as packet events, then reads the result through QuoteSlot, ChangeText or
 * a recorded drawing. Its prices are raw values against a previous close of 10000, so 10250 stands
 * for 10.25. The last test sends the panel's request to the demo market and feeds the answers back
 * the same way.
 */
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/tables/ravo_draw_r_table.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/stock/data_head.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/draw_recorder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kline_answers::QuoteFields;
using kline_answers::QuoteListBytes;

// Slots 4 and 5 of a stock's record are its volume and amount fields; the panel reads both as prices.
QuoteFields Quote(const CodeInfo& code, LONG latest, DWORD first, LONG second) {
    // Open, high and low are fixed, so tests vary just the latest price and the pair; they show as
    // 10.10, 10.50 and 9.90.
    QuoteFields q;
    q.code = code;
    q.open = 10100;
    q.high = 10500;
    q.low = 9900;
    q.latest = latest;
    q.volume = first;
    // The amount field is a float but the panel reads its four bytes as a LONG, so the integer's
    // bits are stored unchanged; a numeric conversion would give another slot 5.
    q.amount = std::bit_cast<float>(second);
    return q;
}

// Gives each test a panel showing 600000 and a second instrument, 600004, whose records must be
// ignored.
class RavoTableTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        stock = Stock(0x1101, "600000");
        other = Stock(0x1101, "600004");
        ASSERT_NE(stock, nullptr);
        ASSERT_NE(other, nullptr);
        // Every expected change and colour in these tests is computed from this close; it is set
        // before SetStocks hands the record to the table.
        stock->prevClose = 10000;
        table.SetView(&view);
        table.SetStocks(stock, 1, &view);
    }
    // A 0x0201 answer to the table's request with the quotes' records.
    std::vector<BYTE> RealTimeAnswer(const std::vector<QuoteFields>& quotes) {
        // The list already has room for a header at its front. The new header overwrites just that
        // part, turning a push into a reply while the records stay as they are.
        const std::string list = QuoteListBytes(quotes);
        std::vector<BYTE> packet(list.begin(), list.end());
        AskDataHead head{};
        head.type = 0x0201;
        // The current serial, the table's requester id and the shown code mark the packet as the
        // reply to this table's own request.
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(&table);
        head.code = stock->code;
        head.count = static_cast<SHORT>(quotes.size());
        std::memcpy(packet.data(), &head, sizeof head);
        return packet;
    }
    void Deliver(const std::vector<BYTE>& packet) {
        // The event only points into the packet, which must stay alive until DeliverAnswer
        // returns.
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.data(), static_cast<int>(packet.size())};
        DeliverAnswer(table, &event, &view);
    }
    void Deliver(const std::string& bytes) { Deliver(std::vector<BYTE>(bytes.begin(), bytes.end())); }

    StockUserInfo* stock = nullptr;
    StockUserInfo* other = nullptr;
    CRavoDrawRTable table{RECT{0, 0, 360, 240}};
};

TEST_F(RavoTableTest, ItAsksForTheInstrumentsRealTimeRecord) {
    StockUserInfo* asked = nullptr;
    int length = 0;
    // MakeAsk returns an array the caller must free, hence the unique_ptr to BYTE[].
    std::unique_ptr<BYTE[]> ask(table.MakeAsk(&asked, 77, &length, 0, nullptr, nullptr, nullptr));
    ASSERT_EQ(length, 28);
    EXPECT_EQ(asked, table.GetStock());
    AskDataHead head{};
    std::memcpy(&head, ask.get(), sizeof head);
    EXPECT_EQ(head.type, 0x0201);
    EXPECT_EQ(head.serial, 77);
    EXPECT_EQ(head.key, AskRequesterId(&table));
    EXPECT_EQ(std::memcmp(&head.code, &stock->code, sizeof(CodeInfo)), 0);
    EXPECT_EQ(head.count, 1);
    // The body starts at byte 20 and holds the one code that head.count announces.
    EXPECT_EQ(std::memcmp(ask.get() + 20, &stock->code, sizeof(CodeInfo)), 0);
    EXPECT_FALSE(table.OnLButtonDown(0, 100, 100, &view)) << "a press does nothing";
}

TEST_F(RavoTableTest, OnlyTheShownInstrumentsRecordIsTaken) {
    // The other instrument's record comes first, so the walk has to pass over it and go on to find
    // the right one.
    Deliver(RealTimeAnswer({Quote(other->code, 777, 1, 2), Quote(stock->code, 10250, 10300, 10320)}));
    EXPECT_EQ(table.QuoteSlot(3), 10250);
    EXPECT_EQ(table.QuoteSlot(1), 10500);
    EXPECT_EQ(table.QuoteSlot(4), 10300);

    // These bytes go without the reply header, so they take the push path of OnAnswer.
    Deliver(QuoteListBytes({Quote(other->code, 555, 5, 6)}));
    EXPECT_EQ(table.QuoteSlot(3), 10250) << "a push of another instrument changes nothing";
    Deliver(QuoteListBytes({Quote(stock->code, 10400, 10300, 10320)}));
    EXPECT_EQ(table.QuoteSlot(3), 10400) << "a push of the instrument is its latest quote";

    // One byte short, the only record no longer fits in the packet, so the quote must stay at
    // 10400 and not become 9000.
    std::vector<BYTE> cut = RealTimeAnswer({Quote(stock->code, 9000, 1, 2)});
    cut.pop_back();
    Deliver(cut);
    EXPECT_EQ(table.QuoteSlot(3), 10400) << "a record that does not fit is not read";
}

// Walks both sides of the threshold: 10001 is up by 1 and shows 0.00, while 10000 is no rise and
// reads Down with a dash. A latest price of 0 must give that dash too, not a fall of 10.00.
TEST_F(RavoTableTest, TheChangeLineSaysUpOnlyForARiseOfAWholeUnit) {
    const struct {
        LONG latest;
        const char* text;
    } cases[] = {{10250, "Up 0.25 On The Day"},
                 {10001, "Up 0.00 On The Day"},
                 {9900, "Down -0.10 On The Day"},
                 {10000, "Down － On The Day"},
                 {0, "Down － On The Day"}};
    for (const auto& c : cases) {
        Deliver(RealTimeAnswer({Quote(stock->code, c.latest, 0, 0)}));
        EXPECT_EQ(std::string(table.ChangeText()), c.text) << c.latest;
    }
}

TEST_F(RavoTableTest, ThePanelDrawsTitlePricePairAndTheChangeInItsColour) {
    // Copies 20 letters and the terminating zero; the title keeps the first 16, so it ends at P.
    std::memcpy(stock->name, "ABCDEFGHIJKLMNOPQRST", 21);
    table.SetStocks(stock, 1, &view);
    const auto draw = [&](LONG latest, std::vector<std::string>* texts) {
        Deliver(RealTimeAnswer({Quote(stock->code, latest, 10300, 10320)}));
        ChartCanvas picture(360, 240, RGB(255, 255, 255));
        // The recorder must exist before Draw runs, as it collects the text calls in the order
        // they are made.
        platform::DrawRecorder recorder(picture.dc);
        table.Draw(&picture.dc, &view);
        for (const platform::DrawCall& call : recorder.Calls())
            texts->push_back(call.text);
        // Only pixels of the exact ink count. The change line is the only part drawn in pure red
        // or green, so the counts show its colour.
        int red = 0, green = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 360; ++x) {
                red += picture.At(x, y) == RGB(255, 0, 0);
                green += picture.At(x, y) == RGB(0, 255, 0);
            }
        return std::make_pair(red, green);
    };
    std::vector<std::string> up;
    const auto [upRed, upGreen] = draw(10250, &up);
    // Lists the texts in drawing order, so a moved row fails as well as a changed one. The last
    // value comes from the stock's previous close, the others from the quote.
    const std::vector<std::string> expected = {"600000  ABCDEFGHIJKLMNOP",
                                               "10.30",
                                               "/",
                                               "10.32",
                                               "Up 0.25 On The Day",
                                               "最高",
                                               "10.50",
                                               "最低",
                                               "9.90",
                                               "开盘",
                                               "10.10",
                                               "昨收",
                                               "10.00"};
    EXPECT_EQ(up, expected);
    EXPECT_GT(upRed, 20);
    EXPECT_EQ(upGreen, 0);
    std::vector<std::string> down;
    // A latest price of 0 lies 10000 below the close, which selects the green ink.
    const auto [downRed, downGreen] = draw(0, &down);
    EXPECT_EQ(downRed, 0);
    EXPECT_GT(downGreen, 20) << "a missing latest price reads as no change, in green";
}

// The table on a day of the demo market: its request goes to the market's answer routine as the page
// frame would send it, and the answer fills the quote.
class RavoTableDemoTest : public right_panel_testing::DemoDayFixture<RecordingUOView> {};

TEST_F(RavoTableDemoTest, TheDemoMarketsAnswerFillsTheQuoteAndOtherPushesChangeNothing) {
    CRavoDrawRTable table(RECT{0, 0, 360, 240});
    table.SetView(&view);
    table.SetStocks(stock, 1, &view);
    // The same serial goes into the request and into the batch that carries it.
    const BYTE serial = NextAskSerial(1);
    int length = 0;
    std::unique_ptr<BYTE[]> ask(table.MakeAsk(nullptr, serial, &length, 0, nullptr, nullptr, nullptr));
    ASSERT_EQ(length, 28);
    std::vector<AskPacket> packets{AskPacket(ask.get(), ask.get() + length)};
    SendAskBatch(serial, packets, {}, 0);
    Pump();
    const std::vector<std::string> answers = NewAnswers();
    // Stops here if the market gave no answer; the checks below would otherwise test an empty
    // quote.
    ASSERT_FALSE(answers.empty());
    // Chart objects of a page get answers as packet events.
    const auto hand = [&](const std::string& bytes) {
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<int>(bytes.size())};
        DeliverAnswer(table, &event, &view);
    };
    for (const std::string& answer : answers)
        hand(answer);
    const LONG latest = table.QuoteSlot(3);
    EXPECT_GT(latest, 0) << "the demo market's latest price";
    EXPECT_GT(table.QuoteSlot(1), 0) << "and its high";

    kline_answers::QuoteFields other;
    other.code = MakeBlankPaddedCode(0x1101, "600004");
    // A price 500 away from the shown one makes a wrongly accepted push visible in slot 3.
    other.latest = latest + 500;
    hand(kline_answers::QuoteListBytes({other}));
    EXPECT_EQ(table.QuoteSlot(3), latest) << "a push of another instrument";

    ChartCanvas picture(360, 240, RGB(255, 255, 255));
    table.Draw(&picture.dc, &view);
    // The demo price is not fixed, so the test works out the direction with the panel's own rule,
    // a rise of at least 1, and derives both the ink and the word from it.
    const bool up = latest - stock->prevClose >= 1;
    const COLORREF ink = up ? RGB(255, 0, 0) : RGB(0, 255, 0);
    int changeInk = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 360; ++x)
            changeInk += picture.At(x, y) == ink;
    EXPECT_GT(changeInk, 20);
    // A result of 0 from rfind at position 0 means that the line starts with the word.
    EXPECT_EQ(std::string(table.ChangeText()).rfind(up ? "Up " : "Down ", 0), 0u);
}

} // namespace
