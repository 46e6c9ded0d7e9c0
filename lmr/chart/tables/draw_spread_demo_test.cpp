// The volume-at-price tab of the bottom panel on a day of the demo market, as a user meets it: the
// tab's request goes to the demo market, its tick list comes back through the panel, the picture is
// painted and read back, pushes add to the levels, a past day is asked for and the user selects
// levels by keys and click. The clock stands at 10:30.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/tables/draw_spread.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/output_line.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace right_panel_testing;

constexpr RECT kSpreadDemoRect{0, 0, 300, 700};

// The expected volumes of one price, starting at zero so that a map lookup can create the entry
// and add to it at once.
struct HandLevel {
    long long sell = 0;
    long long buy = 0;
};

// The levels counted by hand from a tick list: at the bid sold, at the ask bought, otherwise the
// nearer side, halves at the middle; volumes are the growth of the day's total.
std::map<LONG, HandLevel> HandCount(const BYTE* ticks, LONG count) {
    // Sorted by rising price, the reverse of the chart's own list, so the comparison has to walk
    // it from the back.
    std::map<LONG, HandLevel> levels;
    LONG last = 0;
    for (LONG i = 0; i < count; ++i) {
        TickRecord t{};
        std::memcpy(&t, ticks + 24 * i, sizeof t);
        // A zero total is passed over without touching the last one, as the chart does; storing it
        // would make the next tick count the full day again.
        if (t.volume == 0)
            continue;
        const long long v = static_cast<long long>(t.volume) - last;
        // Updated before the test for growth, so a total that fell becomes the new base.
        last = static_cast<LONG>(t.volume);
        if (v < 1)
            continue;
        HandLevel& level = levels[t.price];
        const long long toBid = std::llabs(static_cast<long long>(t.price) - t.bid);
        const long long toAsk = std::llabs(static_cast<long long>(t.price) - t.ask);
        // The order matters when bid and ask are equal: such a trade counts as sold.
        if (toBid == 0)
            level.sell += v;
        else if (toAsk == 0)
            level.buy += v;
        else if (toBid == toAsk) {
            // Whole halves: a trade of 301 midway between 10000 and 10020 adds 150 to each side.
            level.sell += v / 2;
            level.buy += v / 2;
        } else if (toBid < toAsk)
            level.sell += v;
        else
            level.buy += v;
    }
    return levels;
}

// Plays the network between a panel and the demo market. Serve collects the market's answers to
// what the panel has sent and passes them to Hand, which delivers each through the panel as a
// received packet.
class SpreadDemoTest : public PanelDemoFixture {
protected:
    void SetUp() override {
        PanelDemoFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        constexpr COLORREF kGrey = RGB(90, 90, 90);
        // Lines and caption texts get one grey, to keep them apart from the rise, fall and flat
        // inks whose pixels the test looks for.
        ASSERT_NO_FATAL_FAILURE(SetChartInks(
            {{"横线", kGrey}, {"移动光标线", kGrey}, {"图元内顶部标题文本", kGrey}, {"名称文本", kGrey}},
            InkPens::kSolid));
    }
    void TearDown() override {
        // This variable is shared by the whole program. Left set, it would become the reference of
        // history charts in later tests.
        historyReferencePrice = 0;
        PanelDemoFixture::TearDown();
    }
    // Hands every container sent since the last call to the demo market and its answers to the panel;
    // answers the answers.
    std::vector<std::string> Serve(CCutRBottom& panel) {
        std::vector<std::string> answers = NewAnswers();
        for (const std::string& answer : answers)
            Hand(panel, answer);
        return answers;
    }
    void Hand(CCutRBottom& panel, const std::string& bytes) {
        // The event only points into the string, so the bytes must live until the delivery
        // returns.
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<int>(bytes.size())};
        DeliverAnswer(panel, &event, &view);
    }
    // Finds the chart by its type among the panel's own objects and gives null while the panel has
    // none.
    CDrawSpread* SpreadOf(const CCutRBottom& panel) {
        for (CUODrawObj* own : panel.GetOwnPanels())
            if (auto* spread = dynamic_cast<CDrawSpread*>(own))
                return spread;
        return nullptr;
    }
    static std::string FindAnswer(const std::vector<std::string>& answers, WORD type) {
        // An answer needs at least 20 bytes, since the tick count ends there. No match gives an
        // empty string, which the caller's size check catches.
        for (const std::string& a : answers)
            if (a.size() >= 20 && ReadField<WORD>(a.data(), 0) == type)
                return a;
        return {};
    }
};

