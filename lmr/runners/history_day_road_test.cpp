// The history-day window as a user meets it: Space on a day bar of a K-line page hands the page the
// request of that day, which opens the one history window of the program with the day's trend and
// the right-hand panel; its menu and keys step through the weekdays, a day still to come is refused,
// the close box only hides the window and its place outlives it.
#include "lmr/runners/data_runners.h"

#include "lmr/chart/framework/his_main_wnd_slot.h"
#include "lmr/frame/his_frame_wnd.h"
#include "lmr/frame/his_main_wnd.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/grid/view_right.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_splitter_wnd.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/stock/stock_user_info.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/splitter_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// Drives the history window through the page's own message path. AskForDay hands a request to the
// page as the K-line pane would, and the tests then read the result from the one main window and
// the frame inside it. The window is shared program state rather than a member, so TearDown has to
// destroy it before the next test. The instrument, the bar index and the clock belong to the
// fixture, so they outlive every request that points at them.
class HistoryDayRoadTest : public main_menu_testing::MainMenuTest<> {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        RegisterDataRunners(runners);
        std::memcpy(stock.code.code, "600000", 6);
        stock.code.market = 0x1101;
    }
    // The window goes first, while the runners, the instrument its request points to and the base
    // fixture's program state still exist.
    void TearDown() override {
        DestroyHisMainWnd();
        runners.Clear();
        MainMenuTest::TearDown();
    }
    // Space on the bar of the day, as the K-line pane hands it to its page.
    void AskForDay(DWORD day, StockUserInfo* instrument) {
        // The request is a local, but cursorIndex points at a fixture member, so that pointer
        // stays valid after this call returns. The result 1 shows that the page took the message.
        MinuteChartRequest request;
        request.kind = kMinuteChartCommand;
        request.date = day;
        request.cursorIndex = &barIndex;
        request.stock = instrument;
        EXPECT_EQ(1, static_cast<CUOView*>(page)->OnPaneMessage(kMinuteChartCommand, &request));
    }
    // Needs the window to exist already, because the pointer is used without a null check.
    static std::string Title() {
        CString title;
        GetHisMainWnd()->GetWindowText(title);
        return static_cast<LPCSTR>(title);
    }
    // With 0 in place of a request the call only looks up the frame: it gives null until a day has
    // been asked for, and opens nothing by itself.
    static CHisFrameWnd* Frame() { return OpenHistoryWindow(0); }
    // SendMessage returns only after the command has been handled, so a test can check the title
    // on its next line.
    static void Command(UINT id) { GetHisMainWnd()->SendMessage(WM_COMMAND, id, 0); }

    CommandRunnerSet runners;
    StockUserInfo stock;
    int barIndex = 17;
    // Today is Wednesday 2024-03-20 for every test, which makes 20 March the last day that can be
    // shown and 21 March the first one refused.
    platform::testing::FakeClock clock{2024, 3, 20, 10, 0, 0};
};

