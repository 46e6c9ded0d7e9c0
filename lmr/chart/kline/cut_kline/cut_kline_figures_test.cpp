// The K-line pane's figures taken away and moved on a day of the demo market, and its queries over
// the figure groups.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/framework/drag_obj_manager.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"

using namespace kline_demo;

namespace {

// Volume and Macd look their figure up at each call instead of keeping a pointer, because a
// deletion or a move may change what the pane holds.
class KLineFiguresTest : public KLineDemoTest {
protected:
    CDrawTechKLine* Volume() const { return pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId); }
    CDrawTechKLine* Macd() const { return pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId); }
    // With item 1 selected, the coordinate system no longer reports -1 as its selection, and that
    // is the sign by which DeleteFigure finds the figure for id -2.
    static void SelectItemOf(CDrawTechKLine* figure) {
        static_cast<CUOLinear*>(figure->GetGraphics())->SetSelectedId(1);
    }
};

TEST_F(KLineFiguresTest, DeletingTheFigureWithASelectedItem) {
    MakePane();
    EXPECT_EQ(0, pane->DeleteFigure(-2, 0)) << "no figure has a selected item";
    SelectItemOf(Macd());
    EXPECT_EQ(2, pane->DeleteFigure(-2, 0));
    // MACD stood alone in the third group, so its group goes with it and two are left.
    EXPECT_EQ("KLINE,MA,净值;VOL;", Groups());
    EXPECT_EQ(nullptr, pane->m_pActiveFigure);
    EXPECT_EQ(2u, pane->m_arGroups.size());
    EXPECT_EQ(0, pane->DeleteFigure(-1, 0));
}

TEST_F(KLineFiguresTest, DeletingAsksWhenToldAndTheMainFigureGoesOnlyWithFlagTwo) {
    MakePane();
    platform::testing::ModalAnswers answers;
    // The answers are used up in order: the first deletion is refused and the second goes through.
    answers.Return(platform::ModalKind::MessageBox, IDNO).Return(platform::ModalKind::MessageBox, IDYES);
    const int volume = static_cast<int>(CCutTechAnalysis::kVolumeFigureId);
    EXPECT_EQ(0, pane->DeleteFigure(volume, 1));
    EXPECT_EQ("KLINE,MA,净值;VOL;MACD;", Groups());
    EXPECT_EQ(2, pane->DeleteFigure(volume, 1));
    EXPECT_EQ("KLINE,MA,净值;MACD;", Groups());
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_EQ("您真的确定删除？", answers.Requests()[0].text);
    EXPECT_EQ("提示：", answers.Requests()[0].caption);
    const int main = static_cast<int>(CCutTechAnalysis::kMainFigureId);
    // Without flag 2 the main figure stays, and the answer is 0. With it the rest of the group
    // remains and MA becomes its first member.
    EXPECT_EQ(0, pane->DeleteFigure(main, 0));
    EXPECT_EQ(2, pane->DeleteFigure(main, 2));
    EXPECT_EQ("MA,净值;MACD;", Groups());
}

TEST_F(KLineFiguresTest, DeletingEverySubFigureKeepsTheMainFigure) {
    MakePane();
    // A selector of -1 is turned away before anything else, so the groups are still whole for the
    // call that follows.
    EXPECT_EQ(0, pane->DeleteSubFigures(-1, 0));
    EXPECT_EQ(2, pane->DeleteSubFigures(0, 0));
    EXPECT_EQ("KLINE;", Groups());
    EXPECT_EQ(1u, pane->m_arFigures.size());
    EXPECT_EQ(Main(), pane->m_pMainFigure);
}

// The last argument of MoveFigure decides: 0 puts the figure into the target's group behind its
// members, and 1 splits it off into a group of its own above the target.
TEST_F(KLineFiguresTest, AMoveWithSplitTakesTheFigureOutIntoAGroupAboveItsTarget) {
    MakePane();
    ASSERT_EQ(1, pane->MoveFigure(CCutTechAnalysis::kVolumeFigureId, CCutTechAnalysis::kMacdFigureId, 0));
    ASSERT_EQ("KLINE,MA,净值;MACD,VOL;", Groups());
    ASSERT_EQ(1, pane->MoveFigure(CCutTechAnalysis::kVolumeFigureId, CCutTechAnalysis::kMacdFigureId, 1));
    EXPECT_EQ("KLINE,MA,净值;VOL;MACD;", Groups());
    EXPECT_EQ(pane->m_arGroups[1], Volume()->group);
    EXPECT_EQ(0, Volume()->IsStacked());
    EXPECT_EQ(0, Macd()->IsStacked());
    RECT upper{};
    RECT lower{};
    pane->m_arGroups[1]->GetRect(&upper);
    pane->m_arGroups[2]->GetRect(&lower);
    // Screen y grows downwards, so the upper group's bottom may at most touch the top of the lower
    // one.
    EXPECT_LE(upper.bottom, lower.top) << "the new group stands above the one it came from";
    // A figure alone in its group has nothing to leave: the two groups trade their members.
    ASSERT_EQ(1, pane->MoveFigure(CCutTechAnalysis::kMacdFigureId, CCutTechAnalysis::kVolumeFigureId, 1));
    EXPECT_EQ("KLINE,MA,净值;MACD;VOL;", Groups());
}

