// The K-line pane's mouse on a day of the demo market: the theme button, the main title's commands,
// a press that switches the cross cursor or drags the bars, a selected drawing line that holds both
// back, the right press on a bar, double clicks on the groups, the release after a value-axis drag
// and the time-axis strip.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/zov_wizard_data.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

using namespace kline_demo;
using platform::testing::MessageLog;

namespace {

// Calls the pane's mouse handlers directly and reads the outcome from the pane's fields, from the
// visible range of its figures and from the messages logged for the view and frame windows. A
// press on a figure can enter a tracking loop that reads the message queue, so Press posts the
// moves and the release first and calls OnLButtonDown last. Tests of that kind take their points
// from InChart; others set a field such as m_rcThemeButton or m_ptAxisDrag by hand and send a
// single event. Each test calls MakePane before it touches the pane.
class KLineMouseTest : public KLineDemoTest {
protected:
    CDrawTechKLine* Volume() const { return pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId); }
    // The centre keeps the press away from the edges of the chart rectangle, beyond which the axis
    // strips have their own mouse behaviour.
    CPoint InChart(const CDrawTechKLine* figure) const {
        return figure->GetGraphics()->GetChartRect().CenterPoint();
    }
    // A press and its release where the pointer stands over a figure; the release waits in the
    // queue for the figure's tracking loop.
    BOOL Press(CPoint at, std::initializer_list<CPoint> moves = {}) {
        // The pane gets a hit test for a mouse move at the press point first, the order in which a
        // real pointer arrives.
        pane->HitTestHandles(at.x, at.y, &view, WM_MOUSEMOVE, 0);
        // Follows the last move so that the release lands where the drag ended; with no moves it
        // stays at the press point and the gesture is a plain click.
        CPoint last = at;
        for (CPoint move : moves) {
            ::PostMessage(view.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(move.x, move.y));
            last = move;
        }
        ::PostMessage(view.window, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
        const BOOL taken = pane->OnLButtonDown(MK_LBUTTON, at.x, at.y, &view);
        // Drains what the press left in the queue, so that a leftover move or release cannot reach
        // the next gesture of the same test.
        platform::testing::RunUntilIdle();
        return taken;
    }
    static std::vector<UINT> Messages(HWND window) { return MessageLog::Messages(window); }
    // The indicator of each group's first figure, top to bottom.
    std::vector<std::string> GroupNames() const {
        // A group whose first member is no CDrawTechKLine, or has no indicator, still adds an
        // empty name, so the positions in the result match those in m_arGroups.
        std::vector<std::string> names;
        for (const CDragObjManager* group : pane->m_arGroups) {
            auto* first = dynamic_cast<CDrawTechKLine*>(group->GetFirstObject());
            const CTechAnalysisObj* indicator = first != nullptr ? first->GetIndicator() : nullptr;
            names.emplace_back(indicator != nullptr ? indicator->GetLineDef().name.GetString() : "");
        }
        return names;
    }
};

TEST_F(KLineMouseTest, TheThemeButtonAsksThePageForTheThemeMenuOnly) {
    MakePane();
    pane->m_rcThemeButton = RECT{10, 10, 40, 30};
    // Building the pane may log messages of its own; clearing the log lets the test below demand
    // exactly one message.
    MessageLog::Entries().clear();
    EXPECT_TRUE(pane->OnLButtonDown(MK_LBUTTON, 20, 20, &view));
    EXPECT_EQ(std::vector<UINT>{41439}, Messages(view.window));
    EXPECT_FALSE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0))
        << "the press reached nothing else";
    EXPECT_EQ("全部主题", std::string(CCutTechAnalysis::GetEventThemeName(0).GetString()));
    // Index 9 is the last that gives a name here; 10 falls past the end and gives an empty string
    // instead of failing.
    EXPECT_EQ("不显示", std::string(CCutTechAnalysis::GetEventThemeName(9).GetString()));
    EXPECT_TRUE(CCutTechAnalysis::GetEventThemeName(10).IsEmpty());
}

TEST_F(KLineMouseTest, TheMainTitleChoosesOrOverlaysAnInstrumentByWhereItIsPressed) {
    MakePane();
    ChartCanvas canvas(800, 600);
    // The title is drawn before its rectangle is read, since all the pressed points are measured
    // from that rectangle.
    Main()->DrawTitle(&canvas.dc, 0);
    const RECT title = Main()->GetTitleRect();
    // With more than 30 pixels of width, right - 20 lies over 10 pixels from the left edge, so the
    // three cases press three different places inside the title.
    ASSERT_GT(title.right - title.left, 30);
    const int y = (title.top + title.bottom) / 2;
    struct Case {
        int x;
        // The overlay part is a strip at the right end: 10 pixels from the edge is inside it, 20
        // pixels is already outside, and the far left behaves like the latter.
        UINT command;
    } cases[] = {{title.right - 10, kOverlayInstrumentCommand},
                 {title.right - 20, kChooseInstrumentCommand},
                 {title.left + 2, kChooseInstrumentCommand}};
    for (const Case& c : cases) {
        MessageLog::Entries().clear();
        EXPECT_TRUE(pane->OnLButtonDown(MK_LBUTTON, c.x, y, &view));
        EXPECT_EQ(std::vector<WPARAM>{c.command}, FrameCommands(frame.window)) << c.x;
    }
}

