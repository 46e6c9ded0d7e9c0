#include "common/controls/zov_progress_ctrl.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

class ZovProgressCtrlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "progress", WS_POPUP | WS_VISIBLE, 100, 100, 200, 60, nullptr,
                                    nullptr));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 3));
        RunUntilIdle();
    }
    void TearDown() override {
        if (HasFailure())
            platform::WriteWindowPng(parent.m_hWnd, "zov_progress_failure.png");
        bar.DestroyWindow();
        parent.DestroyWindow();
        RunUntilIdle();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(bar.m_hWnd, {x, y}); }
    int CountWhite() {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x)
                n += At(x, y) == RGB(255, 255, 255);
        return n;
    }
    CWnd parent;
    CZovProgressCtrl bar;
};

TEST_F(ZovProgressCtrlTest, HalfDoneShowsTheGradientUpToTheMiddleAndThePercentage) {
    bar.SetProgress(0.5f);
    RunUntilIdle();
    const COLORREF early = At(10, 1), late = At(45, 1);
    EXPECT_GT(GetRValue(early), 220);
    EXPECT_LT(GetBValue(early), 35);
    EXPECT_GT(GetBValue(late), GetBValue(early));
    EXPECT_LT(GetRValue(late), GetRValue(early));
    EXPECT_EQ(At(60, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(99, 19), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(CountWhite(), 10) << "the percentage is drawn";
}

TEST_F(ZovProgressCtrlTest, NothingDoneOrNotANumberPaintsTheFaceOnly) {
    for (float fraction : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(fraction);
        bar.SetProgress(fraction);
        RunUntilIdle();
        EXPECT_EQ(At(10, 10), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(CountWhite(), 0);
    }
    bar.SetProgress(7.0f);
    RunUntilIdle();
    EXPECT_NE(At(98, 1), GetSysColor(COLOR_BTNFACE)) << "held to fully done";
}

} // namespace
