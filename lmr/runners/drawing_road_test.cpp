// Drawing on the start page's K-line as a user does in the running program, offline over the demo
// market's store: the palette shown from the drawing bar command, its trend line picked and dragged
// out on the candles, the line's "属性" changing its colour and width, the line found again after a
// restart; a right press on an anchor opening "定位点"; and the Gann page's "参数设置...".
#include "lmr/runners/chart_runners.h"

#include "lmr/chart/cut_gann_analysis.h"
#include "lmr/chart/cut_kline.h"
#include "lmr/chart/draw_gann_base.h"
#include "lmr/chart/draw_line_host.h"
#include "lmr/chart/draw_tech_kline.h"
#include "lmr/chart/overlay_stock_data.h"
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/dlg_set_ltype.h"
#include "lmr/tools/chart/draw_line_tool.h"
#include "lmr/tools/chart/draw_right_location.h"
#include "lmr/tools/chart/gann_param_dlgs.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/property_sheet.h"
#include "platform/skin/paint_manager.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

constexpr COLORREF kChosenColour = RGB(0, 128, 255);
// The drawing tool the palette's "Line" button sends.
constexpr UINT kTrendLineTool = 30135;

platform::ModalAnswer ChosenColour() {
    platform::ModalAnswer answer;
    answer.result = IDOK;
    answer.color = kChosenColour;
    return answer;
}

class DrawingRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        std::filesystem::copy(std::string(LMR_RUNTIME_DIR) + "/skin",
                              platform::testing::InProgramFolder("skin"),
                              std::filesystem::copy_options::recursive);
        frame_testing::GenerateDemoStore();
        WriteIniString("启动首页", "定制页面", "技术分析",
                       GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
        RegisterChartRunners(runners);
        ASSERT_NO_FATAL_FAILURE(StartWithBars());
    }
    void TearDown() override {
        Stop();
        runners.Clear();
        GetDrawLineSwitches() = DrawLineSwitches{};
        ProgramRoadTest::TearDown();
        DuiLib::CPaintManagerUI::SetResourcePath("");
        ResetPublicData();
    }
    void StartWithBars() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(frame_testing::RunProgramUntil([] {
            CCutTechAnalysis* pane = ShownPane();
            return pane != nullptr && pane->m_pMainFigure != nullptr && pane->m_pMainData != nullptr &&
                   pane->m_pMainData->GetCount() > 0;
        })) << "the start page's K-line has its bars";
        RunUntilIdle();
    }
    // The program closed and started again over the same folder, as a user's next run.
    void Restart() {
        Stop();
        CUOChildFrame::ResetOncePerProcess();
        ResetPublicData();
        ASSERT_NO_FATAL_FAILURE(StartWithBars());
    }
    static CViewCutPage* ShownPage() {
        CPageFrameBase* frame = GetActiveChildFrame();
        return frame != nullptr ? frame->GetCurrentPage() : nullptr;
    }
    static CCutTechAnalysis* ShownPane() {
        CViewCutPage* page = ShownPage();
        return page != nullptr ? dynamic_cast<CCutTechAnalysis*>(page->GetCurrentCut()) : nullptr;
    }
    static DrawLineHost* MainLines() { return ShownPane()->m_pMainFigure->GetLineHost(); }
    // A point of the main figure's chart, as shares of its width and height.
    static POINT InChart(double across, double down) {
        const CRect chart = MainLines()->GetChartRect();
        return POINT{chart.left + static_cast<int>(chart.Width() * across),
                     chart.top + static_cast<int>(chart.Height() * down)};
    }
    static void Command(UINT id) {
        GetMainFrameObject()->SendMessage(WM_COMMAND, id, 0);
        RunUntilIdle();
    }
    static void PressPaletteButton(const char* name) {
        CDrawLineTool* palette = CDrawLineTool::GetPalette();
        ASSERT_NE(palette, nullptr);
        DuiLib::CControlUI* button = palette->GetManager().FindControl(name);
        ASSERT_NE(button, nullptr) << name;
        const RECT r = button->GetPos();
        // The palette acts on the press; the release comes once the press was handled, as a hand's.
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(palette->GetHWND(), &at);
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            platform::InjectMouse(message, at);
            RunUntilIdle();
        }
    }
    // The palette's trend line clicked out on the candles, from one point to the other.
    static void DrawTrendLine(POINT from, POINT to) {
        Command(kDrawingBarCommand);
        ASSERT_NO_FATAL_FAILURE(PressPaletteButton("Line"));
        // The palette floats over the chart: it is put aside so that the clicks reach the candles.
        ::SetWindowPos(CDrawLineTool::GetPalette()->GetHWND(), nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND page = ShownPage()->m_hWnd;
        platform::testing::Click(page, from);
        platform::testing::MoveMouse(page, to);
        platform::testing::Click(page, to);
    }
    CommandRunnerSet runners;
    ModalAnswers answers;
};

