/*
 * Drives the contract window through its real entry points, with answers, pushes, mouse, wheel and
 * keys, and checks the shared item list, the cell layout and painted pixels. A test fills the
 * watch block first and then opens the window, because the items are taken from the block. Prices
 * go in by two ways: answers that carry the window's own ask token paint steady colours, while
 * pushes count as live changes and flash the price box. Hand-built byte packets stand in for the
 * server, so counts, keys and lengths can be made wrong on purpose. The derived fixtures add the
 * route through the page frame and a layout of two units.
 */
#include "lmr/ui/view_user_def_index.h"

#include "lmr/ui/dialog_float.h"
#include "lmr/ui/floating_test_support.h"
#include "lmr/ui/index_quote_answer.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/uo_status_wnd.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/comm_notify_test_support.h"
#include "common/stock/code_info_test_support.h"
#include "common/stock/data_head.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/modal_answer.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using stock_testing::Code;

// The tests fill this block and the window reads it, so both must use exactly this name.
constexpr char kBlock[] = "悬浮看盘板块";
// Right of the main window, which a click activates over anything it covers.
constexpr int kHostLeft = 820;

// Tests write the previous close through this pointer and compare whole lists of such pointers, so
// they count on the lookup giving the same record for the same code.
StockUserInfo* Stock(WORD market, const char* text) {
    const CodeInfo code = Code(market, text);
    return GetStockUserInfo(&code, FALSE);
}

// One answer entry: the code's head, then its body with the prices at their common offsets.
template <typename Body> void AppendEntry(std::vector<BYTE>* packet, const CodeInfo& code, Body body) {
    // Fields other than the code stay zero. Head and body are copied as raw bytes, so a body type
    // has to be a plain record without pointers of its own.
    RealTimeEntryHead head{};
    head.code = code;
    const auto* h = reinterpret_cast<const BYTE*>(&head);
    packet->insert(packet->end(), h, h + sizeof head);
    const auto* b = reinterpret_cast<const BYTE*>(&body);
    packet->insert(packet->end(), b, b + sizeof body);
}

// Works for index, futures and share records alike because each has a prices member with these
// names; what is not set here, such as the settlement of a future, stays zero until the caller
// fills it.
template <typename Body> Body Priced(LONG latest, LONG high, LONG low) {
    Body body{};
    body.prices.latest = latest;
    body.prices.high = high;
    body.prices.low = low;
    return body;
}

