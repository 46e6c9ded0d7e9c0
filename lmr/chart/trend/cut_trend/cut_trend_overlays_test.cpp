// Instruments overlaid on the trend pane: the limit and its message, renumbering after a removal,
// placement by clock time, and pushes that carry only some of the overlays.
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/trend_pane_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// The first minute index of the market at the clock time hhmm, -1 when none.
int TrendOverlayMinuteAtClock(WORD market, int hhmm) {
    // Tries the 1440 minute indexes of a day in rising order, so a clock time that ends one period
    // and starts the next yields the lower index. An index the market has no time for is skipped.
    for (int p = 0; p < 1440; ++p) {
        CTime time;
        if (MinuteIndexToTime(time, market, p, FALSE) && time.GetHour() * 100 + time.GetMinute() == hhmm)
            return p;
    }
    return -1;
}

// The price rises by 1 a minute, so a price read back tells which minute it came from: with first
// 50000, a slot priced 50030 holds minute 30. The second value rises by 100 a minute, starting at
// 100.
std::vector<Item> TrendOverlayFullDay(int n, LONG first) {
    std::vector<Item> items;
    for (int i = 0; i < n; ++i)
        items.push_back({first + i, static_cast<DWORD>(100 * (i + 1))});
    return items;
}

// Each test starts from a pane whose own day is complete, so an overlay is added to known slots.
class TrendOverlayTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        pane = MakePane();
        // Fills the pane's own line with prices 10000 to 10240. The count is asserted because the
        // tests place overlays against these slots.
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, TrendOverlayFullDay(241, 10000)));
        ASSERT_EQ(241, pane->filledCount);
    }
    std::unique_ptr<CCutStockTrend> pane;
};

} // namespace

TEST_F(TrendOverlayTest, AFourthOverlayIsRefusedWithItsMessage) {
    platform::testing::ModalAnswers answers;
    // Three distinct instruments from two markets fill the pane up to its limit.
    StockUserInfo* others[] = {Stock(0x1101, "600000"), Stock(0x1101, "600004"), Stock(0x1201, "000001")};
    for (StockUserInfo* other : others) {
        ASSERT_NE(other, nullptr);
        EXPECT_NE(nullptr, pane->AddOverlay(other, &view));
    }
    // Both refusals are asked for with three overlays already on. As no message has been recorded
    // after them, they are told apart from the limit, which does speak up.
    EXPECT_EQ(nullptr, pane->AddOverlay(pane->GetStock(), &view)) << "its own instrument";
    EXPECT_EQ(nullptr, pane->AddOverlay(others[1], &view)) << "one already overlaid";
    EXPECT_TRUE(answers.Requests().empty());
    StockUserInfo* fourth = Stock(0x1201, "000002");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(nullptr, pane->AddOverlay(fourth, &view));
    // The limit is reported exactly once, and the map checked below still holds the first three.
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(platform::ModalKind::MessageBox, answers.Requests()[0].kind);
    EXPECT_EQ(std::string("超出最大叠加支数，不能再叠加！"), answers.Requests()[0].text);
    EXPECT_EQ(std::string("叠加提示"), answers.Requests()[0].caption);
    EXPECT_EQ(3u, pane->overlayMap.size());
}

