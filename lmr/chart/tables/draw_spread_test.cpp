/*
 * Exercises the volume-at-price chart from its input to its pixels: ticks are fed directly or as
 * packed answers, and the resulting levels, requests, bars, labels and selection are checked. The
 * helpers build tick records and packet bodies, and the fixture supplies an instrument with a
 * reference of 10000 and a chart of known margins. Tests that look at bar positions, pixels or the
 * selection must draw first, because drawing records where the bars stand. Expected numbers follow
 * from the small tick lists, in which the volume is normally the day's running total.
 */
#include "lmr/chart/tables/draw_spread.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/draw_tick_list.h"

#include "common/formula/output_line.h"
#include "common/stock/demo_init_packet.h"
#include "platform/base/byte_fields.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace right_panel_testing;

// Left, top, right and bottom. A rectangle of 360 by 400 leaves a plot of 270 by 330, which holds
// 7 natural columns of 36 and 18 rows of 18.
constexpr RECT kSpreadMargins{60, 30, 30, 40};

// The volume is the day's total so far, except for Hong Kong instruments, where it is the tick's
// own.
struct Tick {
    LONG price;
    DWORD volume;
    LONG bid;
    LONG ask;
};

TickRecord Record(const Tick& t) {
    // Zeroed first, so the fields that Tick does not carry have a fixed value in the packed bytes.
    TickRecord r{};
    r.price = t.price;
    r.volume = t.volume;
    r.bid = t.bid;
    r.ask = t.ask;
    return r;
}

std::vector<BYTE> TickBytes(const std::vector<Tick>& ticks) {
    std::vector<BYTE> bytes(ticks.size() * sizeof(TickRecord));
    for (size_t i = 0; i < ticks.size(); ++i) {
        const TickRecord r = Record(ticks[i]);
        // Records lie back to back with no header; callers put the count in front themselves.
        std::memcpy(bytes.data() + i * sizeof r, &r, sizeof r);
    }
    return bytes;
}

// A pushed-tick block: the code, a 32-bit count and the ticks.
std::vector<BYTE> Block(const CodeInfo& code, LONG count, const std::vector<Tick>& ticks) {
    std::vector<BYTE> block(12);
    std::memcpy(block.data(), &code, 8);
    std::memcpy(block.data() + 8, &count, 4);
    const std::vector<BYTE> body = TickBytes(ticks);
    block.insert(block.end(), body.begin(), body.end());
    return block;
}

// Each test starts with prepared colours and a fresh reference price, so pixel checks and price
// ranges do not depend on an earlier test.
class SpreadTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        constexpr COLORREF kGrey = RGB(90, 90, 90);
        // Grid, cursor line and volume labels share a grey, so pixels counted in the rise, fall or
        // flat ink come from bars, price labels or header values.
        ASSERT_NO_FATAL_FAILURE(SetChartInks(
            {{"横线", kGrey}, {"移动光标线", kGrey}, {"图元内顶部标题文本", kGrey}}, InkPens::kSolid));
        stock = Stock(0x1101, "600000");
        ASSERT_NE(nullptr, stock);
        // The rows are centred on this price, and a level's distance from it sets the price range.
        stock->prevClose = 10000;
    }
    // The panel style makes Draw enforce the minimum plot and use the header layout inset from the
    // left edge. The row count is already known on return, without a draw.
    std::unique_ptr<CDrawSpread> Spread(const RECT& rect, const StockUserInfo* instrument) {
        auto spread = std::make_unique<CDrawSpread>(rect, kSpreadMargins);
        spread->SetView(&view);
        spread->AddStyle(CDrawSpread::kPanelStyle);
        spread->SetStock(instrument, 1, &view);
        spread->SetRect(rect, &view);
        return spread;
    }
    // With fresh set, the list replaces the day and the running total starts at zero; without it,
    // the ticks continue from the last total.
    static void Feed(CDrawSpread& spread, const std::vector<Tick>& ticks, BOOL fresh = TRUE) {
        std::vector<TickRecord> records;
        for (const Tick& t : ticks)
            records.push_back(Record(t));
        spread.Accumulate(records.data(), static_cast<int>(records.size()), fresh, 0);
    }

    StockUserInfo* stock = nullptr;
};

