/*
 * Feeds hand-built packets and single ticks to a CDrawRStockTick and checks the rows, cell texts,
 * scroll position and asks that come out. The tests share one fixture, which sets up the stock and
 * has helpers that make a list, build a tick answer addressed to it, deliver packets and read a
 * cell back. Some tests call AddTickRow directly to look at one row rule at a time, while others
 * go through DeliverAnswer, so that packet layout, addressing and length checks take part. Column
 * set 5 turns the same class into a list of indexes, which the later tests cover.
 */
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/tables/draw_tick_list.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using kline_answers::QuoteFields;
using kline_answers::QuoteListBytes;
using pane_testing::PaneTest;

// Volume is a running total, so a row's volume is the difference from the tick before. Bid and ask
// are fixed at 9990 and 10010: a price of 10010 trades at the ask, 9990 at the bid and 10000
// between them.
TickRecord Tick(SHORT minute, signed char second, LONG price, DWORD volume, signed char kind = 0) {
    TickRecord tick{};
    tick.minuteIndex = minute;
    tick.second = second;
    tick.price = price;
    tick.volume = volume;
    tick.bid = 9990;
    tick.ask = 10010;
    tick.kind = kind;
    return tick;
}

class TickListTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        stock = Stock(0x1101, "600000");
        ASSERT_NE(nullptr, stock);
        // Prices are in thousandths and are signed against this close, so 10070 reads "+10.07".
        stock->prevClose = 10000;
    }
    // The view and column set are given before the instrument. Each call makes a new list with no
    // earlier tick to compare against.
    std::unique_ptr<CDrawRStockTick> List(const StockUserInfo* instrument, int set, int height = 400) {
        auto list = std::make_unique<CDrawRStockTick>(RECT{0, 0, 240, height});
        list->SetView(&view);
        list->SetColumnSet(&view, set);
        list->SetStocks(instrument, 1, &view);
        return list;
    }
    // The packet is 156 bytes of lead, with the record count at 152, followed by 24-byte records.
    // The head carries the current serial and the requester id of the given list, so an answer has
    // to be built for the list that is to take it.
    std::vector<BYTE> TickAnswer(const CDrawRStockTick& list, const std::vector<TickRecord>& ticks) {
        std::vector<BYTE> packet(156 + 24 * ticks.size(), 0);
        AskDataHead head{};
        head.type = 0x0305;
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(&list);
        head.code = stock->code;
        std::memcpy(packet.data(), &head, sizeof(head));
        const LONG count = static_cast<LONG>(ticks.size());
        std::memcpy(packet.data() + 152, &count, 4);
        std::memcpy(packet.data() + 156, ticks.data(), 24 * ticks.size());
        return packet;
    }
    // The event only points at the packet's bytes, so the packet must stay alive until
    // DeliverAnswer returns.
    void Deliver(CDrawRStockTick& list, const std::vector<BYTE>& packet) {
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.data(), static_cast<int>(packet.size())};
        DeliverAnswer(list, &event, &view);
    }
    std::string Text(const CDrawRStockTick& list, int column, int row) {
        return list.GetCellText(column, row).GetString();
    }
    StockUserInfo* stock = nullptr;
};

} // namespace

TEST_F(TickListTest, ATickAnswerShowsItsLastEighteenTicks) {
    auto list = List(stock, 0);
    std::vector<TickRecord> ticks;
    // Of 25 ticks the last 18 stay, so indexes 0 to 6 drop out. Row 0 is index 7, priced 10000 +
    // 70, and row 17 is index 24, priced 10000 + 240.
    for (int i = 0; i < 25; ++i)
        ticks.push_back(Tick(static_cast<SHORT>(i), 0, 10000 + 10 * i, 100u * (i + 1)));
    Deliver(*list, TickAnswer(*list, ticks));
    ASSERT_EQ(18, list->GetItemCount());
    EXPECT_EQ("+10.07", Text(*list, 1, 0)) << "the eighth tick comes first";
    EXPECT_EQ("+10.24", Text(*list, 1, 17));
    std::vector<BYTE> shortAnswer = TickAnswer(*list, ticks);
    shortAnswer.pop_back();
    auto other = List(stock, 0);
    Deliver(*other, shortAnswer);
    EXPECT_EQ(0, other->GetItemCount()) << "records that do not fit give nothing";
}