TEST_F(DrawingRoadTest, APaletteTrendLineTakesItsNewPenAndIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(DrawTrendLine(InChart(0.5, 0.4), InChart(0.8, 0.6)));
    DrawLineHost* lines = MainLines();
    ASSERT_EQ(lines->lines.size(), 1u) << "the trend line stands on the candles";
    CDrawLine* line = lines->lines[0];
    EXPECT_STREQ(line->GetToolName(), "趋势线");
    const DrawLineAnchors placed = line->anchors;

    lines->selLine = line;
    answers.Act(ModalKind::PropertySheet, [&](HWND sheet) {
        auto* owner = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        ASSERT_NE(owner, nullptr);
        auto* page = dynamic_cast<CLinePenPage*>(owner->GetActivePage());
        ASSERT_NE(page, nullptr);
        answers.Answer(ModalKind::Color, ChosenColour());
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSetLType::kSwatch, STN_CLICKED),
                          reinterpret_cast<LPARAM>(page->GetDlgItem(CDlgSetLType::kSwatch)->m_hWnd));
        page->WidthList().SelectByValue(3);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(page->WidthList().GetDlgCtrlID(), CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(page->WidthList().m_hWnd));
        owner->PressButton(PSBTN_OK);
        RunUntilIdle();
    });
    ShownPage()->SendMessage(WM_COMMAND, kLinePropertiesCommand, 0);
    RunUntilIdle();
    EXPECT_EQ(line->pen.lopnColor, kChosenColour);
    EXPECT_EQ(line->pen.lopnWidth.x, 3);

    ASSERT_NO_FATAL_FAILURE(Restart());
    lines = MainLines();
    ASSERT_EQ(lines->lines.size(), 1u) << "the line comes back with the instrument";
    EXPECT_STREQ(lines->lines[0]->GetToolName(), "趋势线");
    EXPECT_EQ(lines->lines[0]->pen.lopnColor, kChosenColour);
    EXPECT_EQ(lines->lines[0]->pen.lopnWidth.x, 3);
    EXPECT_DOUBLE_EQ(lines->lines[0]->anchors.second.x, placed.second.x);
    EXPECT_DOUBLE_EQ(lines->lines[0]->anchors.second.y, placed.second.y);
}

