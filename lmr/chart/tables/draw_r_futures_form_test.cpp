/*
 * Drives the form with made-up packets and settings and checks the resulting cell texts, request
 * bytes and redraws. The fixture registers the markets and makes its own pane the view's current
 * one, because the form ignores quotes for a stock the view doesn't show. Form binds a fresh table
 * to an instrument, Deliver hands it a packet, and Cell and Label read the outcome back by value
 * and level. The cases move from row layout and requests through quotes, limits and order levels
 * to packets cut short.
 */
#include "lmr/chart/tables/draw_r_futures_form.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/futures_table_test_support.h"

#include "lmr/settings/value_format.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace futures_table_testing;
using Value = CDrawRFuturesForm::Value;

class FuturesFormTest : public PanelPaneTest {
protected:
    // The base sets up first; only then are the markets registered and the pane attached to the
    // view.
    void SetUp() override {
        PanelPaneTest::SetUp();
        RegisterFuturesMarkets();
        panelView.SetCurrentCut(&mainPane);
    }
    void TearDown() override {
        // Detached before the base tears down, so the view doesn't keep a pointer to a pane that
        // ends with the fixture.
        panelView.SetCurrentCut(nullptr);
        PanelPaneTest::TearDown();
    }
    // A form for the instrument, which the view shows too.
    std::unique_ptr<CDrawRFuturesForm> Form(WORD market, const char* code) {
        StockUserInfo* stock = Stock(market, code);
        // A non-fatal check, since the fatal ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_NE(nullptr, stock) << code;
        // Puts the same stock in the view's pane, without which FillQuote would return before
        // writing any cell.
        mainPane.SetStock(stock);
        const RECT rect{0, 0, 220, 500};
        return ShownTable(std::make_unique<CDrawRFuturesForm>(rect), panelView, stock, rect, stock);
    }
    static std::string Cell(const CDrawRFuturesForm& form, Value value, int level = 0) {
        const int item = form.ItemOf(value, level);
        // "(none)" tells a row that doesn't exist from a cell that is merely empty, a difference
        // several tests depend on.
        return item >= 0 ? form.GetCellText(0, item).GetString() : "(none)";
    }
    static std::string Label(const CDrawRFuturesForm& form, Value value, int level = 0) {
        const int item = form.ItemOf(value, level);
        return item >= 0 ? form.RowFormat(item)->caption : "(none)";
    }

    // The daily limits the form shows for one quote of a tick-group contract under the settings.
    struct LimitCase {
        const char* settings;
        const char* up;
        const char* down;
    };
    void ExpectLimits(std::initializer_list<LimitCase> cases) {
        for (const LimitCase& c : cases) {
            // Written before the form is made, because the form reads its settings when it is
            // given its stock. Each case needs a new form for the same reason.
            WriteFuturesSettings(c.settings);
            auto form = Form(kTickGroupMarket, "SR2501");
            Deliver(*form, FuturesQuoteAnswer(form->GetStock()->code, FuturesDay()), &panelView);
            EXPECT_EQ(c.up, Cell(*form, Value::kLimitUp)) << c.settings;
            EXPECT_EQ(c.down, Cell(*form, Value::kLimitDown)) << c.settings;
        }
    }

    // The pane whose stock counts as the one shown; a test can change it after Form to make the
    // two differ.
    CCutBase mainPane;
};

