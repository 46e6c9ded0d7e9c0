// The chart menu commands of the K-line pane on a day of the demo market.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/registered_messages.h"
#include "platform/window/menu.h"

using namespace kline_demo;

namespace {

// Each test calls MakePane itself, so settings and formulas it writes beforehand are in place when
// the pane is built. Commands go straight into OnMenu, and the result is read from figure fields,
// from Groups() or from the settings file.
class KLineMenuTest : public KLineDemoTest {
protected:
    // Reads the same settings file that Store writes, so a test can check what a command saved and
    // not just what the pane holds in memory.
    static std::string Stored(const char* section, const char* key) {
        CString value;
        GetPublicData()->ReadSetting(section, key, &value, CCutTechAnalysis::UserSettingsFile(), CString());
        return value.GetString();
    }
    static void Store(const char* section, const char* key, const char* value) {
        GetPublicData()->WriteSetting(section, key, value, CCutTechAnalysis::UserSettingsFile(), CString());
    }
    // Looks the figure up at each call, so no pointer is kept across commands that add or delete
    // figures.
    CDrawTechKLine* Macd() const { return pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId); }
};

TEST_F(KLineMenuTest, AQuarterScreenShiftMovesTheCursorAQuarterOfTheWindowPastItsEdge) {
    MakePane();
    CDrawTechKLine* main = Main();
    // The quarter is a whole-number division: 3 visible bars give 0 and 7 give 1, so the cursor
    // lands on the first visible bar or one bar before it.
    struct Case {
        int visible;
        int quarter;
    } cases[] = {{3, 0}, {7, 1}};
    for (const Case& c : cases) {
        for (CUODrawObj* figure : pane->m_arFigures)
            static_cast<CDrawTechKLine*>(figure)->visibleCount = c.visible;
        // Taken before the command runs, because the expected cursor is measured from the edge of
        // the window before the shift.
        const int first = main->GetFirstVisible();
        EXPECT_EQ(1, pane->OnMenu(kQuarterScreenLeftCommand, nullptr));
        EXPECT_EQ(first - c.quarter, main->cursorIndex) << c.visible;
    }
}

TEST_F(KLineMenuTest, TheGridLineSwitchIsStoredAndFollowedByEveryFigure) {
    // Stored before the pane exists, so the pane starts with the grid off and the first toggle has
    // to give 1.
    Store("网格线显隐", "网格线", "0");
    MakePane();
    for (CUODrawObj* figure : pane->m_arFigures)
        ASSERT_EQ(0, static_cast<CDrawTechKLine*>(figure)->showGrid);
    pane->OnMenu(kGridLinesCommand, nullptr);
    EXPECT_EQ("1", Stored("网格线显隐", "网格线"));
    for (CUODrawObj* figure : pane->m_arFigures)
        EXPECT_EQ(1, static_cast<CDrawTechKLine*>(figure)->showGrid);
    pane->OnMenu(kGridLinesCommand, nullptr);
    EXPECT_EQ("0", Stored("网格线显隐", "网格线"));
    // The interval lines have a section and key of their own, apart from the grid switch.
    pane->OnMenu(kIntervalLinesCommand, nullptr);
    EXPECT_EQ("1", Stored("时间间隔线显隐", "时间间隔线"));
    EXPECT_EQ(1, Main()->showSeparators);
}

TEST_F(KLineMenuTest, TheRightAxisSwitchIsReadByTheNextPane) {
    MakePane();
    // The test does not assume a starting value: if the axis is shown (1), "0" must be stored and
    // the second pane must start with 0, and the other way round.
    const int shown = pane->m_bRightAxis;
    EXPECT_EQ(1, pane->OnMenu(kRightValueAxisToggleCommand, nullptr));
    EXPECT_EQ(shown ? "0" : "1", Stored("K线右边纵坐标", "显隐"));
    MakePane();
    EXPECT_EQ(shown ? 0 : 1, pane->m_bRightAxis);
}

