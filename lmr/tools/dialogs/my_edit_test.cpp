#include "lmr/tools/dialogs/my_edit.h"

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace platform::testing;

namespace {

class CaptureHintTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::ifstream picture(LMR_RUNTIME_DIR "/res/10393.bmp", std::ios::binary);
        std::stringstream bytes;
        bytes << picture.rdbuf();
        WriteTestFile("res\\10393.bmp", bytes.str());
        ASSERT_TRUE(
            dialog.CreateEx(0, nullptr, "capture", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr));
        ASSERT_TRUE(hint.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, CRect(10, 10, 186, 230),
                                &dialog, 10036));
    }
    void TearDown() override {
        hint.DestroyWindow();
        dialog.DestroyWindow();
        RunUntilIdle();
        WindowTest::TearDown();
    }
    CPoint Place() {
        CRect rect;
        hint.GetWindowRect(&rect);
        return rect.TopLeft();
    }

    CWnd dialog;
    CMyEdit hint;
};

TEST_F(CaptureHintTest, EachMouseMoveSendsTheBoxToTheOtherTopCorner) {
    const int right = ::GetSystemMetrics(SM_CXSCREEN) - CMyEdit::kRightCornerOffset;
    // The first move goes left although the dialog already put the box there.
    for (const CPoint expected : {CPoint(10, 10), CPoint(right, 10), CPoint(10, 10)}) {
        hint.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
        EXPECT_EQ(Place(), expected);
        CRect rect;
        hint.GetWindowRect(&rect);
        EXPECT_EQ(rect.Size(), CSize(176, 220)) << "the box keeps its size";
    }
}

TEST_F(CaptureHintTest, PressedOnTheBoxAMoveSendsItAwayOnceAndTheProgramComesToRest) {
    hint.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    ASSERT_EQ(Place(), CPoint(10, 10));
    platform::InjectMouse(WM_LBUTTONDOWN, {40, 40});
    RunUntilIdle();
    ASSERT_EQ(::GetCapture(), hint.m_hWnd) << "the edit keeps the mouse while it is pressed";
    const int right = ::GetSystemMetrics(SM_CXSCREEN) - CMyEdit::kRightCornerOffset;
    platform::InjectMouse(WM_MOUSEMOVE, {45, 45});
    // A bounded pump: a box that jumped at every move would never let the queue run dry.
    int movesToTheBox = 0;
    MSG msg;
    for (int i = 0; i < 500 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        movesToTheBox += msg.message == WM_MOUSEMOVE && msg.hwnd == hint.m_hWnd;
        ::DispatchMessage(&msg);
    }
    EXPECT_LE(movesToTheBox, 2);
    EXPECT_EQ(Place(), CPoint(right, 10)) << "gone from under the pointer, and it stays there";
    platform::InjectMouse(WM_LBUTTONUP, {45, 45});
    RunUntilIdle();
}

TEST_F(CaptureHintTest, TheHintIsWrittenOnTheSkyPicture) {
    hint.SetWindowText("按住鼠标左键不放选择截取范围");
    hint.Invalidate();
    hint.UpdateWindow();
    EXPECT_EQ(platform::WindowPixel(hint.m_hWnd, {170, 1}), RGB(90, 150, 230)) << "the picture's top";
    bool written = false;
    for (int x = 5; x < 60 && !written; ++x)
        for (int y = 5; y < 20 && !written; ++y)
            written = platform::WindowPixel(hint.m_hWnd, {x, y}) == RGB(0, 0, 0);
    EXPECT_TRUE(written) << "the text starts five pixels in";
}

} // namespace