TEST_F(FuturesFormTest, RowsFollowTheMarket) {
    // Rows per block follow from the parts. Nine are common to the markets that aren't global
    // indexes; CU2501 adds two best prices and one limit for 12, NINE01 ten level rows for 19, and
    // IF2501 one limit and six level rows for 16. A global index has just 4.
    const struct {
        WORD market;
        const char* code;
        int rowsPerBlock;
        bool limits;
        bool bestPrices;
        int deepestLevel;
    } cases[] = {
        {0x4000, "CU2501", 12, true, true, 0},
        {kGlobalIndexMarket, "HSI", 4, false, false, 0},
        {kFiveLevelMarket, "NINE01", 19, false, false, 5},
        {kThreeLevelMarket, "IF2501", 16, true, false, 3},
    };
    for (const auto& c : cases) {
        auto form = Form(c.market, c.code);
        EXPECT_EQ(2 * c.rowsPerBlock, form->GetItemCount()) << c.code;
        EXPECT_EQ(c.rowsPerBlock, form->GetRowCount()) << c.code;
        EXPECT_EQ(c.limits, form->ItemOf(Value::kLimitUp) >= 0) << c.code;
        EXPECT_EQ(c.limits, form->ItemOf(Value::kLimitDown) >= 0) << c.code;
        EXPECT_EQ(c.bestPrices, form->ItemOf(Value::kAsk1) >= 0) << c.code;
        EXPECT_EQ(c.deepestLevel != 0, form->ItemOf(Value::kAskLevel, c.deepestLevel) >= 0) << c.code;
        // One level past the deepest must be absent. Where a market has no levels, this asks for
        // level 1.
        EXPECT_EQ(-1, form->ItemOf(Value::kAskLevel, c.deepestLevel + 1)) << c.code;
        // Each level's volume stands beside its price.
        for (int level = 1; level <= c.deepestLevel; ++level) {
            // The right block follows the left one in the item list, so a neighbour is exactly one
            // block length away.
            EXPECT_EQ(form->ItemOf(Value::kAskLevel, level) + c.rowsPerBlock,
                      form->ItemOf(Value::kAskLevelVolume, level));
            EXPECT_EQ(form->ItemOf(Value::kBidLevel, level) + c.rowsPerBlock,
                      form->ItemOf(Value::kBidLevelVolume, level));
        }
    }
    auto form = Form(kThreeLevelMarket, "IF2501");
    EXPECT_EQ("卖③", Label(*form, Value::kAskLevel, 3));
    EXPECT_EQ("买①", Label(*form, Value::kBidLevel, 1));
    EXPECT_EQ("[期货-右小图基本信息]", std::string(form->GetHelpText().GetString()));
}

TEST_F(FuturesFormTest, LevelMarketsAlsoAskForTheirOrderLevels) {
    for (const auto& [market, code, levels] :
         {std::tuple{WORD{0x4000}, "CU2501", false}, std::tuple{kFiveLevelMarket, "NINE01", true}}) {
        auto form = Form(market, code);
        AskPacketList packets;
        std::vector<int> lengths;
        int length = 0;
        // The request is an array the caller has to free, so the smart pointer is the array form.
        std::unique_ptr<BYTE[]> ask(form->MakeAsk(nullptr, 9, &length, 0, nullptr, &packets, &lengths));
        ASSERT_NE(nullptr, ask);
        // A 20-byte head plus one 8-byte code.
        EXPECT_EQ(28, length);
        EXPECT_EQ(0x0201, PacketType(std::vector<BYTE>(ask.get(), ask.get() + length)));
        // Fatal, because packets[0] is read next. The ordinary contract must add no packet at all.
        ASSERT_EQ(levels ? 1u : 0u, packets.size()) << code;
        if (levels) {
            AskDataHead head{};
            std::memcpy(&head, packets[0].data(), sizeof head);
            EXPECT_EQ(0x0209, head.type);
            EXPECT_EQ(9, head.serial);
            EXPECT_EQ(1, head.count);
            EXPECT_EQ(28, lengths[0]);
            // The code record after the head must repeat the code held inside the head at offset
            // 8.
            EXPECT_EQ(0, std::memcmp(packets[0].data() + 20, packets[0].data() + 8, 8));
        }
    }
}