TEST_F(KLineMouseTest, APressOnTheKLineSwitchesTheCrossAndADragMovesTheBars) {
    MakePane();
    const CPoint at = InChart(Main());
    // The press reports FALSE although it switches the cross cursor on, so the return value does
    // not tell whether anything happened.
    EXPECT_FALSE(Press(at));
    EXPECT_EQ(1, pane->GetCursorMode());
    EXPECT_EQ(Main()->IndexAtPoint(at, TRUE), pane->m_nCursorIndex);
    EXPECT_TRUE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0));
    // A second click at the same point switches the cross off again, which also leaves the cursor
    // mode at 0 for the drag below.
    EXPECT_FALSE(Press(at));
    EXPECT_EQ(0, pane->GetCursorMode());

    const int first = Main()->GetFirstVisible();
    const int bars = 10;
    // Ten bar widths, cut to whole pixels. Dragging right by this much brings ten earlier bars
    // into view, so the first visible index falls by ten.
    const int across = static_cast<int>(bars * Main()->GetBarWidth());
    // Both moves are given relative to the press point. The total is expected to be exactly ten
    // bars, so the small first step must not be added to the second.
    Press(at, {CPoint(at.x + 3, at.y), CPoint(at.x + across, at.y)});
    EXPECT_EQ(0, pane->GetCursorMode()) << "a drag switches nothing";
    for (CUODrawObj* figure : pane->m_arFigures)
        EXPECT_EQ(first - bars, static_cast<CDrawTechKLine*>(figure)->GetFirstVisible());
    // The tracking loop has already used the posted release; this direct call checks that the
    // pane's own release handler leaves no figure armed.
    pane->OnLButtonUp(0, at.x, at.y, &view);
    EXPECT_EQ(0, Main()->panArmed) << "the release ends the armed drag";
}

TEST_F(KLineMouseTest, ASelectedDrawingLineHoldsBackTheDragAndTheCross) {
    MakePane();
    const CPoint at = InChart(Main());
    DrawLineHost* host = Main()->GetLineHost();
    // The line lies to the right of and above the whole gesture, which runs from at.x to at.x + 80
    // on one height. What holds the drag back is therefore the selection, not a hit on the line.
    auto* line = new CDrawLTrendLine(RECT{at.x + 100, at.y - 50, at.x + 150, at.y - 40}, host);
    host->AppendLine(line);
    // Set by hand in place of a click on the line; the host's selLine is the state under test.
    host->selLine = line;
    const int first = Main()->GetFirstVisible();
    Press(at, {CPoint(at.x + 80, at.y)});
    EXPECT_EQ(0, pane->GetCursorMode());
    EXPECT_EQ(first, Main()->GetFirstVisible());
}

TEST_F(KLineMouseTest, ARightPressOnABarOpensTheMenuAtOnce) {
    MakePane();
    const int bar = BarCount() - 4;
    // The x of the bar together with the y of its close gives a point that lies on the drawn bar,
    // not just in its column.
    const CPoint at(static_cast<int>(Main()->GetBarX(bar)), Main()->ValueToY(Bar(bar).close));
    MessageLog::Entries().clear();
    EXPECT_FALSE(pane->OnRButtonDown(MK_RBUTTON, at.x, at.y, &view, nullptr));
    ASSERT_NE(nullptr, pane->m_pRightClickFigure);
    EXPECT_TRUE(pane->m_arGroups[0]->ContainsID(pane->m_pRightClickFigure->GetObjectID()));
    // m_nCursorIndex2 takes the bar from the pointer position here, because no cross cursor
    // supplies one.
    EXPECT_EQ(bar, pane->m_nCursorIndex2) << "the bar under the pointer, the cursor being off";
    const std::vector<UINT> sent = Messages(view.window);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(static_cast<UINT>(WM_RBUTTONUP), sent.front()) << "without waiting for the release";
    // A point outside the pane must also clear the figure remembered from the press before, or a
    // later menu would still refer to it.
    EXPECT_FALSE(pane->OnRButtonDown(MK_RBUTTON, -5, -5, &view, nullptr));
    EXPECT_EQ(nullptr, pane->m_pRightClickFigure);
}

