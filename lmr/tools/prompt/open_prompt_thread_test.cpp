// The notices' own thread: notices of one kind share a window that takes each new text; a replacing
// notice closes the previous window and shows itself in a new one; blank texts show nothing. A
// server's text notice reaches it from the page frame's dispatch and commands nothing.
#include "lmr/tools/prompt/open_prompt_thread.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/services/service_slot.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/threads.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace platform::testing;

namespace {

// The notice threads run on their own: this thread serves its messages until what they do has
// arrived.
using views_testing::RunLoopUntil;

class OpenPromptThreadTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override {
        for (int mode : {0, 1})
            if (HWND window = PromptWindowOfMode(mode))
                ::PostMessage(window, WM_CLOSE, 0, 0);
        RunLoopUntil([] { return PromptWindowOfMode(0) == nullptr && PromptWindowOfMode(1) == nullptr; });
        WindowTest::TearDown();
    }
    // The text the notice window shows; asked across threads.
    static CString ShownText(HWND window) {
        char text[256] = {};
        if (HWND pane = ::GetDlgItem(window, CDlgPrompt::kTextPaneId))
            ::SendMessage(pane, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(OpenPromptThreadTest, NoticesOfOneKindShareAWindowThatTakesEachNewText) {
    ShowPromptOnThread("  第一条  ", 0);
    ASSERT_TRUE(RunLoopUntil([] { return PromptWindowOfMode(0) != nullptr; }));
    const HWND window = PromptWindowOfMode(0);
    EXPECT_TRUE(RunLoopUntil([&] { return ShownText(window) == "第一条"; })) << "trimmed";
    ShowPromptOnThread("第二条", 0);
    EXPECT_TRUE(RunLoopUntil([&] { return ShownText(window) == "第二条"; }));
    EXPECT_EQ(PromptWindowOfMode(0), window) << "the same window";
}

TEST_F(OpenPromptThreadTest, AReplacingNoticeClosesThePreviousWindowAndShowsInANewOne) {
    ShowPromptOnThread("旧通知", 1);
    ASSERT_TRUE(RunLoopUntil([] { return PromptWindowOfMode(1) != nullptr; }));
    const HWND first = PromptWindowOfMode(1);
    ShowPromptOnThread("新通知", 1);
    EXPECT_TRUE(RunLoopUntil([&] { return !::IsWindow(first); })) << "the previous notice closed";
    ASSERT_TRUE(RunLoopUntil([&] { return PromptWindowOfMode(1) != nullptr; }));
    const HWND second = PromptWindowOfMode(1);
    EXPECT_NE(second, first);
    EXPECT_TRUE(RunLoopUntil([&] { return ShownText(second) == "新通知"; }));
}

TEST_F(OpenPromptThreadTest, BlankTextsShowNothing) {
    for (const char* blank : {"", "   ", "\t \r\n"})
        ShowPromptOnThread(blank, 0);
    RunUntilIdle();
    EXPECT_EQ(PromptWindowOfMode(0), nullptr);
    ShowPromptOnThread("通知", 0);
    EXPECT_TRUE(RunLoopUntil([] { return PromptWindowOfMode(0) != nullptr; })) << "the first real text does";
}

// The page frame with the program's notice sink: a text notice (0x0104) as a session hands it on.
class ServerNoticeTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        services.Fill(OpenPromptSink, &ShowPromptOnThread);
    }
    void TearDown() override {
        if (HWND window = PromptWindowOfMode(0))
            ::PostMessage(window, WM_CLOSE, 0, 0);
        RunLoopUntil([] { return PromptWindowOfMode(0) == nullptr; });
        services.Clear();
        PageFrameTest::TearDown();
    }
    void DeliverNotice(const std::string& text) {
        std::string packet(20, '\0');
        const WORD type = 0x0104;
        const auto length = static_cast<DWORD>(text.size());
        std::memcpy(packet.data(), &type, sizeof type);
        std::memcpy(packet.data() + 16, &length, sizeof length);
        packet += text;
        CommNotifyRecord record = WholePacketRecord(packet);
        record.dwHandle = 0x7777;
        DeliverCommRecord(*frame, record);
    }
    static std::string RunLog() {
        return ReadTestFile(
            platform::NativePath(std::string(GetUserPath(kUserPathSettings, 0) + "runlog.dat")));
    }

    ServiceSet services;
};

// Nobody asked for the notice and anyone on the quote connection's path can send one: the address
// it carries opens as the server's page, so its command words are refused, not run.
TEST_F(ServerNoticeTest, ANoticesCommandAddressOpensNoCommand) {
    const std::string address = "http://127.0.0.1:9/&addselfStock&600000";
    DeliverNotice(address);
    ASSERT_TRUE(RunLoopUntil([] { return PromptWindowOfMode(0) != nullptr; }));
    EXPECT_TRUE(RunLoopUntil([&] {
        return RunLog().find("页面命令已拒绝: " + address) != std::string::npos;
    })) << RunLog();
}

} // namespace
