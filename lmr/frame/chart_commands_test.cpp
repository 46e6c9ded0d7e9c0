// The chart commands as the page frame carries them out for its page.
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_quote.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"

#include <string>
#include <vector>

namespace {

constexpr DWORD kCross = 0x200;
constexpr DWORD kForward = 0x40000;
constexpr DWORD kBackward = 0x80000;

// A page that writes down the keys ("kN/L") and commands ("cN") that reach it.
class KeyLogPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            log.push_back("k" + std::to_string(wParam) + "/" + std::to_string(lParam));
        else if (message == WM_COMMAND)
            log.push_back("c" + std::to_string(LOWORD(wParam)));
        else
            return CViewCutPage::WindowProc(message, wParam, lParam);
        return 0;
    }
    std::vector<std::string> log;
};

class ChartCommandTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<KeyLogPage>();
        kept = Bits(kCross | kForward | kBackward);
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(kCross | kForward | kBackward, 0);
        GetPublicData()->SetOptionBits(kept, 0);
        PageFrameTest::TearDown();
    }
    static DWORD Bits(DWORD mask) {
        DWORD on = 0;
        for (DWORD bit : {kCross, kForward, kBackward})
            if ((mask & bit) != 0 && GetPublicData()->TestOptionBits(bit, 0) != 0)
                on |= bit;
        return on;
    }

    KeyLogPage* page = nullptr;
    DWORD kept = 0;
};

TEST_F(ChartCommandTest, TheCrossCursorTogglesAndComesUpWithALeftKey) {
    const std::string left = "k" + std::to_string(VK_LEFT) + "/0";
    const struct {
        DWORD bit;
        std::vector<std::string> log;
    } cases[] = {{kCross, {left}}, {0, {}}, {kCross, {left}}};
    for (const auto& c : cases) {
        page->log.clear();
        frame->SendMessage(WM_COMMAND, 29801, 0);
        EXPECT_EQ(Bits(kCross), c.bit);
        EXPECT_EQ(page->log, c.log);
    }
}

TEST_F(ChartCommandTest, ThePriceAdjustmentSetsItsTwoOptionBits) {
    const struct {
        UINT id;
        DWORD bits;
    } cases[] = {
        {29925, kForward}, {29926, kForward | kBackward},
        {29928, 0},        {29929, kForward | kBackward}, // the tool's command is the backward adjustment
        {29925, kForward}, {29929, kForward | kBackward},
    };
    for (const auto& c : cases) {
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(Bits(kForward | kBackward), c.bits) << c.id;
    }
}

TEST_F(ChartCommandTest, RemovingAllIndicatorsIsTheDeleteKeyForEveryOne) {
    frame->SendMessage(WM_COMMAND, 30073, 0);
    EXPECT_EQ(page->log, std::vector<std::string>{"k" + std::to_string(VK_DELETE) + "/-1"});
}

// A quote page whose current pane is an intraday trend pane.
class TrendQuotePage : public CViewQuote {
public:
    TrendQuotePage() { SetCurrentCut(&pane); }
    ~TrendQuotePage() override { SetCurrentCut(nullptr); }
    StockUserInfo stock;
    CCutStockTrend pane{CRect(0, 0, 400, 300), this, &stock, 0};
};

// What an update of a menu item did to its tick and text.
class MenuItemUI : public CCmdUI {
public:
    explicit MenuItemUI(UINT id) {
        m_nID = id;
        menu.CreatePopupMenu();
        m_pMenu = &menu;
    }
    void Enable(BOOL on) override { enabled = on != 0; }
    void SetCheck(int check) override { ticked = check != 0; }
    void SetText(LPCTSTR text) override { shown = text; }
    CMenu menu;
    bool enabled = true;
    bool ticked = false;
    std::string shown;
};

TEST_F(ChartCommandTest, TheTenPercentAxisSwitchesOnTheFramesQuotePageAndIsTickedWhileShown) {
    TrendQuotePage* quote = AddPage<TrendQuotePage>();
    // The frame shows another page: the command goes to its first quote page.
    frame->SetPageView(page);
    for (bool shown : {true, false, true}) {
        frame->SendMessage(WM_COMMAND, 29881, 0);
        EXPECT_EQ(quote->pane.OnMenu(29881, 29881) != 0, shown);
        MenuItemUI ui(29881);
        frame->OnUpdateMenuCommand(&ui);
        EXPECT_EQ(ui.ticked, shown);
    }
}

TEST_F(ChartCommandTest, PageTurningStartsAndStopsAndTheItemSaysWhich) {
    TrendQuotePage* quote = AddPage<TrendQuotePage>();
    for (bool turning : {true, false}) {
        frame->SendMessage(WM_COMMAND, 29803, 0);
        EXPECT_EQ(quote->IsAutoPageChanging() != 0, turning);
        MenuItemUI ui(29803);
        frame->OnUpdateMenuCommand(&ui);
        EXPECT_TRUE(ui.enabled);
        EXPECT_EQ(ui.shown, turning ? "停止自动换页" : "自动换页");
    }
    // A page without a pane has nothing to turn.
    frame->SetPageView(page);
    frame->SendMessage(WM_COMMAND, 29803, 0);
    EXPECT_FALSE(page->IsAutoPageChanging());
    MenuItemUI ui(29803);
    frame->OnUpdateMenuCommand(&ui);
    EXPECT_FALSE(ui.enabled);
}

} // namespace
