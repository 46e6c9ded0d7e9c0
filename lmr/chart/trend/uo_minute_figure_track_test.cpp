/*
 * Drives the figure's mouse tracking by queuing window messages first and then calling TrackMouse,
 * which consumes them until a button release or Escape ends it. The fixture joins a test window, a
 * view and a pane to a figure that overrides the tracking callbacks, so tests can compare the
 * recorded calls, the cursor's confinement and the view's state afterwards. Messages have to be
 * posted before the call, since the test gets no control back while tracking runs.
 */
#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kPanMode = 0x8000;
constexpr DWORD kPanning = 0x10000;

// A figure that writes down what the tracking loop hands to it.
class TrackedFigure : public CUOMinuteFigure {
public:
    TrackedFigure() : CUOMinuteFigure(RECT{0, 0, 300, 200}, RECT{}) {}
    // The confinement is sampled here because it is lifted before TrackMouse returns, when a test
    // could no longer see it.
    int OnTrackAction(int, int x0, int y0, int x1, int y1, int action) override {
        calls.push_back("action " + std::to_string(action) + " " + Span(x0, y0, x1, y1));
        RECT clip{};
        ::GetClipCursor(&clip);
        clips.push_back(clip);
        return 1;
    }
    int OnTrackedRect(int x0, int y0, int x1, int y1, int action) override {
        calls.push_back("rect " + std::to_string(action) + " " + Span(x0, y0, x1, y1));
        return 1;
    }
    std::vector<std::string> calls;
    // Where the cursor was confined while each action ran.
    std::vector<RECT> clips;

private:
    static std::string Span(int x0, int y0, int x1, int y1) {
        return std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," + std::to_string(y1);
    }
};

// A view whose drawing rectangle is its whole window.
class DrawRectView : public RecordingUOView {
public:
    void GetDrawRect(RECT* out) override { *out = RECT{0, 0, 300, 200}; }
};

class FigureTrackingTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A popup of the same 300 by 200 as the figure and the view's drawing rectangle, so one
        // set of coordinates fits all three.
        window = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
        ASSERT_NE(window, nullptr);
        // Drains what creating the window queued, so that tracking meets only the messages a test
        // posts.
        platform::testing::RunUntilIdle();
        view.window = window;
        view.SetCurrentCut(&pane);
        // A nonzero start value tells a finished track, which resets it to 0, from one that never
        // began.
        view.SetDrawState(4);
        figure.SetView(&view);
    }
    void TearDown() override { ::DestroyWindow(window); }
    void Post(UINT message, WPARAM keys, int x, int y) { ::PostMessage(window, message, keys, MAKELPARAM(x, y)); }

    HWND window = nullptr;
    DrawRectView view;
    CUODrawObj pane;
    TrackedFigure figure;
};

