/*
 * Runs the right-hand bar on a test frame and checks its docking, its width per market class, the
 * shown option and its painted edges. Make creates the bar, lays out the frame and lets pending
 * messages run, so that the sizes read afterwards are settled. The settings options are shared, so
 * each test sets the bits it depends on or brings them about through the bar. Each test destroys
 * the bar it made.
 */
#include "lmr/ui/dlg_tool_bar_right.h"

#include "lmr/ui/floating_test_support.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/view_right.h"
#include "lmr/settings/option_bits.h"

#include "platform/window/paint_api.h"

namespace {

constexpr UINT kRightBarSide = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CDlgToolBarBase::kResizable;
constexpr WORD kHongKongStock = 0x2101;
constexpr WORD kShanghaiStock = 0x1101;

class DlgToolBarRightTest : public floating_testing::FloatingTest {
protected:
    CDlgToolBarRight* Make() {
        auto* bar = new CDlgToolBarRight;
        EXPECT_TRUE(bar->Create(main, CDlgToolBarBase::kBarTemplateId, kRightBarSide, 4096));
        main->RecalcLayout();
        platform::testing::RunUntilIdle();
        return bar;
    }
    // Stores a size record in the profile under the key of a market class. It is written before
    // the bar is made, so the bar can find it.
    void KeepWidth(const char* key, LONG width, LONG height) {
        PanelSizeRecord record{width, height};
        app.WriteProfileBinary(PanelSizesByMarketClass::kSection, key, reinterpret_cast<BYTE*>(&record),
                               sizeof record);
    }
    static void SetOption(DWORD bits, bool on) {
        if (on)
            GetPublicData()->SetOptionBits(bits, 0);
        else
            GetPublicData()->ClearOptionBits(bits, 0);
    }
    static bool Shown() { return GetPublicData()->TestOptionBits(kRightInfoShownOption, 0) != 0; }
};

TEST_F(DlgToolBarRightTest, TheBarHostsTheRightPageBesideThePageAt255Pixels) {
    CDlgToolBarRight* bar = Make();
    ASSERT_NE(nullptr, bar->GetView());
    EXPECT_EQ(255, bar->SizedDimension());
    EXPECT_EQ(static_cast<int>(CLvl2Panel::kViewId), bar->GetView()->GetDlgCtrlID());
    CRect bars;
    bar->GetWindowRect(&bars);
    CRect frame;
    main->GetClientRect(&frame);
    // GetWindowRect answers in screen coordinates, so the frame's client area is converted before
    // the right edges are compared.
    main->ClientToScreen(&frame);
    EXPECT_EQ(frame.right, bars.right) << "docked on the right";
    bar->DestroyWindow();
}

// A Hong Kong stock reopens the bar at the width kept for its class only while the user asks the
// bar to follow the market.
TEST_F(DlgToolBarRightTest, AMarketClassBringsItsKeptWidthOnlyWhileTheBarFollowsTheMarket) {
    // 8192 is 0x2000, the top hex digit of kHongKongStock; kShanghaiStock has 0x1000 there and
    // gets no record.
    KeepWidth("8192", 300, 200);
    for (const bool follow : {true, false}) {
        SetOption(CDlgToolBarRight::kFollowMarketOption, follow);
        CDlgToolBarRight* bar = Make();
        // Starting with the other class makes the Hong Kong stock a change of class. With no width
        // kept for it, the bar stays at 255.
        bar->OnStockChanged(kShanghaiStock);
        EXPECT_EQ(255, bar->SizedDimension());
        bar->OnStockChanged(kHongKongStock);
        EXPECT_EQ(follow ? 300 : 255, bar->SizedDimension()) << "following " << follow;
        if (follow) {
            CRect bars;
            bar->GetWindowRect(&bars);
            EXPECT_EQ(300, bars.Width()) << "the frame laid the bar out again";
        }
        bar->DestroyWindow();
        // Lets the first bar go completely before the next pass makes its own.
        platform::testing::RunUntilIdle();
    }
}

TEST_F(DlgToolBarRightTest, TheShownOptionFollowsTheBarAndTheChartPages) {
    CDlgToolBarRight* bar = Make();
    bar->ToggleBar(0);
    EXPECT_FALSE(Shown()) << "closed";
    bar->ToggleBar(5);
    EXPECT_TRUE(Shown()) << "opened";
    struct Case {
        int flag;
        int pageType;
        bool keep;
        bool shown;
    };
    // The last two cases differ only in the follow option, which alone decides whether page type 8
    // ends with the bar marked as shown.
    for (const Case& c : {Case{1, 3, false, true}, Case{0, 4, false, false}, Case{0, 15, true, true},
                          Case{0, 8, false, false}, Case{0, 8, true, true}}) {
        SetOption(CDlgToolBarRight::kFollowMarketOption, c.keep);
        // Starts from the opposite of the expected value, so a call that left the option alone
        // would fail.
        SetOption(kRightInfoShownOption, !c.shown);
        bar->ShowForPage(c.flag, c.pageType, nullptr);
        EXPECT_EQ(c.shown, Shown()) << "page type " << c.pageType << " flag " << c.flag;
    }
    SetOption(kRightInfoShownOption, false);
    // Page type 3 turned the option on with flag 1 above; with flag 2 it must stay off.
    bar->ShowForPage(2, 3, nullptr);
    EXPECT_FALSE(Shown()) << "the page's stock notice leaves the option";
    bar->DestroyWindow();
}

// The corner strip in "背景" and the line along the sizing side in "竖线".
TEST_F(DlgToolBarRightTest, TheBarDrawsItsSizingSideLine) {
    CDlgToolBarRight* bar = Make();
    // The hosted view would otherwise cover the pixels to be read.
    bar->GetView()->ShowWindow(SW_HIDE);
    bar->Invalidate();
    platform::testing::RunUntilIdle();
    CRect client;
    bar->GetClientRect(&client);
    // Half the height keeps the sample away from the corners.
    EXPECT_EQ(ChartColor("竖线"), platform::WindowPixel(bar->m_hWnd, CPoint(0, client.Height() / 2)))
        << "a right-hand bar is sized on its left edge";
    // Above the bar menu's square.
    const int strip = client.bottom - CDlgToolBarBase::kMenuSquare - 2;
    EXPECT_EQ(ChartColor("背景"), platform::WindowPixel(bar->m_hWnd, CPoint(client.right - 1, strip)));
    bar->DestroyWindow();
}

} // namespace
