#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::WindowPixel;

using namespace platform::testing;

// Each window paints its client area in the colour kept in its user data, and counts its paints.
int paints = 0;
LRESULT CALLBACK FillProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return platform::EraseWithClassBrush(hwnd, reinterpret_cast<HDC>(wp));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const COLORREF color = static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (color != CLR_INVALID) {
            HBRUSH brush = CreateSolidBrush(color);
            RECT all{0, 0, 10000, 10000};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
        }
        EndPaint(hwnd, &ps);
        ++paints;
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
}

class Paint : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = FillProc;
        wc.hbrBackground = CreateSolidBrush(kGreen);
        wc.lpszClassName = "PaintTestClass";
        platform::testing::RegisterTestClass(&wc);
        paints = 0;
    }
    HWND Make(DWORD style, RECT r, HWND parent, COLORREF color) {
        HWND hwnd = CreateWindowEx(0, "PaintTestClass", "", style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, parent, nullptr, nullptr, nullptr);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(color));
        return hwnd;
    }
    // A new window tree shown as a whole, children included.
    static void Show(HWND top) {
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // What the loop does when nothing else waits: paint until no window needs it.
    static void PaintAll() {
        for (int guard = 0; guard < 100; ++guard) {
            HWND next = platform::NextWindowToPaint(GetCurrentThreadId());
            if (!next)
                return;
            SendMessage(next, WM_PAINT, 0, 0);
        }
        FAIL() << "painting does not settle";
    }
    // A red frame of 100 × 80 that clips its children, holding two pages: the blue one beneath, which
    // clips its own green strip, and the one over it, in kOverPage, brought to the top; shown and
    // painted.
    static constexpr COLORREF kOverPage = RGB(1, 2, 3);
    struct StackedPages {
        HWND frame;
        HWND beneath;
        HWND over;
    };
    StackedPages MakeStackedPages(RECT beneath, RECT strip, RECT over) {
        HWND frame = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 100, 80}, nullptr, kRed);
        HWND below = Make(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, beneath, frame, kBlue);
        Make(WS_CHILD | WS_VISIBLE, strip, below, kGreen);
        HWND above = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, over, frame, kOverPage);
        BringWindowToTop(above);
        Show(frame);
        PaintAll();
        return {frame, below, above};
    }
};

TEST_F(Paint, ChildrenPaintOverTheirParentWhetherOrNotItClipsThem) {
    for (DWORD clip : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
        HWND top = Make(WS_POPUP | WS_VISIBLE | clip, {10, 10, 110, 90}, nullptr, kRed);
        HWND child = Make(WS_CHILD | WS_VISIBLE, {20, 20, 50, 40}, top, kBlue);
        Show(top);
        PaintAll();
        // Invalidating the parent again repaints the child too, unless the parent clips it out.
        SetWindowLongPtr(child, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue + 1));
        InvalidateRect(top, nullptr, TRUE);
        PaintAll();
        EXPECT_EQ(WindowPixel(child, {3, 3}), clip ? kBlue : kBlue + 1);
        SetWindowLongPtr(child, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
        InvalidateRect(child, nullptr, TRUE);
        PaintAll();
        EXPECT_EQ(WindowPixel(top, {5, 5}), kRed);
        EXPECT_EQ(WindowPixel(top, {25, 25}), kBlue);
        EXPECT_EQ(WindowPixel(top, {49, 39}), kBlue);
        EXPECT_EQ(WindowPixel(top, {50, 40}), kRed);
        EXPECT_EQ(WindowPixel(child, {0, 0}), kBlue);
        RECT update;
        EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
        EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
        DestroyWindow(top);
    }
}

TEST_F(Paint, ClipChildrenKeepsTheParentOffTheChild) {
    HWND top = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 60, 40}, nullptr, kRed);
    HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 30, 30}, top, kBlue);
    Show(top);
    PaintAll();
    paints = 0;
    // The parent alone repaints; its brush must not reach the child.
    InvalidateRect(top, nullptr, FALSE);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
    SetWindowLongPtr(top, GWLP_USERDATA, static_cast<LONG_PTR>(kGreen));
    UpdateWindow(top);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(WindowPixel(top, {5, 5}), kGreen);
    EXPECT_EQ(WindowPixel(child, {5, 5}), kBlue);
    DestroyWindow(top);
}

