// The formula library's alarm-list requests at the page frame: the ones that do not show the list
// light the alarm display of the main window's status bar.
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The status bar's content: it keeps the "Compile Data" kinds it is told.
class ListeningStatusWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage()) {
            told.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<WPARAM> told;
};

class FrameAlarmRequestsTest
    : public frame_testing::AppMainPageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        AppMainPageFrameTest::SetUp();
        maker.Reset();
        CDlgToolBarStatus* bar = main->GetStatusBar();
        ASSERT_NE(bar, nullptr);
        status = dynamic_cast<ListeningStatusWindow*>(bar->GetContent());
        ASSERT_NE(status, nullptr);
    }

    // The main window the fixture makes takes this content for its status bar.
    ServiceHandle maker = CDlgToolBarStatus::ContentMaker.Fill([](CWnd* bar, CWnd*, CWnd*) {
        auto* content = new ListeningStatusWindow;
        content->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 93, 17), bar, 1001);
        return static_cast<CWnd*>(content);
    });
    ListeningStatusWindow* status = nullptr;
};

TEST_F(FrameAlarmRequestsTest, TheRequestsThatShowNoListLightTheStatusBarsAlarmDisplay) {
    const struct {
        WPARAM kind;
        LPARAM data;
        bool told;
    } cases[] = {
        {compile_code::AlarmListCommand, 0, false}, {compile_code::AlarmListCommand, 1, true},
        {compile_code::AlarmList, 1, false},        {compile_code::AlarmList, 0, true},
        {compile_code::AlarmList, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.data);
        status->told.clear();
        frame->SendMessage(messages::CompileDataMessage(), c.kind, c.data);
        EXPECT_EQ(status->told, c.told ? std::vector<WPARAM>{0} : std::vector<WPARAM>{});
    }
}

} // namespace
