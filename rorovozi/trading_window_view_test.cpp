// The trading window as the user meets it: the signed-out look, the trade button, the list's context
// menu and double click on each tab, the frame's maximise and restore, all by clicks on its controls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/testing/gbk_text.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"
#include "rorovozi/rorovozi_dlg.h"
#include "rorovozi/trading_window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::RunUntilIdle;
using platform::testing::ServeUntil;
using rorovozi_test::TradingWindowTest;

using MenuItems = std::vector<std::pair<UINT, std::string>>;

// The ids and texts of a tracked menu's items, as its pop-up window holds them.
MenuItems ItemsOf(HWND popup) {
    MenuItems items;
    const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.emplace_back(::GetMenuItemID(menu, i), text);
    }
    return items;
}

class TradingWindowViewTest : public TradingWindowTest {
protected:
    void ClickControl(int id) {
        CRect rect;
        window_->GetDlgItem(id)->GetClientRect(&rect);
        platform::testing::Click(window_->GetDlgItem(id)->GetSafeHwnd(), rect.CenterPoint());
    }
    CPoint RowPoint(int row) {
        CRect rect;
        window_->List().GetItemRect(row, &rect, LVIR_BOUNDS);
        return CPoint(rect.left + 20, rect.CenterPoint().y);
    }
    // A right click on the row; the menu it opens is read and answered with the command.
    MenuItems RightClickRow(int row, UINT command) {
        MenuItems items;
        answers_.Act(
            ModalKind::Menu, [&](HWND popup) { items = ItemsOf(popup); }, command);
        platform::testing::Click(window_->List().GetSafeHwnd(), RowPoint(row), WM_RBUTTONDOWN);
        RunUntilIdle();
        return items;
    }
    void DoubleClickRow(int row) {
        platform::testing::DoubleClick(window_->List().GetSafeHwnd(), RowPoint(row));
        RunUntilIdle();
    }
    void CloseDialog() {
        Press(COrderDlg::kCloseButton);
        ASSERT_FALSE(Dialog().IsWindowVisible());
    }
    // Buys a lot of gold from the bar's symbol and waits for its row on the positions tab.
    void BuyGold() {
        const std::string gold = MakeCodeCommand("XAUUSD");
        ASSERT_EQ(CopyData(kTradeCodeRequestTag, gold.data(), kCodeCommandSize), 1);
        Press(COrderDlg::kBuyButton);
        ASSERT_TRUE(ServeUntil([&] { return !Dialog().IsWindowVisible(); }));
        ASSERT_TRUE(Rows(1));
    }
    void PlaceBuyLimit() {
        ClickControl(CRorovoziDlg::kTradeButton);
        SendBuyLimit();
    }
};

TEST_F(TradingWindowViewTest, SignedOutItStaysOnTheFirstTabAndRefusesEveryOrder) {
    CRorovoziDlg& window = Open(true);
    SwitchTab(CRorovoziDlg::kHistoryTab);
    EXPECT_EQ(window.Tabs().GetCurSel(), CRorovoziDlg::kPositionsTab);

    ClickControl(CRorovoziDlg::kTradeButton);
    ASSERT_EQ(answers_.Requests().size(), 1u);
    EXPECT_GBK_EQ("请先登录交易系统！", answers_.Requests()[0].text);
    EXPECT_FALSE(Dialog().IsWindowVisible());
    // A ticket from the symbol map needs a session too, and says nothing.
    Command(kOpenMappedTicketCommand, 31);
    RunUntilIdle();
    EXPECT_FALSE(Dialog().IsWindowVisible());
    EXPECT_EQ(answers_.Requests().size(), 1u);
    EXPECT_TRUE(RecordsTagged(kOrderDialogNoticeTag).empty());
}

TEST_F(TradingWindowViewTest, SignedInTheTradeButtonTakesTheSymbolTheBarNamedAndTheMapGivesItsTicket) {
    Open(true);
    SignIn();
    const std::string gold = MakeCodeCommand("XAUUSD");
    ASSERT_EQ(CopyData(kSelectCodeTag, gold.data(), kCodeCommandSize), 1);
    ClickControl(CRorovoziDlg::kTradeButton);
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Dialog().Ticket().Symbol, "XAUUSD");
    EXPECT_EQ(Dialog().Ticket().Kind, MarketOpen);
    EXPECT_EQ(RecordsTagged(kOrderDialogNoticeTag).size(), 1u);
    CloseDialog();

    // A symbol the list does not hold leaves the new order on the default ticket.
    const std::string pound = MakeCodeCommand("GBPUSD");
    EXPECT_EQ(CopyData(kSelectCodeTag, pound.data(), kCodeCommandSize), 0);
    ClickControl(CRorovoziDlg::kTradeButton);
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Dialog().Ticket().Symbol, "");
    EXPECT_EQ(RecordsTagged(kOrderDialogNoticeTag).size(), 2u);
    CloseDialog();

    // lParam n x 10 + d: key n of [map], direction d; a key the map lacks gives AUDUSD.
    const struct {
        LPARAM lParam;
        const char* symbol;
        int direction;
    } mapped[] = {{31, "EURUSD", 1}, {40, "AUDUSD", 0}};
    for (const auto& c : mapped) {
        Command(kOpenMappedTicketCommand, c.lParam);
        ASSERT_TRUE(Dialog().IsWindowVisible()) << c.lParam;
        EXPECT_EQ(Dialog().Ticket().Symbol, c.symbol) << c.lParam;
        EXPECT_EQ(Dialog().Ticket().Direction, c.direction) << c.lParam;
        EXPECT_EQ(Dialog().Ticket().Kind, MarketOpen) << c.lParam;
        CloseDialog();
    }
    EXPECT_TRUE(answers_.Requests().empty());
}

