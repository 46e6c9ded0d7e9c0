/*
 * Drives the order dialog by window messages and checks its controls, message texts and status
 * line. The dialog tests set one instrument's prices and a session by hand and show tickets
 * directly, so they need no reply from a service. The flow tests sign in, let requests reach the
 * test's service and then compare the trading window's list with the orders the service holds.
 * Message texts are read from the last entry of answers_, so such a check must follow the step
 * that raised the message.
 */
#include "rorovozi/order_dlg.h"

#include <gtest/gtest.h>

#include "rorovozi/instrument_list.h"
#include "rorovozi/trading_window_test_support.h"

namespace {

using platform::testing::ServeUntil;
using rorovozi_test::TradingWindowTest;

// Reads the control's own style bit; IsWindowVisible would also be false whenever the parent
// dialog is hidden.
bool shown(const CWnd& control) {
    return (control.GetStyle() & WS_VISIBLE) != 0;
}
bool enabled(const CWnd& control) {
    return control.IsWindowEnabled() != 0;
}
std::string textOf(const CWnd& control) {
    CString text;
    control.GetWindowText(text);
    return text.str();
}

class OrderDialogTest : public TradingWindowTest {
protected:
    // XAUUSD must already be in the list when it is looked up, because the pointer is used at
    // once; Open therefore comes first.
    void SetUp() override {
        TradingWindowTest::SetUp();
        Open(true);
        GetTradingContext().SessionKey = "K";
        GetTradingContext().UserId = "trader01";
        InstrumentEntry* gold = FindInstrumentBySymbol("XAUUSD");
        // Buy and sell prices differ, so a test can tell which one was used: 1900.5 with two
        // digits shows as "1900.50".
        gold->BuyPrice = 1900.5;
        gold->SellPrice = 1901.25;
        gold->Digits = "2";
    }
    void Show(int kind, int direction = 0, const char* symbol = "XAUUSD", const char* lots = "1") {
        OrderTicket ticket;
        ticket.Kind = kind;
        ticket.Direction = direction;
        ticket.Symbol = symbol;
        ticket.Lots = lots;
        // New orders carry number "0", the value OrderSuccessText also takes as new; closing and
        // cancelling refer to an existing number.
        ticket.OrderNo = kind == MarketOpen || kind == LimitOpen ? "0" : "123";
        Dialog().ShowTicket(ticket);
        platform::testing::RunUntilIdle();
    }
    // WM_COMMAND holds the control's id in the low word and the notification code in the high
    // word. The tests send it after changing a control from code, to stand for the user's change.
    void Notify(int id, WORD code) {
        SendMessage(Dialog().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code),
                    reinterpret_cast<LPARAM>(Dialog().GetDlgItem(id)->GetSafeHwnd()));
        platform::testing::RunUntilIdle();
    }
};

