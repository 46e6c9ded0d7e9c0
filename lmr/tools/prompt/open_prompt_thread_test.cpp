// The notices' own thread: notices of one kind share a window that takes each new text; a replacing
// notice closes the previous window and shows itself in a new one; blank texts show nothing.
#include "lmr/tools/prompt/open_prompt_thread.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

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
        ServeUntil([] { return PromptWindowOfMode(0) == nullptr && PromptWindowOfMode(1) == nullptr; });
        WindowTest::TearDown();
    }
    template <typename Condition> static bool ServeUntil(Condition holds) {
        for (int round = 0; round < 1000 && !holds(); ++round) {
            RunUntilIdle();
            Sleep(10);
        }
        return holds();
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
    ASSERT_TRUE(ServeUntil([] { return PromptWindowOfMode(0) != nullptr; }));
    const HWND window = PromptWindowOfMode(0);
    EXPECT_TRUE(ServeUntil([&] { return ShownText(window) == "第一条"; })) << "trimmed";
    ShowPromptOnThread("第二条", 0);
    EXPECT_TRUE(ServeUntil([&] { return ShownText(window) == "第二条"; }));
    EXPECT_EQ(PromptWindowOfMode(0), window) << "the same window";
}

TEST_F(OpenPromptThreadTest, AReplacingNoticeClosesThePreviousWindowAndShowsInANewOne) {
    ShowPromptOnThread("旧通知", 1);
    ASSERT_TRUE(ServeUntil([] { return PromptWindowOfMode(1) != nullptr; }));
    const HWND first = PromptWindowOfMode(1);
    ShowPromptOnThread("新通知", 1);
    EXPECT_TRUE(ServeUntil([&] { return !::IsWindow(first); })) << "the previous notice closed";
    ASSERT_TRUE(ServeUntil([&] { return PromptWindowOfMode(1) != nullptr; }));
    const HWND second = PromptWindowOfMode(1);
    EXPECT_NE(second, first);
    EXPECT_TRUE(ServeUntil([&] { return ShownText(second) == "新通知"; }));
}

TEST_F(OpenPromptThreadTest, BlankTextsShowNothing) {
    for (const char* blank : {"", "   ", "\t \r\n"})
        ShowPromptOnThread(blank, 0);
    RunUntilIdle();
    EXPECT_EQ(PromptWindowOfMode(0), nullptr);
    ShowPromptOnThread("通知", 0);
    EXPECT_TRUE(ServeUntil([] { return PromptWindowOfMode(0) != nullptr; })) << "the first real text does";
}

} // namespace
