#include "rorovozi/rorovozi_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/window/paint_api.h"
#include "platform/window/testdata/broker_peer_session.h"

#include "rorovozi/instrument_list.h"
#include "rorovozi/trading_window_test_support.h"

namespace {

using platform::testing::ServeUntil;
using rorovozi_test::BarRecords;
using rorovozi_test::TradingWindowTest;

class TradingWindowEmbeddingTest : public TradingWindowTest {};

TEST_F(TradingWindowEmbeddingTest, TheCommandLinesFirstArgumentNamesTheParent) {
    EXPECT_EQ(ParentHandleFromCommandLine(" /1234 /1 /1 /Class:Quote99"), reinterpret_cast<HWND>(1234));
    EXPECT_EQ(ParentHandleFromCommandLine("/12ab"), reinterpret_cast<HWND>(12));
    EXPECT_EQ(ParentHandleFromCommandLine("/abc"), nullptr);
    EXPECT_EQ(ParentHandleFromCommandLine("/0"), nullptr);
    EXPECT_EQ(ParentHandleFromCommandLine(""), nullptr);
}

TEST_F(TradingWindowEmbeddingTest, EmbeddedItFillsTheBarUncaptionedAndSaysHelloOnce) {
    CRorovoziDlg& window = Open(true);
    const auto hellos = RecordsTagged(kRorovoziHelloTag);
    ASSERT_EQ(hellos.size(), 1u);
    ASSERT_EQ(hellos[0].bytes.size(), sizeof(RorovoziHello));
    RorovoziHello hello;
    std::memcpy(&hello, hellos[0].bytes.data(), sizeof hello);
    EXPECT_EQ(hello.one, 1);
    EXPECT_EQ(hello.zero, 0);
    EXPECT_EQ(hello.window, reinterpret_cast<uintptr_t>(window.GetSafeHwnd()));
    EXPECT_EQ(hello.processId, GetCurrentProcessId());
    EXPECT_EQ(hello.last, 1);
    EXPECT_EQ(hellos[0].sender, window.GetSafeHwnd());
    CRect bar, inside;
    ::GetClientRect(bar_, &bar);
    ::ClientToScreen(bar_, reinterpret_cast<POINT*>(&bar.left));
    ::ClientToScreen(bar_, reinterpret_cast<POINT*>(&bar.right));
    window.GetWindowRect(&inside);
    EXPECT_EQ(inside, bar);
    EXPECT_FALSE(window.GetStyle() & WS_CAPTION);
    EXPECT_EQ(window.FrameKind(), CSkinManager::kEmbeddedFrame);
    // Only the close button, 41 pixels from the right edge.
    ASSERT_NE(window.GetDlgItem(CSkinManager::kCloseButton), nullptr);
    EXPECT_EQ(window.GetDlgItem(CSkinManager::kMaximiseButton), nullptr);
    EXPECT_EQ(window.GetDlgItem(CSkinManager::kMinimiseButton), nullptr);
}

TEST_F(TradingWindowEmbeddingTest, EmbeddedItsButtonsStandBesideTheTabsBeforeTheBarSizesItAgain) {
    CRorovoziDlg& window = Open(true);
    CRect client, tabs, trade, refresh;
    window.GetClientRect(&client);
    const auto placed = [&](int id, CRect* rect) {
        window.GetDlgItem(id)->GetWindowRect(rect);
        window.ScreenToClient(rect);
    };
    placed(CRorovoziDlg::kTabs, &tabs);
    placed(CRorovoziDlg::kTradeButton, &trade);
    placed(CRorovoziDlg::kRefreshButton, &refresh);
    EXPECT_EQ(trade.TopLeft(), CPoint(400, 0));
    EXPECT_GE(trade.left, tabs.right) << "the trade button covers no tab";
    EXPECT_EQ(refresh.TopLeft(), CPoint(client.Width() - 150, 0));
}

TEST_F(TradingWindowEmbeddingTest, StandaloneItHasThreeFrameButtonsThatKeepTheirPlaceOnResizing) {
    CRorovoziDlg& window = Open(false);
    EXPECT_TRUE(BarRecords().empty());
    EXPECT_EQ(window.FrameKind(), CSkinManager::kStandaloneFrame);
    for (int width : {0, 700}) {
        if (width)
            window.SetWindowPos(nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
        platform::testing::RunUntilIdle();
        CRect client;
        window.GetClientRect(&client);
        const std::pair<int, int> buttons[] = {{CSkinManager::kCloseButton, 41},
                                               {CSkinManager::kMaximiseButton, 69},
                                               {CSkinManager::kMinimiseButton, 97}};
        for (auto [id, offset] : buttons) {
            CWnd* button = window.GetDlgItem(id);
            ASSERT_NE(button, nullptr) << id;
            CRect rect;
            button->GetWindowRect(&rect);
            window.ScreenToClient(&rect);
            EXPECT_EQ(rect.left, client.Width() - offset) << id;
            EXPECT_EQ(rect.top, 0) << id;
        }
    }
}

TEST_F(TradingWindowEmbeddingTest, TheCloseButtonAsksTheBarToHideAndTheWindowStays) {
    CRorovoziDlg& window = Open(true);
    Command(CSkinManager::kCloseButton);
    platform::testing::RunUntilIdle();
    const auto closes = RecordsTagged(kCloseBarRequestTag);
    ASSERT_EQ(closes.size(), 1u);
    const int32_t expected[5] = {2, 0, 0, 0, 0};
    EXPECT_EQ(closes[0].bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_TRUE(::IsWindow(window.GetSafeHwnd()));
}

TEST_F(TradingWindowEmbeddingTest, EnterEscapeAndAltF4CannotCloseIt) {
    CRorovoziDlg& window = Open(false);
    for (auto [message, key] : {std::pair<UINT, UINT>{WM_KEYDOWN, VK_ESCAPE},
                                {WM_KEYDOWN, VK_RETURN},
                                {WM_KEYDOWN, VK_F1},
                                {WM_SYSKEYDOWN, VK_F4}}) {
        MSG msg{window.GetSafeHwnd(), message, key, 0, 0, {}};
        EXPECT_TRUE(window.PreTranslateMessage(&msg));
    }
}

TEST_F(TradingWindowEmbeddingTest, TheBackPictureCoversTheFrameAndWithoutItTheFrameIsPlainDark) {
    constexpr POINT kInside{300, 150};
    CRorovoziDlg& plain = Open(false);
    plain.RedrawWindow();
    platform::testing::RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(plain.GetSafeHwnd(), kInside), RGB(32, 32, 32));
    window_->DestroyWindow();
    window_.reset();

    // The shipped back picture: dark rows from (28, 30, 34) at the top, stretched over the window.
    std::filesystem::copy(RORO_RUNTIME_DIR "/Res", platform::testing::InProgramFolder("Res"),
                          std::filesystem::copy_options::recursive);
    CRorovoziDlg& pictured = Open(false);
    pictured.RedrawWindow();
    platform::testing::RunUntilIdle();
    const COLORREF pixel = platform::WindowPixel(pictured.GetSafeHwnd(), kInside);
    EXPECT_NE(pixel, RGB(32, 32, 32));
    EXPECT_LT(GetRValue(pixel), 32);
}

class TradingWindowRecordsTest : public TradingWindowTest {
protected:
    PriceUpdateRecord Prices(const char* code, float buy, float sell) {
        PriceUpdateRecord record{};
        std::memcpy(record.code, code, 6);
        record.buyTimes1000 = buy;
        record.sellTimes1000 = sell;
        return record;
    }
};

TEST_F(TradingWindowRecordsTest, PriceRecordsFromTheBarsProcessSetPricesWithinTheirRules) {
    Open(true);
    InstrumentEntry* gold = FindInstrumentByCode("600000");
    ASSERT_NE(gold, nullptr);
    struct Case {
        const char* code;
        float buy, sell;
        LRESULT result;
        double expectedBuy;
    };
    const Case cases[] = {
        {"600000", 0.05f, 5.0f, 0, 0},
        {"600000", NAN, 5.0f, 0, 0},
        {"600000", 5.0f, INFINITY, 0, 0},
        {"600000", 0.1f, 0.1f, 1, 0.1f / 1000.0},
        {"699999", 5000.0f, 5000.0f, 1, 0.1f / 1000.0},
        {"600000", 1900500.0f, 1901000.0f, 1, 1900.5},
    };
    for (const Case& c : cases) {
        PriceUpdateRecord record = Prices(c.code, c.buy, c.sell);
        EXPECT_EQ(CopyData(kPriceUpdateTag, &record, sizeof record), c.result) << c.buy;
        EXPECT_NEAR(gold->BuyPrice, c.expectedBuy, 1e-9) << c.buy;
    }
    PriceUpdateRecord record = Prices("600000", 5.0f, 5.0f);
    EXPECT_EQ(CopyData(kPriceUpdateTag, &record, sizeof record - 1), 0);
    EXPECT_EQ(CopyData(kPriceUpdateTag, nullptr, 0), 0);
}

TEST_F(TradingWindowRecordsTest, PricesAndTicketsFromAnotherProcessAreRefused) {
    Open(true);
    GetTradingContext().SessionKey = "K";
    // The peer sends back what it is sent, reversed and with the next number, to the window named.
    broker_peer::PeerSession other("OtherProgramForTest", nullptr, WS_POPUP, RECT{0, 0, 50, 50});
    ASSERT_TRUE(other.Start());
    auto fromOther = [&](ULONG_PTR tag, std::string bytes) {
        std::reverse(bytes.begin(), bytes.end());
        COPYDATASTRUCT data{tag - 1, static_cast<DWORD>(bytes.size()), bytes.data()};
        SendMessage(broker_peer::Traffic().frame, WM_COPYDATA,
                    reinterpret_cast<WPARAM>(window_->GetSafeHwnd()), reinterpret_cast<LPARAM>(&data));
    };
    PriceUpdateRecord record = Prices("600000", 5000.0f, 5000.0f);
    const std::string prices(reinterpret_cast<const char*>(&record), sizeof record);
    fromOther(kPriceUpdateTag, prices);
    EXPECT_EQ(FindInstrumentByCode("600000")->BuyPrice, 0);
    fromOther(kTradeCodeRequestTag, MakeCodeCommand("XAUUSD"));
    EXPECT_FALSE(window_->OrderDialog()->IsWindowVisible());
    // The same records from the bar's own process are taken.
    EXPECT_EQ(CopyData(kPriceUpdateTag, prices.data(), static_cast<DWORD>(prices.size())), 1);
    EXPECT_DOUBLE_EQ(FindInstrumentByCode("600000")->BuyPrice, 5);
}

TEST_F(TradingWindowRecordsTest, RecordsReachNoStandaloneWindow) {
    Open(false);
    GetTradingContext().SessionKey = "K";
    PriceUpdateRecord record = Prices("600000", 5000.0f, 5000.0f);
    EXPECT_EQ(CopyData(kPriceUpdateTag, &record, sizeof record), 0);
    const std::string code = MakeCodeCommand("XAUUSD");
    EXPECT_EQ(CopyData(kTradeCodeRequestTag, code.data(), kCodeCommandSize), 0);
    EXPECT_EQ(CopyData(kSelectCodeTag, code.data(), kCodeCommandSize), 0);
    EXPECT_EQ(CopyData(200, code.data(), kCodeCommandSize), 1);
    EXPECT_FALSE(window_->OrderDialog()->IsWindowVisible());
}

TEST_F(TradingWindowRecordsTest, WithoutASessionTicketsAreRefusedAndOnlyTheQuoteTicketSaysSoAfterwards) {
    Open(true);
    const std::string code = MakeCodeCommand("XAUUSD");
    EXPECT_EQ(CopyData(kTradeCodeRequestTag, code.data(), kCodeCommandSize), 0);
    EXPECT_EQ(CopyData(kSelectCodeTag, code.data(), kCodeCommandSize), 0);
    QuoteTicketRecord ticket{};
    ticket.kind = 4;
    std::memcpy(ticket.code, "600000", 6);
    EXPECT_EQ(CopyData(kQuoteTicketTag, &ticket, sizeof ticket), 0);
    // The message comes after the sender's call has returned.
    EXPECT_TRUE(answers_.Requests().empty());
    platform::testing::RunUntilIdle();
    ASSERT_EQ(answers_.Requests().size(), 1u);
    EXPECT_GBK_EQ("请先登录交易系统！", answers_.Requests()[0].text);
    EXPECT_FALSE(window_->OrderDialog()->IsWindowVisible());
}

TEST_F(TradingWindowRecordsTest, SignedInTheTicketRecordsOpenTheOrderDialog) {
    Open(true);
    GetTradingContext().SessionKey = "K";
    QuoteTicketRecord ticket{};
    std::memcpy(ticket.code, "600000", 6);
    for (auto [kind, direction] : {std::pair<BYTE, int>{5, 0}, {4, 1}}) {
        ticket.kind = kind;
        EXPECT_EQ(CopyData(kQuoteTicketTag, &ticket, sizeof ticket), 1);
        EXPECT_TRUE(window_->OrderDialog()->IsWindowVisible());
        EXPECT_EQ(window_->OrderDialog()->Ticket().Direction, direction);
        EXPECT_EQ(window_->OrderDialog()->Ticket().Symbol, "XAUUSD");
    }
    std::memcpy(ticket.code, "699999", 6);
    EXPECT_EQ(CopyData(kQuoteTicketTag, &ticket, sizeof ticket), 1);
    EXPECT_EQ(CopyData(kQuoteTicketTag, &ticket, sizeof ticket - 90), 0);

    const std::string alias = MakeCodeCommand("xau");
    EXPECT_EQ(CopyData(kTradeCodeRequestTag, alias.data(), kCodeCommandSize), 1);
    EXPECT_EQ(window_->OrderDialog()->Ticket().Symbol, "XAUUSD");
    const std::string unknown = MakeCodeCommand("GBPUSD");
    EXPECT_EQ(CopyData(kSelectCodeTag, unknown.data(), kCodeCommandSize), 0);
    EXPECT_EQ(window_->RememberedTicket().Symbol, "GBPUSD");
    const std::string euro = MakeCodeCommand("EURUSD");
    EXPECT_EQ(CopyData(kSelectCodeTag, euro.data(), kCodeCommandSize), 1);
    EXPECT_EQ(window_->RememberedTicket().Symbol, "EURUSD");
    // An unterminated text is read no further than the record.
    const char unterminated[3] = {'X', 'A', 'U'};
    EXPECT_EQ(CopyData(kSelectCodeTag, unterminated, sizeof unterminated), 1);
}

} // namespace