// Holds one page frame and, once Open has run, one contract window on a separate host. Helpers
// that use the view, such as Answer, Deliver and PriceBoxPixel, may only be called after Open.
class UserDefIndexTest : public floating_testing::FloatingTest {
protected:
    void SetUp() override {
        FloatingTest::SetUp();
        // The automatic pop-up runs once per process, so without this reset the outcome of the
        // pop-up test would depend on which tests ran before it.
        CViewUserDefIndex::ResetAutoPopup();
        frame = ::OpenPageFrame(-1, 1);
        ASSERT_NE(nullptr, frame);
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        // The pointer is null in tests that never call Open, so it is checked before its handle is
        // read. The view goes before the host that is its parent.
        if (view != nullptr && ::IsWindow(view->m_hWnd))
            view->DestroyWindow();
        if (::IsWindow(host.m_hWnd))
            host.DestroyWindow();
        platform::testing::RunUntilIdle();
        FloatingTest::TearDown();
    }
    static void PutBlock(const std::vector<StockUserInfo*>& stocks) {
        StockInfoArray list;
        for (StockUserInfo* stock : stocks)
            list.Add(stock);
        // Recreating the block before adding keeps the stocks of an earlier test out of the item
        // count. An empty list leaves an empty block, which the plus cell test needs.
        GetPublicData()->UpdateBlock(kBlock, Recreate, nullptr, "", FALSE);
        GetPublicData()->UpdateBlock(kBlock, AddStocks, &list, "", FALSE);
    }
    // Three indexes, a future and a share, in that order.
    static void PutFiveDemoStocks() {
        // The order fixes the item numbers the tests use: 0 to 2 are the indexes, 3 is the future
        // and 4 the share.
        PutBlock({Stock(0x1100, "1A0001"), Stock(0x1100, "1A0002"), Stock(0x1100, "1A0003"),
                  Stock(0x4000, "CU2501"), Stock(0x1101, "600000")});
    }
    // The window alone on a top-level host of its own.
    CViewUserDefIndex* Open(int width, int height) {
        // The view fills the host's client area, so the height passed here decides the number of
        // rows; 629 gives exactly five.
        EXPECT_TRUE(host.CreateEx(0, nullptr, "悬浮", WS_POPUP | WS_VISIBLE, kHostLeft, 0, width, height,
                                  nullptr, nullptr));
        view = new CViewUserDefIndex;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &host,
                                 0, nullptr));
        platform::testing::RunUntilIdle();
        return view;
    }
    // A quote answer to the window's own request.
    std::vector<BYTE> Answer(int count, const CodeInfo& current) {
        // Entries are appended behind these 20 bytes. The count is written as given and not
        // checked against them, which lets a test state more records than the packet holds.
        std::vector<BYTE> packet(20, 0);
        AskDataHead head{};
        head.type = kUserDefQuoteAsk;
        // The window takes only answers that carry its own token, so this has to be read from the
        // view after it was opened.
        head.key = view->GetAskToken();
        head.code = current;
        head.count = static_cast<SHORT>(count);
        std::memcpy(packet.data(), &head, sizeof head);
        return packet;
    }
    void Deliver(const std::vector<BYTE>& packet) {
        CommNotifyRecord record = WholePacketRecord(packet);
        // Goes straight to the view and so tests its answer handling alone; the push fixture has a
        // helper that enters through the frame instead.
        view->OnAcceptData(4, &record);
        platform::testing::RunUntilIdle();
    }
    // The index 1A0001 at 10.50 over a close of 10.00, the future over its settlement, the share too.
    void DeliverFirstPrices() {
        // The previous close comes from the stock record, not from the answer, so it is set before
        // delivery. For the index, 1050 against 1000 gives a change of 50, or 5 percent. The
        // future's 0 covers the case where no percentage can be divided out.
        Stock(0x1100, "1A0001")->prevClose = 1000;
        Stock(0x4000, "CU2501")->prevClose = 0;
        std::vector<BYTE> packet = Answer(3, Code(0x1100, "1A0001"));
        AppendEntry(&packet, Code(0x1100, "1A0001"), Priced<IndexQuoteRecord>(1050, 1060, 990));
        auto future = Priced<FuturesQuoteRecord>(7000, 7100, 6900);
        future.previousSettlement = 7200;
        AppendEntry(&packet, Code(0x4000, "CU2501"), future);
        AppendEntry(&packet, Code(0x1101, "600000"), Priced<StockQuoteRecord>(900, 910, 890));
        Deliver(packet);
    }
    COLORREF PriceBoxPixel(int cell) {
        const CRect box = view->GetCells()[static_cast<size_t>(cell)].priceBox;
        // For cell 0 at width 200 the price box is (30, 56, 170, 82), so the sample is the pixel
        // (32, 83), close to the left edge and just under the box rectangle. The argument counts
        // visible cells, which match item numbers only while the first item is at the top.
        return platform::WindowPixel(view->m_hWnd, CPoint(box.left + 2, box.bottom + 1));
    }

    CWnd host;
    CViewUserDefIndex* view = nullptr;
    CUOChildFrame* frame = nullptr;
};

// One client height and item count with the number of cells expected; the width is 200 throughout.
struct LayoutCase {
    int height;
    int items;
    size_t cells;
};

