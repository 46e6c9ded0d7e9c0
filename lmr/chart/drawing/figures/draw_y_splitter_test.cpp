/*
 * Drives a splitter drag without a user: the mouse and key messages are posted to the window
 * first, and OnLButtonDown then takes them from the queue until the drag ends. The fixture puts a
 * bar between an upper and a lower figure in a pane that records layout requests. The checks read
 * the rectangles and that record afterwards.
 */
#include "lmr/chart/drawing/figures/draw_y_splitter.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

// A pane that notes when it is asked to take its figures' heights as its proportions.
class ProportionPane : public CCutBase {
public:
    // Lays nothing out, so the rectangles checked are those the drag itself set.
    void InitLayout(int fromCurrent) override { layouts.push_back(fromCurrent); }
    std::vector<int> layouts;
};

// Packs y into the high word and x into the low one: (50, 130) becomes 0x00820032. The WORD cast
// keeps a negative x from spilling into y.
LPARAM PointParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(y) << 16) | static_cast<WORD>(x));
}

} // namespace

class SplitterDragTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
        view.window = window;
        upper = new CUODrawObj(RECT{0, 0, 200, 100});
        lower = new CUODrawObj(RECT{0, 103, 200, 200});
        for (CUODrawObj* figure : {upper, lower}) {
            figure->SetView(&view);
            pane.m_arFigures.push_back(figure);
            pane.AddChild(figure);
        }
        bar = new CDrawYSplitter(RECT{0, 100, 200, 102}, &view, &pane);
        pane.m_arObjects.push_back(bar);
    }
    void TearDown() override { ::DestroyWindow(window); }
    HWND window = nullptr;
    RecordingUOView view;
    ProportionPane pane;
    CUODrawObj* upper = nullptr;
    CUODrawObj* lower = nullptr;
    CDrawYSplitter* bar = nullptr;
};

TEST_F(SplitterDragTest, TheNeighboursEndAgainstTheBarAndThePaneTakesTheProportions) {
    bar->AddUpperNeighbour(upper->GetObjectID());
    bar->AddLowerNeighbour(lower->GetObjectID());
    struct Step {
        UINT message;
        WPARAM key;
    } ends[] = {{WM_LBUTTONUP, 0}, {WM_KEYDOWN, VK_ESCAPE}};
    int y = 130;
    for (const Step& end : ends) {
        RECT r{};
        // The press has to follow the bar, which the first drag moved: the offsets are 130 - 100 =
        // 30, then 80 - 130 = -50.
        const int pressY = bar->GetRect(&r)->top;
        ::PostMessage(window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(50, y));
        ::PostMessage(window, end.message, end.key, PointParam(50, y));
        ASSERT_TRUE(bar->OnLButtonDown(MK_LBUTTON, 50, pressY, &view));
        EXPECT_EQ(y, bar->GetRect(&r)->top);
        EXPECT_EQ(y, upper->GetRect(&r)->bottom);
        EXPECT_EQ(y + 1, lower->GetRect(&r)->top);
        y = 80;
    }
    EXPECT_EQ((std::vector<int>{1, 1}), pane.layouts);
}

TEST_F(SplitterDragTest, WithoutNeighboursThereIsNoDrag) {
    EXPECT_EQ(0, bar->HasFlag(1));
    // No message is posted here, so the call has to return without waiting for one.
    EXPECT_FALSE(bar->OnLButtonDown(MK_LBUTTON, 50, 100, &view));
    EXPECT_TRUE(pane.layouts.empty());
    bar->AddLowerNeighbour(lower->GetObjectID());
    EXPECT_NE(0, bar->HasFlag(0));
}