TEST_F(TickListTest, EachTickIsWrittenAgainstTheLastOne) {
    // Each case follows a first tick of minute 3, second 5, price 10000 and volume 200. In the
    // cases that must add no row, apart from the first, second and price also differ from that
    // tick, so only the named condition can hold the row back. "Below one hand more" grows by 250
    // - 200 = 50, short of a hand of 100.
    const struct {
        const char* what;
        TickRecord next;
        int detailMode;
        int rows;
        // Compared only when a second row is expected. A tick in the same minute shows just its
        // seconds, and a new minute shows the clock time.
        std::string time;
    } cases[] = {
        {"same price and second", Tick(3, 5, 10000, 300), 0, 1, ""},
        {"another second", Tick(3, 6, 10000, 300), 0, 2, "   .06s"},
        {"another minute", Tick(4, 0, 10010, 300), 0, 2, "09:34"},
        {"below one hand more", Tick(3, 9, 10010, 250), 0, 1, ""},
        {"volume going back", Tick(3, 9, 10010, 100), 0, 1, ""},
        {"kind 3 in detail mode 1", Tick(3, 9, 10010, 400, 3), 1, 1, ""},
        {"no price", Tick(3, 9, 0, 400), 0, 1, ""},
    };
    for (const auto& c : cases) {
        auto list = List(stock, 0);
        list->SetDetailMode(c.detailMode);
        // The first tick has nothing before it and still gets a row. Minute index 3 reads 09:33,
        // so the count starts from 09:30.
        list->AddTickRow(Tick(3, 5, 10000, 200), -1, 0, nullptr);
        ASSERT_EQ(1, list->GetItemCount()) << c.what;
        EXPECT_EQ("09:33", Text(*list, 0, 0));
        list->AddTickRow(c.next, -1, 0, nullptr);
        EXPECT_EQ(c.rows, list->GetItemCount()) << c.what;
        if (c.rows == 2) {
            EXPECT_EQ(c.time, Text(*list, 0, 1)) << c.what;
        }
    }
}

TEST_F(TickListTest, VolumesAreHandsWithTheBidAskMarker) {
    auto list = List(stock, 0);
    list->AddTickRow(Tick(1, 0, 10000, 1000), -1, 0, nullptr);
    // The growth is 1500 - 1000 = 500, or 5 hands, and the price equals the ask, which gives the
    // plus sign. The next tick also grows by 500 but trades at the bid, which gives the minus
    // sign.
    TickRecord atAsk = Tick(2, 0, 10010, 1500);
    list->AddTickRow(atAsk, -1, 0, nullptr);
    TickRecord atBid = Tick(2, 3, 9990, 2000);
    list->AddTickRow(atBid, -1, 0, nullptr);
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_EQ("+5", Text(*list, 2, 1));
    EXPECT_EQ("-5", Text(*list, 2, 2));
    EXPECT_EQ("   .03s", Text(*list, 0, 2));
}

TEST_F(TickListTest, FuturesTradesNameTheirNature) {
    // A change as large as the volume, up or down, means both sides opened or both closed, and no
    // change means the contracts changed hands. For a smaller change, its sign tells opening from
    // closing and the bid flag picks the side.
    const struct {
        int volume;
        int change;
        BOOL atBid;
        const char* nature;
    } cases[] = {{2, 2, FALSE, "双开仓"}, {2, -2, FALSE, "双平仓"}, {2, 0, TRUE, "换手"},
                 {3, -1, TRUE, "空平仓"}, {3, -1, FALSE, "多平仓"}, {3, 1, TRUE, "多开仓"},
                 {3, 1, FALSE, "空开仓"}};
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.nature), GetFuturesTradeNature(c.volume, c.change, c.atBid))
            << c.volume << c.change;
}