TEST_F(KLineMouseTest, ADoubleClickOnASubChartKeepsTheLayoutAndTheNextGivesItBack) {
    MakePane();
    EXPECT_FALSE(pane->OnLButtonDblClk(0, InChart(Main()).x, InChart(Main()).y, &view))
        << "the K-line never shows alone";
    EXPECT_TRUE(pane->m_arWizard.empty());
    EXPECT_EQ(std::vector<int>{17}, view.paneMessages) << "the page hears of every double click";
    // Clears the active figure left by the first double click, so the next one starts from a pane
    // with none.
    pane->m_pActiveFigure = nullptr;
    const CPoint inVolume = InChart(Volume());
    EXPECT_TRUE(pane->OnLButtonDblClk(0, inVolume.x, inVolume.y, &view));
    // The kept layout has one entry for each of the three groups, with the formulas of all
    // members: the first entry holds two, MA being the first of them.
    ASSERT_EQ(3u, pane->m_arWizard.size());
    EXPECT_EQ(std::string("KLINE"), pane->m_arWizard[0]->name.GetString());
    ASSERT_EQ(2, pane->m_arWizard[0]->formulas.GetSize());
    EXPECT_EQ(std::string("MA"), pane->m_arWizard[0]->formulas[0].GetString());
    EXPECT_EQ(std::string("VOL"), pane->m_arWizard[1]->name.GetString());
    EXPECT_EQ(std::string("MACD"), pane->m_arWizard[2]->name.GetString());
    EXPECT_EQ(1, pane->m_bLayoutPending);
    EXPECT_EQ((std::vector<std::string>{"KLINE", "VOL"}), GroupNames())
        << "the main chart and the volume alone";
    // The point is taken anew from the second group, because the layout has changed since inVolume
    // was computed and the figures now cover other areas.
    const CPoint inShown = InChart(static_cast<CDrawTechKLine*>(pane->m_arGroups[1]->GetFirstObject()));
    EXPECT_TRUE(pane->OnLButtonDblClk(0, inShown.x, inShown.y, &view));
    EXPECT_TRUE(pane->m_arWizard.empty()) << "every kept group given back";
    EXPECT_EQ(0, pane->m_bLayoutPending);
    EXPECT_EQ((std::vector<std::string>{"KLINE", "VOL", "MACD"}), GroupNames());
}

TEST_F(KLineMouseTest, TwoGroupsWithoutAKeptLayoutHaveNothingToMaximise) {
    // With two groups the maximised view, main chart plus one sub-chart, would equal what already
    // shows; the double click is refused and no layout is kept.
    MakePane(6, 2);
    pane->m_pActiveFigure = nullptr;
    const CPoint inVolume = InChart(Volume());
    EXPECT_FALSE(pane->OnLButtonDblClk(0, inVolume.x, inVolume.y, &view));
    EXPECT_TRUE(pane->m_arWizard.empty());
}

TEST_F(KLineMouseTest, TheReleaseAfterAValueAxisDragResetsTheGroupsZoom) {
    MakePane();
    auto* first = static_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetFirstObject());
    auto* overlay = static_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetObject(1));
    // The pressed mark sits on the first member and the fixed range on the second, so the test
    // passes only if the release resets the whole group and not just its first figure.
    first->axisPressed = 1;
    overlay->fixedMin = 9000;
    overlay->fixedMax = 11000;
    // A drag point other than zero tells OnLButtonUp that a value-axis drag is under way; the
    // release sets it back to zero.
    pane->m_ptAxisDrag = POINT{5, 5};
    pane->OnLButtonUp(0, 5, 5, &view);
    EXPECT_EQ(0, first->axisPressed);
    EXPECT_EQ(0, overlay->fixedMin);
    EXPECT_EQ(0, overlay->fixedMax);
    EXPECT_EQ(0, pane->m_ptAxisDrag.x);
}

TEST_F(KLineMouseTest, HidingTheCursorForgetsTheLabels) {
    MakePane();
    pane->m_tip.horizontal = "2024/01/05";
    pane->m_tip.vertical = "10.20";
    // Both texts must go, since a label kept here would be stale when the cursor shows again.
    pane->HideCursor();
    EXPECT_TRUE(pane->m_tip.horizontal.IsEmpty());
    EXPECT_TRUE(pane->m_tip.vertical.IsEmpty());
}

TEST_F(KLineMouseTest, ThePointerIsOverTheTimeAxisOfTheBottomFigure) {
    MakePane();
    const CRect bottom = pane->m_pLastFigure->GetGraphics()->GetChartRect();
    // Five pixels below the chart rectangle is inside the time strip; the same x at the chart's
    // middle height is not, and neither is x = 10 at strip height.
    EXPECT_TRUE(pane->OnPointerOver(0, bottom.CenterPoint().x, bottom.bottom + 5));
    EXPECT_FALSE(pane->OnPointerOver(0, bottom.CenterPoint().x, bottom.CenterPoint().y));
    EXPECT_FALSE(pane->OnPointerOver(0, 10, bottom.bottom + 5)) << "the value-axis corner";
    view.AddCutStyle(CCutTechAnalysis::kPanModeStyle, TRUE);
    EXPECT_FALSE(pane->OnPointerOver(0, bottom.CenterPoint().x, bottom.bottom + 5)) << "pan mode";
    view.RemoveCutStyle(CCutTechAnalysis::kPanModeStyle, TRUE);
}

} // namespace
