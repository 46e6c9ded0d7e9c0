// The K-line pane's own keys on a day of the demo market: the cursor keys in their plain, Ctrl and
// packed forms, Esc, Delete, Tab over the main chart's indicators and Space on a day chart.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "platform/backend/headless_testing.h"

using namespace kline_demo;

namespace {

// Drives the pane's key handler on a demo chart and checks each answer against what the key left
// behind: cursor index, group string, the view's records or the stored settings. The helpers go
// through the pane's own entry points, OnKeyDown and OnMouseMove, so MakePane has to run before
// them. Keys in a test build on each other, since the cursor, the window and the hidden indicators
// stay on the pane between calls.
class KLineKeyDownTest : public KLineDemoTest {
protected:
    void TearDown() override {
        // The page's parameter is reached through a global accessor, so a name that a Space test
        // sets there is cleared before the next test can pick it up.
        GetCurrentPageParam()->Reset();
        KLineDemoTest::TearDown();
    }
    int Key(UINT key, UINT repeat = 1, UINT flags = 0) { return pane->OnKeyDown(key, repeat, flags, &view); }
    // The modifier is down for this one call only and is released before the answer is returned,
    // so a following plain Key sees no held key.
    int WithHeld(UINT modifier, UINT key, UINT repeat = 1, UINT flags = 0) {
        platform::testing::KeyDown(modifier);
        const int answer = Key(key, repeat, flags);
        platform::testing::KeyUp(modifier);
        return answer;
    }
    static std::string StoredMainIndicators() {
        CString value;
        GetPublicData()->ReadSetting("主图指标", "主图指标详细", &value, CCutTechAnalysis::UserSettingsFile(),
                                     CString());
        return value.GetString();
    }
    static void StoreMainIndicators(const char* value) {
        GetPublicData()->WriteSetting("主图指标", "主图指标详细", value, CCutTechAnalysis::UserSettingsFile(),
                                      CString());
    }
    // The pointer over the middle of a bar of the main figure.
    void PointAt(int index) {
        // The position goes in through OnMouseMove because Space takes its bar from the last
        // pointer position; the y in the middle of the chart rectangle keeps it inside the main
        // figure.
        const int x = static_cast<int>(Main()->GetBarX(index));
        pane->OnMouseMove(0, x, Main()->GetChartRect().CenterPoint().y, &view);
    }
};

TEST_F(KLineKeyDownTest, TheCursorKeysStartAndMoveTheCross) {
    MakePane();
    ASSERT_GT(BarCount(), 100);
    CDrawTechKLine* main = Main();
    // The visible end is one past the last shown bar, hence the end - 1 in the checks below.
    const int end = main->GetVisibleEnd();
    EXPECT_EQ(1, Key(VK_LEFT));
    EXPECT_EQ(1, pane->GetCursorMode());
    EXPECT_TRUE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0));
    EXPECT_EQ(end - 1, pane->m_nCursorIndex) << "on the last visible bar";
    ASSERT_FALSE(view.cursorIndexes.empty());
    EXPECT_EQ(end - 1, view.cursorIndexes.back());
    EXPECT_EQ(Bar(end - 1).close, view.cursorBars.back().close);
    EXPECT_EQ(Bar(end - 2).close, view.cursorBars.back().previousClose);
    EXPECT_EQ(1, Key(VK_RIGHT));
    EXPECT_EQ(end - 1, pane->m_nCursorIndex) << "the last bar stays";
    EXPECT_EQ(1, Key(VK_HOME));
    EXPECT_EQ(main->GetFirstVisible(), pane->m_nCursorIndex);
    EXPECT_EQ(1, WithHeld(VK_CONTROL, VK_END));
    EXPECT_EQ(BarCount() - 1, pane->m_nCursorIndex) << "Ctrl+End goes to the last bar of the data";
    // Ctrl makes Home go to the first bar of the data; the plain Home above stopped at the first
    // visible one.
    EXPECT_EQ(1, WithHeld(VK_CONTROL, VK_HOME));
    EXPECT_EQ(0, pane->m_nCursorIndex);
    EXPECT_EQ(0, main->GetFirstVisible()) << "the window follows the cursor";
    EXPECT_EQ(1, Key(VK_ESCAPE));
    EXPECT_EQ(0, pane->GetCursorMode());
}