// One dialog is reused for all rows, so each kind must also undo the state before it: LimitOpen
// has to enable the radios that MarketClose disabled.
TEST_F(OrderDialogTest, EachKindPutsTheControlsInItsState) {
    struct Row {
        int kind;
        const char* kindText;
        bool kindEnabled, symbolEnabled, lotsEnabled;
        bool buyChecked; // for a ticket of direction 0
        bool radiosEnabled, radiosShown;
        bool pendingShown, priceShown, stopsShown, sendShown, buySellShown;
    };
    // The tickets all have direction 0: the opening kinds check the buy radio, while the closing
    // and cancelling kinds check sell, the opposite side.
    const Row rows[] = {
        {MarketOpen, "即时执行", true, true, true, true, true, false, false, false, false, false, true},
        {MarketClose, "市价平仓", false, false, true, false, false, true, false, false, false, true, false},
        {LimitOpen, "挂单", true, true, true, true, true, false, true, true, true, true, false},
        {LimitClose, "指价平仓", false, false, false, false, false, true, false, false, true, true, false},
        {Cancelled, "撤销委托单", false, false, false, false, false, true, false, false, false, true, false},
    };
    COrderDlg& d = Dialog();
    for (const Row& r : rows) {
        Show(r.kind);
        SCOPED_TRACE(r.kind);
        EXPECT_GBK_EQ(r.kindText, d.m_kindList.DisplayText().str());
        EXPECT_EQ(enabled(d.m_kindList), r.kindEnabled);
        EXPECT_EQ(enabled(d.m_symbolList), r.symbolEnabled);
        EXPECT_EQ(enabled(d.m_lotsList), r.lotsEnabled);
        EXPECT_EQ(d.m_buyRadio.GetCheck() == BST_CHECKED, r.buyChecked);
        EXPECT_EQ(d.m_sellRadio.GetCheck() == BST_CHECKED, !r.buyChecked);
        EXPECT_EQ(enabled(d.m_buyRadio), r.radiosEnabled);
        EXPECT_EQ(shown(d.m_sellRadio), r.radiosShown);
        EXPECT_EQ(shown(d.m_pendingTypeList), r.pendingShown);
        EXPECT_EQ(shown(d.m_priceField), r.priceShown);
        EXPECT_EQ(shown(d.m_stopLossField), r.stopsShown);
        EXPECT_EQ(shown(d.m_takeProfitField), r.stopsShown);
        EXPECT_EQ(shown(d.m_sendButton), r.sendShown);
        EXPECT_EQ(shown(d.m_buyButton), r.buySellShown);
        EXPECT_EQ(shown(d.m_sellButton), r.buySellShown);
        EXPECT_TRUE(d.IsWindowVisible());
    }
}

TEST_F(OrderDialogTest, TheTicketFillsSymbolLotsAndPrice) {
    COrderDlg& d = Dialog();
    // Lower case still selects entry 0, so the symbol is matched without regard to case.
    Show(MarketOpen, 0, "xauusd", "2.50");
    EXPECT_EQ(d.m_symbolList.GetCurSel(), 0);
    EXPECT_EQ(textOf(d.m_lotsList), "2.50");
    EXPECT_EQ(textOf(d.m_priceField), "1900.50");
    Show(MarketOpen, 1, "BTCUSD", "2.50");
    EXPECT_EQ(textOf(d.m_lotsList), "2");
    // A symbol outside the instrument list is still shown as text; the submission then stops at
    // DecideOrder's lookup, its first check.
    Show(MarketOpen, 0, "GBPUSD");
    EXPECT_EQ(d.m_symbolList.DisplayText().str(), "GBPUSD");
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, COrderDlg::kBuyButton, 0);
    ASSERT_FALSE(answers_.Requests().empty());
    EXPECT_GBK_EQ("指定交易品种不符合条件！", answers_.Requests().back().text);
}

TEST_F(OrderDialogTest, ASubmissionThatFailsItsChecksShowsWhyAndSendsNothing) {
    COrderDlg& d = Dialog();
    FindInstrumentBySymbol("XAUUSD")->BuyPrice = 0;
    Show(MarketOpen);
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, COrderDlg::kBuyButton, 0);
    EXPECT_GBK_EQ("指定交易价格不符合条件！", answers_.Requests().back().text);
    // The price check comes before the lots check, so a good price is needed for the lots message
    // to appear.
    FindInstrumentBySymbol("XAUUSD")->BuyPrice = 1900.5;
    Show(MarketOpen);
    d.m_lotsList.SetWindowText("1.234");
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, COrderDlg::kBuyButton, 0);
    EXPECT_GBK_EQ("交易手数必须为数字且最多只能有两位小数！", answers_.Requests().back().text);
    EXPECT_EQ(textOf(d.m_lotsList), "0.01");
    EXPECT_EQ(GetTradingContext().Downloader->WorkerCount(), 0u);
    EXPECT_TRUE(d.IsWindowVisible());
}