TEST_F(KLineMenuTest, TheSpecialIndicatorsOfTheMainChartAreMarked) {
    // Registered as an overlay formula before the pane is built, so that it can be dropped on the
    // main chart further down.
    ASSERT_NE(nullptr, engine.Register("红绿灯", "LIGHT:CLOSE;", {}, FormulaKindIndicator,
                                       indicator::kOverlayFormula));
    MakePane();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT item : {kTrafficLightsCommand, kRedWhiteCirclesCommand, kVareskChannelCommand})
        menu.AppendMenu(MF_STRING, item, "item");
    // GetMenuState answers -1 for an item the menu lacks, which would read as checked here, so the
    // three items are appended first.
    const auto checked = [&menu](UINT item) {
        return (menu.GetMenuState(item, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_EQ(0, pane->OnMenu(kChartMenuOneCommand, &menu));
    EXPECT_FALSE(checked(kTrafficLightsCommand)) << "no special indicator on the main chart";
    // The record travels by address in the LPARAM and must stay alive until OnPaneCommand returns.
    PaneNotifyRecord record;
    record.kind = PaneNotifyRecord::kFormulaData;
    record.data = GetPublicData()->FindFormula("红绿灯", 1);
    pane->OnPaneCommand(CCutTechAnalysis::kFormulaDropCode, reinterpret_cast<LPARAM>(&record));
    // The drop is not given the menu, so the menu command has to run again before the marks can
    // change.
    EXPECT_EQ(0, pane->OnMenu(kChartMenuOneCommand, &menu));
    EXPECT_TRUE(checked(kTrafficLightsCommand));
    EXPECT_FALSE(checked(kRedWhiteCirclesCommand));
}

TEST_F(KLineMenuTest, CommonIndicatorsComeFromTheTable) {
    MakePane();
    const std::string before = Groups();
    EXPECT_EQ(0, pane->OnMenu(kCommonIndicatorsCommand, nullptr)) << "the page opens the list editor itself";
    // With no entry in the table the first command id stands for no indicator, so the answer is 0
    // and the groups stay as they were.
    EXPECT_EQ(0, pane->OnMenu(kFirstCommonIndicatorCommand, nullptr)) << "an empty table";
    EXPECT_EQ(before, Groups());
}

TEST_F(KLineMenuTest, ThePercentRangeIsTheMainGroupsInPercentCoordinatesOnly) {
    MakePane();
    EXPECT_EQ(0, pane->GetPercentRange()) << "price coordinates";
    EXPECT_EQ(50.0, pane->m_fRangeHigh);
    EXPECT_EQ(-50.0, pane->m_fRangeLow);
    // The scale commands run with the menu point inside the main chart, the chart whose style is
    // checked afterwards.
    pane->m_ptRightClick = Main()->GetGraphics()->GetChartRect().CenterPoint();
    EXPECT_EQ(0, pane->OnMenu(kPercentScaleCommand, nullptr));
    EXPECT_EQ(0u, Main()->GetGraphics()->HasStyle(CCutTechAnalysis::kPriceScaleStyle));
    EXPECT_EQ(1, pane->GetPercentRange());
    EXPECT_GT(pane->m_fRangeHigh, pane->m_fRangeLow);
    EXPECT_EQ(0, pane->OnMenu(kPlainScaleCommand, nullptr));
    EXPECT_NE(0u, Main()->GetGraphics()->HasStyle(CCutTechAnalysis::kPriceScaleStyle));
}

TEST_F(KLineMenuTest, SubChartsAreAddedUnderTheMenuPointAndDeletedByTheirMenu) {
    MakePane();
    pane->m_ptRightClick = Macd()->GetGraphics()->GetChartRect().CenterPoint();
    EXPECT_EQ(0, pane->OnMenu(kAddSubChartCommand, nullptr));
    // Groups() lists the members of a group with commas and ends each group with a semicolon. The
    // second MACD is the added chart.
    EXPECT_EQ("KLINE,MA,净值;VOL;MACD;MACD;", Groups());
    // The delete command works on the figure noted by the right press, so the test sets it by
    // hand. It must be null afterwards, or it would point to a deleted figure.
    pane->m_pRightClickFigure = pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId);
    EXPECT_EQ(1, pane->OnMenu(kDeleteFigureCommand, nullptr));
    EXPECT_EQ("KLINE,MA,净值;MACD;MACD;", Groups());
    EXPECT_EQ(nullptr, pane->m_pRightClickFigure);
}

// While a group is maximised a deleted figure leaves the kept layout as well: a member of the main
// chart goes alone, a whole group brings the kept layout back without it.
TEST_F(KLineMenuTest, AFigureDeletedWhileAGroupIsMaximisedLeavesTheKeptLayout) {
    MakePane();
    ASSERT_EQ("KLINE,MA,净值;VOL;MACD;", Groups());
    ASSERT_EQ(1, pane->MaximiseGroup(Macd()));
    ASSERT_EQ("KLINE,MA,净值;MACD;", Groups());
    // Object 1 of the first group is MA, a member beside KLINE, so its removal leaves the group
    // standing and the pane maximised.
    pane->m_pRightClickFigure = static_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetObject(1));
    EXPECT_EQ(1, pane->OnMenu(kDeleteFigureCommand, nullptr));
    EXPECT_EQ("KLINE,净值;MACD;", Groups());
    EXPECT_TRUE(pane->HasSavedLayout()) << "still maximised";
    // MACD is alone in the last group, so deleting it removes the group. The kept layout returns
    // with VOL, and without both MACD and the MA deleted earlier.
    pane->m_pRightClickFigure = static_cast<CDrawTechKLine*>(pane->m_arGroups.back()->GetFirstObject());
    EXPECT_EQ(1, pane->OnMenu(kDeleteFigureCommand, nullptr));
    EXPECT_EQ("KLINE,净值;VOL;", Groups());
    EXPECT_FALSE(pane->HasSavedLayout());
}

