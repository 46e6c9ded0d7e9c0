/*
 * Shows reminders on the program's shared stack and checks positions, texts and visibility. A fake
 * clock drives the slide timers, so each 50 milliseconds moved on is one step of the slide. The
 * skin folder is needed because the layout gives the windows their width and controls.
 */
#include "lmr/ui/order_reminder_stack.h"

#include "lmr/chart/framework/shipped_files_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/skin/control.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReminderTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // Copied before the first reminder, since the windows read their layout while being
        // created.
        shipped_files_testing::CopyShippedFolder("skin");
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    }
    void TearDown() override {
        // The stack outlives a single test, so its windows are closed here through its registered
        // resting state, and the next test starts by making new ones.
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    static OrderReminderTexts Texts(const char* guidance) {
        OrderReminderTexts texts;
        texts.guidance = guidance;
        texts.time = "2024-01-05 14:30:00";
        texts.publisher = "演示投资顾问";
        texts.strategy = "均线突破策略";
        return texts;
    }
    // Gives the window's rectangle in screen coordinates, which compare directly with the work
    // area.
    CRect Place(int slot) {
        CRect rect;
        ::GetWindowRect(Stack().At(slot)->GetHWND(), &rect);
        return rect;
    }
    // Lets the slide timers run for the milliseconds, one tick at a time.
    void Run(int millis) {
        // A step is as long as the slide timer's period. Run(1000) thus gives 20 ticks, twice what
        // a window 300 pixels wide needs to arrive.
        for (int elapsed = 0; elapsed < millis; elapsed += 50)
            platform::testing::AdvanceClock(clock, 50);
    }
    static COrderReminderStack& Stack() { return COrderReminderStack::Get(); }
    platform::testing::FakeClock clock;
    RECT work{};
};

TEST_F(ReminderTest, AReminderSlidesInThirtyPixelsATickUntilFlushWithTheEdge) {
    Stack().Show(Texts("买入"));
    CMyOrderWnd* top = Stack().At(0);
    ASSERT_NE(nullptr, top);
    // The tick counts below rest on this width, so another width in the layout stops the test
    // here.
    ASSERT_EQ(300, Place(0).Width()) << "the layout's width";
    EXPECT_EQ(work.right, Place(0).left) << "it starts just right of the work area";
    EXPECT_EQ(work.top + 25, Place(0).top);
    // Nine ticks bring the offset to 270, which is not above 300 - 30 and so does not end the
    // slide yet.
    for (int tick = 1; tick <= 9; ++tick) {
        platform::testing::AdvanceClock(clock, 50);
        EXPECT_EQ(work.right - 30 * tick, Place(0).left) << tick;
    }
    platform::testing::AdvanceClock(clock, 50);
    EXPECT_EQ(300, top->GetSlideOffset()) << "the tenth tick: 300 is more than 270";
    EXPECT_EQ(work.right - 300, Place(0).left);
    // Ten more periods pass; a timer still running would keep changing the offset.
    Run(500);
    EXPECT_EQ(work.right - 300, Place(0).left) << "the timer ended";
}

TEST_F(ReminderTest, NewRemindersTakeTheTopAndClosingOneMovesTheOthersUp) {
    for (const char* guidance : {"一", "二", "三"})
        Stack().Show(Texts(guidance));
    Run(1000);
    const char* expected[] = {"三", "二", "一"};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(Stack().At(slot)->IsShown());
        EXPECT_STREQ(expected[slot], Stack().At(slot)->GetTexts().guidance);
        // The slots start 25, 233 and 441 pixels below the work area's top.
        EXPECT_EQ(CPoint(work.right - 300, work.top + 25 + 208 * slot), Place(slot).TopLeft()) << slot;
    }
    // With all three slots taken, the fourth reminder pushes 二 into slot 2 over 一.
    Stack().Show(Texts("四"));
    EXPECT_STREQ("三", Stack().At(1)->GetTexts().guidance);
    EXPECT_STREQ("二", Stack().At(2)->GetTexts().guidance) << "the oldest dropped out";

    // The close button of the top one, pressed.
    DuiLib::CControlUI* close = Stack().At(0)->GetManager().FindControl("close");
    ASSERT_NE(nullptr, close);
    // Lets the top reminder finish its slide first, so the press meets a window at rest.
    Run(1000);
    // The press reaches the stack through Notify and the close handler: slot 0 takes 三, slot 1
    // takes 二 and slot 2 is hidden.
    platform::testing::Click(Stack().At(0)->GetHWND(), CRect(close->GetPos()).CenterPoint());
    EXPECT_STREQ("三", Stack().At(0)->GetTexts().guidance);
    EXPECT_STREQ("二", Stack().At(1)->GetTexts().guidance);
    // The clock has not moved since the press, so a window that slid would still be off this
    // place.
    EXPECT_EQ(work.right - 300, Place(1).left) << "moved up without sliding";
    // The flag and the window's visibility are checked apart, because HideReminder changes them in
    // two separate steps.
    EXPECT_FALSE(Stack().At(2)->IsShown());
    EXPECT_FALSE(::IsWindowVisible(Stack().At(2)->GetHWND()));
}

TEST_F(ReminderTest, TheTextsAreTheStrategyLineAndTheGuidanceLine) {
    Stack().Show(Texts("逢低买入"));
    DuiLib::CPaintManagerUI& pm = Stack().At(0)->GetManager();
    // Strategy and time share one line, publisher and guidance the other, each joined by the fixed
    // words between them.
    EXPECT_STREQ("均线突破策略-策略交易提醒:2024-01-05 14:30:00", pm.FindControl("OrderDate")->GetText());
    EXPECT_STREQ("演示投资顾问发布了指导:逢低买入", pm.FindControl("OrderInfo")->GetText());
}

TEST_F(ReminderTest, ALayoutWithoutTheTextControlsStillShowsTheWindow) {
    // Replaces the copied layout before the first Show. It has no OrderDate and no OrderInfo, so
    // both pointers stay null and their texts are skipped.
    platform::testing::WriteTestFile(
        "skin\\MyOrderInfo.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window size=\"240,120\">"
        "<VerticalLayout><Button name=\"close\" height=\"20\"/></VerticalLayout></Window>");
    Stack().Show(Texts("买入"));
    ASSERT_NE(nullptr, Stack().At(0));
    EXPECT_TRUE(Stack().At(0)->IsShown());
    EXPECT_TRUE(::IsWindowVisible(Stack().At(0)->GetHWND()));
    // The width of 240 instead of 300 proves that the replaced layout was the one loaded.
    EXPECT_EQ(240, Place(0).Width());
}

} // namespace
