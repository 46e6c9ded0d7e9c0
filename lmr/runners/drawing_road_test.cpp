// Drawing on the start page's K-line as a user does in the running program, offline over the demo
// market's store: the palette shown from the drawing bar command, its trend line picked and dragged
// out on the candles, the line's "属性" changing its colour and width, the line found again after a
// restart; a right press on an anchor opening "定位点"; and the Gann page's "参数设置...".
#include "lmr/runners/chart_runners.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/lines/cut_gann_analysis.h"
#include "lmr/chart/drawing/lines/draw_gann_base.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_wave_ruler.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_waves.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/dlg_set_ltype.h"
#include "lmr/tools/chart/dlg_set_stall.h"
#include "lmr/tools/chart/draw_line_list.h"
#include "lmr/tools/chart/draw_line_tool.h"
#include "lmr/tools/chart/draw_right_location.h"
#include "lmr/tools/chart/gann_param_dlgs.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/property_sheet.h"
#include "platform/gdi/draw_recorder.h"
#include "platform/skin/list.h"
#include "platform/skin/paint_manager.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;
using runners_testing::InChart;
using runners_testing::MainLines;
using runners_testing::RightClickShownPage;
using runners_testing::ShownKLine;
using runners_testing::ShownPage;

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
        shipped_files_testing::CopyShippedFolder("skin");
        frame_testing::PrepareDemoStart("技术分析");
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
            CCutTechAnalysis* pane = ShownKLine();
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
    static void Command(UINT id) {
        GetMainFrameObject()->SendMessage(WM_COMMAND, id, 0);
        RunUntilIdle();
    }
    // The centre of the palette's button on the screen.
    static void PaletteButtonOnScreen(const char* name, POINT* centre) {
        CDrawLineTool* palette = CDrawLineTool::GetPalette();
        ASSERT_NE(palette, nullptr);
        DuiLib::CControlUI* button = palette->GetManager().FindControl(name);
        ASSERT_NE(button, nullptr) << name;
        const RECT r = button->GetPos();
        *centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(palette->GetHWND(), centre);
    }
    // The palette floats over the chart: it is put aside so that the pointer reaches the candles.
    static void PutPaletteAside() {
        ::SetWindowPos(CDrawLineTool::GetPalette()->GetHWND(), nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    static POINT OnScreen(HWND window, POINT client) {
        ::ClientToScreen(window, &client);
        return client;
    }
    static void PressPaletteButton(const char* name) {
        // The palette acts on the press; the release comes once the press was handled, as a hand's.
        POINT at{};
        ASSERT_NO_FATAL_FAILURE(PaletteButtonOnScreen(name, &at));
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            platform::InjectMouse(message, at);
            RunUntilIdle();
        }
    }
    // A tool of a group's list, as a hand picks it: the group's more button opens the list, the
    // tool's item is clicked, and the palette is closed so that the clicks reach the candles.
    static void PickFromPalette(int group, const char* more, const char* caption) {
        // The drawing bar command shows the palette or, when it is up, closes it.
        if (CDrawLineTool::GetPalette() == nullptr ||
            !::IsWindowVisible(CDrawLineTool::GetPalette()->GetHWND()))
            Command(kDrawingBarCommand);
        CDrawLineTool* palette = CDrawLineTool::GetPalette();
        ASSERT_NE(palette, nullptr);
        DuiLib::CControlUI* button = palette->GetManager().FindControl(more);
        ASSERT_NE(button, nullptr) << more;
        const RECT b = button->GetPos();
        platform::testing::Click(palette->GetHWND(), POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2});
        RunUntilIdle();
        CDrawLineList& list = palette->GetList(group);
        auto* items = static_cast<DuiLib::CListUI*>(list.GetManager().FindControl("DrawLineList"));
        ASSERT_NE(items, nullptr);
        DuiLib::CControlUI* picked = nullptr;
        for (int i = 0; i < items->GetCount() && picked == nullptr; ++i) {
            DuiLib::CControlUI* name =
                list.GetManager().FindSubControlByName(items->GetItemAt(i), "LineName");
            if (name != nullptr && name->GetText() == caption)
                picked = name;
        }
        ASSERT_NE(picked, nullptr) << caption;
        const RECT r = picked->GetPos();
        platform::testing::Click(list.GetHWND(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunUntilIdle();
        ::ShowWindow(palette->GetHWND(), SW_HIDE);
    }
    // The palette's trend line clicked out on the candles, from one point to the other.
    static void DrawTrendLine(POINT from, POINT to) {
        Command(kDrawingBarCommand);
        ASSERT_NO_FATAL_FAILURE(PressPaletteButton("Line"));
        PutPaletteAside();
        HWND page = ShownPage()->m_hWnd;
        platform::testing::Click(page, from);
        platform::testing::MoveMouse(page, to);
        platform::testing::Click(page, to);
    }
    // An item of the chart's own menu chosen as a hand does: the menu opened on the chart once to
    // find it and left, then opened again and the item chosen.
    void ChooseFromChartMenu(const std::string& caption) {
        UINT id = 0;
        std::string listed;
        answers.Act(
            ModalKind::Menu,
            [&](HWND popup) {
                const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
                for (int i = 0; i < ::GetMenuItemCount(menu) && id == 0; ++i) {
                    const std::string name = platform::MenuItemName(menu, static_cast<UINT>(i));
                    listed += name + ";";
                    if (name == caption)
                        id = ::GetMenuItemID(menu, i);
                }
            },
            0);
        RightClickShownPage();
        ASSERT_NE(id, 0u) << listed;
        answers.Return(ModalKind::Menu, static_cast<INT_PTR>(id));
        RightClickShownPage();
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

// The chart menu's "装入画线" takes the lines back as they were last kept, dropping a change made
// since; its "保存画线" keeps them as they stand, so the next run finds them even when their file
// had gone.
TEST_F(DrawingRoadTest, TheChartMenuLoadsTheKeptLinesBackAndKeepsThemForTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(DrawTrendLine(InChart(0.6, 0.1), InChart(0.9, 0.2)));
    ASSERT_EQ(MainLines()->lines.size(), 1u) << "the trend line stands on the candles";
    const DrawLineAnchors kept = MainLines()->lines[0]->anchors;
    // A change that nothing has kept yet.
    MainLines()->lines[0]->anchors.second.y += 1.0;

    ASSERT_NO_FATAL_FAILURE(ChooseFromChartMenu("装入画线"));
    ASSERT_EQ(MainLines()->lines.size(), 1u) << "the kept line, once";
    EXPECT_DOUBLE_EQ(MainLines()->lines[0]->anchors.second.y, kept.second.y);

    const CString file = MainLines()->BuildFilePath(ShownPage()->GetCurrentStock(0));
    ASSERT_TRUE(::DeleteFile(file));
    ASSERT_NO_FATAL_FAILURE(ChooseFromChartMenu("保存画线"));
    EXPECT_NE(::GetFileAttributes(file), INVALID_FILE_ATTRIBUTES);
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_EQ(MainLines()->lines.size(), 1u) << "the line comes back with the instrument";
    EXPECT_DOUBLE_EQ(MainLines()->lines[0]->anchors.second.y, kept.second.y);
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
            EXPECT_EQ(ShownKLine()->DrawLineFlag, 0) << "placed, the chart takes the mouse moves again";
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

// The palette's trend line picked with a quick click, whose release is already queued behind its
// press when the palette acts on the press, as at a real desktop; then a press on the candles,
// dragged and let go at a second point: the line is placed at the release, the pointer moved on
// leaves it there, and the next run finds it.
TEST_F(DrawingRoadTest, APressDraggedFromTheQuickPaletteClickPlacesTheTrendLineAtTheRelease) {
    Command(kDrawingBarCommand);
    POINT on{};
    ASSERT_NO_FATAL_FAILURE(PaletteButtonOnScreen("Line", &on));
    platform::InjectMouse(WM_MOUSEMOVE, on);
    RunUntilIdle();
    platform::InjectMouse(WM_LBUTTONDOWN, on);
    platform::InjectMouse(WM_LBUTTONUP, on);
    RunUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr) << "the palette let the pointer go";
    PutPaletteAside();
    RunUntilIdle();

    HWND page = ShownPage()->m_hWnd;
    const POINT from = InChart(0.4, 0.4);
    const POINT to = InChart(0.7, 0.6);
    platform::InjectMouse(WM_MOUSEMOVE, OnScreen(page, from));
    platform::InjectMouse(WM_LBUTTONDOWN, OnScreen(page, from));
    RunUntilIdle();
    for (int step = 1; step <= 4; ++step) {
        platform::InjectMouse(WM_MOUSEMOVE, OnScreen(page, POINT{from.x + (to.x - from.x) * step / 4,
                                                                 from.y + (to.y - from.y) * step / 4}));
        RunUntilIdle();
    }
    platform::InjectMouse(WM_LBUTTONUP, OnScreen(page, to));
    RunUntilIdle();
    platform::InjectMouse(WM_MOUSEMOVE, OnScreen(page, InChart(0.9, 0.2)));
    RunUntilIdle();

    DrawLineHost* lines = MainLines();
    ASSERT_EQ(lines->lines.size(), 1u) << "the press made the line";
    CDrawLine* line = lines->lines[0];
    EXPECT_EQ(line->clickPlacement, 0) << "placed at the release";
    EXPECT_EQ(ShownKLine()->DrawLineFlag, 0) << "the chart takes the mouse moves again";
    EXPECT_EQ(::GetCapture(), nullptr);
    const POINT end = lines->DataToPixel(line->anchors.second);
    EXPECT_LE(std::abs(end.x - to.x), 8) << "the second point is where the button came up";
    EXPECT_LE(std::abs(end.y - to.y), 8);
    const DrawLineAnchors placed = line->anchors;

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_EQ(MainLines()->lines.size(), 1u) << "the line comes back with the instrument";
    EXPECT_DOUBLE_EQ(MainLines()->lines[0]->anchors.second.x, placed.second.x);
    EXPECT_DOUBLE_EQ(MainLines()->lines[0]->anchors.second.y, placed.second.y);
}

// The palette's measuring stick dragged across the candles: it measures while the button is down and
// is gone when the button comes up, and the chart lets the pointer go, so a later click anywhere
// reaches the window under it.
TEST_F(DrawingRoadTest, TheMeasuringStickDraggedAcrossTheCandlesGoesAtTheReleaseAndLetsThePointerGo) {
    Command(kDrawingBarCommand);
    POINT on{};
    ASSERT_NO_FATAL_FAILURE(PaletteButtonOnScreen("Ruler", &on));
    platform::InjectMouse(WM_MOUSEMOVE, on);
    platform::InjectMouse(WM_LBUTTONDOWN, on);
    platform::InjectMouse(WM_LBUTTONUP, on);
    RunUntilIdle();
    PutPaletteAside();
    RunUntilIdle();
    ASSERT_NE(ShownPage()->GetCurrentTool(), 0) << "the palette armed the stick";

    HWND page = ShownPage()->m_hWnd;
    const POINT from = InChart(0.3, 0.3);
    const POINT to = InChart(0.6, 0.4);
    platform::InjectMouse(WM_MOUSEMOVE, OnScreen(page, from));
    platform::InjectMouse(WM_LBUTTONDOWN, OnScreen(page, from));
    for (int step = 1; step <= 8; ++step)
        platform::InjectMouse(WM_MOUSEMOVE, OnScreen(page, POINT{from.x + (to.x - from.x) * step / 8,
                                                                 from.y + (to.y - from.y) * step / 8}));
    RunUntilIdle();
    EXPECT_EQ(MainLines()->lines.size(), 1u) << "the stick measures while the button is down";
    platform::InjectMouse(WM_LBUTTONUP, OnScreen(page, to));
    RunUntilIdle();
    EXPECT_TRUE(MainLines()->lines.empty()) << "the stick is never kept";
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ShownKLine()->DrawLineFlag, 0) << "the chart takes the mouse moves again";
}

// The date of a bar time in either encoding, "YYYY/MM/DD", with the bar's clock time for a minute key.
struct BarDate {
    int year, month, day, hour = -1, minute = -1;
};
BarDate DateOf(double time) {
    const auto t = static_cast<long long>(time);
    if (t < 100000000)
        return BarDate{static_cast<int>(t / 10000), static_cast<int>(t / 100 % 100), static_cast<int>(t % 100)};
    return BarDate{static_cast<int>(t / 100000000 + 1990), static_cast<int>(t / 1000000 % 100),
                   static_cast<int>(t / 10000 % 100), static_cast<int>(t / 100 % 100), static_cast<int>(t % 100)};
}
std::string Format(const char* format, int a, int b, int c = 0) {
    char text[32] = {};
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}
const char* WeekdayOf(const BarDate& date) {
    std::tm day{};
    day.tm_year = date.year - 1900;
    day.tm_mon = date.month - 1;
    day.tm_mday = date.day;
    day.tm_hour = 12;
    std::mktime(&day);
    static const char* const kNames[] = {"日", "一", "二", "三", "四", "五", "六"};
    return kNames[day.tm_wday];
}

// A trend line clicked out, let go and selected again with a click on it: the pane labels its anchors
// on its axes, the times under the time axis in its own date style of the period shown (the day with
// its weekday; for minute bars the span of the bar, ending at its time) and the prices on the value
// axis, on the highlighted fill.
TEST_F(DrawingRoadTest, ASelectedLinesAnchorsAreLabelledOnThePanesAxesInItsDateStyle) {
    struct Case {
        const char* name;
        UINT period;
        bool minutes;
    };
    for (const Case& c : {Case{"day bars", kDailyCommand, false}, Case{"five-minute bars", kFiveMinutesCommand, true}}) {
        SCOPED_TRACE(c.name);
        Command(c.period);
        ASSERT_TRUE(frame_testing::RunProgramUntil([] {
            CCutTechAnalysis* pane = ShownKLine();
            return pane != nullptr && pane->m_pMainFigure != nullptr && pane->m_pMainFigure->dataCount > 10;
        }));
        RunUntilIdle();
        // The trend line as the palette's button chooses it.
        Command(kTrendLineTool);
        HWND page = ShownPage()->m_hWnd;
        platform::testing::Click(page, InChart(0.3, 0.3));
        platform::testing::MoveMouse(page, InChart(0.6, 0.5));
        platform::testing::Click(page, InChart(0.6, 0.5));
        DrawLineHost* lines = MainLines();
        ASSERT_FALSE(lines->lines.empty());
        CDrawLine* line = lines->lines.back();
        platform::testing::Click(page, InChart(0.9, 0.9));
        RunUntilIdle();
        ASSERT_EQ(lines->selLine, nullptr) << "a click away lets the line go";
        const POINT a = lines->DataToPixel(line->anchors.first), b = lines->DataToPixel(line->anchors.second);

        platform::DrawRecorder drawn(nullptr);
        platform::testing::Click(page, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
        ::RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RunUntilIdle();
        ASSERT_EQ(lines->selLine, line) << "the click on the line selects it";

        const CRect chart = lines->GetChartRect();
        const CRect bottom = ShownKLine()->m_pLastFigure->GetGraphics()->GetChartRect();
        CRect bottomFigure;
        ShownKLine()->m_pLastFigure->GetRect(&bottomFigure);
        HDC window = ::GetDC(page);
        // The labels drawn: each a text on the box filled just before it.
        std::vector<std::pair<std::string, CRect>> labels;
        const std::vector<platform::DrawCall>& calls = drawn.Calls();
        for (size_t i = 1; i < calls.size(); ++i) {
            const platform::DrawCall& fill = calls[i - 1];
            if (calls[i].primitive != "TextOut" || fill.primitive != "FillRect")
                continue;
            const CRect box(fill.points[0], fill.points[1]);
            if (box.PtInRect(calls[i].points[0]) &&
                ::GetPixel(window, box.left + 1, box.top + 1) == RGB(18, 122, 199))
                labels.emplace_back(calls[i].text, box);
        }
        ::ReleaseDC(page, window);
        for (const CDoublePoint& anchor : {line->anchors.first, line->anchors.second}) {
            const BarDate date = DateOf(anchor.x);
            const std::string day = Format("%04d/%02d/%02d ", date.year, date.month, date.day);
            char price[32] = {};
            std::snprintf(price, sizeof price, "%.*f", lines->GetPriceDecimals(), anchor.y / lines->GetPriceUnit());
            int times = 0, prices = 0;
            for (const auto& [text, box] : labels) {
                const bool timeText = c.minutes ? text.rfind(day, 0) == 0 &&
                                                      text.find("～" + Format("%02d:%02d", date.hour, date.minute)) !=
                                                          std::string::npos
                                                : text == day + "星期" + WeekdayOf(date);
                if (timeText) {
                    ++times;
                    // The box is widened by 2 all round past the text's own place under the plot.
                    EXPECT_GT(box.top + 2, bottom.bottom) << text << ": under the bottom figure's chart";
                    EXPECT_LE(box.bottom, bottomFigure.bottom) << text;
                }
                if (text == price) {
                    ++prices;
                    EXPECT_GE(box.left, chart.right) << text << ": on the value axis";
                }
            }
            EXPECT_GT(times, 0) << day << "\n" << drawn.Log();
            EXPECT_GT(prices, 0) << price << "\n" << drawn.Log();
        }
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

// 折线 picked from the palette takes a point with every press; a right click or a double click ends
// it where the last press put its point, no menu opens, the next press on the chart adds nothing, and
// the next run finds both chains as they were drawn.
TEST_F(DrawingRoadTest, APolylineEndsOnARightClickOrADoubleClickAndIsThereAfterARestart) {
    struct Case {
        const char* name;
        bool doubleClick;
        double down;
    };
    std::vector<CDoublePoint> ends;
    for (const Case& c : {Case{"right click", false, 0.3}, Case{"double click", true, 0.45}}) {
        SCOPED_TRACE(c.name);
        // The first from the palette's list, the next by the command the palette sends for it.
        if (ends.empty())
            ASSERT_NO_FATAL_FAILURE(PickFromPalette(1, "Line_More", "折线"));
        else
            Command(CDrawLBrokenLine::kToolId);
        HWND page = ShownPage()->m_hWnd;
        const POINT points[] = {InChart(0.3, c.down), InChart(0.45, c.down + 0.3),
                                InChart(0.6, c.down + 0.1)};
        for (size_t i = 0; i + 1 < std::size(points); ++i) {
            platform::testing::MoveMouse(page, points[i]);
            platform::testing::Click(page, points[i]);
        }
        platform::testing::MoveMouse(page, points[2]);
        const size_t requestsBefore = answers.Requests().size();
        if (c.doubleClick) {
            platform::testing::DoubleClick(page, points[2]);
        } else {
            platform::testing::Click(page, points[2]);
            platform::testing::MoveMouse(page, InChart(0.75, c.down + 0.2));
            platform::testing::Click(page, InChart(0.75, c.down + 0.2), WM_RBUTTONDOWN);
        }
        RunUntilIdle();
        EXPECT_EQ(answers.Requests().size(), requestsBefore) << "the finishing click opens no menu";
        ASSERT_EQ(MainLines()->lines.size(), ends.size() + 1);
        auto* line = dynamic_cast<CDrawLBrokenLine*>(MainLines()->lines.back());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(ShownPage()->GetDrawState(), 0) << "placed";
        EXPECT_EQ(line->pointCounter, 4) << "three points, a chain of two legs";
        const CDoublePoint end = line->GetExtraPoints().at(0);
        EXPECT_DOUBLE_EQ(end.x, MainLines()->PixelToData(points[2].x, points[2].y).x)
            << "the chain ends at the last press";
        platform::testing::Click(page, InChart(0.9, c.down));
        EXPECT_EQ(line->pointCounter, 4) << "a press after the end adds nothing";
        ends.push_back(end);
    }

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_EQ(MainLines()->lines.size(), ends.size()) << "the chains come back with the instrument";
    for (size_t i = 0; i < ends.size(); ++i) {
        auto* kept = dynamic_cast<CDrawLBrokenLine*>(MainLines()->lines[i]);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->pointCounter, 4);
        EXPECT_DOUBLE_EQ(kept->GetExtraPoints().at(0).x, ends[i].x);
        EXPECT_DOUBLE_EQ(kept->GetExtraPoints().at(0).y, ends[i].y);
    }
}

// 波浪尺 picked from the palette and clicked out: "属性" shows its levels on a level page without
// colours; a changed ratio and an unticked level are the ruler's after OK, are kept under
// "画线档位" for the tool, and the next ruler drawn takes them.
TEST_F(DrawingRoadTest, TheWaveRulersLevelPageSetsItsLevelsAndThoseOfTheNextRuler) {
    // The first from the palette's list, the next by the command the palette sends for it.
    const auto drawRuler = [](double across) {
        if (MainLines()->lines.empty())
            ASSERT_NO_FATAL_FAILURE(PickFromPalette(4, "Space_More", "波浪尺"));
        else
            Command(CDrawLWaveRulerLine::kToolId);
        HWND page = ShownPage()->m_hWnd;
        for (const POINT at :
             {InChart(across, 0.7), InChart(across + 0.1, 0.4), InChart(across + 0.2, 0.6)}) {
            platform::testing::MoveMouse(page, at);
            platform::testing::Click(page, at);
        }
    };
    ASSERT_NO_FATAL_FAILURE(drawRuler(0.2));
    ASSERT_EQ(MainLines()->lines.size(), 1u);
    auto* ruler = dynamic_cast<CDrawLWaveRulerLine*>(MainLines()->lines[0]);
    ASSERT_NE(ruler, nullptr);
    ASSERT_EQ(ShownPage()->GetDrawState(), 0) << "three clicks place it";
    EXPECT_DOUBLE_EQ(ruler->levels.ratios[2], 0.618) << "the built-in levels";

    bool levelPage = false;
    bool swatchShown = true;
    answers.Act(ModalKind::PropertySheet, [&](HWND sheet) {
        auto* owner = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        ASSERT_NE(owner, nullptr);
        CDlgSetStall* levels = nullptr;
        for (int i = 0; i < owner->GetPageCount() && levels == nullptr; ++i)
            levels = dynamic_cast<CDlgSetStall*>(owner->GetPage(i));
        levelPage = levels != nullptr;
        if (levels == nullptr) {
            owner->PressButton(PSBTN_CANCEL);
            return;
        }
        owner->SetActivePage(levels);
        RunUntilIdle();
        swatchShown = levels->GetDlgItem(CDlgSetStall::kSwatches[0])->IsWindowVisible() != FALSE;
        levels->SetDlgItemText(CDlgSetStall::kEdits[2], "0.7");
        levels->CheckDlgButton(CDlgSetStall::kChecks[0], BST_UNCHECKED);
        owner->PressButton(PSBTN_OK);
        RunUntilIdle();
    });
    MainLines()->selLine = ruler;
    ShownPage()->SendMessage(WM_COMMAND, kLinePropertiesCommand, 0);
    RunUntilIdle();
    ASSERT_TRUE(levelPage) << "the ruler's sheet has its level page";
    EXPECT_FALSE(swatchShown) << "the ruler's levels have no colours";
    EXPECT_DOUBLE_EQ(ruler->levels.ratios[2], 0.7);
    EXPECT_NE(ruler->levels.states[0], 1) << "the unticked level is hidden";
    EXPECT_EQ(ruler->levels.states[1], 1);
    CString stored;
    ReadIniString("画线档位", "波浪尺", stored, CDrawLine::GetUserDefaultsFile(), "");
    EXPECT_EQ(stored.Left(24), CString("0.382:-1;0.500:1;0.700:1")) << stored.GetString();

    ASSERT_NO_FATAL_FAILURE(drawRuler(0.5));
    ASSERT_EQ(MainLines()->lines.size(), 2u);
    auto* next = dynamic_cast<CDrawLWaveRulerLine*>(MainLines()->lines[1]);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->levels.ratios[2], 0.7);
    EXPECT_NE(next->levels.states[0], 1);
}

TEST_F(DrawingRoadTest, TheGannSquaresSettingsRefuseACommaAndTakeAPoint) {
    GetActiveChildFrame()->SendMessage(WM_COMMAND, kGannSquareCommand, 0);
    RunUntilIdle();
    auto* pane = dynamic_cast<CCutGannAnalysis*>(ShownPage()->GetCurrentCut());
    ASSERT_NE(pane, nullptr) << "江恩正方 shows the Gann page";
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
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{"步长输入不合法!"});
    fill("1.5");
    ShownPage()->SendMessage(WM_COMMAND, kGannSettingsCommand, 0);
    RunUntilIdle();
    ASSERT_NE(pane->GetGannFigure(), nullptr);
    EXPECT_FLOAT_EQ(pane->GetGannFigure()->GetFactor(), 1.5f);
}

} // namespace