TEST_F(FigureTrackingTest, PanningFollowsTheLeftButtonOnlyPastFivePixelsAcross) {
    view.AddCutStyle(kPanMode, TRUE);
    // From the start at 100,100 this move goes 3 across and 40 down, so it is ignored. The next
    // goes 20 across and yields a step that still begins at 100,100, not at 103,140.
    Post(WM_MOUSEMOVE, MK_LBUTTON, 103, 140);
    Post(WM_MOUSEMOVE, MK_LBUTTON, 120, 100);
    Post(WM_MOUSEMOVE, MK_LBUTTON, 150, 100);
    Post(WM_LBUTTONUP, 0, 150, 100);
    EXPECT_EQ(figure.TrackMouse(0, 100, 100, CUOMinuteFigure::kNoTrackAction), 4);
    EXPECT_EQ(figure.calls, (std::vector<std::string>{"action -1 100,100-120,100", "action -1 120,100-150,100"}))
        << "a vertical move alone never counts; each step starts where the last ended";
    EXPECT_TRUE(view.TestCutStyle(kPanning));
    EXPECT_EQ(figure.dragged, 1);
    EXPECT_EQ(view.GetDrawState(), 0);
    MSG msg{};
    // The filter admits the button release alone, so finding a message proves the release is still
    // there to dispatch.
    EXPECT_TRUE(::PeekMessage(&msg, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) << "the release goes on to the view";
}

TEST_F(FigureTrackingTest, ARubberBandEndsAsAnOrderedRectangleUnlessEscaped) {
    struct Case {
        const char* name;
        bool escape;
        int result;
        std::vector<std::string> calls;
    };
    // The band from 100,100 to 60,130 arrives with x ascending but y descending, 130 before 100,
    // while trackRect holds the same corners as left, top, right, bottom.
    const Case cases[] = {
        {"released", false, 4, {"rect 13 60,130-100,100"}},
        {"escaped", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure.calls.clear();
        Post(WM_MOUSEMOVE, MK_RBUTTON, 80, 120);
        // The second move gives trackRectPrev a band of its own to hold: 80,100 to 100,120 from
        // the first move.
        Post(WM_MOUSEMOVE, MK_RBUTTON, 60, 130);
        if (c.escape)
            Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
        else
            Post(WM_RBUTTONUP, 0, 60, 130);
        EXPECT_EQ(figure.TrackMouse(2, 100, 100, CUOMinuteFigure::kNoTrackAction), c.result);
        EXPECT_EQ(figure.calls, c.calls);
        EXPECT_EQ(CRect(figure.trackRect), CRect(60, 100, 100, 130));
        EXPECT_EQ(CRect(figure.trackRectPrev), CRect(80, 100, 100, 120));
        EXPECT_FALSE(IsRubberBandShown());
    }
}

TEST_F(FigureTrackingTest, ADrawnBandMarksItsSpanAcrossTheView) {
    Post(WM_MOUSEMOVE, MK_RBUTTON, 60, 130);
    Post(WM_RBUTTONUP, 0, 60, 130);
    ASSERT_EQ(figure.TrackMouse(2, 100, 100, CUOMinuteFigure::kNoTrackAction), 4);
    // Only the band's x range, 60 to 100, is kept; top and bottom come from the view's drawing
    // rectangle.
    EXPECT_EQ(view.GetSelectionRect(), CRect(60, 0, 100, 200));

    // Emptied so that the selection left by the first track cannot pass for one made by the
    // second.
    view.SetSelectionRect(RECT{});
    Post(WM_MOUSEMOVE, MK_LBUTTON, 60, 130);
    Post(WM_RBUTTONUP, 0, 60, 130);
    figure.TrackMouse(2, 100, 100, CUOMinuteFigure::kNoTrackAction);
    EXPECT_TRUE(view.GetSelectionRect().IsRectEmpty()) << "no band was drawn without the right button";
}

TEST_F(FigureTrackingTest, TheCursorIsConfinedAcrossWhileTracking) {
    const CRect chart = figure.GetGraphics()->GetChartRect();
    // GetClipCursor answers in screen coordinates, so the expected edges are offset by the
    // window's position.
    RECT screen{};
    ::GetWindowRect(window, &screen);
    const struct {
        const char* what;
        int action;
        LONG left, right;
    } cases[] = {
        // 17: a drag on the time axis keeps to the axis under the chart.
        {"time axis", 17, screen.left + chart.left, screen.left + chart.right},
        {"pan", CUOMinuteFigure::kNoTrackAction, screen.left + 10, screen.right - 10},
    };
    view.AddCutStyle(kPanMode, TRUE);
    for (const auto& c : cases) {
        figure.clips.clear();
        // The release the last loop handed on to the view.
        MSG left{};
        // A release still queued would end the next track before its move is handled, leaving
        // clips empty.
        while (::PeekMessage(&left, window, 0, 0, PM_REMOVE)) {
        }
        Post(WM_MOUSEMOVE, MK_LBUTTON, 150, 100);
        Post(WM_LBUTTONUP, 0, 150, 100);
        figure.TrackMouse(0, 100, 100, c.action);
        ASSERT_FALSE(figure.clips.empty()) << c.what;
        EXPECT_EQ(figure.clips[0].left, c.left) << c.what;
        EXPECT_EQ(figure.clips[0].right, c.right) << c.what;
        EXPECT_EQ(figure.clips[0].top, 0) << c.what;
        EXPECT_EQ(figure.clips[0].bottom, 65535) << c.what;
        RECT after{};
        ::GetClipCursor(&after);
        EXPECT_GT(after.right - after.left, c.right - c.left) << "freed when the loop ends";
    }
}

TEST_F(FigureTrackingTest, WithoutAViewWindowNothingIsTracked) {
    // Only the view loses its handle; the fixture keeps its own for TearDown to destroy.
    view.window = nullptr;
    EXPECT_EQ(figure.TrackMouse(0, 100, 100, CUOMinuteFigure::kNoTrackAction), 0);
    EXPECT_EQ(view.GetDrawState(), 4);
}

} // namespace