TEST_F(UserDefIndexTest, RowsFollowTheHeightAndStopOneBeyondTheItems) {
    // The expected counts fit (height - 39) / 118 rounded down, with a limit of one more than the
    // items. So 156 gives none, 157 one and 629 five, while two items at 629 stop at three cells,
    // the third being the plus cell.
    for (const LayoutCase& c : {LayoutCase{156, 0, 0}, LayoutCase{157, 0, 1}, LayoutCase{629, 12, 5},
                                LayoutCase{629, 2, 3}, LayoutCase{1000, 12, 8}})
        EXPECT_EQ(c.cells, LayoutUserDefCells(200, c.height, c.items).size()) << c.height << " " << c.items;

    // Frames are 115 high with a gap of 3, so each starts 118 below the last: 21, then 139. At
    // width 200 a margin of 5 on both sides leaves 5 to 195.
    const std::vector<UserItemObj> cells = LayoutUserDefCells(200, 629, 12);
    EXPECT_EQ(CRect(5, 21, 195, 136), cells[0].frame);
    EXPECT_EQ(CRect(5, 139, 195, 254), cells[1].frame);
    EXPECT_EQ(CRect(5, 31, 195, 136), cells[0].nameArea);
    EXPECT_EQ(CRect(30, 56, 170, 82), cells[0].priceBox);
    EXPECT_EQ(CRect(40, 94, 195, 109), cells[0].changeValue);
    EXPECT_EQ(CRect(133, 94, 195, 109), cells[0].percentValue);
    EXPECT_EQ(CRect(40, 109, 195, 136), cells[0].highValue);
    EXPECT_EQ(CRect(133, 109, 195, 136), cells[0].lowValue);
    // Twelve items and the plus cell make 13 rows; less the five visible ones, the last possible
    // start is 8, showing items 8 to 11 and the plus cell.
    EXPECT_EQ(8, LastFirstVisibleItem(12, 5)) << "the last four items and the plus cell fill five cells";
}

TEST_F(UserDefIndexTest, TheQuoteRequestListsTheBlockUnlessThePageTypeForbidsIt) {
    PutFiveDemoStocks();
    Open(200, 629);
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    int length = 0;
    view->MakeAsk(nullptr, 7, &length, -1, &stocks, &packets, &lengths);
    ASSERT_EQ(1u, packets.size()) << "mode -1 asks for no information index";
    // That is 68 bytes, 8 more than the end of the code list, which runs from byte 20 to byte 59.
    ASSERT_EQ(28 + 8 * 5, length);
    const auto* head = reinterpret_cast<const AskDataHead*>(packets[0].data());
    EXPECT_EQ(kUserDefQuoteAsk, head->type);
    EXPECT_EQ(7, head->serial);
    EXPECT_EQ(5, head->count);
    EXPECT_EQ(view->GetAskToken(), head->key);
    EXPECT_EQ(kUserDefAskFlag, head->option & kUserDefAskFlag);
    EXPECT_EQ(0, std::memcmp(head->code.code, "1A0001", 6));
    CodeInfo last{};
    // Codes follow from byte 20 at 8 bytes each, so the fifth starts at byte 52. Finding the
    // share's market there shows that the block order is kept to the end.
    std::memcpy(&last, packets[0].data() + 20 + 4 * 8, sizeof last);
    EXPECT_EQ(0x1101, last.market);
    EXPECT_EQ(5u, stocks.size());

    // The packets of the first call must go, or the check for an empty list would see them. The
    // refused request also has to set the length back to 0, which still holds 68 here.
    packets.clear();
    view->GetPageRecord()->type = 0x300;
    view->MakeAsk(nullptr, 8, &length, -1, &stocks, &packets, &lengths);
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(0, length);
}

TEST_F(UserDefIndexTest, AnswersFillIndexesAndFuturesWhileSharesKeepTheirDashes) {
    PutFiveDemoStocks();
    Open(200, 629);
    ASSERT_EQ(5u, GetUserItems().size());
    DeliverFirstPrices();
    const UserItemData& index = GetUserItems()[0];
    EXPECT_EQ(2, index.kind);
    EXPECT_EQ(1050, index.latest);
    EXPECT_EQ(1000, index.reference);
    EXPECT_EQ(50, index.change);
    EXPECT_DOUBLE_EQ(5.0, index.changePercent);
    const UserItemData& future = GetUserItems()[3];
    EXPECT_EQ(3, future.kind);
    EXPECT_EQ(7200, future.reference) << "a future is judged against its previous settlement";
    EXPECT_EQ(0.0, future.changePercent) << "a previous close of 0 gives no percentage";
    EXPECT_EQ(0, GetUserItems()[4].latest) << "an ordinary share is not shown";
    // This index was in the block but not in the answer, so its figures stay at zero.
    EXPECT_EQ(0, GetUserItems()[1].latest);

    EXPECT_EQ(ChartColor("背景"), PriceBoxPixel(0)) << "an answer paints steady colours";
    std::vector<BYTE> foreign = Answer(1, Code(0x1100, "1A0001"));
    AskDataHead* head = reinterpret_cast<AskDataHead*>(foreign.data());
    // Flipping one bit makes the key differ from the token for certain. The rest of the packet is
    // valid, so the key alone can be the reason that 2000 is not taken.
    head->key ^= 1;
    AppendEntry(&foreign, Code(0x1100, "1A0001"), Priced<IndexQuoteRecord>(2000, 2000, 2000));
    Deliver(foreign);
    EXPECT_EQ(1050, GetUserItems()[0].latest) << "another window's answer";
}

