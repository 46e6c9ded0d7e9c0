#include "common/controls/customs_mem_dc.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

// A window that paints through the memory context: the area painted in one colour, then one box of
// another colour, or nothing at all where it leaves the picture as it came.
class BufferedWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        PAINTSTRUCT ps{};
        HDC target = BeginPaint(m_hWnd, &ps);
        {
            CCustomsMemDC dc(CDC::FromHandle(target), CRect(0, 0, 0, 0), paper);
            if (fillsArea)
                dc.FillSolidRect(&ps.rcPaint, area);
            dc.FillSolidRect(&box, boxColour);
        }
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    bool fillsArea = true;
    COLORREF paper = RGB(0, 0, 0);
    COLORREF area = RGB(255, 0, 0);
    CRect box{0, 0, 0, 0};
    COLORREF boxColour = RGB(0, 0, 255);
};

class CustomsMemDCTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            window.CreateEx(0, nullptr, "buffered", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
        RunUntilIdle();
    }
    void TearDown() override {
        window.DestroyWindow();
        RunUntilIdle();
    }
    void Repaint(const CRect* part) {
        window.InvalidateRect(part, FALSE);
        RunUntilIdle();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(window.m_hWnd, {x, y}); }
    BufferedWindow window;
};

TEST_F(CustomsMemDCTest, APartRepaintedLandsWhereItWasDrawnAndTheRestStays) {
    // A whole paint leaves the window's size of picture behind for the smaller paints after it.
    Repaint(nullptr);
    ASSERT_EQ(RGB(255, 0, 0), At(60, 40));
    window.area = RGB(0, 255, 0);
    window.box = CRect(50, 30, 60, 40);
    const CRect part(40, 20, 90, 70);
    Repaint(&part);
    EXPECT_EQ(RGB(0, 0, 255), At(50, 30));
    EXPECT_EQ(RGB(0, 0, 255), At(59, 39));
    EXPECT_EQ(RGB(0, 255, 0), At(60, 40));
    EXPECT_EQ(RGB(0, 255, 0), At(40, 20));
    EXPECT_EQ(RGB(0, 255, 0), At(89, 69));
    EXPECT_EQ(RGB(255, 0, 0), At(39, 20)) << "outside the part nothing changes";
    EXPECT_EQ(RGB(255, 0, 0), At(90, 70));
    // The box drawn past the part's edge is cut at it.
    window.box = CRect(85, 65, 100, 78);
    Repaint(&part);
    EXPECT_EQ(RGB(0, 0, 255), At(89, 69));
    EXPECT_EQ(RGB(255, 0, 0), At(95, 72));
}

TEST_F(CustomsMemDCTest, EveryPaintStartsFromBlackAsOnANewBitmapOrFromThePaperItNames) {
    Repaint(nullptr);
    window.fillsArea = false;
    window.box = CRect(10, 10, 20, 20);
    const CRect part(5, 5, 60, 50);
    for (const CRect* asked : {static_cast<const CRect*>(nullptr), &part}) {
        Repaint(asked);
        EXPECT_EQ(RGB(0, 0, 255), At(15, 15));
        EXPECT_EQ(RGB(0, 0, 0), At(30, 30)) << "nothing of the paint before shows through";
    }
    // A paint that names its paper starts from that colour instead.
    window.paper = RGB(0, 0, 200);
    for (const CRect* asked : {static_cast<const CRect*>(nullptr), &part}) {
        Repaint(asked);
        EXPECT_EQ(RGB(0, 0, 255), At(15, 15));
        EXPECT_EQ(RGB(0, 0, 200), At(30, 30));
    }
}

} // namespace
