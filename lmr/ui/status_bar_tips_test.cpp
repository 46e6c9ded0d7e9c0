// The status bar's tips as a user meets them: the mouse over the bar of the program's main window, the
// bar asks the main window for its tip, and the main window shows the program's data tip.
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/ui/status_bar_test_support.h"
#include "lmr/ui/uo_status_wnd.h"

#include "common/config/comm_data_manager.h"
#include "common/config/fake_comm_library.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/win_app.h"

#include <memory>
#include <vector>

namespace {

using platform::testing::MoveMouse;
using platform::testing::RunUntilIdle;

// One call of the showDataTip hook, without its position arguments, which these tests do not
// check.
struct ShownTip {
    CString title;
    CString text;
    int delay = 0;
};

// Runs the real main window and status bar and replaces only the last step, the display of the
// tip, with a recorder.
class StatusBarTipsTest : public StatusBarTest {
protected:
    void SetUp() override {
        StatusBarTest::SetUp();
        main_frame_testing::PutFormulaLibraryInProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
        // The bar places its alarm picture only when it has the program's small pictures to draw.
        icons.FillNumbered(10);
        // The lambda reads main when it is called, so it can be registered before the window
        // exists.
        services.Fill(GetSettingsHooks().getMainWindow, [this] { return main->m_hWnd; });
        services.Fill(GetSettingsHooks().showDataTip,
                      [this](int, int, const CString& title, const CString& text, int, int delay) {
                          tips.push_back({title, text, delay});
                      });
        main = new CMainFrame;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1400, 600)));
        app.m_pMainWnd = main;
        // The maker has to be registered before CreateStatusContent, which asks it for the bar's
        // window.
        ServiceHandle maker = CDlgToolBarStatus::ContentMaker.Fill(&CreateStatusBarWindow);
        status = dynamic_cast<CUOStatusWnd*>(main->GetStatusBar()->CreateStatusContent());
        ASSERT_NE(status, nullptr);
        // Gives the bar a fixed size, so the rectangles the test asks for have room for the icons,
        // the alarm picture and the tickers.
        status->MoveWindow(0, 0, 1400, 24, TRUE);
        status->UpdateWindow();
        RunUntilIdle();
    }
    void TearDown() override {
        // The channels were added with the main window's handle, so they go before that window is
        // closed. The application's pointer is cleared first too, so it never refers to a closed
        // window.
        GetCommDataManager().RemoveAllChannels();
        app.m_pMainWnd = nullptr;
        main_frame_testing::CloseTestMainWindow(main);
        StatusBarTest::TearDown();
    }

    CWinApp app{"测试"};
    FakeCommLibrary comm;
    ServiceSet services;
    ScopedChartIcons icons;
    CMainFrame* main = nullptr;
    CUOStatusWnd* status = nullptr;
    std::vector<ShownTip> tips;
};

// Moves the mouse to four places on the bar and compares the tips recorded at each.
TEST_F(StatusBarTipsTest, TheIconsSayWhereEveryChannelStandsAndTheAlarmPictureNamesTheAlarmList) {
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    GetCommDataManager().AddChannels(main->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    // The expected tip is taken from the manager itself, so the test does not repeat its wording.
    // The check below makes sure that the text really names the channel and is not empty.
    const CString channels = GetCommDataManager().GetStatusText();
    ASSERT_NE(channels.Find("行情-A："), -1) << channels;
    const CRect cells = status->GetIconRect();
    const CRect alarm = status->GetAlarmPictureRect();
    ASSERT_FALSE(alarm.IsRectEmpty());
    // The point 3 pixels left of the icon rectangle still belongs to the connection tip, while a
    // point inside the ticker area shows nothing. An empty list therefore means that no tip may
    // appear.
    const struct {
        const char* where;
        CPoint point;
        std::vector<CString> shown;
    } cases[] = {
        {"the connection icon", {cells.left + 4, cells.top + 4}, {channels}},
        {"just left of the icons", {cells.left - 3, cells.top + 4}, {channels}},
        {"the alarm picture", alarm.CenterPoint(), {"预警列表"}},
        {"a ticker", {status->GetTickerRect().left + 5, cells.top + 4}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case starts with an empty record, so a tip left from the previous place cannot
        // satisfy it.
        tips.clear();
        // The tips are checked right after the move, with no clock advanced: the delay is handed
        // to the hook as a value, not waited for here.
        MoveMouse(status->m_hWnd, c.point);
        std::vector<CString> shown;
        for (const ShownTip& tip : tips) {
            EXPECT_EQ(tip.title, "") << "a tip with one text shows it as its text";
            EXPECT_EQ(tip.delay, 1000) << "the cursor rests a second before the tip shows";
            shown.push_back(tip.text);
        }
        // Comparing whole lists also catches a tip that is shown twice for one move.
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