TEST_F(UserDefIndexTest, AnAnswerThatOverrunsItsPacketStopsAtTheLastWholeRecord) {
    PutFiveDemoStocks();
    Open(200, 629);
    std::vector<BYTE> packet = Answer(2, Code(0x1100, "1A0001"));
    AppendEntry(&packet, Code(0x1100, "1A0001"), Priced<IndexQuoteRecord>(1050, 1060, 990));
    AppendEntry(&packet, Code(0x1100, "1A0002"), Priced<IndexQuoteRecord>(2050, 2060, 1990));
    // The head still states two records, but the second now lacks its last 10 bytes. It must be
    // left out as a whole, even though its price lies before the cut.
    packet.resize(packet.size() - 10);
    Deliver(packet);
    EXPECT_EQ(1050, GetUserItems()[0].latest);
    EXPECT_EQ(0, GetUserItems()[1].latest);
}

TEST_F(UserDefIndexTest, APushedPriceFlashesItsBoxUntilTheTimerEnds) {
    PutFiveDemoStocks();
    Open(200, 629);
    DeliverFirstPrices();
    // The first word is the latest price and the fourth the previous close. 1080 is above both the
    // 1050 shown and the close of 1000, and it also passes the earlier high of 1060.
    const LONG quote[4] = {1080, 0, 0, 1000};
    OnFloatPricePush(Code(0x1100, "1A0001"), quote);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(1080, GetUserItems()[0].latest);
    EXPECT_EQ(1080, GetUserItems()[0].high) << "the high rises to the latest";
    EXPECT_EQ(ChartColor("上涨"), PriceBoxPixel(0));

    // The timer message is sent by hand, so the test need not wait out the half second.
    view->SendMessage(WM_TIMER, CViewUserDefIndex::kFlashTimer, 0);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(ChartColor("背景"), PriceBoxPixel(0));

    // The box is steady again by now, so a flash seen after this second push could only come from
    // the push itself.
    OnFloatPricePush(Code(0x1100, "1A0001"), quote);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(ChartColor("背景"), PriceBoxPixel(0)) << "the same price does not flash";
}

// The main frame's pushed price list: a 20-byte head with the entry count at 16, then per entry the
// code and a 28-byte compact quote (the latest first, the previous close fourth).
std::string PriceList(WORD statedCount, const std::vector<std::pair<CodeInfo, LONG>>& latest, LONG close) {
    // The stated count is a separate argument from the entries, so a test can claim more than it
    // packs. Each entry takes the code and seven 4-byte words, 28 bytes.
    std::string packet(20, '\0');
    const WORD type = 0x0A02;
    std::memcpy(packet.data(), &type, sizeof type);
    std::memcpy(packet.data() + 16, &statedCount, sizeof statedCount);
    for (const auto& [code, price] : latest) {
        packet.append(reinterpret_cast<const char*>(&code), sizeof code);
        const LONG quote[7] = {price, 0, 0, close, 0, 0, close};
        packet.append(reinterpret_cast<const char*>(quote), sizeof quote);
    }
    return packet;
}