TEST_F(Paint, BeginPaintClipsToTheUpdateRegionAndErasesWithTheClassBrush) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 40, 30}, nullptr, kRed);
    InvalidateRect(top, nullptr, TRUE);
    PaintAll();
    SetWindowLongPtr(top, GWLP_USERDATA, static_cast<LONG_PTR>(CLR_INVALID)); // paints nothing itself
    const RECT part{5, 5, 15, 10};
    InvalidateRect(top, &part, TRUE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.right, 15);
    PaintAll();
    EXPECT_EQ(WindowPixel(top, {5, 5}), kGreen);
    EXPECT_EQ(WindowPixel(top, {14, 9}), kGreen);
    EXPECT_EQ(WindowPixel(top, {15, 9}), kRed);
    EXPECT_EQ(WindowPixel(top, {4, 5}), kRed);
    DestroyWindow(top);
}

TEST_F(Paint, GetDcDrawsAtTheClientOriginAndWritesAPng) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 40, 30}, nullptr, kRed);
    HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 5, 30, 25}, top, kBlue);
    HDC dc = GetDC(child);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(dc, 20, 0, RGB(1, 2, 3)), CLR_INVALID); // outside the child
    ReleaseDC(child, dc);
    EXPECT_EQ(WindowPixel(top, {10, 5}), RGB(1, 2, 3));
    const std::string png = platform::testing::InProgramFolder("shot.png");
    ASSERT_TRUE(platform::WriteWindowPng(top, png.c_str()));
    EXPECT_EQ(platform::testing::ReadTestFile(png).substr(1, 3), "PNG");
    DestroyWindow(top);
}

} // namespace

namespace {

TEST_F(Paint, ClassLibraryDcsPaintAndRelease) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20}, nullptr, kRed);
    CWnd* wnd = CWnd::FromHandle(top);
    {
        CClientDC dc(wnd);
        dc.FillSolidRect(0, 0, 5, 5, kBlue);
    }
    EXPECT_EQ(WindowPixel(top, {4, 4}), kBlue);
    InvalidateRect(top, nullptr, FALSE);
    {
        CPaintDC dc(wnd);
        EXPECT_EQ(dc.m_ps.rcPaint.right, 20);
        dc.SetPixel(10, 10, kGreen);
    }
    EXPECT_EQ(WindowPixel(top, {10, 10}), kGreen);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    DestroyWindow(top);
}

} // namespace

namespace {

TEST_F(Paint, TheLoopPaintsShownWindowsAndDefaultHandlingErasesAndValidates) {
    HWND top = Make(WS_POPUP, {0, 0, 40, 30}, nullptr, kRed);
    HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 20, 20}, top, kBlue);
    // A window that leaves WM_PAINT to the default handling gets its class brush, and is validated.
    SetWindowLongPtr(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProc));
    ShowWindow(top, SW_SHOW);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(WindowPixel(top, {2, 2}), kRed);
    EXPECT_EQ(WindowPixel(child, {2, 2}), kGreen);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
    // Moving the child repaints the parent where it was.
    MoveWindow(child, 25, 10, 10, 10, TRUE);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(WindowPixel(top, {12, 12}), kRed);
    EXPECT_EQ(WindowPixel(top, {27, 12}), kGreen);
    DestroyWindow(top);
}

// A page over another in a frame that clips its children goes (hidden, moved off, destroyed): the
// page beneath and its own clipping child paint where it was; the frame alone would leave the
// gone page's picture on the surface they share.
TEST_F(Paint, WhereAChildWasTheSiblingsBeneathAndTheirChildrenPaintAgain) {
    enum class Gone { kHidden, kMoved, kDestroyed };
    for (Gone gone : {Gone::kHidden, Gone::kMoved, Gone::kDestroyed}) {
        SCOPED_TRACE(static_cast<int>(gone));
        const auto [frame, below, above] =
            MakeStackedPages({0, 0, 100, 80}, {0, 0, 100, 20}, {0, 0, 100, 80});
        ASSERT_EQ(WindowPixel(frame, {50, 10}), kOverPage);
        switch (gone) {
        case Gone::kHidden:
            ShowWindow(above, SW_HIDE);
            break;
        case Gone::kMoved:
            MoveWindow(above, 0, 60, 100, 20, TRUE);
            break;
        case Gone::kDestroyed:
            DestroyWindow(above);
            break;
        }
        PaintAll();
        EXPECT_EQ(WindowPixel(frame, {50, 10}), kGreen);
        EXPECT_EQ(WindowPixel(frame, {50, 40}), kBlue);
        EXPECT_EQ(WindowPixel(frame, {50, 70}), gone == Gone::kMoved ? kOverPage : kBlue);
        DestroyWindow(frame);
    }
}

