#include "common/controls/zov_re_bar.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr COLORREF kLeftOver = RGB(200, 30, 90);

class ZovReBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "bars", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr));
    }
    void TearDown() override {
        if (HasFailure())
            platform::WriteWindowPng(host.m_hWnd, "zov_re_bar_failure.png");
        host.DestroyWindow();
        RunUntilIdle();
    }
    // A bar at the top of the host with one 60 x 24 band, its surface pre-filled with one colour and
    // then repainted.
    COLORREF RepaintedSurface(CReBar& bar, CWnd& band) {
        EXPECT_TRUE(bar.Create(&host));
        EXPECT_TRUE(band.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 24, bar.m_hWnd, nullptr));
        EXPECT_TRUE(bar.AddBar(&band, "band"));
        const CSize size = bar.CalcFixedLayout(TRUE, TRUE);
        EXPECT_EQ(size.cx, 32767);
        EXPECT_GE(size.cy, 24);
        bar.MoveWindow(0, 0, 400, size.cy);
        RunUntilIdle();
        HDC dc = ::GetDC(bar.m_hWnd);
        RECT all{0, 0, 400, size.cy};
        HBRUSH brush = ::CreateSolidBrush(kLeftOver);
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::ReleaseDC(bar.m_hWnd, dc);
        bar.Invalidate(TRUE);
        bar.UpdateWindow();
        return platform::WindowPixel(bar.m_hWnd, {390, 1});
    }
    CWnd host;
};

TEST_F(ZovReBarTest, TheSilentBarLeavesItsSurfaceToItsBands) {
    CZovReBar silent;
    CWnd band;
    EXPECT_EQ(RepaintedSurface(silent, band), kLeftOver);
    EXPECT_EQ(silent.GetReBarCtrl().GetBandCount(), 1u);
    CRect place;
    band.GetWindowRect(&place);
    EXPECT_GE(place.Width(), 60);
    EXPECT_TRUE(band.IsWindowVisible());
}

TEST_F(ZovReBarTest, APlainBarPaintsItsSurface) {
    CReBar plain;
    CWnd band;
    EXPECT_NE(RepaintedSurface(plain, band), kLeftOver);
}

} // namespace