// Expected levels are written as price, sell volume and buy volume, highest price first.
struct LevelCase {
    const char* name;
    std::vector<Tick> ticks;
    bool hongKong;
    std::vector<CDrawSpread::Level> levels;
};

TEST_F(SpreadTest, TicksBecomeBuyAndSellVolumeAtTheirPrice) {
    StockUserInfo hk;
    hk.code = MakeBlankPaddedCode(0x2000, "00700");
    hk.prevClose = 10000;
    // Each tick adds its total less the previous one. In the first case 500 is sold at the bid,
    // then 800 less 500 gives 300 bought at the ask. In the third, 400 splits into 200 and 200,
    // and the next 401 also gives 200 to each side. The falling case adds 500, nothing at 200,
    // then 350 less 200, which makes 650. The zero field leaves the baseline at 100, so 160 adds
    // only 60.
    const LevelCase cases[] = {
        {"at the bid sold, at the ask bought", {{10000, 500, 10000, 10010}, {10010, 800, 10000, 10010}}, false,
         {{10010, 0, 300}, {10000, 500, 0}}},
        {"nearer side", {{10002, 100, 10000, 10010}, {10008, 250, 10000, 10010}}, false,
         {{10008, 0, 150}, {10002, 100, 0}}},
        {"halves at the middle, an odd volume loses one share", {{10005, 400, 10000, 10010}, {10005, 801, 10000, 10010}},
         false, {{10005, 400, 400}}},
        {"a falling total resets the baseline, never negative",
         {{10000, 500, 10000, 10010}, {10000, 200, 10000, 10010}, {10000, 350, 10000, 10010}}, false,
         {{10000, 650, 0}}},
        {"a zero volume field is not a tick", {{10000, 100, 10000, 10010}, {10010, 0, 10000, 10010},
                                               {10000, 160, 10000, 10010}}, false, {{10000, 160, 0}}},
        {"Hong Kong counts each tick's own volume", {{10000, 100, 10000, 10010}, {10000, 100, 10000, 10010}}, true,
         {{10000, 200, 0}}},
        {"levels sorted highest first", {{9990, 10, 9990, 10000}, {10020, 30, 10010, 10020}, {10000, 60, 10000, 10010}},
         false, {{10020, 0, 20}, {10000, 30, 0}, {9990, 10, 0}}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chart for each case keeps the running total of one case out of the next.
        auto spread = Spread(RECT{0, 0, 360, 400}, c.hongKong ? &hk : stock);
        Feed(*spread, c.ticks);
        const std::vector<CDrawSpread::Level>& levels = spread->GetLevels();
        // The sizes must agree before the loop indexes both lists, so this one ends the test.
        ASSERT_EQ(c.levels.size(), levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(c.levels[i].price, levels[i].price) << i;
            EXPECT_EQ(c.levels[i].sell, levels[i].sell) << i;
            EXPECT_EQ(c.levels[i].buy, levels[i].buy) << i;
        }
    }
}

TEST_F(SpreadTest, AContinuationAddsToTheDayAndAFreshListStartsOver) {
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    Feed(*spread, {{10000, 500, 10000, 10010}});
    // The total rises from 500 to 700, so 200 is added; a lost baseline would give 1200.
    Feed(*spread, {{10000, 700, 10000, 10010}}, FALSE);
    ASSERT_EQ(1u, spread->GetLevels().size());
    EXPECT_EQ(700, spread->GetLevels()[0].sell);
    // With the old baseline of 700 kept, a total of 100 would count as a fall and add nothing.
    Feed(*spread, {{10010, 100, 10000, 10010}});
    ASSERT_EQ(1u, spread->GetLevels().size());
    EXPECT_EQ(10010, spread->GetLevels()[0].price);
    EXPECT_EQ(100, spread->GetLevels()[0].buy) << "a fresh start counts from zero again";
}

TEST_F(SpreadTest, AQuietDayStillSpansHalfTheRowsOfPriceTicks) {
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    ASSERT_EQ(18, spread->GetRowCount());
    // Both ticks trade at the reference itself, so the distance is zero and only the floor sets
    // the range.
    Feed(*spread, {{10000, 500, 10000, 10010}, {10000, 900, 9990, 10000}});
    // One tick of 600000 is 1000 / 10^2; nine rows of it above and below 10.00.
    EXPECT_EQ(9 * 10, spread->GetHalfRange());
    Feed(*spread, {{10500, 500, 10500, 10510}});
    EXPECT_EQ(500, spread->GetHalfRange()) << "a level farther out than the floor sets the range";
}

TEST_F(SpreadTest, TheRequestsAreBuiltByteForByte) {
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    int length = 0;
    // The caller owns the returned array and frees it with delete[], which the array form of
    // unique_ptr does.
    std::unique_ptr<BYTE[]> day(spread->MakeAsk(nullptr, 7, &length, 0, nullptr, nullptr, nullptr));
    // The 20 bytes of the head and the 8 of the code.
    ASSERT_EQ(28, length);
    AskDataHead head{};
    std::memcpy(&head, day.get(), sizeof head);
    EXPECT_EQ(0x0601, head.type);
    EXPECT_EQ(7, head.serial);
    EXPECT_EQ(AskRequesterId(spread.get()), head.key);
    EXPECT_EQ(1, head.count);
    EXPECT_TRUE(head.code == stock->code);
    EXPECT_EQ(0, std::memcmp(day.get() + 20, &stock->code, 8));

    // Stands in for a page showing a past day; the request takes its date from the view's current
    // page.
    class PastDayPane : public CCutBase, public TrendPaneLink {
    public:
        DWORD GetShownDate() override { return 20240104; }
        void NotifyActive(BOOL) override {}
    } pastDay;
    // Gives the chart a level, so that the emptiness check after the first past-day request has
    // something to prove.
    Feed(*spread, {{10000, 500, 10000, 10010}});
    spread->AddStyle(CDrawSpread::kHistoryStyle);
    // With no current page the request still goes out, with date 0.
    const std::pair<CUODrawObj*, DWORD> pages[] = {{&pastDay, 20240104}, {nullptr, 0}};
    for (const auto& [current, date] : pages) {
        view.SetCurrentCut(current);
        std::unique_ptr<BYTE[]> past(spread->MakeAsk(nullptr, 8, &length, 0, nullptr, nullptr, nullptr));
        ASSERT_EQ(44, length);
        std::vector<BYTE> expected(44, 0);
        // The head is copied from the result, so the whole-buffer comparison tests only the 24
        // bytes after it; type and count are checked separately below.
        std::memcpy(expected.data(), past.get(), 20);
        std::memcpy(expected.data() + 20, &stock->code, 8);
        // The code fills bytes 20 to 27, two bytes of 0xFF follow, and the date starts at 32;
        // everything else after the head must be zero.
        expected[28] = expected[29] = 0xFF;
        std::memcpy(expected.data() + 32, &date, 4);
        EXPECT_EQ(expected, std::vector<BYTE>(past.get(), past.get() + 44));
        EXPECT_EQ(0x0604, ReadField<WORD>(past.get(), 0));
        EXPECT_EQ(3, ReadField<SHORT>(past.get(), 16));
        EXPECT_TRUE(spread->GetLevels().empty()) << "a past day's request clears the levels first";
    }
    // The view outlives the local page and must not keep a pointer to it.
    view.SetCurrentCut(nullptr);
}

TEST_F(SpreadTest, AnswersAreTakenOnlyWhenWholeAndForTheInstrument) {
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    const CodeInfo other = MakeBlankPaddedCode(0x1101, "600004");
    const std::vector<BYTE> ticks = TickBytes({{10000, 500, 10000, 10010}, {10010, 600, 10000, 10010}});
    // Head count 2: the 32-bit count at 16 must cover 20 + 24 n bytes.
    std::vector<BYTE> list = Answer(0x0601, stock->code, 2, ticks);
    // The body holds 2 ticks, 68 bytes with the head; a count of 3 would need 92.
    std::vector<BYTE> longCount = list;
    longCount[16] = 3;
    // Four bytes of 0xFF make the count -1, which must not pass as a length that fits.
    std::vector<BYTE> negative = list;
    std::memset(negative.data() + 16, 0xFF, 4);
    Deliver(*spread, longCount, &view);
    Deliver(*spread, negative, &view);
    // Cut at 18 bytes, the packet ends in the middle of the count.
    Deliver(*spread, std::vector<BYTE>(list.begin(), list.begin() + 18), &view);
    Deliver(*spread, Answer(0x0601, other, 2, ticks), &view);
    EXPECT_TRUE(spread->GetLevels().empty());
    Deliver(*spread, list, &view);
    ASSERT_EQ(2u, spread->GetLevels().size());

    // Pushed blocks are walked inside the packet: an overrunning block ends the walk.
    std::vector<BYTE> body = Block(other, 1, {{9990, 10, 9990, 10000}});
    std::vector<BYTE> own = Block(stock->code, 1, {{10010, 900, 10000, 10010}});
    body.insert(body.end(), own.begin(), own.end());
    // It claims two ticks and carries one. The complete first tick must not count either, so the
    // buy volume stays at 100.
    std::vector<BYTE> overrun = Block(stock->code, 2, {{10010, 900, 10000, 10010}});
    Deliver(*spread, Answer(0x0A06, stock->code, 0, overrun), &view);
    EXPECT_EQ(100, spread->GetLevels()[0].buy);
    // The total goes from 600 to 900, so 300 joins the 100 already bought.
    Deliver(*spread, Answer(0x0B09, stock->code, 0, body), &view);
    EXPECT_EQ(400, spread->GetLevels()[0].buy) << "the own block after another's";
}

TEST_F(SpreadTest, APastDayTakesOnlyItsTickListAroundTheQuoteFormsReference) {
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    spread->AddStyle(CDrawSpread::kHistoryStyle);
    // Differs from the instrument's own 10000, so the check on the reference price shows which of
    // the two was used.
    historyReferencePrice = 9800;
    const std::vector<BYTE> ticks = TickBytes({{9900, 500, 9900, 9910}});
    // A live tick list and a pushed block, both for the right instrument, are ignored in the
    // history style.
    Deliver(*spread, Answer(0x0601, stock->code, 1, ticks), &view);
    Deliver(*spread, Answer(0x0A06, stock->code, 0, Block(stock->code, 1, {{9900, 600, 9900, 9910}})), &view);
    EXPECT_TRUE(spread->GetLevels().empty());
    Deliver(*spread, Answer(0x0604, stock->code, 1, ticks), &view);
    ASSERT_EQ(1u, spread->GetLevels().size());
    EXPECT_EQ(9800, spread->GetReferencePrice());
    // Shared by the tests, so it goes back to zero for the next one.
    historyReferencePrice = 0;
}

TEST_F(SpreadTest, BarsStandLeftAndRightOfTheCentreInTheRiseAndFallColours) {
    ChartCanvas canvas(400, 420, kPreparedPaperInk);
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    Feed(*spread, {{10020, 400, 10010, 10020}, {10000, 600, 10000, 10010}, {10010, 700, 10000, 10010}});
    spread->Draw(&canvas.dc, &view);
    ASSERT_EQ(8, spread->GetColumnCount()) << "seven columns of 36 pixels become eight";
    ASSERT_EQ(18, spread->GetRowCount());
    const RECT plot = spread->GetPlotRect();
    const int centre = spread->GetColumnLines()[4];
    const std::vector<int>& barY = spread->GetBarY();
    ASSERT_EQ(3u, barY.size());
    // 10020 bought 400, 10010 bought 100, 10000 sold 200: the largest reaches half the plot.
    EXPECT_EQ(kPreparedRiseInk, canvas.At(centre - 10, barY[0]));
    // A buy bar includes its left edge, so the full half width of 135 is still inked.
    EXPECT_EQ(kPreparedRiseInk, canvas.At(centre - (plot.right - plot.left) / 2, barY[0]));
    EXPECT_NE(kPreparedRiseInk, canvas.At(centre + 10, barY[0]));
    EXPECT_EQ(kPreparedFallInk, canvas.At(centre + 10, barY[2]));
    // A sell bar excludes its right edge: the half width for 200 is 67, so its last pixel is 66
    // from the centre.
    EXPECT_EQ(kPreparedFallInk, canvas.At(centre + spread->BarHalfWidth(200) - 1, barY[2]));
    EXPECT_NE(kPreparedFallInk, canvas.At(centre + spread->BarHalfWidth(200) + 1, barY[2]));
    EXPECT_EQ(kPreparedRiseInk, canvas.At(centre - spread->BarHalfWidth(100), barY[1]));
    EXPECT_LT(barY[0], barY[1]);
    EXPECT_LT(barY[1], barY[2]);
    // Price labels sit left of the plot on their row lines: the reference row flat, above risen.
    const std::vector<int>& rows = spread->GetRowLines();
    // Counts ink in a strip 12 pixels high around one row line. The lines are about 18 apart, so a
    // neighbouring label does not get in.
    const auto labelInk = [&](int row, COLORREF colour) {
        return CountColourIn(canvas, RECT{0, rows[static_cast<size_t>(row)] - 6, plot.left, rows[static_cast<size_t>(row)] + 6}, colour);
    };
    // With 18 rows, row 9 holds the reference price, and higher indexes lie higher on the screen.
    EXPECT_GT(labelInk(9, kPreparedFlatInk), 0);
    EXPECT_GT(labelInk(10, kPreparedRiseInk), 0);
    EXPECT_GT(labelInk(8, kPreparedFallInk), 0);
    EXPECT_EQ(0, labelInk(9, kPreparedRiseInk));
}

TEST_F(SpreadTest, ALiquidLevelsBarsAreWorkedInSixtyFourBits) {
    auto spread = Spread(RECT{0, 0, 390, 400}, stock);
    ASSERT_EQ(300, spread->GetPlotRect().right - spread->GetPlotRect().left);
    // The totals give 50 million bought at 10010 and another 25 million at 10020. Times 300
    // pixels, the larger makes 15 billion, well past 32 bits.
    Feed(*spread, {{10010, 50000000, 10000, 10010}, {10020, 75000000, 10010, 10020}});
    ASSERT_EQ(50000000, spread->GetMaxVolume());
    EXPECT_EQ(150, spread->BarHalfWidth(50000000));
    EXPECT_EQ(75, spread->BarHalfWidth(25000000));
    ChartCanvas canvas(400, 420, kPreparedPaperInk);
    spread->Draw(&canvas.dc, &view);
    const int centre = spread->GetColumnLines()[4];
    // Index 1 is 10010, the lower price with the larger volume; its bar reaches 150 pixels to the
    // left.
    EXPECT_EQ(kPreparedRiseInk, canvas.At(centre - 149, spread->GetBarY()[1]));
}

// No ticks are fed: the growth has to happen even when there are no levels to draw.
TEST_F(SpreadTest, ASmallPlotGrowsTheRectangleRightAndDown) {
    ChartCanvas canvas(300, 300, kPreparedPaperInk);
    auto spread = Spread(RECT{10, 10, 100, 100}, stock);
    spread->Draw(&canvas.dc, &view);
    RECT r{};
    spread->GetRect(&r);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(10, r.top);
    // The left edge, the left margin, the least plot width and the right margin; the height is
    // made up the same way.
    EXPECT_EQ(10 + 60 + CDrawSpread::kMinPlotWidth + 30, r.right);
    EXPECT_EQ(10 + 30 + CDrawSpread::kMinPlotHeight + 40, r.bottom);
}

TEST_F(SpreadTest, PriceLabelsCarryTheInstrumentsDecimals) {
    StockUserInfo* bShare = Stock(0x1102, "900901");
    ASSERT_NE(nullptr, bShare);
    auto three = Spread(RECT{0, 0, 360, 400}, bShare);
    // The raw price 12345 is printed to three places here and cut to 12.34 for the two-decimal
    // instrument below.
    EXPECT_EQ(CString("12.345"), three->FormatPrice(12345));
    // Five thousandths need both leading zeros in the fraction.
    EXPECT_EQ(CString("0.005"), three->FormatPrice(5));
    auto two = Spread(RECT{0, 0, 360, 400}, stock);
    EXPECT_EQ(CString("12.34"), two->FormatPrice(12345));
}

TEST_F(SpreadTest, KeysAndClicksSelectALevelAndTheHeaderShowsIt) {
    auto spread = Spread(RECT{0, 0, 360, 400}, stock);
    ChartCanvas canvas(400, 420, kPreparedPaperInk);
    Feed(*spread, {{10000, 100, 10000, 10010}});
    spread->Draw(&canvas.dc, &view);
    // The key is taken although nothing gets selected, so the return value alone does not show a
    // selection.
    EXPECT_TRUE(spread->OnKeyDown(VK_UP, 1, 0, &view));
    EXPECT_FALSE(spread->IsCursorShown()) << "one level cannot be selected";
    EXPECT_EQ(0, spread->HitTestHandles(200, spread->GetBarY()[0], &view, WM_LBUTTONDOWN, 0));
    EXPECT_FALSE(spread->IsCursorShown());

    // The running total goes on from 100, so 200 is bought at 10010 and 200 at 10020; 10020, 10010
    // and 10000 become indexes 0, 1 and 2.
    Feed(*spread, {{10010, 300, 10000, 10010}, {10020, 500, 10010, 10020}}, FALSE);
    // Drawing again records the bars of all three levels, which the keys and the click below rely
    // on.
    spread->Draw(&canvas.dc, &view);
    struct Step {
        UINT key;
        int index;
    };
    EXPECT_FALSE(spread->OnKeyDown(VK_HOME, 1, 0, &view)) << "Home does nothing without a selection";
    // The first Up selects the last index, the lowest price. Up then moves towards higher prices
    // and wraps from 0 to 2, and Down wraps from 2 to 0.
    for (const Step& step : {Step{VK_UP, 2}, Step{VK_UP, 1}, Step{VK_HOME, 0}, Step{VK_UP, 2}, Step{VK_DOWN, 0},
                             Step{VK_END, 2}, Step{VK_DOWN, 0}}) {
        EXPECT_TRUE(spread->OnKeyDown(step.key, 1, 0, &view));
        EXPECT_EQ(step.index, spread->GetCursorIndex()) << step.key;
    }
    EXPECT_TRUE(spread->OnKeyDown(VK_ESCAPE, 1, 0, &view));
    EXPECT_FALSE(spread->IsCursorShown());
    // A click between the rows of 10010 and 10020 nearer the lower.
    const int y = spread->GetBarY()[1] - 2;
    EXPECT_EQ(0, spread->HitTestHandles(200, y, &view, WM_LBUTTONDOWN, 0));
    EXPECT_TRUE(spread->IsCursorShown());
    EXPECT_EQ(1, spread->GetCursorIndex());

    // A new canvas, so that ink left by the earlier draws is not counted.
    ChartCanvas header(400, 420, kPreparedPaperInk);
    spread->Draw(&header.dc, &view);
    // The buy column shows in the rise colour, the sell column in the fall colour, the price above
    // the reference in the rise colour.
    const RECT r{10, 0, 360, 21};
    const int third = (r.right - r.left) / 3;
    EXPECT_GT(CountColourIn(header, RECT{r.left, 0, r.left + third, 21}, kPreparedRiseInk), 0);
    EXPECT_GT(CountColourIn(header, RECT{r.left + third, 0, r.left + 2 * third, 21}, kPreparedRiseInk), 0);
    // Nothing was sold at 10010, yet the column still prints a zero in the fall colour.
    EXPECT_GT(CountColourIn(header, RECT{r.left + 2 * third, 0, r.right, 21}, kPreparedFallInk), 0);
    // Wheel up one notch moves the selection like Up.
    EXPECT_TRUE(spread->OnMouseWheel(0, 120, 100, 100));
    EXPECT_EQ(0, spread->GetCursorIndex());
    // The point lies outside the chart, so the wheel is not taken.
    EXPECT_FALSE(spread->OnMouseWheel(0, 120, 1000, 100));
}

} // namespace
