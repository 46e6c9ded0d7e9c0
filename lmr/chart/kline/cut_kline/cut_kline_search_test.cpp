// The K-line pane's time search and bar locate on a day of the demo market, and its cursor line
// drawn and erased group by group.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/kline_answer_test_support.h"

#include "platform/gdi/cdc.h"
#include "platform/testing/modal_answer.h"

using namespace kline_demo;

namespace {

// The same text as the search's own message constant, repeated here so that a change of wording on
// one side shows up as a failure.
constexpr const char* kOutOfRange = "查找时间不在数据范围！";

// Each case builds its pane with MakePane() and drives it by hand: an ask reaches the counted
// traffic after Pump(), and its answer comes with Serve() or a hand-made Deliver(), so the state
// between ask and answer can be checked.
class KLineSearchTest : public KLineDemoTest {
protected:
    // The messages the search showed.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const platform::ModalRequest& request : answers.Requests())
            texts.push_back(request.text);
        return texts;
    }
    // The minute form of a time on a day: (year - 1990) * 100000000 + MMDDhhmm.
    static DWORD MinuteForm(DWORD date, int hhmm) {
        // For 20240105 and 1030 this is 34 * 100000000 + 105 * 10000 + 1030 = 3401051030. That is
        // above the signed 32-bit range, hence the unsigned factors. The search turns it back into
        // 20240105 on a day chart, because 3401051030 / 10000 is above 2100 while a plain date
        // gives just its year.
        return (date / 10000 - 1990) * 100000000u + date % 10000 * 10000u + static_cast<DWORD>(hhmm);
    }
    // The first visible bar that centres the bar in the main figure's window.
    int Centred(int index) const {
        const int visible = Main()->GetVisibleCount();
        // Repeats the rule of the code under test. With 300 bars and 100 visible, bar 150 gives
        // 100, bar 280 gives 200 because the window stops at the last bar, and bar 20 gives 0
        // because it cannot start before the first.
        return BarCount() < visible / 2 + index ? BarCount() - visible : std::max(index - visible / 2, 0);
    }

    platform::testing::ModalAnswers answers;
};

// LocateBar moves all K-line figures and lets the cursor index follow their first visible bar, so
// both are compared with the centred position. Finding the bar ends the search without a message.
TEST_F(KLineSearchTest, AMinuteTimeOnADayChartCentresThatDaysBar) {
    MakePane();
    const int index = BarCount() - 150;
    pane->SearchTime(MinuteForm(Bar(index).date, 1030));
    EXPECT_EQ(Centred(index), Main()->GetFirstVisible());
    EXPECT_EQ(Main()->GetFirstVisible(), pane->m_nCursorIndex);
    for (CUODrawObj* figure : pane->m_arFigures)
        EXPECT_EQ(Centred(index), static_cast<CDrawTechKLine*>(figure)->GetFirstVisible());
    EXPECT_EQ(0, pane->m_bTimeSearch);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KLineSearchTest, ATimeBeforeTheLoadedBarsAsksOnceAndFinishesWithTheAnswer) {
    MakePane();
    // Taking 100 off a yyyymmdd number lowers its month by one, as 20230315 becomes 20230215. The
    // result need not be a trading day; it has to sort before the first loaded bar.
    const DWORD wanted = Bar(0).date - 100;
    const size_t before = KLineAsks();
    pane->SearchTime(wanted);
    Pump();
    EXPECT_EQ(before + 1, KLineAsks());
    EXPECT_EQ(1, pane->m_bTimeSearch) << "it waits for the answer";
    Serve();
    EXPECT_EQ(0, pane->m_bTimeSearch);
    Pump();
    EXPECT_EQ(before + 1, KLineAsks()) << "once";
    const int first = Main()->GetFirstVisible();
    const int shown = Main()->GetVisibleCount();
    bool inView = false;
    // The second bound matters when the window has room for more bars than are loaded. Together
    // with the check that the first loaded bar is now older than the wanted time, a hit shows that
    // the window reaches the wanted date.
    for (int i = first; i < first + shown && i < BarCount(); ++i)
        inView = inView || Bar(i).date >= wanted;
    EXPECT_TRUE(inView);
    EXPECT_LT(Bar(0).date, wanted);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KLineSearchTest, ASearchEndsWhenNoEarlierBarsCome) {
    MakePane();
    const size_t before = KLineAsks();
    // A plain date: 19900102 / 10000 is 1990, not above 2100, so it is searched unchanged.
    pane->SearchTime(19900102);
    Pump();
    Serve();
    Pump();
    EXPECT_EQ(before + 1, KLineAsks()) << "the server had nothing older: no second ask";
    EXPECT_EQ(0, pane->m_bTimeSearch);
    EXPECT_EQ(std::vector<std::string>{kOutOfRange}, Messages());
}