TEST_F(HistoryDayRoadTest, SpaceOnADayBarOpensTheDayBesideTheRightPanel) {
    // Checked before any request, so the window seen later can only come from AskForDay.
    EXPECT_EQ(nullptr, OpenHistoryWindow(0));
    AskForDay(20240315, &stock);
    ASSERT_NE(nullptr, Frame());
    EXPECT_TRUE(GetHisMainWnd()->IsWindowVisible());
    EXPECT_EQ("2024/03/15 周五", Title());
    CHisFrameWnd* frame = Frame();
    EXPECT_NE(nullptr, dynamic_cast<CViewQuote*>(frame->GetLeftPage()));
    ASSERT_NE(nullptr, frame->GetRightPage());
    EXPECT_STREQ("CViewRight", frame->GetRightPage()->GetRuntimeClass()->m_lpszClassName);
    ASSERT_NE(nullptr, frame->GetRequest());
    EXPECT_EQ(20240315u, frame->GetRequest()->date);
    EXPECT_EQ(&stock, frame->GetRequest()->stock);

    auto* splitter = dynamic_cast<CUOSplitterWnd*>(frame->GetDaySplitter());
    ASSERT_NE(nullptr, splitter);
    EXPECT_EQ(CUOSplitterWnd::kStyleHistoryFrame, splitter->GetSplitStyle()) << "the bar in the frame colour";
    // The trend takes the whole width; the panel's column is closed.
    CRect client;
    frame->GetClientRect(&client);
    // GetColumnInfo fills both variables through references; only the width is checked, first for
    // the trend's column and then for the panel's.
    int width = 0;
    int minimum = 0;
    frame->GetDaySplitter()->GetColumnInfo(0, width, minimum);
    EXPECT_NEAR(client.Width(), width, 8) << "the whole width but the splitter's bar";
    frame->GetDaySplitter()->GetColumnInfo(1, width, minimum);
    EXPECT_EQ(0, width);

    // A second day reuses the one window.
    CWnd* window = GetHisMainWnd();
    AskForDay(20240311, nullptr);
    EXPECT_EQ(window, GetHisMainWnd());
    EXPECT_EQ("2024/03/11 周一", Title()) << "a request without an instrument still shows its day";
}

// Two days are asked for in a row because the second request meets a panel that already has its
// tab. A tab added per request would make the count 2.
TEST_F(HistoryDayRoadTest, TheRightPanelKeepsTheOneTabOfTheDaysTicks) {
    for (DWORD day : {20240315u, 20240314u}) {
        AskForDay(day, &stock);
        auto* right = dynamic_cast<CViewRight*>(Frame()->GetRightPage());
        ASSERT_NE(nullptr, right);
        auto* bar = dynamic_cast<CZovCoolTab*>(right->GetTabBar());
        ASSERT_NE(nullptr, bar);
        ASSERT_EQ(1, bar->GetItemCount()) << day;
        EXPECT_EQ(0, bar->FindItemByParam(kBottomFormCommand)) << day;
        EXPECT_EQ(0, bar->GetCurSel()) << day;
        EXPECT_EQ(kBottomFormCommand, right->GetCurrentItem()) << "the panel shows the day's ticks";
    }
}

// The steps form one chain, each starting from the day the previous one left. Friday the 15th
// steps to Monday the 18th and back, which shows the weekend skipped in both directions.
TEST_F(HistoryDayRoadTest, TheMenuAndThePageKeysStepThroughTheWeekdays) {
    AskForDay(20240315, &stock);
    const struct {
        UINT command;
        UINT key;
        const char* title;
    } steps[] = {
        {CHisMainWnd::kNextDayCommand, 0, "2024/03/18 周一"},
        {CHisMainWnd::kPreviousDayCommand, 0, "2024/03/15 周五"},
        {0, VK_NEXT, "2024/03/18 周一"},
        {0, VK_NEXT, "2024/03/19 周二"},
        {0, VK_PRIOR, "2024/03/18 周一"},
        {0, VK_PRIOR, "2024/03/15 周五"},
    };
    // A row holds either a command or a key; a zero command selects the key, which is sent to the
    // frame rather than to the main window.
    for (const auto& step : steps) {
        if (step.command != 0)
            Command(step.command);
        else
            Frame()->SendMessage(WM_KEYDOWN, step.key, 1);
        EXPECT_EQ(step.title, Title()) << step.command << " " << step.key;
    }
    // AskForDay passed the address of barIndex, so a null here shows that stepping cleared it,
    // while the instrument was carried along.
    EXPECT_EQ(nullptr, Frame()->GetRequest()->cursorIndex) << "a stepped day has no bar of the chart";
    EXPECT_EQ(&stock, Frame()->GetRequest()->stock);

    // Typed into the trend page, the page keys step the day as well.
    MSG typed{};
    // The message is aimed at the trend page, and the walk starts there and goes up through its
    // parents. A true result means one of them consumed the key before it would be dispatched to
    // the page.
    typed.hwnd = Frame()->GetLeftPage()->m_hWnd;
    typed.message = WM_KEYDOWN;
    typed.wParam = VK_NEXT;
    typed.lParam = 1;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(nullptr, &typed));
    EXPECT_EQ("2024/03/18 周一", Title());
}