// The palette's trend line pressed on the candles: moved to a second point and pressed there it is a
// line of two points, also after a restart; one that never left the spot of its first press, whether
// the second press has not come yet or came on the same spot, is no line, and the next run finds none.
TEST_F(DrawingRoadTest, ATrendLineIsKeptWithTwoPointsAndOneThatNeverLeftItsFirstPointIsNot) {
    struct Case {
        const char* name;
        bool moved;
        bool secondPress;
        size_t afterRestart;
    };
    for (const Case& c : {Case{"dragged out", true, true, 1}, Case{"still placing", false, false, 0},
                          Case{"two presses on one spot", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        const POINT from = InChart(0.5, 0.4);
        const POINT to = c.moved ? InChart(0.8, 0.6) : from;
        // The trend line as the palette's button chooses it.
        Command(kTrendLineTool);
        HWND page = ShownPage()->m_hWnd;
        platform::testing::Click(page, from);
        platform::testing::MoveMouse(page, to);
        if (c.secondPress)
            platform::testing::Click(page, to);
        ASSERT_EQ(MainLines()->lines.size(), 1u) << "the press made the line";
        const DrawLineAnchors placed = MainLines()->lines[0]->anchors;
        if (c.moved) {
            EXPECT_NE(placed.first.x, placed.second.x) << "two bars apart";
            EXPECT_NE(placed.first.y, placed.second.y) << "at two prices";
            EXPECT_EQ(ShownPane()->DrawLineFlag, 0) << "placed, the chart takes the mouse moves again";
        }
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_EQ(MainLines()->lines.size(), c.afterRestart);
        if (c.afterRestart == 0)
            continue;
        EXPECT_DOUBLE_EQ(MainLines()->lines[0]->anchors.second.x, placed.second.x);
        EXPECT_DOUBLE_EQ(MainLines()->lines[0]->anchors.second.y, placed.second.y);
        // The next case starts from a chart without lines.
        MainLines()->selLine = MainLines()->lines[0];
        ShownPage()->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        RunUntilIdle();
        ASSERT_TRUE(MainLines()->lines.empty());
    }
}

TEST_F(DrawingRoadTest, ARightPressOnTheSecondAnchorOpensItsDialogWhoseHighSnapStaysAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(DrawTrendLine(InChart(0.5, 0.4), InChart(0.8, 0.6)));
    DrawLineHost* lines = MainLines();
    ASSERT_EQ(lines->lines.size(), 1u);
    CDrawLine* line = lines->lines[0];
    lines->selLine = line;
    const POINT anchor = lines->DataToPixel(line->anchors.second);
    std::string date;
    int second = -1;
    StockDay bar{};
    answers.Act(ModalKind::Dialog, [&](HWND window) {
        auto* dialog = dynamic_cast<CDrawRightLocation*>(CWnd::FromHandle(window));
        ASSERT_NE(dialog, nullptr);
        second = dialog->IsSecondAnchor();
        CString text;
        dialog->GetDlgItemText(CDrawRightLocation::kDate, text);
        date = text.GetString();
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CDrawRightLocation::kHigh, BN_CLICKED),
                            reinterpret_cast<LPARAM>(dialog->GetDlgItem(CDrawRightLocation::kHigh)->m_hWnd));
        dialog->EndDialog(IDCANCEL);
    });
    const POINT near{anchor.x + 2, anchor.y - 2};
    ASSERT_TRUE(lines->GetBarAtPoint(anchor, &bar));
    platform::testing::Click(ShownPage()->m_hWnd, near, WM_RBUTTONDOWN);
    RunUntilIdle();
    EXPECT_EQ(second, 1) << "the anchor under the press";
    EXPECT_EQ(date, CDrawRightLocation::FormatDate(static_cast<DWORD>(line->anchors.second.x)).GetString());
    EXPECT_DOUBLE_EQ(line->anchors.second.y, bar.high) << "snapped to the bar's high";

    const double snappedDate = line->anchors.second.x;
    ASSERT_NO_FATAL_FAILURE(Restart());
    lines = MainLines();
    ASSERT_EQ(lines->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines->lines[0]->anchors.second.x, snappedDate);
    EXPECT_DOUBLE_EQ(lines->lines[0]->anchors.second.y, bar.high) << "the stored anchor is the new one";
}

TEST_F(DrawingRoadTest, TheGannSquaresSettingsRefuseACommaAndTakeAPoint) {
    GetActiveChildFrame()->SendMessage(WM_COMMAND, kGannSquareCommand, 0);
    RunUntilIdle();
    auto* pane = dynamic_cast<CCutGannAnalysis*>(ShownPage()->GetCurrentCut());
    ASSERT_NE(pane, nullptr) << "江恩正方 shows the Gann page";
    std::vector<std::string> refusals;
    const auto fill = [&](const char* step) {
        answers.Act(ModalKind::Dialog, [step](HWND dialog) {
            ::SetDlgItemText(dialog, CDlgGannSquareParam::kStep, step);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
    };
    fill("1,5");
    answers.Return(ModalKind::MessageBox, IDOK);
    ShownPage()->SendMessage(WM_COMMAND, kGannSettingsCommand, 0);
    RunUntilIdle();
    for (const platform::ModalRequest& request : answers.Requests())
        if (request.kind == ModalKind::MessageBox)
            refusals.push_back(request.text);
    EXPECT_EQ(refusals, std::vector<std::string>{"步长输入不合法!"});
    fill("1.5");
    ShownPage()->SendMessage(WM_COMMAND, kGannSettingsCommand, 0);
    RunUntilIdle();
    ASSERT_NE(pane->GetGannFigure(), nullptr);
    EXPECT_FLOAT_EQ(pane->GetGannFigure()->GetFactor(), 1.5f);
}

} // namespace