TEST_F(TickListTest, OuterFuturesWaitForTheirSettlementReference) {
    DemoKind kind{0x5301, "外盘期货", {{"CL2501", "原油2501", "YY"}}, {{540, 900}}, 1000, 2};
    // The market is registered before the lookup because the code belongs to it.
    ASSERT_TRUE(RegisterBourseInfo(BuildDemoMarket(0x5300, "外盘", {kind})));
    StockUserInfo* oil = Stock(0x5301, "CL2501");
    ASSERT_NE(nullptr, oil);
    auto list = List(oil, 3);
    list->AddTickRow(Tick(1, 0, 10100, 100), -1, 0, nullptr);
    // Without a settlement price there is nothing to draw against, so both rows wait in the buffer
    // with three entries each, 2 x 3 = 6, and the change column stays empty.
    list->AddTickRow(Tick(2, 0, 10200, 12445), -1, 0, nullptr);
    EXPECT_EQ(2, list->GetItemCount());
    EXPECT_EQ(6, list->GetBufferedCount()) << "time, price and row of each row";
    EXPECT_EQ("", Text(*list, 2, 0));

    // A real-time quote brings the settlement price: the rows are drawn against it.
    std::vector<BYTE> answer(20, 0);
    const WORD type = 0x0A01;
    // Only the type and the count are filled in. The serial and key stay zero, as this quote is
    // pushed and answers no ask.
    const DWORD count = 1;
    std::memcpy(answer.data(), &type, 2);
    std::memcpy(answer.data() + 16, &count, 4);
    // An item is a 32-byte head, with the code at 0 and the minute at 8, followed by a 96-byte
    // quote. Within the quote the latest price is at 12, the volume at 16 and the settlement at
    // 40.
    std::vector<BYTE> item(32 + 96, 0);
    std::memcpy(item.data(), &oil->code, 8);
    const SHORT minute = 3;
    std::memcpy(item.data() + 8, &minute, 2);
    const LONG price = 10300;
    const LONG settlement = 10000;
    const DWORD volume = 12445;
    std::memcpy(item.data() + 32 + 12, &price, 4);
    std::memcpy(item.data() + 32 + 16, &volume, 4);
    std::memcpy(item.data() + 32 + 40, &settlement, 4);
    answer.insert(answer.end(), item.begin(), item.end());
    Deliver(*list, answer);
    EXPECT_EQ(10000, list->GetReferencePrice());
    EXPECT_EQ(0, list->GetBufferedCount());
    // The first buffered tick at 10100 is now measured against 10000, a rise of 100 thousandths.
    EXPECT_EQ("+0.10", Text(*list, 2, 0));
    EXPECT_EQ("+10.10", Text(*list, 1, 0));
    // The two waiting rows are joined by one from the quote itself, at minute 3.
    EXPECT_EQ(3, list->GetItemCount());
}

TEST_F(TickListTest, OuterFuturesVolumesAbove10000ReadInWan) {
    DemoKind kind{0x5001, "外盘", {{"GC2501", "黄金2501", "HJ"}}, {{540, 900}}, 1000, 2};
    ASSERT_TRUE(RegisterBourseInfo(BuildDemoMarket(0x5000, "外盘期货", {kind})));
    StockUserInfo* gold = Stock(0x5001, "GC2501");
    ASSERT_NE(nullptr, gold);
    auto list = List(gold, 0);
    // The first row shows its whole volume, 12345, as 1.23 wan. The second shows the growth, 22344
    // - 12345 = 9999, one short of the switch to wan. Both trade between bid and ask, so a space
    // stands where the sign would be.
    list->AddTickRow(Tick(1, 0, 10000, 12345), -1, 0, nullptr);
    list->AddTickRow(Tick(2, 0, 10000, 22344), -1, 0, nullptr);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ(" 1.23万", Text(*list, 2, 0));
    EXPECT_EQ(" 9999", Text(*list, 2, 1));
}

TEST_F(TickListTest, TheWheelAndKeysScrollOnlyWhenRowsOverflow) {
    auto list = List(stock, 0, 120);
    for (int i = 0; i < 30; ++i)
        list->AddTickRow(Tick(static_cast<SHORT>(i), 0, 10000 + i, 100u * (i + 1)), -1, 0, nullptr);
    list->SetRect(RECT{0, 0, 240, 120}, &view);
    // With more rows than fit, the list rests at its newest rows, which puts the position above
    // zero.
    const int newest = list->GetScrollPos().y;
    EXPECT_GT(newest, 0);
    // The point 500, 500 lies outside the 240 by 120 rectangle, so the wheel is left unhandled.
    EXPECT_FALSE(list->OnMouseWheel(0, 120, 500, 500));
    // A wheel notch is 120 and moves one row: 240 goes back two rows, then -120 comes forward one,
    // ending at newest - 1.
    EXPECT_TRUE(list->OnMouseWheel(0, 240, 10, 50));
    EXPECT_EQ(newest - 2, list->GetScrollPos().y);
    EXPECT_TRUE(list->OnMouseWheel(0, -120, 10, 50));
    EXPECT_EQ(newest - 1, list->GetScrollPos().y);

    auto few = List(stock, 0, 400);
    few->AddTickRow(Tick(1, 0, 10000, 100), -1, 0, nullptr);
    EXPECT_FALSE(few->OnKeyDown(VK_DOWN, 1, 0, &view)) << "all rows fit";
    // The list was built with column set 0, so choosing it again changes nothing and returns 0.
    EXPECT_EQ(0, few->SetColumnSet(&view, 0));
}