TEST_F(TrendOverlayTest, TheChooserOverlaysAnInstrumentOfTheSameTradingDayOnly) {
    platform::testing::ModalAnswers answers;
    // Sends a pick to the pane as the chooser does. The command returns 0 for a refused pick as
    // well as for an accepted one, so the tests look at the overlays and the messages instead.
    const auto hand = [&](StockUserInfo* chosen) {
        PaneNotifyRecord notice;
        notice.kind = PaneNotifyRecord::kOverlayStock;
        notice.data = chosen;
        return pane->OnPaneCommand(0x20000, reinterpret_cast<LPARAM>(&notice));
    };
    StockUserInfo* copper = Stock(0x4000, "CU2501");
    ASSERT_NE(nullptr, copper);
    CUOBourseInfo* futures = GetBourseInfo(copper->code.market);
    // The trade date belongs to the bourse entry, not to the pane, so it is saved and put back
    // right after the command. Otherwise the changed day would reach whatever reads that entry
    // later.
    const LONG tradeDate = futures->tradeDate;
    futures->tradeDate = 20240108;
    EXPECT_EQ(0, hand(copper));
    futures->tradeDate = tradeDate;
    EXPECT_EQ(0, pane->HasOverlays()) << "a market already trading for another day";
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("请叠加相同交易周期内商品!"), answers.Requests()[0].text);
    EXPECT_EQ(std::string("提示: "), answers.Requests()[0].caption);
    // Flips the axis and sets a manual top before an accepted pick, to show that the new overlay
    // takes over the flip and that the manual top is reset to 0.
    pane->trendFigure->ToggleFlip();
    pane->trendFigure->manualTop = 12000;
    StockUserInfo* bank = Stock(0x1101, "600000");
    EXPECT_EQ(0, hand(bank));
    CDrawTStockTrendAdd* overlay = pane->FindOverlay(bank);
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(pane->trendFigure->flipped, overlay->flipped) << "drawn on the flipped axis too";
    EXPECT_EQ(0, pane->trendFigure->manualTop) << "the axis holds every line again";
    // Still the one message from the refused pick: an accepted one asks nothing.
    EXPECT_EQ(1u, answers.Requests().size());
    StockUserInfo* another = Stock(0x1101, "600004");
    PaneNotifyRecord notice;
    notice.kind = PaneNotifyRecord::kOverlayStock;
    notice.data = another;
    EXPECT_EQ(0, pane->OnPaneCommand(0x20001, reinterpret_cast<LPARAM>(&notice)));
    EXPECT_EQ(nullptr, pane->FindOverlay(another)) << "the page's other codes carry no pick";
    // The same notice under the command that worked above, so the pane's style is what makes the
    // difference.
    auto tick = MakePane(0x3000 | CCutStockTrend::TrendStyleTick);
    tick->OnPaneCommand(0x20000, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(0, tick->HasOverlays()) << "the tick chart takes none";
}

TEST_F(TrendOverlayTest, PageDownDropsTheOverlaysThatTradeForAnotherDay) {
    platform::testing::ModalAnswers answers;
    StockUserInfo* copper = Stock(0x4000, "CU2501");
    StockUserInfo* bank = Stock(0x1101, "600000");
    // Both overlays go on while the trade dates are untouched. The futures market changes its day
    // afterwards, so it is the key press that has to find the mismatch.
    ASSERT_NE(nullptr, pane->AddOverlay(copper, &view));
    ASSERT_NE(nullptr, pane->AddOverlay(bank, &view));
    CUOBourseInfo* futures = GetBourseInfo(copper->code.market);
    const LONG tradeDate = futures->tradeDate;
    futures->tradeDate = 20240108;
    EXPECT_EQ(1, pane->OnKeyDown(34, 0, 0));
    futures->tradeDate = tradeDate;
    EXPECT_EQ(nullptr, pane->FindOverlay(copper));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("请叠加相同交易周期内商品!"), answers.Requests()[0].text);
    // Page Down moves the pane to another instrument, which can be the overlaid one. An instrument
    // is not overlaid on itself, so the map then ends empty instead of holding one entry.
    const bool ontoTheOverlay = IsSameCode(&pane->GetStock()->code, &bank->code);
    EXPECT_EQ(ontoTheOverlay ? 0u : 1u, pane->overlayMap.size())
        << "an overlay of the same day stays, unless the pane moved onto it";
    ExpireWaiting();
}

TEST_F(TrendOverlayTest, RemovingTheMiddleOverlayRenumbersTheOthers) {
    StockUserInfo* others[] = {Stock(0x1201, "000001"), Stock(0x1101, "600000"), Stock(0x1101, "600004")};
    for (StockUserInfo* other : others)
        ASSERT_NE(nullptr, pane->AddOverlay(other, &view));
    // Numbers follow the order of adding, so the middle one is 1. Once it goes, the last moves
    // from 2 to 1 and the first keeps 0.
    ASSERT_EQ(1, pane->FindOverlay(others[1])->overlayNumber);
    pane->RemoveOverlays(pane->FindOverlay(others[1])->GetOverlayStock(), FALSE, FALSE);
    ASSERT_EQ(2u, pane->overlayMap.size());
    EXPECT_EQ(nullptr, pane->FindOverlay(others[1]));
    CDrawTStockTrendAdd* first = pane->FindOverlay(others[0]);
    CDrawTStockTrendAdd* last = pane->FindOverlay(others[2]);
    EXPECT_EQ(0, first->overlayNumber);
    EXPECT_EQ(1, last->overlayNumber);
    // The colour follows the number, at property 7 plus the number: the last overlay changes to
    // property 8 when it becomes number 1.
    EXPECT_EQ(GetPublicData()->GetColorPropertyAt(7), first->lineStyle);
    EXPECT_EQ(GetPublicData()->GetColorPropertyAt(8), last->lineStyle);
    // A null instrument removes every overlay, where the call above took off just the one it
    // named.
    pane->RemoveOverlays(nullptr, FALSE, FALSE);
    EXPECT_FALSE(pane->HasOverlays());
}

