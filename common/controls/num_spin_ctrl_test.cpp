#include "common/controls/num_spin_ctrl.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/controls/edit.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

class NumSpinCtrlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "line", WS_POPUP | WS_VISIBLE, 100, 100, 300, 80, nullptr, nullptr));
        ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 34), &parent, 3));
    }
    void MakeSpin(DWORD extraStyle) {
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | extraStyle, CRect(110, 10, 126, 34), &parent, 4));
        spin.SetBuddy(&buddy);
        RunUntilIdle();
    }
    void TearDown() override {
        spin.DestroyWindow();
        buddy.DestroyWindow();
        parent.DestroyWindow();
        RunUntilIdle();
    }
    CString Buddy() {
        CString text;
        buddy.GetWindowText(text);
        return text;
    }
    CWnd parent;
    CEdit buddy;
    CNumSpinCtrl spin;
};

TEST_F(NumSpinCtrlTest, ValuesAreFormattedWithTheirDecimalPlacesAndTrimmed) {
    struct {
        double value;
        int places;
        bool trim;
        const char* text;
    } cases[] = {
        {2.5, 3, true, "2.5"},     {2.5, 3, false, "2.500"},   {2.5, -1, true, "2.5"},
        {1e20, -1, true, "1e+20"}, {1e20, 2, true, "1e+20"},   {1e20, 2, false, "1.00e+20"},
        {3.0, 2, true, "3"},       {-0.125, 2, true, "-0.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        spin.SetDecimalPlaces(c.places);
        spin.SetTrimTrailingZeros(c.trim);
        EXPECT_EQ(spin.FormatValue(c.value), c.text);
    }
}

TEST_F(NumSpinCtrlTest, AHugeRangeIsCappedAndTheValueSetsThePositionAndTheBuddy) {
    MakeSpin(0);
    spin.SetRangeAndStep(0, 1e9, 1);
    int lower = -1, upper = -1;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 32767);
    spin.SetValue(5e8);
    EXPECT_EQ(spin.GetPos32(), 16384);
    EXPECT_EQ(Buddy(), "5e+08");
    EXPECT_DOUBLE_EQ(spin.GetValue(), 5e8);
    spin.SetFormatText("%.1f");
    spin.SetValue(2e9);
    EXPECT_EQ(Buddy(), "2000000000.0");
    EXPECT_EQ(spin.GetPos32(), 32767);
}

TEST_F(NumSpinCtrlTest, PressingDownFromTheMinimumWrapsOnlyWithTheWrapStyle) {
    for (DWORD style : {static_cast<DWORD>(UDS_WRAP), DWORD{0}}) {
        SCOPED_TRACE(style);
        MakeSpin(style);
        spin.SetRangeAndStep(0, 10, 0.5);
        spin.SetValue(0);
        platform::testing::Click(spin.m_hWnd, {8, 20});
        EXPECT_EQ(Buddy(), style == UDS_WRAP ? "10" : "0");
        spin.SetValue(1);
        platform::testing::Click(spin.m_hWnd, {8, 3});
        EXPECT_EQ(Buddy(), "1.5");
        spin.DestroyWindow();
    }
}

} // namespace
