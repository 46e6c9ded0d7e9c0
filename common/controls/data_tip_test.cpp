#include "common/controls/data_tip.h"

#include <gtest/gtest.h>

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/controls/plain_dialog_test_support.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::AdvanceClock;
using platform::testing::MoveMouse;
using platform::testing::PressKey;

// The owner covers the screen's top-left 400 by 300 pixels.
class DataTipTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        ownerHwnd = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
        owner.Attach(ownerHwnd);
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        if (CUODataTip* tip = GetDataTip(nullptr))
            tip->DestroyWindow();
        owner.Detach();
        DestroyWindow(ownerHwnd);
        platform::testing::RunUntilIdle();
        SetAppPath("");
    }
    bool TipVisible() {
        CUODataTip* tip = GetDataTip(nullptr);
        return tip && tip->IsWindowVisible();
    }
    RECT TipWindow() {
        RECT r{};
        GetDataTip(nullptr)->GetWindowRect(&r);
        return r;
    }
    platform::testing::FakeClock clock;
    HWND ownerHwnd = nullptr;
    CWnd owner;
};

TEST_F(DataTipTest, ShowsAfterTheDelayUnlessTheMouseMovedAndIgnoresARepeatAtTheSamePoint) {
    MoveMouse(ownerHwnd, {100, 100});
    ShowDialogTip(0, 0, "标题", "正文", 0, &owner, FALSE);
    AdvanceClock(clock, 799);
    EXPECT_FALSE(TipVisible());
    AdvanceClock(clock, 1);
    EXPECT_TRUE(TipVisible());
    RECT r = TipWindow();
    EXPECT_EQ(r.left, 100 + 10) << "10 pixels right of the cursor";
    EXPECT_EQ(r.top, 100 + 12) << "12 pixels below it";

    ShowDialogTip(0, 0, "", "", 0, nullptr, TRUE);
    EXPECT_FALSE(TipVisible());
    ShowDialogTip(0, 0, "标题", "正文", 0, &owner, FALSE);
    AdvanceClock(clock, 800);
    EXPECT_FALSE(TipVisible()) << "a repeated request at the same point changes nothing";

    MoveMouse(ownerHwnd, {120, 100});
    ShowDialogTip(0, 0, "标题", "正文", 0, &owner, FALSE);
    AdvanceClock(clock, 400);
    MoveMouse(ownerHwnd, {121, 100});
    AdvanceClock(clock, 400);
    EXPECT_FALSE(TipVisible()) << "the mouse moved during the delay";
}

TEST_F(DataTipTest, ATipGivenItsOwnDelayWaitsThatLongAndTheNextOneTheModulesAgain) {
    MoveMouse(ownerHwnd, {100, 100});
    ShowDialogTip(0, 0, "标题", "正文", 0, &owner, FALSE, 1000);
    AdvanceClock(clock, 999);
    EXPECT_FALSE(TipVisible());
    AdvanceClock(clock, 1);
    EXPECT_TRUE(TipVisible());

    ShowDialogTip(0, 0, "", "", 0, nullptr, TRUE);
    MoveMouse(ownerHwnd, {150, 100});
    ShowDialogTip(0, 0, "标题", "别的", 0, &owner, FALSE);
    AdvanceClock(clock, 800);
    EXPECT_TRUE(TipVisible());
}

TEST_F(DataTipTest, WidthHeightAndScrollBarFollowTheText) {
    MoveMouse(ownerHwnd, {50, 50});
    CUODataTip* tip = ShowDialogTip(0, 0, "", "短", 0, &owner, FALSE);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->TipSize().cx, 130);
    RECT r = TipWindow();
    EXPECT_EQ(r.right - r.left, 138);

    CString three = "一\r\n二\r\n三";
    MoveMouse(ownerHwnd, {51, 50});
    ShowDialogTip(0, 0, "", three, 0, &owner, FALSE);
    int lineHeight = (tip->TipSize().cy - CUODataTip::kTitleHeight) / 3;
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(tip->TipSize().cy, 3 * lineHeight + 15);
    EXPECT_FALSE(tip->TextArea().GetStyle() & WS_VSCROLL);

    CString twelve;
    for (int i = 0; i < 12; ++i)
        twelve += i ? "\r\n行" : "行";
    MoveMouse(ownerHwnd, {52, 50});
    ShowDialogTip(0, 0, "", twelve, 0, &owner, FALSE);
    EXPECT_EQ(tip->TipSize().cy, 8 * lineHeight + 15);
    EXPECT_TRUE(tip->TextArea().GetStyle() & WS_VSCROLL);
}