TEST_F(TrendOverlayTest, AnOverlayIsPlacedByClockTime) {
    CodeInfo code{0x4000, {'C', 'U', '2', '5', '0', '1'}};
    StockUserInfo* futures = GetStockUserInfo(&code, FALSE);
    ASSERT_NE(futures, nullptr);
    CDrawTStockTrendAdd* overlay = pane->AddOverlay(futures, &view);
    ASSERT_NE(overlay, nullptr);
    // The futures periods listed below last 330, 75, 60 and 90 minutes, 555 together, and one more
    // point makes 556.
    const int minutes = 556;
    Deliver(*pane, DayAnswer(0x0302, overlay, futures->code, TrendOverlayFullDay(minutes, 50000)));
    // The slots are indexed by the pane's own minutes, not by those of the overlaid instrument.
    const std::vector<TrendMinuteRecord>& slots = pane->overlaySlots[overlay];
    struct Case {
        int hhmm;
        bool placed;
    };
    // The stock trades 9:30-11:30 and 13:00-15:00, the futures 21:00-2:30, 9:00-10:15, 10:30-11:30 and
    // 13:30-15:00.
    const Case cases[] = {{930, true}, {1000, true}, {1020, false}, {1100, true}, {1310, false}, {1400, true}};
    // 10:20 falls in the futures' morning break and 13:10 before their afternoon opening, so those
    // slots stay at price 0. For the others the same clock time is looked up in both markets: the
    // stock's index finds the slot, the futures' index gives the expected price.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hhmm);
        const int slot = TrendOverlayMinuteAtClock(stock->code.market, c.hhmm);
        ASSERT_GE(slot, 0);
        const int price = slots[static_cast<size_t>(slot)].price;
        if (c.placed)
            EXPECT_EQ(50000 + TrendOverlayMinuteAtClock(futures->code.market, c.hhmm), price);
        else
            EXPECT_EQ(0, price);
    }
}

TEST_F(TrendOverlayTest, APushWithoutOneOverlayStillMovesTheOther) {
    StockUserInfo* first = Stock(0x1101, "600000");
    StockUserInfo* second = Stock(0x1101, "600004");
    CDrawTStockTrendAdd* a = pane->AddOverlay(first, &view);
    CDrawTStockTrendAdd* b = pane->AddOverlay(second, &view);
    // The overlays get different price ranges, 8000 to 8009 and 9000 to 9009, so a value written
    // to the wrong one would show.
    Deliver(*pane, DayAnswer(0x0302, a, first->code, TrendOverlayFullDay(10, 8000)));
    Deliver(*pane, DayAnswer(0x0302, b, second->code, TrendOverlayFullDay(10, 9000)));
    ASSERT_EQ(10, pane->overlayFilled[b]);
    kline_answers::QuoteFields q;
    q.code = second->code;
    q.minute = 13;
    q.latest = 9500;
    q.volume = 5000;
    // The list names the second instrument alone. Its minutes 10 to 12 are bridged with 9009 and
    // minute 13 takes 9500, which makes 14 filled, while the first overlay stays at 10.
    Deliver(*pane, kline_answers::QuoteListBytes({q}));
    const std::vector<TrendMinuteRecord>& slots = pane->overlaySlots[b];
    const int at13 = slots[13].price;
    const int at11 = slots[11].price;
    EXPECT_EQ(9500, at13);
    EXPECT_EQ(9009, at11) << "the minutes between repeat the last price";
    EXPECT_EQ(14, pane->overlayFilled[b]);
    EXPECT_EQ(10, pane->overlayFilled[a]);
}

} // namespace trend_testing