TEST_F(KLineSearchTest, AnAnswerWithoutEarlierBarsEndsTheSearch) {
    MakePane();
    const size_t before = KLineAsks();
    pane->SearchTime(Bar(0).date - 100);
    Pump();
    ASSERT_EQ(before + 1, KLineAsks());
    // Counts what has been sent so far as served, so that the reply to this ask is the one built
    // by hand below.
    served = frame.sent.size();
    // The server answers the ask with no bar, though it says older ones exist.
    kline_answers::AnswerFields empty;
    empty.type = kKLineAnswerType;
    empty.key = AskRequesterId(pane.get());
    empty.code = stock->code;
    // A start other than zero claims older bars, so the search has to end because the first bar is
    // the same as before the ask, not because the server has run out.
    empty.start = 300;
    Deliver(kline_answers::KLineAnswerBytes(empty, {}));
    Pump();
    EXPECT_EQ(before + 1, KLineAsks()) << "asking again would bring nothing either";
    EXPECT_EQ(0, pane->m_bTimeSearch);
    EXPECT_EQ(std::vector<std::string>{kOutOfRange}, Messages());
}

TEST_F(KLineSearchTest, ATimeAfterTheLastBarIsOutOfRangeAtOnce) {
    MakePane();
    const size_t before = KLineAsks();
    // A time behind the last bar cannot be cured by earlier bars, so the search ends with the
    // message and the ask count must not move.
    pane->SearchTime(20991231);
    Pump();
    EXPECT_EQ(before, KLineAsks());
    EXPECT_EQ(std::vector<std::string>{kOutOfRange}, Messages());
    EXPECT_EQ(0, pane->m_bTimeSearch);
}

TEST_F(KLineSearchTest, TheCursorLineRunsThroughEveryGroupAndItsStripStartsBelowTheBoxInTheFirst) {
    MakePane(6, 2);
    ASSERT_EQ(2u, pane->m_arGroups.size());
    const int x = static_cast<int>(Main()->GetBarX(BarCount() - 5));
    constexpr int dy = 30;
    ChartCanvas canvas(800, 600);
    canvas.dc.SelectStockObject(BLACK_PEN);
    EXPECT_EQ(1, pane->DrawCursorColumn(&canvas.dc, POINT{x, 0}, dy));
    for (CDragObjManager* group : pane->m_arGroups) {
        const CRect chart = static_cast<CDrawTechKLine*>(group->GetFirstObject())->GetGraphics()->GetChartRect();
        // Drawing skips the same height in each group and starts one pixel lower still, so the
        // pixel at top + 30 stays blank and the one at top + 31 is inked. LineTo leaves out its
        // end point, which makes bottom - 1 the last inked row.
        EXPECT_TRUE(canvas.IsPaper(x, chart.top + dy));
        EXPECT_FALSE(canvas.IsPaper(x, chart.top + dy + 1));
        EXPECT_FALSE(canvas.IsPaper(x, chart.bottom - 1));
    }
    // Forgets earlier repaints, so that the two entries checked below come from the erase alone.
    view.repainted.clear();
    EXPECT_EQ(1, pane->EraseCursorColumn(x - 1, x + 2, dy));
    ASSERT_EQ(2u, view.repainted.size());
    const CRect first = static_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetFirstObject())->GetGraphics()->GetChartRect();
    const CRect second = static_cast<CDrawTechKLine*>(pane->m_arGroups[1]->GetFirstObject())->GetGraphics()->GetChartRect();
    EXPECT_EQ(first.top + dy, view.repainted[0].top);
    EXPECT_EQ(second.top, view.repainted[1].top) << "the box stands over the first group only";
    EXPECT_EQ(x - 1, view.repainted[1].left);
    EXPECT_EQ(second.bottom, view.repainted[1].bottom);
}

TEST_F(KLineSearchTest, ALocateGoesOnAfterAnAnswerUnlessTheNewestBarIsFollowed) {
    MakePane();
    const int index = BarCount() - 200;
    auto* first = static_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetFirstObject());
    // Without this flag ContinueLocate returns before it looks at the locate date.
    pane->m_bSameLocateStock = 1;
    first->centreDate = static_cast<int>(Bar(index).date);
    // The setting is static and so not tied to this pane; it has to be switched off again before
    // the locate can succeed.
    CCutTechAnalysis::SetJumpToNewest(1);
    EXPECT_EQ(0, pane->ContinueLocate());
    CCutTechAnalysis::SetJumpToNewest(0);
    EXPECT_EQ(1, pane->ContinueLocate());
    EXPECT_EQ(Centred(index), Main()->GetFirstVisible());
    // The locate date is still set on the figure, so the 0 that follows comes from this flag
    // alone. The code is kept even so, because ContinueLocate stores it before any of its early
    // returns.
    pane->m_bSameLocateStock = 0;
    EXPECT_EQ(0, pane->ContinueLocate()) << "another instrument's locate";
    EXPECT_EQ(0, std::memcmp(&pane->m_keptLocateCode, &stock->code, sizeof(CodeInfo)));
}

} // namespace