// A child raised above a sibling it lay under (as a page brought to the front), or the sibling put
// under it, shows itself and its children where the sibling covered it.
TEST_F(Paint, AChildRaisedAboveItsSiblingPaintsWhereTheSiblingCoveredIt) {
    for (bool toTop : {true, false}) {
        SCOPED_TRACE(toTop);
        const auto [frame, back, front] = MakeStackedPages({0, 0, 60, 80}, {40, 0, 60, 20}, {30, 0, 100, 80});
        ASSERT_EQ(WindowPixel(frame, {45, 40}), kOverPage);
        ASSERT_EQ(WindowPixel(frame, {45, 10}), kOverPage);
        if (toTop)
            BringWindowToTop(back);
        else
            SetWindowPos(front, back, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PaintAll();
        EXPECT_EQ(WindowPixel(frame, {45, 40}), kBlue);
        EXPECT_EQ(WindowPixel(frame, {45, 10}), kGreen);
        EXPECT_EQ(WindowPixel(frame, {80, 40}), kOverPage);
        DestroyWindow(frame);
    }
}

// A window that waits to paint while it or an ancestor is hidden paints once it can be seen, however
// it came to be seen: shown, its style changed, its redrawing on again, or put under a shown parent.
TEST_F(Paint, AWindowWaitingUnderAHiddenParentPaintsOnceItCanBeSeen) {
    const struct {
        const char* way;
        bool hiddenByRedraw; // hidden by WM_SETREDRAW rather than without WS_VISIBLE
        void (*reveal)(HWND top, HWND holder, HWND waiting);
    } cases[] = {
        {"ShowWindow", false, [](HWND, HWND holder, HWND) { ShowWindow(holder, SW_SHOWNA); }},
        {"the style", false,
         [](HWND, HWND holder, HWND) {
             SetWindowLong(holder, GWL_STYLE, GetWindowLong(holder, GWL_STYLE) | WS_VISIBLE);
         }},
        {"WM_SETREDRAW", true, [](HWND, HWND holder, HWND) { SendMessage(holder, WM_SETREDRAW, TRUE, 0); }},
        {"SetParent", false, [](HWND top, HWND, HWND waiting) { SetParent(waiting, top); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 80}, nullptr, kRed);
        HWND holder = Make(WS_CHILD | (c.hiddenByRedraw ? WS_VISIBLE : 0), {10, 10, 90, 70}, top, kGreen);
        HWND waiting = Make(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, holder, kBlue);
        Show(top);
        PaintAll();
        if (c.hiddenByRedraw)
            SendMessage(holder, WM_SETREDRAW, FALSE, 0);
        constexpr COLORREF kNewPicture = RGB(1, 2, 3);
        SetWindowLongPtr(waiting, GWLP_USERDATA, static_cast<LONG_PTR>(kNewPicture));
        InvalidateRect(waiting, nullptr, TRUE);
        // Asked again and again, as the loop does, while it cannot be seen: nothing to paint.
        for (int turn = 0; turn < 3; ++turn)
            EXPECT_EQ(platform::NextWindowToPaint(GetCurrentThreadId()), nullptr);
        ASSERT_NE(WindowPixel(waiting, {5, 5}), kNewPicture);
        c.reveal(top, holder, waiting);
        PaintAll();
        EXPECT_EQ(WindowPixel(waiting, {5, 5}), kNewPicture);
        RECT update;
        EXPECT_FALSE(GetUpdateRect(waiting, &update, FALSE));
        DestroyWindow(top);
    }
}

} // namespace
