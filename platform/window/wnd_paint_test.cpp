#include <gtest/gtest.h>

#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

namespace {

using platform::WindowPixel;

using namespace platform::testing;

const COLORREF kYellow = RGB(255, 255, 0), kFrame = RGB(1, 2, 3);

// Paints its whole client area in one colour and counts its paints.
class CSwatch : public CWnd {
public:
    COLORREF m_color = kRed;
    int m_paints = 0;

    BOOL Make(DWORD style, const RECT& rect, CWnd* parent) {
        static HBRUSH background = CreateSolidBrush(kGreen);
        LPCTSTR cls = AfxRegisterWndClass(0, nullptr, background);
        return parent ? Create(cls, "", style, rect, parent, 1)
                      : CreateEx(0, cls, "", style, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, nullptr, nullptr);
    }
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_color);
        ++m_paints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatch, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class WndPaint : public platform::testing::WindowTest {};

TEST_F(WndPaint, InvalidateAndUpdateWindowShowWhatOnPaintDraws) {
    CSwatch wnd;
    ASSERT_TRUE(wnd.Make(WS_POPUP | WS_VISIBLE, {0, 0, 40, 30}, nullptr));
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_paints, 1);
    EXPECT_EQ(WindowPixel(wnd, {0, 0}), kRed);
    EXPECT_EQ(WindowPixel(wnd, {39, 29}), kRed);

    // Only the invalidated part takes the new colour.
    wnd.m_color = kBlue;
    const RECT corner{0, 0, 10, 10};
    wnd.InvalidateRect(&corner, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_paints, 2);
    EXPECT_EQ(WindowPixel(wnd, {9, 9}), kBlue);
    EXPECT_EQ(WindowPixel(wnd, {10, 10}), kRed);

    // A validated window has nothing left to paint.
    wnd.Invalidate(FALSE);
    wnd.ValidateRect(nullptr);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_paints, 2);
    EXPECT_EQ(WindowPixel(wnd, {20, 20}), kRed);

    // RedrawWindow's defaults paint at once.
    EXPECT_TRUE(wnd.RedrawWindow());
    EXPECT_EQ(wnd.m_paints, 3);
    EXPECT_EQ(WindowPixel(wnd, {20, 20}), kBlue);
    wnd.DestroyWindow();
}

TEST_F(WndPaint, ClientAndWindowDcsStartAtTheirOwnOrigins) {
    CSwatch top, child;
    ASSERT_TRUE(top.Make(WS_POPUP | WS_VISIBLE, {0, 0, 60, 40}, nullptr));
    ASSERT_TRUE(child.Make(WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 40, 30}, &top));
    top.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);

    CDC* client = child.GetDC();
    ASSERT_NE(client, nullptr);
    client->FillSolidRect(0, 0, 2, 2, kYellow);
    EXPECT_EQ(child.ReleaseDC(client), 1);
    EXPECT_EQ(WindowPixel(child, {0, 0}), kYellow);
    EXPECT_EQ(WindowPixel(top, {11, 11}), kYellow);

    CDC* whole = child.GetWindowDC();
    ASSERT_NE(whole, nullptr);
    whole->FillSolidRect(0, 0, 1, 1, kFrame);
    EXPECT_EQ(child.ReleaseDC(whole), 1);
    EXPECT_EQ(WindowPixel(top, {10, 10}), kFrame);
    EXPECT_EQ(WindowPixel(top, {11, 11}), kYellow);
    top.DestroyWindow();
}

} // namespace