namespace {

// Supplies a chosen set of instruments in place of a real market list and keeps a copy of the
// request, so that a test can check what was asked for.
class IndexListFrame : public pane_testing::AskRecordingFrame {
public:
    StockUserInfo* FillStockList(const StockLinkParam* record, int* count, std::vector<StockUserInfo*>* list,
                                 int*) override {
        asked = *record;
        *list = members;
        *count = static_cast<int>(members.size());
        return members.empty() ? nullptr : members.front();
    }
    // Not owned: the instruments pointed at must outlive every call to FillStockList.
    std::vector<StockUserInfo*> members;
    StockLinkParam asked{};
};

} // namespace

TEST_F(TickListTest, TheIndexListAsksForItsMarketsIndexesLeavingTheMiddleOfShenzhenOut) {
    StockUserInfo* index = Stock(0x1200, "2A01");
    ASSERT_NE(nullptr, index);
    IndexListFrame indexFrame;
    // Sized once and never grown, so the pointers handed to the frame stay valid.
    std::vector<StockUserInfo> others(30);
    for (int i = 0; i < 30; ++i) {
        others[static_cast<size_t>(i)].CopyFrom(index);
        // The copies share everything with the index but the last code character, which makes 30
        // distinct codes.
        others[static_cast<size_t>(i)].code.code[5] = static_cast<char>('A' + i);
        indexFrame.members.push_back(&others[static_cast<size_t>(i)]);
    }
    view.SetMainFrame(&indexFrame);
    auto list = List(index, 5);
    int length = 0;
    std::vector<StockUserInfo*> codes;
    std::unique_ptr<BYTE[]> ask(list->MakeAsk(nullptr, 9, &length, 0, &codes, nullptr, nullptr));
    // The ask has room for all 30 members, 20 + 8 x 30 = 260 bytes, although fewer codes are
    // written into it.
    ASSERT_EQ(20 + 8 * 30, length);
    EXPECT_EQ(0x100, indexFrame.asked.flags);
    AskDataHead head{};
    std::memcpy(&head, ask.get(), sizeof(head));
    EXPECT_EQ(0x0201, head.type);
    EXPECT_EQ(30, head.count);
    // Member j sits in slot j - 1, so member 19 is read at 20 + 8 x 18 = 164. Members 1 to 5 and
    // 19 to 29 are present, 5 + 11 = 16 codes, which is also the size of the returned list.
    for (int j = 1; j < 30; ++j) {
        CodeInfo slot{};
        std::memcpy(&slot, ask.get() + 20 + 8 * (j - 1), 8);
        // At most 20 codes are copied; the middle positions left empty do not count.
        const bool asked = j <= 5 || j >= 19;
        EXPECT_EQ(asked, slot == others[static_cast<size_t>(j)].code) << j;
    }
    EXPECT_EQ(16u, codes.size());
    // The view belongs to the fixture and outlives the local frame, so it must not keep pointing
    // at it.
    view.SetMainFrame(&frame);

    auto plain = List(stock, 0);
    EXPECT_EQ(nullptr, plain->MakeAsk(nullptr, 9, &length, 0, nullptr, nullptr, nullptr)) << "not an index";
}

TEST_F(TickListTest, AnIndexListReadsPushedQuotesOnlyWithinThePacket) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(nullptr, index);
    auto list = List(index, 5);
    // A bare head, a head without its count, and an item of a member whose market gives a quote
    // shorter than an index quote.
    for (size_t size : {16u, 18u, 20u + 32u + 40u}) {
        // The buffer is exactly as long as the case says. At 18 bytes only half of the four-byte
        // count at offset 16 is there.
        std::vector<BYTE> packet(size, 0);
        const WORD type = 0x0A01;
        std::memcpy(packet.data(), &type, 2);
        std::memcpy(packet.data() + 8, &index->code, 8);
        if (size > 20) {
            const LONG count = 1;
            std::memcpy(packet.data() + 16, &count, 4);
            const CodeInfo forex{0x8000, {'E', 'U', 'R', 'U', 'S', 'D'}};
            std::memcpy(packet.data() + 20, &forex, 8);
        }
        Deliver(*list, packet);
        EXPECT_EQ(0, list->GetItemCount()) << size;
    }
}