TEST_F(KLineKeyDownTest, TheLabelsAfterACursorKeyAreAnUpdateOnlyWithoutTheCross) {
    MakePane();
    struct Step {
        UINT key;
        int busy;
    } steps[] = {{VK_LEFT, 0}, {VK_HOME, 0}, {VK_ESCAPE, 1}, {VK_END, 0}};
    // The order matters on the one pane: Left starts the cross, Home keeps it, Esc ends it and so
    // gives the only busy count of 1, and End starts it again. Clearing the counts first ties
    // back() to this key.
    for (const Step& step : steps) {
        view.cursorBusyCounts.clear();
        Key(step.key);
        ASSERT_FALSE(view.cursorBusyCounts.empty()) << step.key;
        EXPECT_EQ(step.busy, view.cursorBusyCounts.back()) << step.key;
    }
    EXPECT_EQ(0, GetRealTimeBusyCount()) << "released after the key";
}

TEST_F(KLineKeyDownTest, ARightKeyOnAPaneWithoutCursorStartsLeftOfTheWindow) {
    MakePane();
    // Read before the key, because the expected bar is relative to the window as it stood then:
    // the cursor starts at first - 1 and one step right lands on first.
    const int first = Main()->GetFirstVisible();
    EXPECT_EQ(1, Key(VK_RIGHT));
    EXPECT_EQ(first, pane->m_nCursorIndex) << "the bar before the left edge, stepped once";
}

TEST_F(KLineKeyDownTest, CtrlStepsAQuarterOfTheWindow) {
    MakePane();
    CDrawTechKLine* main = Main();
    struct Case {
        int visible;
        int step;
    } cases[] = {{30, 7}, {3, 0}};
    // A quarter is an integer division: 30 / 4 steps 7 bars, while 3 / 4 is 0, so the key is still
    // answered with 1 but the cursor stays. Esc closes each case so that the next End starts a new
    // cross.
    for (const Case& c : cases) {
        ASSERT_EQ(1, Key(VK_END));
        main->visibleCount = c.visible;
        const int start = pane->m_nCursorIndex;
        EXPECT_EQ(1, WithHeld(VK_CONTROL, VK_LEFT)) << c.visible;
        EXPECT_EQ(start - c.step, pane->m_nCursorIndex) << c.visible;
        EXPECT_EQ(1, Key(VK_ESCAPE));
    }
}

TEST_F(KLineKeyDownTest, ThePackedFormPutsTheCursorOnABarFirst) {
    MakePane();
    ASSERT_EQ(1, Key(VK_END));
    // Repeat 0xFFFB with flags 0xFFFF reads as -5: bar 5, then one step.
    EXPECT_EQ(1, Key(VK_RIGHT, 0xFFFB, 0xFFFF));
    EXPECT_EQ(6, pane->m_nCursorIndex);
    const int before = pane->m_nCursorIndex;
    EXPECT_EQ(1, Key(VK_LEFT, 0xFFFB, 0xFFFF)) << "Left ignores the form with flags 0xFFFF";
    EXPECT_EQ(before - 1, pane->m_nCursorIndex);
    // The words join to 0x7FFFFFF6, whose sign bit is clear, so this is a plain step from bar 5 to
    // bar 4.
    EXPECT_EQ(1, Key(VK_LEFT, 0xFFF6, 0x7FFF)) << "a positive packed value is no form";
    EXPECT_EQ(before - 2, pane->m_nCursorIndex);
}

TEST_F(KLineKeyDownTest, LeftAtTheFirstShownBarLeavesTheKeyToTheKeyAction) {
    MakePane();
    ASSERT_EQ(1, WithHeld(VK_CONTROL, VK_HOME));
    EXPECT_EQ(Main()->GetFirstVisible(), pane->m_nCursorIndex) << "Ctrl is not Home's without a cursor";
    // The first Ctrl+Home only started the cursor at the window's left edge; this second one
    // reaches bar 0 and scrolls the window there, which leaves Left nowhere to go.
    ASSERT_EQ(1, WithHeld(VK_CONTROL, VK_HOME));
    ASSERT_EQ(0, Main()->GetFirstVisible());
    EXPECT_EQ(0, Key(VK_LEFT));
    EXPECT_EQ(0, Key(VK_F9)) << "a key the pane does not know";
    EXPECT_EQ(1, Key(191)) << "the slash is the pane's";
}

TEST_F(KLineKeyDownTest, DeleteWithBothWordsFullRemovesEverySubChart) {
    MakePane();
    ASSERT_EQ(3u, pane->m_arGroups.size());
    EXPECT_EQ(1, Key(VK_DELETE)) << "no figure has a selected item";
    EXPECT_EQ(3u, pane->m_arGroups.size());
    // The record and the pending flag stand for a maximised layout that was kept for later; it
    // refers to groups that the next key removes.
    pane->m_arWizard.push_back(new ZovWizardData);
    pane->m_bLayoutPending = 1;
    EXPECT_EQ(1, Key(VK_DELETE, 0xFFFF, 0xFFFF));
    // The main group is left with its K-line alone, so its indicators go along with the
    // sub-charts.
    EXPECT_EQ("KLINE;", Groups());
    EXPECT_TRUE(pane->m_arWizard.empty()) << "a kept maximised layout goes with its records";
    EXPECT_EQ(0, pane->m_bLayoutPending);
}