// VOL is a known formula but sits in another group, while NONE names no formula, so the two zeros
// come from different branches of the query.
TEST_F(KLineFiguresTest, TheGroupQueries) {
    MakePane();
    EXPECT_EQ(1, pane->IsFormulaInMainGroup("MA"));
    EXPECT_EQ(0, pane->IsFormulaInMainGroup("VOL"));
    EXPECT_EQ(0, pane->IsFormulaInMainGroup("NONE"));
    // The indicators' styles are their formulas' kinds.
    EXPECT_EQ(1, pane->GroupHasIndicatorStyle(1, -100));
    EXPECT_EQ(0, pane->GroupHasIndicatorStyle(2, -200));
    EXPECT_EQ(0, pane->GroupHasIndicatorStyle(0x10000, 0)) << "only the low 16 bits count";
    struct Period {
        int period;
        int customKind;
        // The rows stand on both sides of the limit at 6 and try period 9 with and without custom
        // kind 1, the one case where the kind matters.
        int intraday;
    } periods[] = {{1, 0, 1}, {5, 0, 1}, {6, 0, 0}, {9, 1, 1}, {9, 0, 0}, {11, 0, 0}};
    for (const Period& p : periods) {
        pane->m_nPeriod = p.period;
        pane->m_nCustomPeriodKind = p.customKind;
        EXPECT_EQ(p.intraday, pane->IsIntradayPeriod()) << p.period << "/" << p.customKind;
    }
}

TEST_F(KLineFiguresTest, ReleasingTheLinesReachesEveryFigure) {
    MakePane();
    for (CDrawTechKLine* figure : {Volume(), Macd()}) {
        DrawLineHost* host = figure->GetLineHost();
        // Both figures get a line, so a release that stopped at the first figure would leave the
        // MACD's line behind and fail the test.
        host->AppendLine(new CDrawLTrendLine(RECT{100, 500, 200, 520}, host));
    }
    // As a view hands a chart command to the object it holds.
    CUOBase* object = pane.get();
    EXPECT_FALSE(object->OnFigureCommand(nullptr, 3, 1)) << "nothing without a view";
    // The answer is FALSE although both lines go, because a release is handed to all figures and
    // not reported as handled by one.
    EXPECT_FALSE(object->OnFigureCommand(&view, 3, 1));
    EXPECT_TRUE(Volume()->GetLineHost()->lines.empty());
    EXPECT_TRUE(Macd()->GetLineHost()->lines.empty());
}

TEST_F(KLineFiguresTest, TheKLineMarksTellTheFirstFigureAndTheFirstFurtherOneThatShowBars) {
    MakePane();
    pane->RefreshOverlayMarks();
    EXPECT_EQ(0, Main()->firstKLineMark) << "no further figure shows bars";
    auto* other = new OverlayStockData(pane.get(), 0, &stock->code);
    // From here the pane owns the data. It lies behind entry 0, so taking out the first overlay
    // figure also deletes it, and the test must not do so.
    pane->m_arData.push_back(other);
    CDrawTechKLine* overlay = pane->AddFigure("KLINE", other, 0, FALSE, FALSE, FALSE, nullptr);
    ASSERT_NE(nullptr, overlay);
    CDrawTechKLine* second = pane->AddFigure("KLINE", other, 0, FALSE, FALSE, FALSE, nullptr);
    ASSERT_NE(nullptr, second);
    // The mark is set by hand, so the test shows that the refresh clears an old mark and not
    // merely that it sets none.
    second->furtherKLineMark = 1;
    pane->RefreshOverlayMarks();
    EXPECT_EQ(1, Main()->firstKLineMark);
    EXPECT_EQ(1, overlay->furtherKLineMark);
    EXPECT_EQ(0, second->furtherKLineMark) << "only the first further figure";
    EXPECT_EQ(0, Volume()->furtherKLineMark);
    // No refresh is called here: RemoveOverlayFigures does it itself once the overlay figures are
    // gone.
    pane->RemoveOverlayFigures();
    EXPECT_EQ(0, Main()->firstKLineMark) << "the overlays went";
}

} // namespace