// Tests the whole way of a pushed price list: frame, index quote sink, status bar code, then the
// contract window. Each test decides for itself whether a status bar exists, as the list reaches
// the items only when there is one.
class UserDefIndexPushTest : public UserDefIndexTest {
protected:
    void SetUp() override {
        UserDefIndexTest::SetUp();
        // As the program installs it: the price list goes on to the status bar and the contract window.
        services.Fill(CUOChildFrame::IndexQuoteSink,
                      [](const BYTE* answer, int length) { TakeIndexQuoteAnswer(answer, length); });
    }
    void TearDown() override {
        statusBar.reset();
        // The table is a global that outlives the fixture, so it is deleted and set to null, or
        // the next test would start with this one's table.
        delete g_statusIndexTable;
        g_statusIndexTable = nullptr;
        UserDefIndexTest::TearDown();
    }
    // The list as a session hands it to the page frame.
    void DeliverToFrame(const std::string& bytes) {
        CommNotifyRecord record = WholePacketRecord(bytes);
        record.dwHandle = 0x7777;
        // Enters at the frame and not at the view, so the sink filled in SetUp is part of what is
        // tested.
        DeliverCommRecord(*frame, record);
        platform::testing::RunUntilIdle();
    }
    std::unique_ptr<CUOStatusWnd> statusBar;
    ServiceSet services;
};

TEST_F(UserDefIndexPushTest, AFramesPushedPriceListFlashesTheItemsOfItsCodes) {
    PutFiveDemoStocks();
    Open(200, 629);
    DeliverFirstPrices();
    // The list is handed on only while a status bar exists, so it must be there before delivery.
    // The test after this one leaves it out and sees no change.
    statusBar = std::make_unique<CUOStatusWnd>(0);
    // Two entries stated, one in the bytes: only the one inside the packet is read.
    DeliverToFrame(PriceList(2, {{Code(0x1100, "1A0001"), 1080}}, 1000));
    const UserItemData& index = GetUserItems()[0];
    EXPECT_EQ(1080, index.latest);
    // The close in the list is 1000, so 1080 gives a change of 80, or 8 percent.
    EXPECT_EQ(80, index.change);
    EXPECT_DOUBLE_EQ(8.0, index.changePercent);
    EXPECT_EQ(ChartColor("上涨"), PriceBoxPixel(0)) << "the moved price flashes in the rise colour";
    EXPECT_EQ(ChartColor("背景"), PriceBoxPixel(3)) << "the future, not in the list, stays steady";
    EXPECT_EQ(7000, GetUserItems()[3].latest);
}

TEST_F(UserDefIndexPushTest, WithoutTheStatusBarTheListReachesNoItem) {
    PutFiveDemoStocks();
    Open(200, 629);
    DeliverFirstPrices();
    DeliverToFrame(PriceList(1, {{Code(0x1100, "1A0001"), 1080}}, 1000));
    EXPECT_EQ(1050, GetUserItems()[0].latest);
    EXPECT_EQ(ChartColor("背景"), PriceBoxPixel(0));
}

TEST_F(UserDefIndexTest, PushedRecordsMoveThePriceAsALiveChange) {
    PutFiveDemoStocks();
    Open(200, 629);
    DeliverFirstPrices();
    std::vector<BYTE> packet = Answer(1, Code(0x1100, "1A0001"));
    AppendEntry(&packet, Code(0x1100, "1A0001"), Priced<IndexQuoteRecord>(1100, 1200, 900));
    // Uses the same packet layout as an answer, but this entry point treats the figures as live,
    // so the box flashes.
    view->OnPushRecords(packet.data(), static_cast<int>(packet.size()));
    platform::testing::RunUntilIdle();
    const UserItemData& index = GetUserItems()[0];
    EXPECT_EQ(1100, index.latest);
    // The high was 1060 and becomes the larger of that and the latest, 1100; the record's 1200 is
    // not used. In the same way the low stays 990 and does not become 900.
    EXPECT_EQ(1100, index.high) << "the high follows the latest, not the record";
    EXPECT_EQ(990, index.low) << "the low stays below the latest";
    EXPECT_EQ(100, index.change);
    EXPECT_EQ(ChartColor("上涨"), PriceBoxPixel(0)) << "a pushed move flashes, an answer does not";
}

