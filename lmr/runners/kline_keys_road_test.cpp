// The keys and the wheel on the K-line page as a user works them in the running program, offline
// over the demo market's store: each key comes through the program's own message loop and the page
// frame's routing to the chart.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/his_main_wnd_slot.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_cursor_records.h"
#include "lmr/frame/his_frame_wnd.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/paint_api.h"

#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

// The helpers look the chart up on each call, since the tests make the page leave the K-line and
// come back.
class KLineKeysRoadTest : public runners_testing::DemoFocusedKLineRoadTest {
protected:
    // Null while the page shows something other than the K-line, which the F5 test waits for.
    static CCutTechAnalysis* Chart() { return runners_testing::ShownKLine(); }
    // Gives 0 without a main figure, but the chart itself must be there.
    static int Shown() {
        return Chart()->m_pMainFigure != nullptr ? Chart()->m_pMainFigure->GetVisibleCount() : 0;
    }
    // The pixels of the page down the middle of a bar, over the height of the main chart.
    static std::vector<COLORREF> ChartColumnAt(int index) {
        // The first and last pixel rows are left out: a chart from 10 to 110 is read from 11 to
        // 108, which makes 98 pixels.
        const CDrawTechKLine* main = Chart()->m_pMainFigure;
        const CRect chart = main->GetChartRect();
        const int x = static_cast<int>(main->GetBarX(index));
        std::vector<COLORREF> column;
        for (int y = chart.top + 1; y < chart.bottom - 1; ++y)
            column.push_back(platform::WindowPixel(ShownPage()->m_hWnd, POINT{x, y}));
        return column;
    }
    // Empty when there is no chart or instrument, so it can be polled while the page changes.
    static std::string Code() {
        const StockUserInfo* stock = Chart() != nullptr ? Chart()->GetStock() : nullptr;
        // The code array is read by its size, as it need not end in a terminator, and c_str() then
        // cuts the text at the first NUL: 600036 padded with NULs comes back as six characters.
        // The temporary string lives until the return value has been made from it.
        return stock != nullptr ? std::string(stock->code.code, sizeof stock->code.code).c_str() : "";
    }
};

TEST_F(KLineKeysRoadTest, UpZoomsInToAFloorAndDownZoomsOutAgain) {
    const int start = Shown();
    std::vector<int> counts;
    // Each count is kept so that neighbours can be compared; equal ones are allowed, since a press
    // at the floor changes nothing.
    for (int i = 0; i < 8; ++i) {
        Tap(VK_UP);
        counts.push_back(Shown());
    }
    EXPECT_LT(counts.front(), start) << "Up shows fewer, wider bars";
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i], counts[i - 1]);
    EXPECT_GT(counts.back(), 10) << "zooming in stops at a floor, far from a single candle";
    Tap(VK_DOWN);
    EXPECT_GT(Shown(), counts.back()) << "Down shows more bars";
    // With the press above this makes eleven Downs against eight Ups, enough to get back to at
    // least the starting count.
    for (int i = 0; i < 10; ++i)
        Tap(VK_DOWN);
    EXPECT_GE(Shown(), start);
}

TEST_F(KLineKeysRoadTest, PageKeysAndTheWheelSwitchTheInstrument) {
    const std::string first = Code();
    Tap(VK_NEXT);
    // Fatal on failure, because the wheel check below needs a second code that differs from the
    // first.
    ASSERT_TRUE(RunProgramUntil([&] { return Code() != first; })) << "PageDown shows the next instrument";
    const std::string second = Code();
    Tap(VK_PRIOR);
    EXPECT_TRUE(RunProgramUntil([&] { return Code() == first; })) << "PageUp the previous one";
    CRect rect;
    ShownPage()->GetWindowRect(&rect);
    // The pointer is put over the page before the wheel turns; GetWindowRect already gives the
    // screen coordinates the injection takes.
    platform::InjectMouse(WM_MOUSEMOVE, rect.CenterPoint());
    // A negative delta is one notch towards the user, which must lead to the same instrument as
    // PageDown did.
    platform::InjectMouse(WM_MOUSEWHEEL, rect.CenterPoint(), -WHEEL_DELTA);
    PumpAsTheProgram();
    EXPECT_TRUE(RunProgramUntil([&] { return Code() == second; }))
        << "the wheel turns to the next instrument";
}

