// Formulas dropped on the K-line pane on a day of the demo market: onto the main chart, as new
// sub-charts (five at most), in place of a sub-chart's indicator, with Ctrl, at the top or bottom
// of the pane; records for other windows and names of nothing; and the drawing lines kept.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"

using namespace kline_demo;

namespace {

constexpr int kFormulaDrop = CCutTechAnalysis::kFormulaDropCode;

// Tests read results through Groups(): each group ends in ";", its items are parted by ",", and
// the main chart comes first. "KLINE,MA;VOL;" is thus a main chart with MA laid over the K-line
// and one sub-chart. The drops checked here answer 0 whether or not they change the pane, so the
// answer alone proves nothing and Groups() or Messages() must be compared as well.
class KLineFormulaDropTest : public KLineDemoTest {
protected:
    // A pane whose main chart shows the K-line alone.
    void MakeBarePane() {
        MakePane(6, 1);
        pane->OnKeyDown(VK_TAB, 1, 0, &view);
        // ASSERT_EQ leaves only this helper: a calling test still runs on after the failure is
        // recorded.
        ASSERT_EQ("KLINE;", Groups());
    }
    // The record is a local passed by address in the LPARAM, so it is valid only while
    // OnPaneCommand runs. The code says where the formula goes and the kind says how it is to be
    // taken.
    int Drop(const char* name, int kind, int code = kFormulaDrop) {
        PaneNotifyRecord record;
        record.kind = kind;
        record.window = view.window;
        record.data = GetPublicData()->FindFormula(name, 1);
        return pane->OnPaneCommand(code, reinterpret_cast<LPARAM>(&record));
    }
    // Ctrl is down only around the one call and released before returning, so a later plain Drop()
    // is not taken as a Ctrl drop.
    int CtrlDrop(const char* name, int kind) {
        platform::testing::KeyDown(VK_CONTROL);
        const int answer = Drop(name, kind);
        platform::testing::KeyUp(VK_CONTROL);
        return answer;
    }
    // The messages shown since the test began.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const platform::ModalRequest& request : answers.Requests())
            texts.push_back(request.caption + ":" + request.text);
        return texts;
    }

    platform::testing::ModalAnswers answers;
};

TEST_F(KLineFormulaDropTest, MainChartFormulasJoinTheMainChartAndOthersBecomeSubCharts) {
    MakeBarePane();
    EXPECT_EQ(0, Drop("MA", PaneNotifyRecord::kFormulaData));
    EXPECT_EQ("KLINE,MA;", Groups());
    EXPECT_EQ(0, Drop("VOL", PaneNotifyRecord::kNewSubChart));
    EXPECT_EQ(0, Drop("MACD", PaneNotifyRecord::kNewSubChart));
    EXPECT_EQ("KLINE,MA;VOL;MACD;", Groups());
    CString list;
    // Unlike a drop, this command fills the CString behind the LPARAM and answers 1; its text has
    // the same form as Groups().
    EXPECT_EQ(1, pane->OnPaneCommand(0x1016, reinterpret_cast<LPARAM>(&list)));
    EXPECT_EQ(std::string("KLINE,MA;VOL;MACD;"), list.GetString());
    // Every figure shows the main instrument's bars, in one window.
    for (CUODrawObj* object : pane->m_arFigures) {
        // The cast is unchecked and relies on each figure in the pane's array being a
        // CDrawTechKLine.
        auto* figure = static_cast<CDrawTechKLine*>(object);
        EXPECT_EQ(BarCount(), figure->dataCount);
        EXPECT_EQ(Main()->GetFirstVisible(), figure->GetFirstVisible());
    }
    EXPECT_EQ(0, Drop("MA", PaneNotifyRecord::kFormulaData)) << "the main chart shows it already";
    EXPECT_EQ("KLINE,MA;VOL;MACD;", Groups());
}

TEST_F(KLineFormulaDropTest, ASixthSubChartIsRefused) {
    MakeBarePane();
    // The limit counts sub-charts without the main chart: these five names make six groups, and
    // the next new one is refused.
    for (const char* name : {"VOL", "MACD", "KDJ", "RSI", "OBV"})
        ASSERT_EQ(0, Drop(name, PaneNotifyRecord::kNewSubChart)) << name;
    EXPECT_EQ("KLINE;VOL;MACD;KDJ;RSI;OBV;", Groups());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(0, Drop("DMI", PaneNotifyRecord::kNewSubChart));
    // Ctrl turns a kFormulaData drop into a request for a new sub-chart, so it meets the same
    // limit as kNewSubChart; two refusals give two messages.
    EXPECT_EQ(0, CtrlDrop("DMI", PaneNotifyRecord::kFormulaData));
    EXPECT_EQ((std::vector<std::string>{"提示:最多可添加5个副图!", "提示:最多可添加5个副图!"}), Messages());
    EXPECT_EQ("KLINE;VOL;MACD;KDJ;RSI;OBV;", Groups());
    // Code 0x1004 lays the formula over the selected sub-chart, here OBV as the last one added, so
    // the number of groups stays at six.
    EXPECT_EQ(0, Drop("DMI", PaneNotifyRecord::kDroppedFormula, 0x1004)) << "an overlaid formula is no sub-chart";
    EXPECT_EQ("KLINE;VOL;MACD;KDJ;RSI;OBV,DMI;", Groups());
}