TEST_F(KLineMenuTest, TheScaleFlipTurnsEveryGroup) {
    MakePane();
    EXPECT_EQ(0, pane->OnMenu(kFlipAxisCommand, nullptr));
    // The inversion is one bit of figureType, so it is masked out and the other bits do not
    // matter.
    const auto flipped = [](const CDrawTechKLine* figure) {
        return (figure->figureType & CUOMinuteFigure::kInvertedAxis) != 0;
    };
    EXPECT_TRUE(flipped(Macd()));
    EXPECT_TRUE(flipped(Main()));
    EXPECT_EQ(0, pane->OnMenu(kFlipAxisCommand, nullptr));
    EXPECT_FALSE(flipped(Macd()));
}

TEST_F(KLineMenuTest, TheCustomPeriodTakesItsTextFromTheProfile) {
    // Written before MakePane: kind 1 with a count of 7 must come back as multiplier 7 and the
    // name "7分".
    app->WriteProfileString("多日线天数", "多周期类型", "1");
    app->WriteProfileString("多日线天数", "多分钟", "7");
    MakePane();
    // The pointer argument carries a plain number, not an address. 9 selects the custom period
    // from the profile, and 6 below goes back to a multiplier of 1.
    EXPECT_EQ(1, pane->OnMenu(messages::ParentMessage(), reinterpret_cast<void*>(9)));
    EXPECT_EQ(0xC0, pane->m_askBody.serverPeriod);
    EXPECT_EQ(7, pane->m_askBody.multiplier);
    EXPECT_EQ(1, pane->m_nCustomPeriodKind);
    EXPECT_EQ(std::string("7分"), pane->m_strPeriodName.GetString());
    EXPECT_EQ(1, pane->OnMenu(messages::ParentMessage(), reinterpret_cast<void*>(6)));
    EXPECT_EQ(1, pane->m_askBody.multiplier);
}

} // namespace