TEST_F(TickListTest, TheIndexListsRowsAreWrittenOnceEachAndAnAnswerWithoutUsableItemsKeepsThem) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    StockUserInfo* aShares = Stock(0x1100, "1A0002");
    StockUserInfo* bShares = Stock(0x1100, "1A0003");
    ASSERT_TRUE(index != nullptr && aShares != nullptr && bShares != nullptr);
    aShares->prevClose = 3000000;
    bShares->prevClose = 250000;
    auto list = List(index, 5);
    // The list's own answer (0x0201) when asked, else a pushed quote list (0x0A01).
    const auto deliver = [&](const std::vector<QuoteFields>& quotes, bool asked) {
        // One builder serves both kinds. Asked answers also need this list's requester id and the
        // index's code in the head, while pushed ones keep what the builder wrote.
        std::string bytes = QuoteListBytes(quotes);
        AskDataHead head{};
        std::memcpy(&head, bytes.data(), sizeof(head));
        head.serial = CurrentAskSerial();
        if (asked) {
            head.type = 0x0201;
            head.key = AskRequesterId(list.get());
            head.code = index->code;
        }
        std::memcpy(bytes.data(), &head, sizeof(head));
        Deliver(*list, std::vector<BYTE>(bytes.begin(), bytes.end()));
    };
    deliver({{aShares->code, 0, 0, 0, 0, 3010000}, {bShares->code, 0, 0, 0, 0, 249000}}, true);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ("A股指数", Text(*list, 0, 0));
    EXPECT_EQ("B股指数", Text(*list, 0, 1));
    // The texts are kept for comparison, so the checks below show which row changed without fixing
    // the number format.
    const std::string aBefore = Text(*list, 1, 0);
    const std::string bBefore = Text(*list, 1, 1);

    // A pushed quote of a listed index rewrites its row.
    deliver({{aShares->code, 0, 0, 0, 0, 2990000}}, false);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ("A股指数", Text(*list, 0, 0));
    EXPECT_NE(aBefore, Text(*list, 1, 0));
    EXPECT_EQ(bBefore, Text(*list, 1, 1));
    const std::string aPushed = Text(*list, 1, 0);

    // An answer whose items have no latest price, or no items at all, keeps the rows and their count.
    deliver({{aShares->code, 0, 0, 0, 0, 0}}, true);
    deliver({}, true);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ("B股指数", Text(*list, 0, 1));
    EXPECT_EQ(aPushed, Text(*list, 1, 0));
}

// The tick answer and a pushed quote cut at every length from a bare head to one byte short, each cut
// in a buffer exactly as long so that the sanitizer stops any read past it: a cut answer or item adds
// no row, the whole one adds its rows.
TEST_F(TickListTest, AnAnswerCutShortAddsNoRow) {
    kline_answers::QuoteFields quote;
    quote.code = stock->code;
    quote.minute = 3;
    quote.latest = 10100;
    quote.volume = 500;
    const std::string push = QuoteListBytes({quote});
    const struct {
        const char* what;
        // Takes the list because a tick answer must carry the id of the very list it goes to, and
        // that list is made inside the loop. The pushed quote names no list and ignores it.
        std::function<std::vector<BYTE>(const CDrawRStockTick&)> answer;
        int rows;
    } cases[] = {
        {"tick answer",
         [&](const CDrawRStockTick& list) {
             return TickAnswer(list, {Tick(1, 0, 10000, 100), Tick(2, 0, 10010, 300)});
         },
         2},
        {"pushed quote", [&](const CDrawRStockTick&) { return std::vector<BYTE>(push.begin(), push.end()); },
         1},
    };
    for (const auto& c : cases) {
        // One list takes every cut in turn, so a refused cut must leave nothing behind that would
        // spoil the whole answer at the end.
        auto list = List(stock, 0);
        const std::vector<BYTE> answer = c.answer(*list);
        // The tick answer is 156 + 2 x 24 = 204 bytes. A cut at 180 holds the first record whole,
        // yet it must add no row, because the count promises two.
        for (size_t cut = 16; cut <= answer.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << cut << " of " << answer.size() << " bytes");
            Deliver(*list,
                    std::vector<BYTE>(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(cut)));
            ASSERT_EQ(list->GetItemCount(), cut == answer.size() ? c.rows : 0);
        }
    }
}