TEST_F(KLineKeysRoadTest, TheHistoryDayOfABarGoesAwayWhenThePageTurnsToAnotherInstrument) {
    // A past day of the chart's instrument, as the pane hands Space on its bar to its page.
    int bar = Chart()->m_pMainFigure->GetVisibleEnd() - 2;
    // The request carries pointers to the local bar index and the chart's instrument, so both have
    // to outlive the call it is handed to.
    MinuteChartRequest request;
    request.kind = kMinuteChartCommand;
    request.date = 20240315;
    request.cursorIndex = &bar;
    request.stock = Chart()->GetStock();
    static_cast<CUOView*>(ShownPage())->OnPaneMessage(kMinuteChartCommand, &request);
    ASSERT_TRUE(GetHisMainWnd() != nullptr && GetHisMainWnd()->IsWindowVisible());
    // Back on the chart, the user types another instrument's code.
    StockUserInfo* other = runners_testing::AShareOf(0x1101, {Code() == "600036" ? "600016" : "600036"});
    // The code asked for differs from the one shown: 600016 if the chart is on 600036, otherwise
    // 600036. Typing the same code would turn no page.
    ASSERT_NE(other, nullptr);
    ShownPage()->SetFocus();
    PumpAsTheProgram();
    ASSERT_NO_FATAL_FAILURE(runners_testing::TypeCode(other));
    // The day's window is looked at only once the page's record carries the new code, as the
    // switch may take several turns of the message loop.
    ASSERT_TRUE(
        RunProgramUntil([&] { return IsSameCode(&ShownPage()->GetPageRecord()->code, &other->code); }));
    EXPECT_FALSE(GetHisMainWnd()->IsWindowVisible()) << "the day was the other instrument's";
    // Turning the page only hid the window, so the test destroys it itself.
    DestroyHisMainWnd();
}

TEST_F(KLineKeysRoadTest, BackFromTheTrendTheBlankPlacesAfterTheNewestBarAreGone) {
    // The blank places a drag past the newest bar leaves.
    for (CDrawTechKLine* figure :
         {Chart()->m_pMainFigure, Chart()->FindFigureByID(CCutTechAnalysis::kVolumeFigureId)})
        figure->rightBlankBars = 6;
    Tap(VK_F5);
    // Waiting for the chart to go first matters: otherwise the second wait could be met by the
    // K-line that was there before F5.
    ASSERT_TRUE(RunProgramUntil([] { return Chart() == nullptr; })) << "F5 shows the trend";
    Tap(VK_F5);
    ASSERT_TRUE(RunProgramUntil([] { return Chart() != nullptr; })) << "and F5 the K-line again";
    // Both figures are looked up again, because those changed above belong to the chart before the
    // trend.
    EXPECT_EQ(0, Chart()->m_pMainFigure->rightBlankBars);
    EXPECT_EQ(0, Chart()->FindFigureByID(CCutTechAnalysis::kVolumeFigureId)->rightBlankBars);
}

TEST_F(KLineKeysRoadTest, TheCursorKeysShowAndMoveTheCursor) {
    // The pointer never crosses the chart: a user working the keyboard alone.
    CDrawTechKLine* main = Chart()->m_pMainFigure;
    // GetVisibleEnd is one past the last bar shown: an end of 240 makes 239 the last.
    const int last = main->GetVisibleEnd() - 1;
    // Taken before any key, as the picture without a cursor to compare with.
    const std::vector<COLORREF> column = ChartColumnAt(last);
    Tap(VK_LEFT);
    EXPECT_NE(Chart()->GetCursorMode(), 0) << "Left shows the cursor";
    const int bar = Chart()->GetCursorIndex();
    // At least 1, so that the next Left has a bar to move to. The first Left only shows the cursor
    // on the last bar and does not step.
    EXPECT_GE(bar, 1);
    EXPECT_EQ(bar, last);
    const std::vector<COLORREF> crossed = ChartColumnAt(last);
    int drawn = 0;
    for (size_t y = 0; y < column.size(); ++y)
        drawn += column[y] != crossed[y] ? 1 : 0;
    // More than half is enough, since a pixel the line leaves in its old colour does not count: of
    // 98 pixels, 50 must change.
    EXPECT_GT(drawn, static_cast<int>(column.size()) / 2) << "the cross's line runs down the last bar";
    Tap(VK_LEFT);
    EXPECT_EQ(Chart()->GetCursorIndex(), bar - 1) << "and moves it a bar to the left";
    Tap(VK_RIGHT);
    EXPECT_EQ(Chart()->GetCursorIndex(), bar);
    // Home and End keep to the bars in view; they do not go to the ends of the loaded data.
    Tap(VK_HOME);
    EXPECT_EQ(Chart()->GetCursorIndex(), main->GetFirstVisible()) << "Home: the first bar shown";
    Tap(VK_END);
    EXPECT_EQ(Chart()->GetCursorIndex(), main->GetVisibleEnd() - 1) << "End: the last bar shown";
    Tap(VK_ESCAPE);
    EXPECT_EQ(Chart()->GetCursorMode(), 0) << "Esc hides it";
}

} // namespace
