#include "lmr/frame/calculation_progress.h"

#include "lmr/frame/formula_calc_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::RunUntilIdle;

class CalculationProgressTest : public platform::testing::WindowTest {
protected:
    void SetUp() override { calculation = FormulaCalculator.Fill(calculator); }
    void TearDown() override {
        CloseCalculationProgress();
        calculation.Reset();
        RunUntilIdle();
    }
    frame_testing::RecordingCalculator calculator;
    ServiceHandle calculation;
};

TEST_F(CalculationProgressTest, TheBlockRefreshCannotBeStoppedAndItsEndLeavesTheCalculationRunning) {
    OpenBlockRefreshProgress("正在刷新板块数据...");
    CProgressDlg* dialog = CalculationProgress();
    ASSERT_NE(dialog, nullptr);
    HWND window = dialog->m_hWnd;
    EXPECT_EQ(platform::testing::WindowCaption(window), "正在刷新板块数据...");
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, CProgressDlg::kStopButton)));
    ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(window)) << "no stop while the refresh runs";

    CloseCalculationProgress();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(calculator.stops, 0);
}

TEST_F(CalculationProgressTest, ACalculationReusingTheWindowTakesStopAgainAndStopsTheCalculator) {
    OpenBlockRefreshProgress("正在刷新板块数据...");
    OpenCalculationProgress(CProgressDlg::kModeBatch);
    HWND window = CalculationProgress()->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(window, CProgressDlg::kStopButton)));
    ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CalculationProgress(), nullptr);
    EXPECT_EQ(calculator.stops, 1);
}

} // namespace
