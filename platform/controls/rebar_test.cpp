#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/rebar.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::NotifyParent;

const UINT kBarId = 59419;

class ReBarTest : public platform::testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        parent.Create();
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | RBS_BANDBORDERS, CRect(0, 0, 400, 10),
                               CWnd::FromHandle(parent.hwnd), kBarId));
    }
    HWND AddBand(UINT id, UINT style, int childHeight, LPSTR text = nullptr) {
        HWND child =
            CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent.hwnd, nullptr, nullptr, nullptr);
        REBARBANDINFO info{};
        info.cbSize = sizeof info;
        info.fMask =
            RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_SIZE | (text ? RBBIM_TEXT : 0);
        info.fStyle = style;
        info.hwndChild = child;
        info.cxMinChild = 50;
        info.cyMinChild = static_cast<UINT>(childHeight);
        info.cx = 150;
        info.wID = id;
        info.lpText = text;
        EXPECT_TRUE(bar.InsertBand(static_cast<UINT>(-1), &info));
        return child;
    }
    int Height() const {
        CRect r;
        ::GetClientRect(bar.m_hWnd, &r);
        return r.Height();
    }

    NotifyParent parent;
    CReBarCtrl bar;
};

TEST_F(ReBarTest, BandsFillRowsAndTheBarFollowsTheirHeight) {
    char title[] = "板块";
    HWND first = AddBand(7, 0, 20, title);
    HWND second = AddBand(8, 0, 24);
    EXPECT_EQ(bar.GetRowCount(), 1u);
    EXPECT_EQ(bar.GetBarHeight(), 28u);
    EXPECT_EQ(Height(), 28);
    CRect r0, r1;
    ASSERT_TRUE(bar.GetRect(0, &r0));
    ASSERT_TRUE(bar.GetRect(1, &r1));
    EXPECT_EQ(r0, CRect(0, 0, 150, 28));
    EXPECT_EQ(r1, CRect(150, 0, 400, 28)); // the last band takes the rest of the row
    CRect child;
    ::GetWindowRect(second, &child);
    ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&child), 2);
    EXPECT_EQ(child.top, 2);
    EXPECT_EQ(child.Height(), 24);
    EXPECT_GT(child.left, 150);
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_EQ(parent.Codes({RBN_HEIGHTCHANGE}).size(), 2u); // 24 high with the first band, 28 with the second

    parent.log.clear();
    AddBand(9, RBBS_BREAK, 16);
    EXPECT_EQ(bar.GetRowCount(), 2u);
    EXPECT_EQ(Height(), 28 + 20);
    EXPECT_EQ(bar.GetRowHeight(2), 20u);
    ASSERT_EQ(parent.Codes().size(), 1u);
    EXPECT_EQ(parent.log[0].code, RBN_HEIGHTCHANGE);
    EXPECT_EQ(parent.log[0].idFrom, kBarId);

    parent.log.clear();
    EXPECT_TRUE(bar.ShowBand(static_cast<UINT>(bar.IDToIndex(9)), FALSE));
    EXPECT_EQ(bar.GetRowCount(), 1u);
    EXPECT_EQ(Height(), 28);
    EXPECT_EQ(parent.Codes({RBN_HEIGHTCHANGE}).size(), 1u);
    EXPECT_EQ(bar.IDToIndex(42), -1);
}

TEST_F(ReBarTest, BandInfoRoundTripsTheMaskedFields) {
    char title[] = "自选股";
    AddBand(5, RBBS_NOGRIPPER, 20, title);
    char buffer[16] = {};
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_TEXT | RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_STYLE;
    info.lpText = buffer;
    info.cch = sizeof buffer;
    ASSERT_TRUE(bar.GetBandInfo(0, &info));
    EXPECT_GBK_EQ(buffer, "自选股");
    EXPECT_EQ(info.wID, 5u);
    EXPECT_EQ(info.cyMinChild, 20u);
    EXPECT_EQ(info.fStyle, static_cast<UINT>(RBBS_NOGRIPPER));
    EXPECT_FALSE(bar.GetBandInfo(3, &info));
    EXPECT_TRUE(bar.DeleteBand(0));
    EXPECT_EQ(bar.GetBandCount(), 0u);
    EXPECT_FALSE(bar.DeleteBand(0));
}

TEST_F(ReBarTest, PaintsItsBackgroundGripperAndBorders) {
    AddBand(1, 0, 20);
    bar.SetBkColor(RGB(10, 20, 30));
    UpdateWindow(bar.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {1, 5}), RGB(10, 20, 30));
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {2, 5}), GetSysColor(COLOR_BTNSHADOW));   // gripper
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {399, 5}), GetSysColor(COLOR_BTNSHADOW)); // band border
    EXPECT_EQ(bar.GetBkColor(), RGB(10, 20, 30));
}

} // namespace
