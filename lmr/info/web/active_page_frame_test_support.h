#pragma once
// The main window test with a page frame of the test's class made the main window's active child,
// where the pages and views of the information windows find the frame they answer to.
#include "lmr/frame/main_frame/main_frame_test_support.h"

namespace info_testing {

template <typename Frame> class ActivePageFrameTest : public main_frame_testing::MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        main->MDIActivate(frame);
    }

    Frame* frame = nullptr;
};

} // namespace info_testing