TEST_F(KLineFormulaDropTest, ADropReplacesTheSubChartsIndicatorUnlessCtrlIsHeld) {
    MakePane();
    ASSERT_EQ("KLINE,MA,净值;VOL;MACD;", Groups());
    EXPECT_EQ(0, Drop("KDJ", PaneNotifyRecord::kFormulaData));
    EXPECT_EQ("KLINE,MA,净值;KDJ;MACD;", Groups()) << "the first sub-chart shows it now";
    EXPECT_EQ(0, CtrlDrop("RSI", PaneNotifyRecord::kFormulaData));
    EXPECT_EQ("KLINE,MA,净值;KDJ;MACD;RSI;", Groups()) << "with Ctrl a new sub-chart";
    // This depends on the step before: RSI was just added and is therefore the selected sub-chart
    // that OBV joins.
    EXPECT_EQ(0, Drop("OBV", PaneNotifyRecord::kDroppedFormula, 0x1004));
    EXPECT_EQ("KLINE,MA,净值;KDJ;MACD;RSI,OBV;", Groups()) << "laid over the selected sub-chart";
}

TEST_F(KLineFormulaDropTest, RecordsForOtherWindowsAndFormulasOfNothingChangeNothing) {
    MakePane();
    const std::string before = Groups();
    PaneNotifyRecord replace;
    replace.kind = PaneNotifyRecord::kReplaceFormula;
    replace.data = GetPublicData()->FindFormula("KDJ", 1);
    replace.window = nullptr;
    // For a replacement the command code is the id of the figure to change, so VOL's id is sent
    // here and KDJ takes its place once the window matches.
    const int volume = static_cast<int>(CCutTechAnalysis::kVolumeFigureId);
    EXPECT_EQ(0, pane->OnPaneCommand(volume, reinterpret_cast<LPARAM>(&replace)));
    EXPECT_EQ(before, Groups()) << "meant for another window";
    // Only the window differs from the first call, which shows that the window alone decided the
    // earlier refusal.
    replace.window = view.window;
    EXPECT_EQ(0, pane->OnPaneCommand(volume, reinterpret_cast<LPARAM>(&replace)));
    EXPECT_EQ("KLINE,MA,净值;KDJ;MACD;", Groups());
    // The record is valid here and only the id is unknown; the list compared at the end is the one
    // left by the replacement above.
    EXPECT_EQ(0, pane->OnPaneCommand(0x7777, reinterpret_cast<LPARAM>(&replace))) << "no such figure";
    EXPECT_EQ(0, Drop("NO SUCH FORMULA", PaneNotifyRecord::kNewSubChart));
    EXPECT_EQ(0, pane->OnPaneCommand(kFormulaDrop, 0)) << "no record";
    PaneNotifyRecord instrument;
    instrument.kind = PaneNotifyRecord::kOverlayStock;
    instrument.window = view.window;
    instrument.data = stock;
    EXPECT_EQ(0, pane->OnPaneCommand(static_cast<int>(CCutTechAnalysis::kMainFigureId),
                                     reinterpret_cast<LPARAM>(&instrument)));
    EXPECT_EQ("KLINE,MA,净值;KDJ;MACD;", Groups());
}

TEST_F(KLineFormulaDropTest, TheDropTargetIsTheFigureUnderThePointerOrABandAtAnEdge) {
    MakePane();
    // The pane is given no coordinates and goes by the system pointer, so the client point is
    // converted to screen coordinates and the pointer is really moved there.
    const auto targetAt = [&](int x, int y) {
        POINT screen{x, y};
        ::ClientToScreen(view.window, &screen);
        ::SetCursorPos(screen.x, screen.y);
        return pane->GetDropTarget(1, nullptr);
    };
    CDrawTechKLine* macd = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    const CPoint inMacd = macd->GetGraphics()->GetChartRect().CenterPoint();
    // Near the edges the answer is a negative band code, -100 at the top and -200 at the bottom;
    // elsewhere it is the id of the figure under the pointer.
    EXPECT_EQ(-100, targetAt(300, 10));
    EXPECT_EQ(-200, targetAt(300, 590));
    EXPECT_EQ(static_cast<int>(CCutTechAnalysis::kMacdFigureId), targetAt(inMacd.x, inMacd.y));
    // Called for its effect, not its answer: the drop with code 1 carries no position, so the
    // pointer must be placed first.
    targetAt(300, 10);
    EXPECT_EQ(0, Drop("KDJ", PaneNotifyRecord::kDroppedFormula, 1));
    EXPECT_EQ("KLINE,MA,净值,KDJ;VOL;MACD;", Groups()) << "a drop at the top joins the top group";
    targetAt(300, 590);
    // The two bands act differently: at the top KDJ was added to the group, while here RSI takes
    // MACD's place.
    EXPECT_EQ(0, Drop("RSI", PaneNotifyRecord::kDroppedFormula, 1));
    EXPECT_EQ("KLINE,MA,净值,KDJ;VOL;RSI;", Groups()) << "one at the bottom goes to the bottom sub-chart";
}

TEST_F(KLineFormulaDropTest, ACommandThatBuildsNoFigureKeepsTheDrawingLines) {
    MakePane();
    CDrawTechKLine* macd = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    DrawLineHost* host = macd->GetLineHost();
    host->AppendLine(new CDrawLTrendLine(RECT{100, 500, 200, 520}, host));
    CString list;
    // None of these three commands builds figures; their answers are left unchecked because only
    // the line count matters.
    pane->OnPaneCommand(0x1016, reinterpret_cast<LPARAM>(&list));
    pane->OnPaneCommand(0x4000000, 0);
    pane->OnPaneCommand(0x1018, 0);
    EXPECT_EQ(1u, host->lines.size()) << "nothing was rebuilt, so nothing was let go";
    EXPECT_EQ(0, Drop("KDJ", PaneNotifyRecord::kFormulaData));
    // The drop replaced VOL, yet MACD's lines go too, since the rebuild covers the whole pane. The
    // host is asked for again rather than reusing the pointer taken before the rebuild.
    EXPECT_TRUE(macd->GetLineHost()->lines.empty()) << "a rebuild takes the lines from the file, which has none";
}

} // namespace
