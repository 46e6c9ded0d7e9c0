// The K-line pane's key action on a day of the demo market: earlier bars, the zoom keys, F8 and the
// keyboard wizard's "08", instrument paging, the figures' zoom requests, the sub-chart count, the
// detail report and the two context-menu answers.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/formula/formula_keys.h"
#include "common/messages/registered_messages.h"
#include "platform/base/pointer_token.h"
#include "platform/window/menu.h"

using namespace kline_demo;

namespace {

class KLineKeyActionTest : public KLineDemoTest {
protected:
    // Calls the three-word OnKeyDown, the key action itself, without the keys' first handling by
    // the pane's other OnKeyDown, which also takes the view.
    int Action(UINT key, UINT a = 0, UINT b = 0) { return pane->OnKeyDown(key, a, b); }
    // A zoom request sent with its key, as a figure sends it.
    int ZoomRequest(UINT key, const ZoomMessage& zoom) {
        // The 32-bit token travels as two 16-bit words and the pane joins them again: 0x12345678
        // goes as 0x5678 and 0x1234. It is released after the call, so the message has to live
        // only that long.
        const DWORD token = platform::PointerToken(const_cast<ZoomMessage*>(&zoom));
        const int answer = Action(key, token & 0xFFFF, token >> 16);
        platform::ReleasePointerToken(token);
        return answer;
    }
    // The newest K-line request sent, after the dispatcher's wait.
    KLineAsk NewestAsk() {
        // Requests leave with a delay, so the messages are pumped before the list is read. With
        // nothing sent the result is a blank request, and the tests' comparisons fail instead of
        // reading the end of an empty list.
        Pump();
        const std::vector<KLineAsk> asks = pane_testing::SentKLineAsks(frame);
        return asks.empty() ? KLineAsk{} : asks.back();
    }
};

TEST_F(KLineKeyActionTest, LeftAsksForEarlierBarsWhileThereAreAny) {
    MakePane();
    ASSERT_GT(pane->GetAskedBarCount(), 0);
    const size_t before = KLineAsks();
    // Read before the key, so that the request can be compared with what the pane held when it was
    // sent.
    const LONG held = pane->m_askBody.startOffset;
    ASSERT_GT(held, 0) << "the answer said where the older bars begin";
    EXPECT_EQ(0, Action(VK_LEFT));
    const KLineAsk ask = NewestAsk();
    EXPECT_EQ(before + 1, KLineAsks()) << "one more-history request";
    EXPECT_EQ(kKLineAskType, ask.head.type);
    EXPECT_EQ(held, ask.body.startOffset) << "it asks from where the bars it holds end";
    // AskForEarlierBars fills this with the raw count of the bars held, here 300.
    EXPECT_EQ(300, ask.body.heldCount) << "and past them";
    for (CUODrawObj* figure : pane->m_arFigures)
        EXPECT_EQ(ask.body.barCount, static_cast<CDrawTechKLine*>(figure)->GetRequestedCount())
            << "every figure knows how many bars were asked for";
    // Has to be read before Serve: afterwards index 0 is another, older bar.
    const DWORD oldest = Bar(0).date;
    Serve();
    EXPECT_GT(BarCount(), 300) << "the earlier bars joined in front";
    EXPECT_LT(Bar(0).date, oldest);

    // The demo market had every bar it holds in that answer.
    EXPECT_EQ(-1, pane->m_askBody.startOffset);
    // Left answers 0 whether or not it asks, so the number of requests shows that nothing was
    // sent. RequestEarlierBars does tell the cases apart, with 0 when there is nothing to ask for.
    const size_t after = KLineAsks();
    EXPECT_EQ(0, Action(VK_LEFT));
    EXPECT_EQ(0, pane->RequestEarlierBars());
    Pump();
    EXPECT_EQ(after, KLineAsks()) << "nothing older is there";
}

// The loop stops at the first step that sends a request, which is why exactly one more is expected
// after it. NewestAsk is called there for its pumping; its result is not used.
TEST_F(KLineKeyActionTest, UpAndDownZoomAndDownAsksForMoreBars) {
    MakePane();
    const float width = Main()->GetBarWidth();
    EXPECT_EQ(0, Action(VK_UP));
    EXPECT_GT(Main()->GetBarWidth(), width);
    const size_t before = KLineAsks();
    // Zooming out asks for more bars once the window would show more than the pane holds.
    for (int step = 0; step < 12 && KLineAsks() == before; ++step) {
        EXPECT_EQ(0, Action(VK_DOWN));
        NewestAsk();
    }
    EXPECT_LT(Main()->GetBarWidth(), width);
    EXPECT_EQ(before + 1, KLineAsks());
    EXPECT_GE(Main()->GetVisibleCount(), BarCount());
}

TEST_F(KLineKeyActionTest, UpWithEveryBarFittedInWidensTheBarsAtOnce) {
    MakePane();
    // The stored step and the pane's ratio both go to zero before Zoom applies them, so that the
    // key starts from a window with every bar fitted in.
    app->WriteProfileString("k线缩放比例", "比例", "0");
    pane->m_nZoomRatio = 0;
    pane->Zoom(0, &view, TRUE);
    const float fitted = Main()->GetBarWidth();
    const int shown = Main()->GetVisibleCount();
    // The case needs this width: ZoomKey first raises the stored step to the one that matches the
    // bars shown. Stepping up from 0 itself would pass through steps narrower than the fitted
    // bars, and the key would seem to do nothing.
    ASSERT_GT(fitted, 1.0f) << "the fitted bars are wider than the table's first steps";
    EXPECT_EQ(0, Action(VK_UP));
    EXPECT_GT(Main()->GetBarWidth(), fitted);
    EXPECT_LT(Main()->GetVisibleCount(), shown) << "fewer, wider bars";
    EXPECT_EQ(pane->m_nZoomRatio, pane->ReadZoomStep()) << "the step reached is kept";
}

TEST_F(KLineKeyActionTest, ZoomingUnderTheCrossKeepsTheCursorBarInTheWindow) {
    MakePane();
    pane->EditProperties(1, 0);
    ASSERT_EQ(1, pane->GetCursorMode());
    // The oldest bar in view: zooming in keeps the window's end, which would leave it out.
    const int index = Main()->GetFirstVisible() + 1;
    pane->OnCursorIndex(index, 100, &view);
    ASSERT_EQ(index, pane->m_nCursorIndex);
    EXPECT_EQ(0, Action(VK_UP));
    for (CUODrawObj* object : pane->m_arFigures) {
        const auto* figure = static_cast<CDrawTechKLine*>(object);
        EXPECT_LE(figure->GetFirstVisible(), index);
        EXPECT_LT(index, figure->GetVisibleEnd());
        // ZoomKey holds the cursor's bar with HoldCursor(1, date) before the zoom and ends with
        // HoldCursor(-1, 0), which leaves -1 here.
        EXPECT_EQ(-1, figure->cursorHeld) << "the cursor is let go after the zoom";
    }
    EXPECT_LT(Main()->GetVisibleEnd(), BarCount()) << "the window moved back to the cursor";
}

TEST_F(KLineKeyActionTest, F8CyclesThePeriodsAndAsksForTheNewOne) {
    MakePane();
    struct Case {
        int period;
        UINT a, b;
        // With both words zero the period follows the cycle: 6 goes to 7, 9 back to 1, 10 to 6,
        // and 13 stays. Two equal words other than zero name the period themselves, as in 7 and 7;
        // words that differ, 3 and 7, are ignored and the cycle applies.
        int next;
    } cases[] = {{6, 0, 0, 7}, {9, 0, 0, 1}, {10, 0, 0, 6}, {8, 0, 0, 9},
                 {6, 7, 7, 7}, {6, 3, 7, 7}, {13, 0, 0, 13}};
    for (const Case& c : cases) {
        pane->m_nPeriod = c.period;
        EXPECT_EQ(1, Action(VK_F8, c.a, c.b)) << c.period;
        EXPECT_EQ(c.next, pane->m_nPeriod) << c.period << " " << c.a << " " << c.b;
    }
    // The loop left the period at 13, which F8 does not change, so it is set back to 6 for the
    // request to show a new period.
    pane->m_nPeriod = 6;
    ASSERT_EQ(1, Action(VK_F8));
    const KLineAsk week = NewestAsk();
    EXPECT_EQ(0x10, week.body.serverPeriod);
    EXPECT_EQ(7, week.body.multiplier);
    EXPECT_EQ(0, std::memcmp(&week.body.code, &stock->code, sizeof(CodeInfo)));
}

TEST_F(KLineKeyActionTest, F8IsLeftToASplitPageUnlessItsFrameHoldsSeveralViews) {
    MakePane();
    struct Case {
        BOOL inSplitView;
        int frameViews;
        DWORD state;
        // The split view and state 2 each refuse the key while the frame holds one view, as the
        // second and fourth rows show. In the last row both are set, yet three views in the frame
        // let the key through.
        int answer;
    } cases[] = {{FALSE, 1, 0, 1}, {TRUE, 1, 0, 0}, {TRUE, 2, 0, 1}, {FALSE, 1, 2, 0}, {TRUE, 3, 2, 1}};
    for (const Case& c : cases) {
        view.inSplitView = c.inSplitView;
        view.frameViews = c.frameViews;
        // A state added by the row before would still be set, so it is taken off before this row's
        // own is added.
        view.RemoveState(2, FALSE);
        view.AddState(c.state, FALSE);
        pane->m_nPeriod = 6;
        EXPECT_EQ(c.answer, Action(VK_F8)) << c.inSplitView << " " << c.frameViews << " " << c.state;
        EXPECT_EQ(c.answer == 1 ? 7 : 6, pane->m_nPeriod) << c.inSplitView << " " << c.frameViews;
    }
    view.RemoveState(2, FALSE);
}

// The match is exact: "8" and "008" stay in the record, and the key is answered 0 as a plain
// Enter. "08" is cleared and handled as F8, so the period moves from 6 to 7.
TEST_F(KLineKeyActionTest, EnterIsF8OnlyAfterTheWizardsZeroEight) {
    MakePane();
    struct Case {
        const char* typed;
        int answer;
        int period;
        const char* left;
    } cases[] = {{"8", 0, 6, "8"}, {"008", 0, 6, "008"}, {"08", 1, 7, ""}};
    // The wizard leaves what was typed as its record's name, as the frame's Enter finds it.
    PageOpenParam* record = GetCurrentPageParam();
    for (const Case& c : cases) {
        pane->m_nPeriod = 6;
        record->SetName(c.typed);
        EXPECT_EQ(c.answer, Action(VK_RETURN)) << c.typed;
        EXPECT_EQ(c.period, pane->m_nPeriod) << c.typed;
        EXPECT_EQ(std::string(c.left), record->name);
    }
    EXPECT_EQ(0, Action(VK_RETURN)) << "nothing typed";
    record->SetName("");
}

TEST_F(KLineKeyActionTest, PageDownShowsTheNextInstrument) {
    MakePane();
    // The code is copied, because GetStock gives another instrument after the paging and the old
    // code is compared twice more.
    const CodeInfo first = pane->GetStock()->code;
    EXPECT_EQ(1, Action(VK_NEXT));
    ASSERT_NE(nullptr, pane->GetStock());
    EXPECT_NE(0, std::memcmp(&first, &pane->GetStock()->code, sizeof(CodeInfo)));
    const KLineAsk asked = NewestAsk();
    // The pane changes its instrument before it sends, so the request must already carry the new
    // code.
    EXPECT_EQ(0, std::memcmp(&asked.body.code, &pane->GetStock()->code, sizeof(CodeInfo)));
    EXPECT_EQ(1, Action(VK_PRIOR));
    EXPECT_EQ(0, std::memcmp(&first, &pane->GetStock()->code, sizeof(CodeInfo))) << "and back";
    EXPECT_EQ(0, Action(18, 28740, 0)) << "forwarded menu commands are not key actions";
}

TEST_F(KLineKeyActionTest, TheFiguresZoomRequestsTravelAsTokens) {
    MakePane();
    const ZoomInAndOutData step{{1, 2, 3, 4}};
    ZoomMessage interval;
    interval.kind = 1;
    interval.remember = &step;
    // An interval zoom with a step to remember adds it to the history. The next request has none,
    // so it zooms and leaves the history at one entry.
    EXPECT_EQ(1, ZoomRequest(1025, interval));
    ASSERT_EQ(1u, pane->m_arZoomHistory.size());
    // Compared by content: the history keeps an object of its own and not the address of the
    // test's step.
    EXPECT_EQ(0, std::memcmp(&step, pane->m_arZoomHistory[0].get(), sizeof(step)));
    interval.remember = nullptr;
    EXPECT_EQ(1, ZoomRequest(1025, interval)) << "zooms without a step to keep";
    EXPECT_EQ(1u, pane->m_arZoomHistory.size());
    ZoomMessage dragged;
    dragged.kind = 3;
    EXPECT_EQ(1, ZoomRequest(1024, dragged));
    EXPECT_EQ(0, ZoomRequest(1025, dragged)) << "a rectangle zoom is the other key's";
    ZoomMessage forget;
    forget.kind = 5;
    EXPECT_EQ(1, ZoomRequest(1024, forget));
    EXPECT_TRUE(pane->m_arZoomHistory.empty());
    // No message was given this token, so the lookup yields null and ZoomRequest answers 0 before
    // it reads a kind.
    EXPECT_EQ(0, Action(1024, 0x1234, 0x5678)) << "a token of nothing is ignored";
}

TEST_F(KLineKeyActionTest, KeyTenTwentySixSetsTheSubChartCount) {
    MakePane();
    // The common-indicator table holds the formula table's entries, as the library's events fill it.
    for (const char* name : {"VOL", "MACD", "KDJ", "RSI"}) {
        CValue* value = nullptr;
        ASSERT_TRUE(LookupFormula(GetPublicData()->m_formulaTable, name, 1, value));
        FormulaEventHandler(value, nullptr, nullptr, '+');
    }
    // SetSubChartCount is not reached when the words differ, so the groups stay as they are.
    EXPECT_EQ(0, Action(1026, 3, 4)) << "both words must agree";
    EXPECT_EQ(1, Action(1026, 3, 3)) << "already three groups";
    EXPECT_EQ(1, Action(1026, 4, 4));
    EXPECT_EQ("KLINE,MA,净值;VOL;MACD;KDJ;", Groups()) << "the table's entry before the new group's index";
    EXPECT_EQ(1, Action(1026, 2, 2));
    EXPECT_EQ("KLINE,MA,净值;VOL;", Groups());
    EXPECT_EQ(0, pane->SetSubChartCount(9)) << "more than the table holds";
    // The formulas were added to tables shared by the whole process, so they are taken down again
    // before the next test.
    FormulaEventHandler(nullptr, nullptr, nullptr, 'd');
    DeleteGlobalVariables();
}

TEST_F(KLineKeyActionTest, FunctionKeysOneAndTwoAskForTheDetailReport) {
    MakePane();
    EXPECT_EQ(1, Action(VK_F1));
    EXPECT_EQ(1, Action(VK_F2));
    // The message number is asked for at run time, as the pane does, and each of the two keys must
    // have sent it once.
    const int report = static_cast<int>(messages::OpenDetailReportMessage());
    EXPECT_EQ((std::vector<int>{report, report}), view.paneMessages);
}

TEST_F(KLineKeyActionTest, TheContextMenuAnswers) {
    MakePane();
    const CRect bottom = pane->m_pLastFigure->GetGraphics()->GetChartRect();
    // Five pixels under the last chart's bottom edge; the same x at the chart's centre is the
    // page's own menu.
    EXPECT_EQ(26033, pane->HitTestCommand(POINT{}, bottom.CenterPoint().x, bottom.bottom + 5))
        << "the time axis";
    EXPECT_EQ(24400, pane->HitTestCommand(POINT{}, bottom.CenterPoint().x, bottom.CenterPoint().y));
    // Mode 1 is tested before the position, so the point that gave 24400 now gives 26034. The mode
    // is put back for the checks that follow.
    pane->m_nPaneMode = 1;
    EXPECT_EQ(26034, pane->HitTestCommand(POINT{}, bottom.CenterPoint().x, bottom.CenterPoint().y));
    pane->m_nPaneMode = 0;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The text is allocated for the caller, who has to delete it.
    std::unique_ptr<CString> text(pane->GetExtraMenuText(&menu));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(std::string("返回(&B)"), text->GetString());
    CMenu none;
    // A CMenu without a handle counts as no menu, and there is no text to free.
    EXPECT_EQ(nullptr, pane->GetExtraMenuText(&none));
}

} // namespace
