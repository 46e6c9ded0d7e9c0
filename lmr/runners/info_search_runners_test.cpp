// The page frame's information search command, as the favourites bar's 资讯检索 sends it.
#include "lmr/runners/info_search_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

namespace {

class InfoSearchRunnersTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterInfoSearchRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        PageFrameTest::TearDown();
    }
    static int OpenSearchWindows() {
        int count = 0;
        for (HWND window = ::FindWindowEx(nullptr, nullptr, nullptr, "资讯检索"); window != nullptr;
             window = ::FindWindowEx(nullptr, window, nullptr, "资讯检索"))
            ++count;
        return count;
    }
    CommandRunnerSet runners;
};

// The command opens the search window, and while it is up brings that one back instead of a second.
TEST_F(InfoSearchRunnersTest, TheSearchOpensOnceAndComesBackWhileItIsUp) {
    frame->SendMessage(WM_COMMAND, kInfoSearchCommand, 0);
    ASSERT_EQ(OpenSearchWindows(), 1);
    const HWND search = ::FindWindow(nullptr, "资讯检索");
    ::ShowWindow(search, SW_HIDE);
    frame->SendMessage(WM_COMMAND, kInfoSearchCommand, 0);
    EXPECT_EQ(OpenSearchWindows(), 1);
    EXPECT_TRUE(::IsWindowVisible(search));
    ::DestroyWindow(search);
    platform::testing::RunUntilIdle();
    frame->SendMessage(WM_COMMAND, kInfoSearchCommand, 0);
    EXPECT_EQ(OpenSearchWindows(), 1) << "a new window after the first went";
    ::DestroyWindow(::FindWindow(nullptr, "资讯检索"));
    platform::testing::RunUntilIdle();
}

} // namespace