TEST_F(TradingWindowViewTest, TheListsMenuAndDoubleClickOpenTheTicketsOfTheShownTab) {
    Open(true);
    SignIn();
    BuyGold();
    const std::string position = window_->List().GetItemText(0, 0).str();

    // Positions: a double click closes at market.
    DoubleClickRow(0);
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Dialog().Ticket().Kind, MarketClose);
    EXPECT_EQ(Dialog().Ticket().OrderNo, position);
    EXPECT_EQ(Dialog().Ticket().Symbol, "XAUUSD");
    CloseDialog();
    const MenuItems positionItems = RightClickRow(0, CRorovoziDlg::kMarketCloseCommand);
    EXPECT_EQ(positionItems,
              (MenuItems{{2032, "新订单"}, {0, ""}, {1145, "市价平仓"}, {1146, "指价平仓"}}));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Dialog().Ticket().Kind, MarketClose);
    Press(COrderDlg::kSendButton);
    ASSERT_TRUE(ServeUntil([&] { return !Dialog().IsWindowVisible(); }));
    ASSERT_TRUE(Rows(0));

    // Pending orders: the menu cancels, a double click does nothing.
    PlaceBuyLimit();
    SwitchTab(CRorovoziDlg::kPendingTab);
    ASSERT_TRUE(Rows(1));
    DoubleClickRow(0);
    EXPECT_FALSE(Dialog().IsWindowVisible());
    const MenuItems pendingItems = RightClickRow(0, CRorovoziDlg::kCancelOrderCommand);
    EXPECT_EQ(pendingItems, (MenuItems{{2032, "新订单"}, {0, ""}, {1147, "撤销委托单"}}));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Dialog().Ticket().Kind, Cancelled);
    EXPECT_EQ(Dialog().Ticket().Price, "100.50");
    CloseDialog();

    // History: the closed position's row opens an empty menu, and nothing comes of it.
    SwitchTab(CRorovoziDlg::kHistoryTab);
    ASSERT_TRUE(Rows(1));
    EXPECT_EQ(window_->List().GetItemText(0, 2).str(), "XAUUSD");
    const size_t asked = answers_.Requests().size();
    platform::testing::Click(window_->List().GetSafeHwnd(), RowPoint(0), WM_RBUTTONDOWN);
    DoubleClickRow(0);
    EXPECT_FALSE(Dialog().IsWindowVisible());
    EXPECT_EQ(answers_.Requests().size(), asked) << "no menu item, no message";
}

TEST_F(TradingWindowViewTest, StandaloneItsButtonAndADoubleClickMaximiseAndRestoreToTheRectangleBefore) {
    CRorovoziDlg& window = Open(false);
    window.SetWindowPos(nullptr, 60, 40, 700, 300, SWP_NOZORDER);
    CRect before, workArea, now;
    window.GetWindowRect(&before);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);

    ClickControl(CSkinManager::kMaximiseButton);
    window.GetWindowRect(&now);
    EXPECT_EQ(now, workArea);
    // Moved by the system while maximised, it still comes back where it was.
    window.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ClickControl(CSkinManager::kMaximiseButton);
    window.GetWindowRect(&now);
    EXPECT_EQ(now, before);

    // A double click on the client area does the same. (Its first press starts the drag, whose loop
    // a headless double click cannot end, so the window gets the double click alone.)
    const LPARAM inside = MAKELPARAM(300, 150);
    window.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    window.GetWindowRect(&now);
    EXPECT_EQ(now, workArea);
    window.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    window.GetWindowRect(&now);
    EXPECT_EQ(now, before);
}

TEST_F(TradingWindowViewTest, EmbeddedNeitherADoubleClickNorADragMovesIt) {
    CRorovoziDlg& window = Open(true);
    CRect before, now;
    window.GetWindowRect(&before);
    platform::testing::DoubleClick(window.GetSafeHwnd(), CPoint(300, 150));
    HWND surface = window.GetSafeHwnd();
    CPoint from(300, 150);
    window.ClientToScreen(&from);
    platform::InjectMouse(WM_LBUTTONDOWN, from);
    platform::InjectMouse(WM_MOUSEMOVE, {from.x + 40, from.y + 30});
    platform::InjectMouse(WM_LBUTTONUP, {from.x + 40, from.y + 30});
    RunUntilIdle();
    window.GetWindowRect(&now);
    EXPECT_EQ(now, before);
    EXPECT_TRUE(::IsWindow(surface));
}

} // namespace
