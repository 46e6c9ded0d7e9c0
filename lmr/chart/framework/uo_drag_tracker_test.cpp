/*
 * Plays queued mouse and key input through CUODrawObj's default drag and checks the rectangle it
 * ends with, then checks the picture export. OnLButtonDown does not return before its message loop
 * ends, so each test injects the whole gesture, including the event that ends it, before the call.
 */
#include "lmr/chart/framework/uo_drag_tracker.h"

#include "lmr/chart/framework/uo_view_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

// The drag runs its own loop: the input is queued first, as the user would give it while the
// button is held, and the object's default drag then plays it.
class UODragTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        view.window =
            platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
        ASSERT_NE(nullptr, view.window);
        ::SetFocus(view.window);
        platform::testing::RunUntilIdle();
        object.SetView(&view);
    }
    void TearDown() override { ::DestroyWindow(view.window); }

    RECT ObjectRect() {
        RECT r{};
        object.GetRect(&r);
        return r;
    }

    RecordingUOView view;
    CUODrawObj object{RECT{100, 100, 200, 150}};
};

TEST_F(UODragTest, EndingKeysAndButtonsApplyTheLastPosition) {
    // An endMessage of 0 stands for the Escape key. The press is at (120, 120) and the last move
    // at (150, 140), a shift of (30, 20): mode 2 gives 130 and 120, mode 1 keeps left at 100 and
    // mode 0 keeps top at 100. Escape applies the move like the buttons do.
    struct Case {
        BYTE mode;
        UINT endMessage;
        LONG left;
        LONG top;
    } cases[] = {
        {2, WM_LBUTTONUP, 130, 120},
        {1, 0, 100, 120},
        {0, WM_RBUTTONDOWN, 130, 100},
    };
    for (const Case& c : cases) {
        // Puts back the start position the previous case moved away from; with a null view nothing
        // is redrawn.
        object.SetRect(RECT{100, 100, 200, 150}, nullptr);
        object.SetDragMode(c.mode);
        platform::InjectMouse(WM_MOUSEMOVE, POINT{140, 130});
        platform::InjectMouse(WM_MOUSEMOVE, POINT{150, 140});
        if (c.endMessage == 0)
            platform::InjectKey(VK_ESCAPE, true);
        else
            platform::InjectMouse(c.endMessage, POINT{150, 140});
        EXPECT_TRUE(object.OnLButtonDown(MK_LBUTTON, 120, 120, &view)) << int(c.mode);
        EXPECT_EQ(c.left, ObjectRect().left) << int(c.mode);
        EXPECT_EQ(c.top, ObjectRect().top) << int(c.mode);
        EXPECT_EQ(nullptr, ::GetCapture());
        // The key or button that ended the drag goes up again.
        if (c.endMessage == 0)
            platform::InjectKey(VK_ESCAPE, false);
        else if (c.endMessage == WM_RBUTTONDOWN)
            platform::InjectMouse(WM_RBUTTONUP, POINT{150, 140});
        // Empties the queue, so that the next case's loop does not read this one's leftovers.
        platform::testing::RunUntilIdle();
    }
}

TEST_F(UODragTest, AClickWithoutMovementOrAcrossTheLockedAxisMovesNothing) {
    platform::InjectMouse(WM_LBUTTONUP, POINT{120, 120});
    EXPECT_FALSE(object.OnLButtonDown(MK_LBUTTON, 120, 120, &view));
    object.SetDragMode(1);
    // A shift of 60 along x is dropped in mode 1, so the rectangle ends where it began and the
    // call answers FALSE, like a plain click.
    platform::InjectMouse(WM_MOUSEMOVE, POINT{180, 120});
    platform::InjectMouse(WM_LBUTTONUP, POINT{180, 120});
    EXPECT_FALSE(object.OnLButtonDown(MK_LBUTTON, 120, 120, &view));
    EXPECT_EQ(100, ObjectRect().left);
    object.SetVisibleByte(0);
    // No input is queued here: a hidden object must refuse before it enters the loop, which would
    // otherwise have nothing to end it.
    EXPECT_FALSE(object.OnLButtonDown(MK_LBUTTON, 120, 120, &view));
    platform::testing::RunUntilIdle();
}

TEST_F(UODragTest, PictureExportSavesTheWindowAndOtherKindsAreRefused) {
    // Collects the message boxes raised below, so their texts can be compared and none waits for a
    // user.
    platform::testing::ModalAnswers answers;
    const std::string path = platform::testing::InProgramFolder("chart.bmp");
    EXPECT_EQ(0, object.Export(path.c_str(), 2, view.window));
    const std::string saved = platform::testing::ReadTestFile(path);
    // A bitmap file's two headers take 14 + 40 = 54 bytes, so a larger file also holds pixels.
    ASSERT_GT(saved.size(), 54u);
    EXPECT_EQ("BM", saved.substr(0, 2));
    EXPECT_TRUE(answers.Requests().empty());
    // The refused kind answers 0 just like a successful save; only the message tells them apart.
    EXPECT_EQ(0, object.Export(path.c_str(), 1, view.window));
    EXPECT_EQ(-1, object.Export(path.c_str(), 2, nullptr));
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_EQ("对不起，此页面仅支持图形方式的导出！", answers.Requests()[0].text);
    EXPECT_EQ("保存失败", answers.Requests()[1].text);
}