TEST_F(OrderDialogTest, AReplyOtherThanAcceptedStaysAsAStatusLine) {
    COrderDlg& d = Dialog();
    Show(MarketOpen);
    const std::pair<int, const char*> cases[] = {
        {7, "提交失败:七号错误"}, {8, "提交失败:8"}, {-1, "提交失败:-1"}};
    for (auto [code, status] : cases) {
        // The reply code travels in lParam, so replies can be played in without any request. Code
        // 7 has a text, while 8 and -1 show the bare number; each status replaces the one before.
        SendMessage(d.GetSafeHwnd(), WM_COMMAND, kOrderReplyCommand, code);
        EXPECT_GBK_EQ(status, d.StatusText());
        EXPECT_TRUE(d.IsWindowVisible());
    }
}

TEST_F(OrderDialogTest, ThePendingSendButtonFollowsTheTypeAndThePrice) {
    COrderDlg& d = Dialog();
    Show(MarketOpen);
    // Entry 1 of the kind list is the pending order, while LimitOpen is 2: list positions are not
    // TicketKind values.
    d.m_kindList.SelectEntry(1);
    Notify(COrderDlg::kKindList, CBN_SELCHANGE);
    EXPECT_EQ(d.Ticket().Kind, LimitOpen);
    EXPECT_EQ(textOf(d.m_priceField), "0.0000");
    EXPECT_FALSE(enabled(d.m_sendButton));
    d.m_pendingTypeList.SelectEntry(0); // buy limit: below the sell price 1901.25
    struct Step {
        const char* price;
        bool sendEnabled;
    };
    // Against the sell price 1901.25, 1902 is too high for a buy limit and 1901 is low enough; 0
    // is lower still but counts as no price.
    for (const Step& step : {Step{"1902", false}, Step{"1901", true}, Step{"0", false}}) {
        d.m_priceField.SetWindowText(step.price);
        Notify(COrderDlg::kPriceField, EN_KILLFOCUS);
        EXPECT_EQ(enabled(d.m_sendButton), step.sendEnabled) << step.price;
    }
    // A price from the main program resets the typed price.
    d.m_priceField.SetWindowText("1901");
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, COrderDlg::kPriceRefreshCommand, 0);
    EXPECT_EQ(textOf(d.m_priceField), "0.0000");
}

TEST(OrderKeysTest, ThePriceFieldsTakeOnlyDigitsPointsAndEditingKeys) {
    for (UINT key : {UINT('5'), UINT(VK_NUMPAD3), UINT(VK_DECIMAL), UINT(VK_OEM_PERIOD), UINT(VK_BACK),
                     UINT(VK_DELETE), UINT(VK_LEFT), UINT(VK_DOWN)})
        EXPECT_TRUE(IsPriceFieldKey(key)) << key;
    for (UINT key : {UINT('A'), UINT(VK_SPACE), UINT(VK_OEM_MINUS), UINT(VK_TAB), UINT(VK_RETURN)})
        EXPECT_FALSE(IsPriceFieldKey(key)) << key;
}