TEST_F(FuturesFormTest, AQuoteFillsTheCellsAgainstTheSettlement) {
    auto form = Form(kTickGroupMarket, "SR2501");
    Deliver(*form, FuturesQuoteAnswer(form->GetStock()->code, FuturesDay()), &panelView);
    // Raw prices are tenths, with a settlement of 1000. The amplitude is (103.0 - 99.0) / 100.0 =
    // 4.00%, the ratio (30 - 10) / (30 + 10) = +50.00%, and the outer share 700 of 1000 = +70%.
    // The reference itself has a space for its sign.
    const struct {
        Value value;
        const char* text;
    } cells[] = {
        {Value::kAsk1, "+102.0"},         {Value::kBid1, "+101.9"},         {Value::kHigh, "+103.0"},
        {Value::kLow, "-99.0"},           {Value::kAverage, "+101.5"},      {Value::kAmplitude, " 4.00%"},
        {Value::kCurrentVolume, "+6"},    {Value::kOpenInterest, "+5000"},  {Value::kRatio, "+50.00%"},
        {Value::kOuter, "+700"},          {Value::kOuterShare, "+70%"},     {Value::kAskVolume1, "+10"},
        {Value::kBidVolume1, "+30"},      {Value::kOpen, "+101.0"},         {Value::kReference, " 100.0"},
        {Value::kPreviousClose, " 99.5"}, {Value::kTotalVolume, "+1200"},   {Value::kInterestChange, "+200"},
        {Value::kDifference, "+20"},      {Value::kInner, "+300"},          {Value::kInnerShare, "+30%"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(c.text, Cell(*form, c.value)) << static_cast<int>(c.value);
    EXPECT_EQ("+102.0", std::string(form->GetQuotePriceText().GetString()));
    EXPECT_EQ("+2.0", std::string(form->GetQuoteChangeText().GetString()));
    EXPECT_EQ("+2.00%", std::string(form->GetQuoteChangePctText().GetString()));
    // The view keeps the raw settlement, not the displayed 100.0.
    EXPECT_EQ(1000, panelView.GetTickReferencePrice());
    // One packet leads to one repaint, however many cells it fills.
    EXPECT_EQ(1u, panelView.redrawn.size());
}

TEST_F(FuturesFormTest, WithoutASettlementThePreviousCloseIsTheReference) {
    auto form = Form(kTickGroupMarket, "SR2501");
    FuturesQuote q = FuturesDay();
    // Offset 40 is the settlement and 12 the last price. Clearing the first makes the previous
    // close of 995 the reference, and the last price is set equal to it.
    q.Put(40, 0).Put(12, 995);
    Deliver(*form, FuturesQuoteAnswer(form->GetStock()->code, q), &panelView);
    EXPECT_EQ(" 99.5", Cell(*form, Value::kReference));
    // Blank because that price already stands in the reference row.
    EXPECT_EQ("", Cell(*form, Value::kPreviousClose));
    // The last price at the reference: zero change texts, not the placeholder.
    EXPECT_EQ(" 0.00", std::string(form->GetQuoteChangeText().GetString()));
    EXPECT_EQ(" 0.00%", std::string(form->GetQuoteChangePctText().GetString()));
}

TEST_F(FuturesFormTest, AQuoteOfAnInstrumentTheViewDoesNotShowIsNotDrawn) {
    auto form = Form(0x4000, "CU2501");
    // Changed after the form was bound, so the form still holds CU2501 while the view shows
    // AL2501. The quote matches the form but must leave its cells empty.
    mainPane.SetStock(Stock(0x4000, "AL2501"));
    Deliver(*form, FuturesQuoteAnswer(form->GetStock()->code, FuturesDay()), &panelView);
    EXPECT_EQ("", Cell(*form, Value::kHigh));
}

TEST_F(FuturesFormTest, APastDayFormTakesThePastDaysTrendOfTheDayItsPageShows) {
    const DWORD day = 20240104;
    const LONG pastClose = 995;
    // One past-day answer serves all the cases; only the form's style, the day shown and the
    // packet length vary.
    const std::vector<BYTE> past =
        PastDayTrendAnswer(Stock(kTickGroupMarket, "SR2501")->code, FuturesDay().bytes,
                           sizeof FuturesDay().bytes, day, pastClose);
    StubMainTrend trendPane;
    panelView.mainPane = &trendPane;
    // The high a new form shows once the answer reached it on a page showing the day, and the
    // reference kept for the page's tick lists.
    using Shown = std::pair<std::string, LONG>;
    const auto shownAfter = [&](const std::vector<BYTE>& packet, bool pastDayForm, DWORD shownDay) {
        auto form = Form(kTickGroupMarket, "SR2501");
        if (pastDayForm)
            form->AddStyle(CDrawRTable::kPastDay);
        trendPane.shownDate = shownDay;
        // This reference outlives a single form, so it is reset to show whether this very packet
        // set it.
        historyReferencePrice = 0;
        Deliver(*form, packet, &panelView);
        return Shown(Cell(*form, Value::kHigh), historyReferencePrice);
    };
    EXPECT_EQ(Shown("", 0), shownAfter(past, false, 0)) << "on the day's page";
    EXPECT_EQ(Shown("+103.0", pastClose), shownAfter(past, true, 0)) << "on a past day's page";
    // The answer is taken when the page shows its day or no day yet (0), and refused for the next
    // day. A refusal must leave both the cell and the kept reference untouched.
    EXPECT_EQ(Shown("+103.0", pastClose), shownAfter(past, true, day)) << "of the day shown";
    EXPECT_EQ(Shown("", 0), shownAfter(past, true, day + 1)) << "of another day";
    // A single missing byte at the end is enough for the whole answer to be refused.
    EXPECT_EQ(Shown("", 0), shownAfter({past.begin(), past.end() - 1}, true, 0)) << "without the minute";
    // trendPane is local to this test, so the view must let go of it before it is destroyed.
    panelView.mainPane = nullptr;
}

TEST_F(FuturesFormTest, DailyLimitsComeFromTheContractOrItsProduct) {
    // With a reference of 100.0 each percent is one whole price step, so 5 gives 105.0 and 95.0.
    // The contract's entry beats the product's, an entry that is zero, negative or no number
    // leaves both cells blank, and a tick alone creates no limits.
    ExpectLimits({
        {"[code]\nSR2501=5\n", "+105.0", "-95.0"},
        {"[code]\nSR=4\n", "+104.0", "-96.0"},
        {"[code]\nSR=4\nSR2501=6\n", "+106.0", "-94.0"},
        {"[code]\nSR2501=0\n", "", ""},
        {"[code]\nSR2501=abc\n", "", ""},
        {"[code]\nSR2501=-3\n", "", ""},
        {"[min]\nSR2501=1\n", "", ""},
    });
}

TEST_F(FuturesFormTest, TheExchangeTickMovesTheLimitsOntoItsSteps) {
    // The raw limits are 1035 and 965. A tick of 0.2 is 2 raw units, so they move to 1036 and 964;
    // a tick of 0.04 is 0.4 raw units, which rounds to 0 and switches the rounding off.
    ExpectLimits({
        // 103.5 and 96.5 lie between the steps of 0.2: up rounds up, down rounds down.
        {"[code]\nSR=3.5\n[min]\nSR=0.2\n", "+103.6", "-96.4"},
        {"[code]\nSR=3.5\n", "+103.5", "-96.5"},
        // A tick of less than half a price unit is no step: nothing is rounded.
        {"[code]\nSR=3.5\n[min]\nSR=0.04\n", "+103.5", "-96.5"},
    });
}

TEST_F(FuturesFormTest, EachOrderLevelLandsInTheRowNamingIt) {
    auto form = Form(kThreeLevelMarket, "IF2501");
    const CodeInfo code = form->GetStock()->code;
    Deliver(*form, FuturesQuoteAnswer(code, FuturesDay()), &panelView);
    // The body is the 8-byte code and then the level record, which puts the record at offset 28 of
    // the packet, where OnAnswer looks for it.
    Deliver(*form, Answer(0x0209, code, 1, [&] {
                std::vector<BYTE> body(8);
                std::memcpy(body.data(), &code, 8);
                const std::vector<BYTE> levels = OrderLevels();
                body.insert(body.end(), levels.begin(), levels.end());
                return body;
            }()),
            &panelView);
    // Level 1 is filled by the quote, levels 2 and 3 by the order-level answer, so the rows check
    // that the two packets join into one ladder.
    const struct {
        int level;
        const char* ask;
        const char* askVolume;
        const char* bid;
        const char* bidVolume;
    } rows[] = {
        {1, "+102.0", "+10", "+101.9", "+30"},
        {2, "+102.1", "+11", "+101.8", "+31"},
        {3, "+102.2", "+12", "+101.7", "+32"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.ask, Cell(*form, Value::kAskLevel, r.level)) << r.level;
        EXPECT_EQ(r.askVolume, Cell(*form, Value::kAskLevelVolume, r.level)) << r.level;
        EXPECT_EQ(r.bid, Cell(*form, Value::kBidLevel, r.level)) << r.level;
        EXPECT_EQ(r.bidVolume, Cell(*form, Value::kBidLevelVolume, r.level)) << r.level;
    }
}

TEST_F(FuturesFormTest, AnOrderLevelAnswerEndingBeforeItsCountIsNotRead) {
    auto form = Form(kFiveLevelMarket, "NINE01");
    const std::vector<BYTE> answer = Answer(0x0209, form->GetStock()->code, 1, {});
    // A packet of exactly 17 bytes, so that a read of the count past it is caught.
    const std::vector<BYTE> bare(answer.begin(), answer.begin() + 17);
    Deliver(*form, bare, &panelView);
    // No redraw shows that the packet was turned away before the repaint, not just that its levels
    // were left out.
    EXPECT_TRUE(panelView.redrawn.empty());
    EXPECT_EQ("", Cell(*form, Value::kAskLevel, 5));
}

TEST_F(FuturesFormTest, APushedBatchFillsTheLevelsFromTheEntryOfTheStock) {
    auto form = Form(kFiveLevelMarket, "NINE01");
    const CodeInfo code = form->GetStock()->code;
    CodeInfo other = code;
    other.code[0] = 'X';
    std::vector<BYTE> body;
    for (const CodeInfo& entryCode : {other, other, code}) {
        std::vector<BYTE> entry(8);
        std::memcpy(entry.data(), &entryCode, 8);
        std::vector<BYTE> levels = OrderLevels();
        // The entries of the other instrument are all zeros, so taking the wrong one would show in
        // the texts checked below.
        if (!(entryCode == code))
            std::fill(levels.begin(), levels.end(), BYTE{0});
        entry.insert(entry.end(), levels.begin(), levels.end());
        body.insert(body.end(), entry.begin(), entry.end());
    }
    // The head names the other instrument too; the form has to find its own data by the code in
    // each entry.
    std::vector<BYTE> push = Answer(0x0A0A, other, 3, body);
    // A count past the entries sent reads only the entries that are there.
    std::vector<BYTE> overcounted = push;
    const LONG many = 1000;
    // Overwrites the count at offset 16 of the head; the entries themselves stay the same.
    std::memcpy(overcounted.data() + 16, &many, 4);
    for (const std::vector<BYTE>& packet : {push, overcounted}) {
        Deliver(*form, packet, &panelView);
        EXPECT_EQ("+102.4", Cell(*form, Value::kAskLevel, 5));
        EXPECT_EQ("+34", Cell(*form, Value::kBidLevelVolume, 5));
    }
}

TEST_F(FuturesFormTest, AGlobalIndexOfTheQuotelessGroupShowsNoPrices) {
    auto form = Form(kQuotelessIndexMarket, "DJI");
    Deliver(*form, FuturesQuoteAnswer(form->GetStock()->code, FuturesDay()), &panelView);
    // The expected text comes from the formatter, so the test holds whatever placeholder is in
    // use.
    const std::string zero = GetZeroValueText().GetString();
    EXPECT_EQ(zero, Cell(*form, Value::kOpen));
    EXPECT_EQ(zero, Cell(*form, Value::kHigh));
    EXPECT_EQ(zero, Cell(*form, Value::kLow));
    // The last price is still shown, as only the open, high, low, bid and ask are suppressed for
    // this group.
    EXPECT_EQ("+10.20", std::string(form->GetQuotePriceText().GetString()));
}

// The quote and the pushed order levels cut at every length from a bare head to one byte short, each
// cut in a buffer exactly as long so that the sanitizer stops any read past it: a cut quote fills
// nothing, and a cut push is read as far as it holds, the form's own entry first.
TEST_F(FuturesFormTest, AnAnswerCutShortFillsNothingOrOnlyWhatCameWhole) {
    auto form = Form(kFiveLevelMarket, "NINE01");
    const CodeInfo code = form->GetStock()->code;
    CodeInfo other = code;
    other.code[0] = 'X';
    std::vector<BYTE> body;
    // The form's own entry comes first, so it is complete while the second one is still cut off.
    for (const CodeInfo& entryCode : {code, other}) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&entryCode);
        body.insert(body.end(), bytes, bytes + sizeof entryCode);
        const std::vector<BYTE> record = OrderLevels();
        body.insert(body.end(), record.begin(), record.end());
    }
    const struct {
        const char* what;
        std::vector<BYTE> answer;
        Value value;
        int level;
        // The shortest length at which the cell must change. A quote has to be complete; the push
        // needs only its head, one code and one record, 20 + 8 + 80 = 108 of its 196 bytes.
        size_t takenFrom;
    } cases[] = {
        {"quote", FuturesQuoteAnswer(code, FuturesDay()), Value::kHigh, 0,
         FuturesQuoteAnswer(code, FuturesDay()).size()},
        {"pushed order levels", Answer(0x0A0A, other, 2, body), Value::kAskLevel, 5, 20 + 8 + 80},
    };
    for (const auto& c : cases) {
        // Taken once per case, before any cut. The quote case writes no level 5 cell, so the push
        // case still starts from an untouched one.
        const std::string before = Cell(*form, c.value, c.level);
        // A missing row would read "(none)" before and after, and the comparisons below would tell
        // nothing.
        ASSERT_NE("(none)", before) << c.what;
        // Starts at 16, where the count field begins, so the first cuts end inside the head.
        for (size_t cut = 16; cut <= c.answer.size(); ++cut) {
            SCOPED_TRACE(testing::Message()
                         << c.what << ", " << cut << " of " << c.answer.size() << " bytes");
            Deliver(*form,
                    std::vector<BYTE>(c.answer.begin(), c.answer.begin() + static_cast<std::ptrdiff_t>(cut)),
                    &panelView);
            if (cut < c.takenFrom)
                ASSERT_EQ(before, Cell(*form, c.value, c.level));
            else
                ASSERT_NE(before, Cell(*form, c.value, c.level));
        }
    }
}

} // namespace