// The shown day equals the clock's today, so a single step forward already lands on a refused day.
TEST_F(HistoryDayRoadTest, ADayStillToComeIsRefusedAndTheShownDayKept) {
    AskForDay(20240320, &stock);
    // The answer has to be in place before the command, since the message box runs inside Command.
    platform::testing::ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    Command(CHisMainWnd::kNextDayCommand);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("2024年03月21日 还没有开盘，不能查看。", answers.Requests()[0].text);
    EXPECT_EQ("2024/03/20 周三", Title());
    EXPECT_EQ(20240320u, Frame()->GetRequest()->date);
}

// The day pointer carries the shown day into the picker and the chosen day out of it. The first
// pick returns 20240315 unchanged and the second returns 20240102, yet both are preset with
// 20240315, because the preset is read before the answer overwrites it.
TEST_F(HistoryDayRoadTest, APickedDayIsShownAndTheSameDayChangesNothing) {
    AskForDay(20240315, &stock);
    std::vector<DWORD> presets;
    DWORD answer = 20240315;
    // The test's picker stands in for the program's date dialog.
    ServiceHandle historyDayPicker = HistoryDayPicker.StandIn([&](CWnd*, DWORD* day) {
        presets.push_back(*day);
        *day = answer;
        return true;
    });
    Command(CHisMainWnd::kPickDayCommand);
    EXPECT_EQ("2024/03/15 周五", Title());
    answer = 20240102;
    Command(CHisMainWnd::kPickDayCommand);
    EXPECT_EQ("2024/01/02 周二", Title());
    EXPECT_EQ((std::vector<DWORD>{20240315, 20240315}), presets);
    historyDayPicker.Reset();
    historyDayPicker = HistoryDayPicker.StandIn([](CWnd*, DWORD* day) {
        *day = 20240104;
        // A day is written even though the pick is cancelled, so the unchanged title proves that
        // the return value decides and not the day left behind.
        return false;
    });
    Command(CHisMainWnd::kPickDayCommand);
    EXPECT_EQ("2024/01/02 周二", Title()) << "a cancelled pick";
}

// Hiding is told apart from destroying by the window handle staying valid and by the next request
// showing the same window object again.
TEST_F(HistoryDayRoadTest, TheCloseBoxAndEscapeHideTheWindowWhichComesBackAtItsPlace) {
    AskForDay(20240315, &stock);
    CWnd* window = GetHisMainWnd();
    window->MoveWindow(40, 30, 500, 420, TRUE);
    window->SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, 0);
    EXPECT_TRUE(::IsWindow(window->m_hWnd));
    EXPECT_FALSE(window->IsWindowVisible());
    AskForDay(20240314, &stock);
    EXPECT_EQ(window, GetHisMainWnd());
    EXPECT_TRUE(window->IsWindowVisible());
    Frame()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(window->IsWindowVisible());

    // Destroyed with the program, the window leaves its place behind for the next one.
    CRect placed;
    // Read while the window still exists; after DestroyHisMainWnd the old pointer must not be
    // used. The window is hidden at this point, so its place has to survive being destroyed
    // unseen.
    window->GetWindowRect(&placed);
    DestroyHisMainWnd();
    EXPECT_EQ(nullptr, GetHisMainWnd());
    // Only the length of the stored text is checked here; the rectangle of the next window below
    // shows that the place is really restored.
    EXPECT_EQ(88, app.GetProfileString("CHisMainWnd", "CHisMainWnd", "").GetLength());
    AskForDay(20240314, &stock);
    CRect again;
    GetHisMainWnd()->GetWindowRect(&again);
    EXPECT_EQ(placed, again);
}

} // namespace