TEST_F(SpreadDemoTest, TheVolumeAtPriceTabOnADayOfTheDemoMarket) {
    auto panel = std::make_unique<CCutRBottom>(kSpreadDemoRect, stock, &view);
    panel->SetMode(3);
    panel->SetRect(kSpreadDemoRect, &view);
    Pump();
    // Marks everything sent so far as served, so that Serve later deals only with what the tab
    // switch sends. The next line keeps a separate mark, because it counts packets and not
    // containers.
    served = frame.sent.size();
    const size_t before = SentPackets(frame).size();
    panel->SetTab(kBottomPriceTableCommand);
    Pump();
    CDrawSpread* spread = SpreadOf(*panel);
    ASSERT_NE(nullptr, spread);

    // 1. The 28-byte request, byte for byte.
    std::vector<std::vector<BYTE>> tickAsks;
    const std::vector<std::vector<BYTE>> packets = SentPackets(frame);
    for (size_t i = before; i < packets.size(); ++i) {
        if (PacketType(packets[i]) == 0x0601)
            tickAsks.push_back(packets[i]);
    }
    // Switching to the tab must ask exactly once.
    ASSERT_EQ(1u, tickAsks.size());
    const std::vector<BYTE>& ask = tickAsks.front();
    // Starts as zeros, so bytes 17 to 19 and any other byte not filled below must also be zero in
    // the real request.
    std::vector<BYTE> expected(28, 0);
    const WORD type = 0x0601;
    std::memcpy(expected.data(), &type, 2);
    expected[2] = CurrentAskSerial();
    // Copied from the request itself, so the comparison says nothing about this byte; its two
    // lowest bits are checked separately below.
    expected[3] = ask[3];
    const DWORD key = AskRequesterId(spread);
    std::memcpy(expected.data() + 4, &key, 4);
    std::memcpy(expected.data() + 8, &code, 8);
    // The number of codes in the request, ahead of the code at 20.
    expected[16] = 1;
    std::memcpy(expected.data() + 20, &code, 8);
    EXPECT_EQ(expected, ask);
    EXPECT_EQ(0, ask[3] & 0x03) << "the channel bits only";

    const std::vector<std::string> answers = Serve(*panel);
    const std::string list = FindAnswer(answers, 0x0601);
    ASSERT_GE(list.size(), 20u);
    const LONG count = ReadField<LONG>(list.data(), 16);
    ASSERT_GT(count, 3);
    // The list must hold its ticks and nothing more: 3 ticks, for example, would make 92 bytes.
    ASSERT_EQ(static_cast<size_t>(20 + 24 * count), list.size());
    const std::map<LONG, HandLevel> hand = HandCount(reinterpret_cast<const BYTE*>(list.data()) + 20, count);
    const std::vector<CDrawSpread::Level>& levels = spread->GetLevels();
    ASSERT_EQ(hand.size(), levels.size());
    // Walks from the highest price down, to match the order of the chart's levels.
    auto want = hand.rbegin();
    for (size_t i = 0; i < levels.size(); ++i, ++want) {
        EXPECT_EQ(want->first, levels[i].price) << i;
        EXPECT_EQ(want->second.sell, levels[i].sell) << i;
        EXPECT_EQ(want->second.buy, levels[i].buy) << i;
    }

    // 2. The picture.
    ChartCanvas canvas(kSpreadDemoRect.right, kSpreadDemoRect.bottom, kPreparedPaperInk);
    // Painting has to come before the bar positions are read, because they record where each level
    // was drawn.
    PaintShownObjects(view, &canvas.dc);
    const RECT plot = spread->GetPlotRect();
    const int centre = spread->GetColumnLines()[static_cast<size_t>((spread->GetColumnCount() + 1) / 2)];
    const std::vector<int>& barY = spread->GetBarY();
    ASSERT_EQ(levels.size(), barY.size());
    long long largest = 0;
    int buyBars = 0;
    int sellBars = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].price);
        // A level with a negative position is left out of the pixel checks.
        if (barY[i] < 0)
            continue;
        // The probe is 3 pixels left of the centre, so only a bar reaching further than that is
        // sure to cover it. Sold volume is probed the same way on the right.
        if (levels[i].buy > 0 && spread->BarHalfWidth(levels[i].buy) > 3) {
            EXPECT_EQ(kPreparedRiseInk, canvas.At(centre - 3, barY[i]));
            ++buyBars;
        }
        if (levels[i].sell > 0 && spread->BarHalfWidth(levels[i].sell) > 3) {
            EXPECT_EQ(kPreparedFallInk, canvas.At(centre + 3, barY[i]));
            ++sellBars;
        }
        largest = std::max({largest, levels[i].buy, levels[i].sell});
    }
    // Guards against a pass in which each bar was too short to be probed.
    EXPECT_GT(buyBars + sellBars, 0);
    EXPECT_EQ(largest, spread->GetMaxVolume());
    // The bar formula is plot width × volume / (2 × largest), so the largest volume itself gives
    // half the width, such as 105 for a plot 210 wide.
    EXPECT_EQ((plot.right - plot.left) / 2, spread->BarHalfWidth(largest))
        << "the largest level reaches half the plot";
    // Price labels on the row lines left of the plot; the reference row in the flat colour.
    const std::vector<int>& rows = spread->GetRowLines();
    const int centreRow = (spread->GetRowCount() + 1) / 2;
    const RECT referenceLabel{0, rows[static_cast<size_t>(centreRow)] - 6, plot.left,
                              rows[static_cast<size_t>(centreRow)] + 6};
    EXPECT_GT(CountColourIn(canvas, referenceLabel, kPreparedFlatInk), 0);
    // Row lines count from the plot bottom, so the last one is the highest price, above the
    // reference, and the first is the lowest.
    EXPECT_GT(CountColourIn(canvas, RECT{0, rows.back() - 6, plot.left, rows.back() + 6}, kPreparedRiseInk),
              0);
    EXPECT_GT(CountColourIn(canvas, RECT{0, rows.front() - 6, plot.left, rows.front() + 6}, kPreparedFallInk),
              0);

    // 3. A scripted pushed tick adds to its level; a demo quote push adds a continuation tick.
    const CDrawSpread::Level first = levels.front();
    TickRecord lastTick{};
    std::memcpy(&lastTick, list.data() + 20 + 24 * (count - 1), sizeof lastTick);
    TickRecord pushed{};
    pushed.price = first.price;
    // Volumes are running totals, so 500 above the last tick's total is counted as a trade of 500.
    pushed.volume = lastTick.volume + 500;
    pushed.bid = first.price - 10;
    // The price equals the ask and lies 10 above the bid, so the whole trade goes to the buy side.
    pushed.ask = first.price;
    std::vector<BYTE> block(12 + sizeof pushed);
    std::memcpy(block.data(), &code, 8);
    // Sets the low byte of the 32-bit count to make it 1. The block is then a 12-byte head and one
    // 24-byte tick.
    block[8] = 1;
    std::memcpy(block.data() + 12, &pushed, sizeof pushed);
    const std::vector<BYTE> push = Answer(0x0A06, code, 0, block);
    Hand(*panel, std::string(push.begin(), push.end()));
    EXPECT_EQ(first.buy + 500, spread->GetLevels().front().buy);

    DemoLiveWalk walk(model);
    walk.Step();
    const int instrument = model.Find(0x1101, "600000");
    ASSERT_GE(instrument, 0);
    const std::string quotes = DemoQuoteList(model, walk, 0x0A01, nullptr, {instrument}, true);
    const BYTE* item = nullptr;
    ASSERT_GE(FindQuoteItem(reinterpret_cast<const BYTE*>(quotes.data()), static_cast<int>(quotes.size()),
                            code, &item),
              0);
    // The real-time record begins 32 bytes into the item, with the price at 12 and the day's total
    // at 16 inside it.
    const LONG quotePrice = ReadField<LONG>(item, 32 + 12);
    const DWORD quoteVolume = ReadField<DWORD>(item, 32 + 16);
    // Summed over all levels, because the quote may trade at any price and may even add a new
    // level.
    long long before3 = 0;
    for (const CDrawSpread::Level& l : spread->GetLevels())
        before3 += l.buy + l.sell;
    Hand(*panel, quotes);
    long long after3 = 0;
    bool atQuotePrice = false;
    for (const CDrawSpread::Level& l : spread->GetLevels()) {
        after3 += l.buy + l.sell;
        atQuotePrice |= l.price == quotePrice;
    }
    if (quoteVolume > pushed.volume) {
        EXPECT_TRUE(atQuotePrice);
        const long long grown = static_cast<long long>(quoteVolume) - pushed.volume;
        // A quote midway between bid and ask loses the odd unit when it is halved: growth of 301
        // then shows as 300.
        EXPECT_TRUE(after3 - before3 == grown || after3 - before3 == grown / 2 * 2);
    } else {
        EXPECT_EQ(before3, after3) << "a total that did not grow adds nothing";
    }

    // 5. Keys and a click select levels; the header shows the selection.
    ASSERT_GT(spread->GetLevels().size(), 2u);
    canvas.dc.FillSolidRect(&kSpreadDemoRect, kPreparedPaperInk);
    // The pushes may have added levels since the last paint. Painting again brings the bar
    // positions up to date before the click depends on them.
    PaintShownObjects(view, &canvas.dc);
    const int last = static_cast<int>(spread->GetLevels().size()) - 1;
    struct Step {
        UINT key;
        int index;
    };
    // The first up key shows the selection at the lowest price, the second moves one level higher,
    // and the down key after End wraps from the last level to the first.
    for (const Step& step :
         {Step{VK_UP, last}, Step{VK_UP, last - 1}, Step{VK_HOME, 0}, Step{VK_END, last}, Step{VK_DOWN, 0}}) {
        EXPECT_TRUE(panel->OnKeyDown(step.key, 1, 0, &view));
        EXPECT_EQ(step.index, spread->GetCursorIndex()) << step.key;
    }
    // The click goes to the height at which the second level was drawn. The answer is 0 because a
    // level was selected and no handle hit.
    EXPECT_EQ(0, spread->HitTestHandles(centre, spread->GetBarY()[1], &view, WM_LBUTTONDOWN, 0));
    EXPECT_EQ(1, spread->GetCursorIndex());
    // A new canvas, so that pixels from the earlier pictures cannot be counted as part of the
    // header.
    ChartCanvas header(kSpreadDemoRect.right, kSpreadDemoRect.bottom, kPreparedPaperInk);
    PaintShownObjects(view, &header.dc);
    RECT spreadRect{};
    spread->GetRect(&spreadRect);
    // The header starts 10 pixels in and is split in three for price, buy and sell. A chart 300
    // wide gives parts of 96.
    const int third = (spreadRect.right - spreadRect.left - 10) / 3;
    const RECT band{spreadRect.left + 10, spreadRect.top, spreadRect.right, plot.top - 9};
    const LONG selected = spread->GetLevels()[1].price;
    // Compared after dropping the last digit, so 10004 against a close of 10000 still counts as
    // flat (1000 on both sides).
    const COLORREF priceColour = selected / 10 > stock->prevClose / 10    ? kPreparedRiseInk
                                 : selected / 10 == stock->prevClose / 10 ? kPreparedFlatInk
                                                                          : kPreparedFallInk;
    EXPECT_GT(CountColourIn(header, RECT{band.left, band.top, band.left + third, band.bottom}, priceColour),
              0);
    EXPECT_GT(CountColourIn(header, RECT{band.left + third, band.top, band.left + 2 * third, band.bottom},
                            kPreparedRiseInk),
              0);
    EXPECT_GT(CountColourIn(header, RECT{band.left + 2 * third, band.top, band.right, band.bottom},
                            kPreparedFallInk),
              0);

    // 4. A past day: the 44-byte request carries the trend pane's date, only its tick list is taken
    // and the scale centres on the past day's reference.
    class PastDayTrend : public CCutBase, public TrendPaneLink {
    public:
        DWORD GetShownDate() override { return 20240105; }
        void NotifyActive(BOOL) override {}
    } trend;
    view.SetCurrentCut(&trend);
    spread->AddStyle(CDrawSpread::kHistoryStyle);
    // Differs from the previous close, so the later check can tell which of the two the chart
    // centred on.
    historyReferencePrice = stock->prevClose - 120;
    const size_t asked = SentPackets(frame).size();
    panel->SendAsks();
    Pump();
    std::vector<std::vector<BYTE>> pastAsks;
    const std::vector<std::vector<BYTE>> later = SentPackets(frame);
    for (size_t i = asked; i < later.size(); ++i) {
        // In history mode no request for the current day may go out.
        EXPECT_NE(0x0601, PacketType(later[i]));
        if (PacketType(later[i]) == 0x0604)
            pastAsks.push_back(later[i]);
    }
    ASSERT_EQ(1u, pastAsks.size());
    ASSERT_EQ(44u, pastAsks.back().size());
    EXPECT_EQ(0xFFFF, ReadField<WORD>(pastAsks.back().data(), 28));
    EXPECT_EQ(20240105u, ReadField<DWORD>(pastAsks.back().data(), 32));
    // Making the past-day request already emptied the chart, before any answer came.
    EXPECT_TRUE(spread->GetLevels().empty());
    Hand(*panel, list);
    EXPECT_TRUE(spread->GetLevels().empty()) << "the day's list is not the past day's";
    // The demo keeps no past day's ticks: the day's list answers as the past day's.
    served = frame.sent.size();
    std::string pastList = list;
    const WORD pastType = 0x0604;
    // The type fills the first two bytes and the serial the third. Both must be right, or OnAnswer
    // drops the list before reading a tick.
    std::memcpy(pastList.data(), &pastType, 2);
    pastList[2] = static_cast<char>(CurrentAskSerial());
    Hand(*panel, pastList);
    ASSERT_GT(ReadField<LONG>(pastList.data(), 16), 0);
    {
        ASSERT_FALSE(spread->GetLevels().empty());
        EXPECT_EQ(historyReferencePrice, spread->GetReferencePrice());
        ChartCanvas past(kSpreadDemoRect.right, kSpreadDemoRect.bottom, kPreparedPaperInk);
        PaintShownObjects(view, &past.dc);
        // The mean of the two edges is the centre of the scale: edges of 10130 and 9630 would give
        // 9880.
        EXPECT_EQ(historyReferencePrice, (spread->GetTopPrice() + spread->GetBottomPrice()) / 2);
    }
    // The trend pane is a local object while the view belongs to the fixture, so the view must let
    // go of it before the test body ends.
    view.SetCurrentCut(nullptr);
    panel.reset();
    // Without a trend pane the past day's date is 0.
    auto plain = std::make_unique<CDrawSpread>(RECT{}, RECT{60, 30, 30, 40});
    plain->SetView(&view);
    plain->SetStock(stock, 1, &view);
    plain->AddStyle(CDrawSpread::kHistoryStyle);
    int length = 0;
    // No stock is passed, so the request uses the one given to SetStock. The smart pointer takes
    // over the returned buffer and frees it as an array.
    std::unique_ptr<BYTE[]> noDate(plain->MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
    ASSERT_EQ(44, length);
    EXPECT_EQ(0u, ReadField<DWORD>(noDate.get(), 32));
}

} // namespace
