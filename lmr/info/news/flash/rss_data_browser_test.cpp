// The feed list panel under a stopped clock: instrument changes and item batches wait for a pause,
// text rows replace the list, and the rows keep their items for the detail window.
#include "lmr/info/news/flash/rss_data_browser.h"

#include "lmr/chart/framework/chart_colour_test_support.h"
#include "lmr/settings/public_data.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::AdvanceClock;

// Each test gets a live panel inside a 900 by 500 popup host. Time moves only when a test advances
// the fake clock, so every wait below can be added up exactly in milliseconds.
class FeedPanelTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        // A fatal failure here leaves panel null. GoogleTest then skips the test body but still
        // runs TearDown, where deleting a null pointer does nothing.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "宿主", WS_POPUP | WS_VISIBLE,
                                  CRect(0, 0, 900, 500), nullptr, 0));
        panel = new CRSSDataBrowser(&host);
        ASSERT_TRUE(::IsWindow(panel->m_hWnd));
    }
    void TearDown() override {
        // Destroying the host also destroys its child windows, so the panel object goes first,
        // while its own window still exists.
        delete panel;
        host.DestroyWindow();
    }
    // The code must offer six readable bytes. No terminator is copied, which is why the code is
    // later compared as a string of explicit length 6.
    static StockUserInfo Stock(const char* code) {
        StockUserInfo stock{};
        stock.code.market = 0x1101;
        std::memcpy(stock.code.code, code, 6);
        return stock;
    }
    // The items are raw heap objects that SetItems takes over, so a list made here has to be
    // handed to the panel. Only the titles differ; the shared date and author give the other two
    // columns known texts.
    static std::vector<CFeedItem*> Items(std::initializer_list<const char*> titles) {
        std::vector<CFeedItem*> items;
        for (const char* title : titles)
            items.push_back(
                new CFeedItem{title, "http://127.0.0.1/a", "10 JUN 2026 09:30:00", "记者", "", ""});
        return items;
    }
    std::vector<std::string> Rows() { return platform::testing::ColumnTexts(panel->GetList(), 0); }
    platform::testing::FakeClock clock;
    CWnd host;
    CRSSDataBrowser* panel = nullptr;
};

TEST_F(FeedPanelTest, ThreeInstrumentsInHalfASecondMakeOneRequestForTheLast) {
    EXPECT_EQ(panel->SetStock(nullptr), 0);
    for (const char* code : {"600000", "600001", "600002"}) {
        // The changes come at 0, 200 and 400 ms, and the loop ends at 600 ms. A wait counted from
        // the first change would be 600 ms old by then, yet no request has been made, so each
        // change restarts the wait. The request appears by 900 ms, 500 ms after the last change.
        StockUserInfo stock = Stock(code);
        EXPECT_EQ(panel->SetStock(&stock), 1);
        AdvanceClock(clock, 200);
    }
    EXPECT_EQ(panel->NextSerial(), 0);
    AdvanceClock(clock, 300);
    EXPECT_EQ(panel->NextSerial(), 1);
    EXPECT_EQ(std::string(panel->GetStock().code.code, 6), "600002");
    AdvanceClock(clock, 2000);
    EXPECT_EQ(panel->NextSerial(), 1) << "the timer fires once";
    EXPECT_EQ(panel->OpenRequestCount(), 0) << "the fetcher gave no request to keep";
}

TEST_F(FeedPanelTest, TwoBatchesWithinTheItemDelayShowTogetherInOrder) {
    std::vector<CFeedItem*> first = Items({"甲", "乙"});
    std::vector<CFeedItem*> second = Items({"丙"});
    panel->SetItems(&first);
    EXPECT_TRUE(first.empty()) << "the panel owns the items now";
    AdvanceClock(clock, 150);
    panel->SetItems(&second);
    // This brings the clock to 300 ms, when the second batch is only 150 ms old. The rows appear
    // at 350 ms, 200 ms after that batch, with the first batch still ahead of it.
    AdvanceClock(clock, 150);
    EXPECT_TRUE(Rows().empty()) << "the second batch restarted the wait";
    AdvanceClock(clock, 50);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(std::string(panel->GetList().GetItemText(2, 1)), "10 JUN 2026 09:30:00");
    EXPECT_EQ(std::string(panel->GetList().GetItemText(2, 2)), "记者");
    EXPECT_NE(panel->GetList().GetItemData(0), 0u);
}