TEST_F(UserDefIndexTest, ArrowsAndTheWheelScrollWithinTheItems) {
    PutFiveDemoStocks();
    Open(200, 629);
    ASSERT_EQ(5u, view->GetCells().size()) << "five rows for five items: the plus cell waits below";
    // The fifth cell ends at 608 (21 + 4 * 118 + 115), so y = 619 is below all cells, on the down
    // arrow.
    const CPoint down(100, 629 - 10);
    for (int i = 0; i < 3; ++i)
        platform::testing::Click(view->m_hWnd, down);
    // Five items and the plus cell make six rows for five cells, so the view can move by one only,
    // and the second and third clicks change nothing.
    EXPECT_EQ(1, view->GetFirstVisible());
    // The wheel turns the window that has the keyboard.
    view->SetFocus();
    // 240 is two wheel notches up, but the start is only one row from the top, so the move stops
    // at 0.
    platform::testing::Wheel(view->m_hWnd, CPoint(100, 300), 240);
    EXPECT_EQ(0, view->GetFirstVisible());
    platform::testing::Wheel(view->m_hWnd, CPoint(100, 300), -120);
    EXPECT_EQ(1, view->GetFirstVisible());
    platform::testing::Click(view->m_hWnd, CPoint(20, 10));
    EXPECT_EQ(0, view->GetFirstVisible());

    // An arrow changes its bitmap while the mouse is over it, and moving to the other arrow has to
    // restore the first.
    platform::testing::MoveMouse(view->m_hWnd, CPoint(20, 10));
    EXPECT_EQ(CString("向上_后.bmp"), view->GetUpBitmap());
    platform::testing::MoveMouse(view->m_hWnd, down);
    EXPECT_EQ(CString("向上_前.BMP"), view->GetUpBitmap());
    EXPECT_EQ(CString("向下_后.bmp"), view->GetDownBitmap());
}

TEST_F(UserDefIndexTest, TheCellBelowTheItemsOpensTheBlockWizard) {
    PutBlock({});
    platform::testing::ModalAnswers answers;
    // The answer is queued before the click because the wizard is modal and would otherwise hold
    // the test. Cancel leaves the block as it is.
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, WEPBlockWIZDlg::kTemplateId);
    // A height of 200 has room for one row, (200 - 39) / 118, and with no items that row is the
    // plus cell.
    Open(200, 200);
    ASSERT_EQ(1u, view->GetCells().size()) << "an empty block still has its plus cell";
    platform::testing::Click(view->m_hWnd, view->GetCells()[0].frame.CenterPoint());
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(WEPBlockWIZDlg::kTemplateId, answers.Requests()[0].templateId);
    EXPECT_EQ(0, view->GetSelectedCell());
}

TEST_F(UserDefIndexTest, ADoubleClickTearsTheItemOffAndPopIsHonouredOncePerProcess) {
    PutFiveDemoStocks();
    Open(200, 629);
    platform::testing::DoubleClick(view->m_hWnd, view->GetCells()[1].frame.CenterPoint());
    CDialogFloat* popup = GetUserItems()[1].popup;
    ASSERT_NE(nullptr, popup);
    ASSERT_TRUE(::IsWindow(popup->m_hWnd));
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_EQ(1, popup->m_nIndex);

    // The setting is written only after the double click, so the pop-up above is the work of the
    // click alone. The next answer then reads it.
    app.WriteProfileString("悬浮看盘弹窗设置", "POP", "1");
    DeliverFirstPrices();
    int shown = 0;
    for (const UserItemData& item : GetUserItems())
        shown += item.popup != nullptr && ::IsWindow(item.popup->m_hWnd) && item.popup->IsWindowVisible();
    // Item 1 is already open and is one of the first four, so the total is four and not five.
    EXPECT_EQ(4, shown) << "the first four items pop up";

    // Hiding the windows lets the second answer show whether it pops them up again. The setting is
    // still on, so only the once-per-process rule can keep them hidden.
    for (UserItemData& item : GetUserItems())
        if (item.popup != nullptr && ::IsWindow(item.popup->m_hWnd))
            item.popup->ShowWindow(SW_HIDE);
    DeliverFirstPrices();
    for (const UserItemData& item : GetUserItems())
        EXPECT_FALSE(item.popup != nullptr && ::IsWindow(item.popup->m_hWnd) &&
                     item.popup->IsWindowVisible());
}