TEST_F(OrderDialogTest, ARefusedKeyInAPriceFieldIsSwallowed) {
    COrderDlg& d = Dialog();
    Show(LimitOpen);
    // PreTranslateMessage returning TRUE keeps a message from being dispatched, so the key does
    // not reach the edit and the text stays at the ticket's default "0.00".
    MSG refused{d.m_stopLossField.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_TRUE(d.PreTranslateMessage(&refused));
    EXPECT_EQ(textOf(d.m_stopLossField), "0.00");
}

// The whole way of an order: opened from the bar, bought, seen in the list, closed; a pending order
// placed and cancelled.
class OrderFlowTest : public TradingWindowTest {
protected:
    std::string LastMessage() const {
        return answers_.Requests().empty() ? "" : answers_.Requests().back().text;
    }
};

TEST_F(OrderFlowTest, OpenCloseAndCancelOrdersAndSeeTheListsChange) {
    Open(true);
    SignIn();
    const std::string gold = MakeCodeCommand("XAUUSD");
    ASSERT_EQ(CopyData(kTradeCodeRequestTag, gold.data(), kCodeCommandSize), 1);
    ASSERT_TRUE(Dialog().IsWindowVisible());
    Press(COrderDlg::kBuyButton);
    // The dialog hides when the order is accepted and stays open when it is refused, so hiding is
    // the sign to wait for.
    ASSERT_TRUE(ServeUntil([&] { return !Dialog().IsWindowVisible(); }));
    EXPECT_GBK_EQ("新订单 MarketOpen    成功！", LastMessage());
    ASSERT_TRUE(Rows(1));
    EXPECT_EQ(window_->List().GetItemText(0, 4).str(), "XAUUSD");
    EXPECT_EQ(window_->List().GetItemText(0, 3).str(), "1.00");
    // The fields follow DecideOrder's order: kind, symbol, lots as typed, price, 0 for buy, user;
    // the session key comes after the last bar. The list shows the same lots as "1.00".
    EXPECT_EQ(peer_->Count("placeorder:MarketOpen|XAUUSD|1|100.25|0|trader01|"), 1u);
    // The dialog refreshes its prices once a second while it shows a market order.
    Advance(1000);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("prices") >= 2; }));

    window_->List().SetSelectionMark(0);
    // The number is read before the close, because the row is gone afterwards; it must turn up in
    // both the ticket and the success text.
    const std::string orderNo = window_->List().GetItemText(0, 0).str();
    SendMessage(window_->GetSafeHwnd(), WM_COMMAND, CRorovoziDlg::kMarketCloseCommand, 0);
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Dialog().Ticket().OrderNo, orderNo);
    Press(COrderDlg::kSendButton);
    ASSERT_TRUE(ServeUntil([&] { return !Dialog().IsWindowVisible(); }));
    EXPECT_GBK_EQ("订单" + orderNo + " MarketClose    成功！", LastMessage());
    ASSERT_TRUE(Rows(0));
    EXPECT_TRUE(peer_->Positions("trader01").empty());

    SendMessage(window_->GetSafeHwnd(), WM_COMMAND, CRorovoziDlg::kTradeButton, 0);
    ASSERT_TRUE(Dialog().IsWindowVisible());
    SendBuyLimit();
    EXPECT_GBK_EQ("新订单 LimitOpen    成功！", LastMessage());
    ASSERT_EQ(peer_->Pending("trader01").size(), 1u);
    SwitchTab(CRorovoziDlg::kPendingTab);
    ASSERT_TRUE(Rows(1));
    EXPECT_EQ(window_->List().GetItemText(0, 6).str(), "100.50");

    window_->List().SetSelectionMark(0);
    SendMessage(window_->GetSafeHwnd(), WM_COMMAND, CRorovoziDlg::kCancelOrderCommand, 0);
    EXPECT_EQ(Dialog().Ticket().Kind, Cancelled);
    Press(COrderDlg::kSendButton);
    ASSERT_TRUE(ServeUntil([&] { return !Dialog().IsWindowVisible(); }));
    ASSERT_TRUE(Rows(0));
    EXPECT_TRUE(peer_->Pending("trader01").empty());
}

TEST_F(OrderFlowTest, AnOrderRefusedByTheServiceShowsItsErrorText) {
    Open(true);
    SignIn();
    SendMessage(window_->GetSafeHwnd(), WM_COMMAND, CRorovoziDlg::kTradeButton, 0);
    // The key is changed only after signing in, so that the service refuses the order with its
    // session error. A refused order leaves the dialog open, so the wait below watches the status
    // text and not the window.
    GetTradingContext().SessionKey = "stale";
    Press(COrderDlg::kSellButton);
    ASSERT_TRUE(ServeUntil([&] { return !Dialog().StatusText().empty(); }));
    EXPECT_GBK_EQ("提交失败:会话已失效", Dialog().StatusText());
    EXPECT_TRUE(Dialog().IsWindowVisible());
}

} // namespace