TEST_F(KLineKeyDownTest, TabHidesTheMainChartsIndicatorsAndBringsThemBack) {
    MakePane();
    ASSERT_EQ("KLINE,MA,净值;VOL;MACD;", Groups());
    // Tab answers 1 when it hides the indicators and 2 when it restores them. Hiding writes the
    // list, one "name:1," for each indicator.
    EXPECT_EQ(1, Key(VK_TAB));
    EXPECT_EQ("MA:1,净值:1,", StoredMainIndicators()) << "the net value has no formula of the demo";
    EXPECT_EQ("KLINE;VOL;MACD;", Groups());
    EXPECT_EQ(2, Key(VK_TAB));
    EXPECT_EQ("KLINE,MA;VOL;MACD;", Groups()) << "a piece that names no formula is passed over";
    EXPECT_EQ("MA:1,净值:1,", StoredMainIndicators()) << "the restore keeps the stored list";
}

TEST_F(KLineKeyDownTest, TabRestoresTheStoredListInItsOrderAndSkipsBadPieces) {
    MakePane(6, 1);
    ASSERT_EQ(1, Key(VK_TAB));
    // Stored after the first Tab, which writes the list itself. Only BOLL:1 and the final MA:1
    // count: the others lack a colon, a value or a name, name no formula, or have a third part.
    StoreMainIndicators("BOLL:1,BOGUS,MA:,:1,NOSUCH:1,MA:1:2,MA:1,");
    EXPECT_EQ(2, Key(VK_TAB));
    EXPECT_EQ("KLINE,BOLL,MA;", Groups());
}

TEST_F(KLineKeyDownTest, SpaceOnADayChartOpensTheMinutesOfTheBarUnderThePointer) {
    MakePane();
    const int bar = BarCount() - 10;
    PointAt(bar);
    EXPECT_EQ(40003, Key(VK_SPACE));
    EXPECT_EQ(std::vector<DWORD>{Bar(bar).date}, view.minuteDates);
    EXPECT_EQ(static_cast<int>(Bar(bar).date), pane->m_nTrendDate);
    EXPECT_EQ(-1, pane->m_nCursorIndex2);

    PointAt(BarCount() - 1);
    // Confirms that the pointer really hits the newest bar, so the answer 2 below comes from that
    // bar and not from a miss.
    EXPECT_EQ(BarCount() - 1, Main()->IndexAtPoint(pane->m_ptLastMouse, TRUE));
    EXPECT_EQ(2, Key(VK_SPACE)) << "the newest bar has no minute chart of its own";
    PointAt(bar);
    view.minuteDates.clear();
    // The pointer is on the bar that opened its minutes above, so the 13, 13 makes the difference.
    // The answer is still 40003; only the empty date list shows the refusal.
    EXPECT_EQ(40003, Key(VK_SPACE, 13, 13)) << "the newest bar is today's: refused";
    EXPECT_TRUE(view.minuteDates.empty());
}

TEST_F(KLineKeyDownTest, SpaceIsADayChartsKeyOnly) {
    MakePane(7);
    EXPECT_EQ(0, WithHeld(VK_SHIFT, VK_SPACE)) << "the period comes first";
    EXPECT_EQ(0, Key(VK_SPACE));
}

TEST_F(KLineKeyDownTest, SpaceAppliesAFormulaDraggedOntoThePage) {
    MakePane();
    GetCurrentPageParam()->SetName("KDJ");
    PointAt(BarCount() - 10);
    EXPECT_EQ(1, Key(VK_SPACE));
    // KDJ takes the place of VOL; the main group and MACD stay as they were.
    EXPECT_EQ("KLINE,MA,净值;KDJ;MACD;", Groups()) << "the first sub-chart shows it";
    EXPECT_TRUE(GetCurrentPageParam()->GetTitle().IsEmpty()) << "the dragged item is used up";
    GetCurrentPageParam()->SetName("NO SUCH THING");
    PointAt(BarCount() - 10);
    EXPECT_EQ(0, Key(VK_SPACE)) << "neither a formula, a chart type nor an instrument";
    EXPECT_EQ(-1, pane->m_nCursorIndex2);
}

} // namespace