TEST_F(DataTipTest, ACursorTipNearTheOwnersEdgesFlipsInsideIt) {
    MoveMouse(ownerHwnd, {382, 282}); // near the corner, yet inside the area that keeps the tip
    ShowDialogTip(0, 0, "", "靠边", 0, &owner, FALSE);
    AdvanceClock(clock, 800);
    ASSERT_TRUE(TipVisible());
    RECT r = TipWindow();
    EXPECT_EQ(r.right, 400 - 26);
    EXPECT_EQ(r.bottom, 300 - 26);
}

TEST_F(DataTipTest, PinnedTipShowsAtOnceLockedAndOnlyAKeyOtherThanShiftOrF1HidesIt) {
    MoveMouse(ownerHwnd, {100, 100});
    CUODataTip* tip = ShowDialogTip(100, 100, "", "这是什么?", kTipPinned, &owner, FALSE);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(TipVisible());
    EXPECT_TRUE(tip->IsLocked());
    MoveMouse(ownerHwnd, {350, 250});
    platform::testing::Click(ownerHwnd, {350, 250});
    EXPECT_TRUE(TipVisible()) << "moves and clicks leave a pinned tip";
    PressKey(VK_SHIFT);
    PressKey(VK_F1);
    EXPECT_TRUE(TipVisible());
    PressKey('A');
    EXPECT_FALSE(TipVisible());
    EXPECT_FALSE(tip->IsLocked());

    MoveMouse(ownerHwnd, {110, 100});
    ShowDialogTip(0, 0, "", "再来", 0, &owner, FALSE);
    AdvanceClock(clock, 800);
    EXPECT_TRUE(TipVisible());
    EXPECT_FALSE(tip->IsLocked());
    EXPECT_FALSE(tip->Flags() & kTipLocked);
    MoveMouse(ownerHwnd, {300, 250});
    EXPECT_FALSE(TipVisible()) << "an unlocked tip goes when the mouse leaves it";
}

TEST_F(DataTipTest, APressOnItsTextDragsTheTip) {
    MoveMouse(ownerHwnd, {100, 100});
    CUODataTip* tip = ShowDialogTip(100, 100, "帮助", "第一行\r第二行", kTipPinned, &owner, FALSE);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(TipVisible());
    const RECT before = TipWindow();
    RECT text;
    tip->TextArea().GetWindowRect(&text);
    const POINT press{(text.left + text.right) / 2, (text.top + text.bottom) / 2};
    platform::InjectMouse(WM_LBUTTONDOWN, press);
    platform::InjectMouse(WM_MOUSEMOVE, POINT{press.x + 15, press.y + 10});
    platform::InjectMouse(WM_MOUSEMOVE, POINT{press.x + 30, press.y + 20});
    platform::InjectMouse(WM_LBUTTONUP, POINT{press.x + 30, press.y + 20});
    platform::testing::RunUntilIdle();
    const RECT after = TipWindow();
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_TRUE(TipVisible());
}

TEST_F(DataTipTest, LockButtonKeepsTheTipAndCloseButtonHidesIt) {
    MoveMouse(ownerHwnd, {100, 100});
    CUODataTip* tip = ShowDialogTip(0, 0, "", "锁定", 0, &owner, FALSE);
    AdvanceClock(clock, 800);
    ASSERT_TRUE(TipVisible());
    tip->SendMessage(WM_COMMAND, kTipLockButton, 0);
    EXPECT_TRUE(tip->Flags() & kTipLocked);
    MoveMouse(ownerHwnd, {350, 250});
    EXPECT_TRUE(TipVisible());
    tip->SendMessage(WM_COMMAND, kTipCloseButton, 0);
    EXPECT_FALSE(TipVisible());
    EXPECT_FALSE(tip->IsLocked());
    EXPECT_FALSE(tip->Flags() & kTipLocked);
}

TEST_F(DataTipTest, DialogTipsSeedTheFileWithTheCaptionAndShowTheEditedText) {
    CZovBaseDialog dialog(kPlainDialogTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kPlainDialogTemplate));
    CWnd* ok = dialog.GetDlgItem(IDOK);
    MoveMouse(ownerHwnd, {100, 100});
    ShowDialogTip(0, 0, "", "", kTipFromDialogFile, ok, FALSE);
    AdvanceClock(clock, 800);
    EXPECT_FALSE(TipVisible());
    CString section = dialog.DialogIdentity();
    char value[64] = {};
    GetPrivateProfileString(section, "1", "", value, sizeof value, DialogTipFilePath());
    EXPECT_STREQ(value, "确定");

    WritePrivateProfileString(section, "1", "保存并关闭", DialogTipFilePath());
    MoveMouse(ownerHwnd, {101, 100});
    CUODataTip* tip = ShowDialogTip(0, 0, "", "", kTipFromDialogFile, ok, FALSE);
    AdvanceClock(clock, 800);
    EXPECT_TRUE(TipVisible());
    EXPECT_STREQ(tip->Title(), "确定");
    EXPECT_STREQ(tip->Text(), "保存并关闭");
    dialog.DestroyWindow();
}

} // namespace