TEST_F(UserDefIndexTest, AReloadKeepsOpenPopupsWhereTheyWere) {
    PutFiveDemoStocks();
    Open(200, 629);
    view->ShowItemPopup(2, 0);
    CDialogFloat* before = GetUserItems()[2].popup;
    ASSERT_TRUE(::IsWindow(before->m_hWnd));
    before->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The place is measured before the reload, since the items are built anew and the pop-up has
    // to be fetched from the list again afterwards. The client corner is compared with the new
    // window's outer corner, which agree only for a window without a border or caption at its top
    // left.
    CRect was;
    before->GetClientRect(&was);
    before->ClientToScreen(&was);
    view->ReloadItems();
    platform::testing::RunUntilIdle();
    CDialogFloat* after = GetUserItems()[2].popup;
    ASSERT_NE(nullptr, after);
    ASSERT_TRUE(::IsWindow(after->m_hWnd));
    CRect now;
    after->GetWindowRect(&now);
    EXPECT_EQ(was.TopLeft(), now.TopLeft());
    // Only windows that were open come back; an item that had none gets none.
    EXPECT_FALSE(GetUserItems()[0].popup != nullptr && ::IsWindow(GetUserItems()[0].popup->m_hWnd));
}

// A layout of two units in the page frame: the contract window in one, a page in the other.
class UserDefIndexLayoutTest : public UserDefIndexTest {
protected:
    CUOSplitViewBase* Unit(const CRect& rect) {
        auto* unit = new CUOSplitViewBase;
        EXPECT_TRUE(unit->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, frame, 0xE901, nullptr));
        // The unit is created directly and not by a frame that would start its views, so the
        // initial update is called here.
        unit->OnInitialUpdate();
        // Being in this list is what makes the unit part of the layout; a child of the frame that
        // is not in it gets no contracts.
        frame->GetViewList()->push_back(unit);
        // Handles are kept and not pointers, since a test may destroy a unit itself and a handle
        // can still be checked with IsWindow.
        units.push_back(unit->m_hWnd);
        return unit;
    }
    void TearDown() override {
        for (HWND unit : units)
            if (::IsWindow(unit))
                ::DestroyWindow(unit);
        platform::testing::RunUntilIdle();
        UserDefIndexTest::TearDown();
    }
    std::vector<HWND> units;
};

TEST_F(UserDefIndexLayoutTest, APageOfALayoutPagesThroughTheContractsShownInAnotherUnit) {
    PutFiveDemoStocks();
    // The unit menu's "自定义合约" and "日线图".
    CViewCutPage* contracts = Unit(CRect(0, 0, 200, 600))->InsertContent(40540, FALSE);
    CViewCutPage* chart = Unit(CRect(200, 0, 600, 600))->InsertContent(40536, FALSE);
    ASSERT_NE(nullptr, contracts);
    ASSERT_NE(nullptr, chart);
    platform::testing::RunUntilIdle();
    const std::vector<StockUserInfo*> five{Stock(0x1100, "1A0001"), Stock(0x1100, "1A0002"),
                                           Stock(0x1100, "1A0003"), Stock(0x4000, "CU2501"),
                                           Stock(0x1101, "600000")};
    EXPECT_EQ(CViewCutPage::GetContractWindow(), contracts);
    // The chart has no stocks of its own here; its list is made from the contract window's items,
    // in block order. The second call shows that the list is not added to again.
    EXPECT_EQ(*chart->GetStockList(), five);
    EXPECT_EQ(*chart->GetStockList(), five) << "asked again, no contract is added twice";
    // Page Down on the day chart shows the first contract, and the next press the second.
    for (const char* code : {"1A0001", "1A0002"}) {
        // The first press goes to the first contract and does not skip it, so two presses give
        // 1A0001 and then 1A0002.
        chart->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
        platform::testing::RunUntilIdle();
        const StockUserInfo* shown = chart->GetCurrentCut()->GetStock();
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(std::string(shown->code.code, 6), code);
    }
    EXPECT_TRUE(contracts->GetStockList()->empty()) << "the window itself lists none of its own";

    // This page has the same frame as its parent but was never put in the view list, which sets it
    // apart from the chart.
    auto* lone = new CViewCutPage;
    ASSERT_TRUE(
        lone->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 0xE902, nullptr));
    EXPECT_TRUE(lone->GetStockList()->empty()) << "a page outside the layout gets no contracts";
    lone->DestroyWindow();

    ::DestroyWindow(units[0]);
    // Destroying the unit destroys the contract window inside it, so the static pointer has to be
    // cleared. TearDown skips this unit because its handle is no longer a window.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(CViewCutPage::GetContractWindow(), nullptr) << "the window that went is forgotten";
}

} // namespace