TEST_F(FeedPanelTest, ATextReplacesTheRowsAndAnEmptyTextOnlyEmptiesTheList) {
    std::vector<CFeedItem*> items = Items({"甲"});
    panel->SetItems(&items);
    AdvanceClock(clock, 200);
    ASSERT_EQ(Rows().size(), 1u);
    panel->ShowText("暂无资讯");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"暂无资讯"}));
    EXPECT_EQ(panel->GetList().GetItemData(0), 0u) << "a text row carries no item";
    // An empty text leaves no row at all, not one blank row.
    panel->ShowText("");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(FeedPanelTest, TheRectangleMovesThePanelAndTheTitleColumnTakesTheRest) {
    panel->SetRect(CRect(10, 20, 810, 320));
    CRect placed;
    panel->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates. Converting them to the host's client area shows
    // that SetRect places the panel relative to its parent.
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(10, 20, 810, 320));
    CRect client;
    panel->GetClientRect(&client);
    // The two fixed columns take 180 and 120, and 20 more stay free, which makes 320. A client
    // width of 800 would give the title 480.
    EXPECT_EQ(panel->GetList().GetColumnWidth(0), client.Width() - 320);
    EXPECT_EQ(panel->GetList().GetColumnWidth(1), 180);
    EXPECT_EQ(panel->GetList().GetColumnWidth(2), 120);
}

TEST_F(FeedPanelTest, ADoubleClickedArticleOpensInTheDetailWindowAndATextRowOpensNothing) {
    std::vector<CFeedItem*> items = Items({"甲"});
    panel->SetItems(&items);
    AdvanceClock(clock, 200);
    auto doubleClick = [&](int row) {
        // A plain NMHDR has no field for the row, so the row is told through selection and focus,
        // which must be set before the notification is sent. SendMessage returns only after the
        // handling, so the result can be checked at once.
        panel->GetList().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        NMHDR header{panel->GetList().m_hWnd, CRSSDataBrowser::kListId, static_cast<UINT>(NM_DBLCLK)};
        panel->SendMessage(WM_NOTIFY, CRSSDataBrowser::kListId, reinterpret_cast<LPARAM>(&header));
    };
    doubleClick(0);
    const HWND detail = ::FindWindow(nullptr, "资讯内容浏览器");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(::IsWindowVisible(detail));
    ::ShowWindow(detail, SW_HIDE);
    // The detail window was hidden just before, so it can be visible below only if the second
    // double click shows it.
    panel->ShowText("暂无资讯");
    doubleClick(0);
    EXPECT_FALSE(::IsWindowVisible(detail)) << "a text row carries no article";
    // The detail window is only hidden at this point and does not belong to the fixture, so the
    // shared state it leaves is cleared here.
    platform::BringStatesToRest();
}

} // namespace

namespace {

TEST_F(FeedPanelTest, ItsScrollBarIsDrawnInTheSettingsScrollBarColours) {
    // The settings' colours as a fresh program folder has them.
    GetPublicData()->InitDefaults();
    // The overrides are locals of the test so that they last through the painting and the pixel
    // checks below.
    const ChartColourOverride track("滚动条轨道色", RGB(10, 20, 30));
    const ChartColourOverride thumb("滚动条按钮色", RGB(200, 100, 50));
    ASSERT_TRUE(track.Found());
    ASSERT_TRUE(thumb.Found());
    panel->SetRect(CRect(0, 0, 800, 200));
    panel->ShowWindow(SW_SHOW);
    // Twelve rows do not fit into a panel 200 pixels high, so the list needs its vertical scroll
    // bar.
    std::vector<CFeedItem*> items = Items({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    panel->SetItems(&items);
    AdvanceClock(clock, 200);
    panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetScrollBarInfo(panel->GetList().GetSafeHwnd(), OBJID_VSCROLL, &info));
    const HWND bar = panel->GetList().GetScrollBar().GetSafeHwnd();
    ASSERT_NE(nullptr, bar);
    ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(::IsWindowVisible(bar));
    EXPECT_EQ(RGB(10, 20, 30), platform::WindowPixel(bar, POINT{1, 1}));
    // The sample lies half a button length in from the left and one pixel below the top edge of
    // the thumb. With a button length of 17 and a thumb top of 17 it would be the point (8, 18).
    EXPECT_EQ(RGB(200, 100, 50),
              platform::WindowPixel(bar, POINT{info.dxyLineButton / 2, info.xyThumbTop + 1}));
}

} // namespace
