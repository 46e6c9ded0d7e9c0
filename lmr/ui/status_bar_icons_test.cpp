// The status bar's connection and alarm pictures as the program's other parts change them: a formula
// alarm the page frame relays blinks the alarm picture until the user opens the alarm records, and a
// connected channel whose server cannot be reached shows as cut off.
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/ui/status_bar_test_support.h"
#include "lmr/ui/uo_status_wnd.h"

#include "common/config/comm_data_manager.h"
#include "common/config/fake_comm_library.h"
#include "common/formula/alarm_records.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "tools/peers/fake_network.h"

#include <optional>
#include <vector>

namespace {

using platform::testing::AdvanceClock;
using platform::testing::RunUntilIdle;

class StatusBarIconsTest : public frame_testing::PageFrameTest<CMainFrame, CUOChildFrame, StatusBarTest> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The bar draws its pictures only when it has the program's small pictures too; they are
        // swapped in after the page frame bound the formula library, which keeps the program's own.
        icons.emplace();
        icons->FillNumbered(10);
        shipped_files_testing::CopyShippedFolder("Face");
        ServiceHandle maker = CDlgToolBarStatus::ContentMaker.Fill(&CreateStatusBarWindow);
        status = dynamic_cast<CUOStatusWnd*>(main->GetStatusBar()->CreateStatusContent());
        ASSERT_NE(status, nullptr);
        RunUntilIdle();
        // Painted whole once the main window has laid out its bars.
        status->MoveWindow(0, 0, 800, 24, TRUE);
        status->UpdateWindow();
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        PageFrameTest::TearDown();
        icons.reset();
    }
    // The bar's pixels inside the rectangle, as the bar last painted them.
    std::vector<COLORREF> Pixels(const CRect& area) {
        status->UpdateWindow();
        std::vector<COLORREF> pixels;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(platform::WindowPixel(status->m_hWnd, {x, y}));
        return pixels;
    }
    LRESULT TellFrame(WPARAM kind, LPARAM data) {
        return frame->SendMessage(messages::CompileDataMessage(), kind, data);
    }

    platform::testing::FakeClock clock;
    FakeCommLibrary comm;
    std::optional<ScopedChartIcons> icons;
    CUOStatusWnd* status = nullptr;
};

TEST_F(StatusBarIconsTest, AFormulaAlarmBlinksTheAlarmPictureUntilTheAlarmRecordsAreOpened) {
    const CRect alarm = status->GetAlarmPictureRect();
    ASSERT_FALSE(alarm.IsRectEmpty());
    const std::vector<COLORREF> resting = Pixels(alarm);

    AlarmDisplayData hit;
    hit.code = CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}};
    hit.alarmName = "放量突破";
    TellFrame(compile_code::AlarmFired, reinterpret_cast<LPARAM>(&hit));
    ASSERT_TRUE(status->IsAlarmPending());
    AdvanceClock(clock, 500);
    const std::vector<COLORREF> away = Pixels(alarm);
    EXPECT_NE(away, resting) << "the first blink tick takes the picture away";
    AdvanceClock(clock, 500);
    EXPECT_EQ(Pixels(alarm), resting) << "the next one brings it back";
    AdvanceClock(clock, 500);
    EXPECT_EQ(Pixels(alarm), away);

    TellFrame(compile_code::StatusBar, 0);
    EXPECT_FALSE(status->IsAlarmPending());
    RunUntilIdle();
    EXPECT_EQ(Pixels(alarm), resting) << "the records opened: the picture stays";
    AdvanceClock(clock, 500);
    EXPECT_EQ(Pixels(alarm), resting);
}

TEST_F(StatusBarIconsTest, AConnectedChannelWhoseServerNeedsARouteThereIsNoneOfShowsCutOff) {
    peers::FakeNetwork network;
    const CRect picture = status->GetConnectionPictureRect();
    ASSERT_FALSE(picture.IsRectEmpty());
    const std::vector<COLORREF> cutOff = Pixels(picture);
    frame_testing::WriteCurrentQuotesServer("10.8.0.1", 7001);
    GetCommDataManager().AddChannels(main->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    GetCommDataManager().ConnectOrDisconnect(1);
    ASSERT_GT(GetCommDataManager().CountConnected(nullptr), 0);

    platform::Ipv4Route defaultRoute;
    defaultRoute.nextHop = 0x0100080A;
    network.SetRoutes({defaultRoute});
    // The clock's tick paints the connection picture again.
    AdvanceClock(clock, 1000);
    const std::vector<COLORREF> connected = Pixels(picture);
    EXPECT_NE(connected, cutOff);

    network.SetRoutes({});
    AdvanceClock(clock, 1000);
    EXPECT_EQ(Pixels(picture), cutOff) << "no default route: the channel cannot reach its server";
}

} // namespace
