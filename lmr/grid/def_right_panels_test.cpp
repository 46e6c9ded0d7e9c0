// The right-hand panels as the right-hand view meets them: made by id under a page frame, asked
// for their requests through the parent message, fed the servers' answers and pushes, keyed.
#include "common/messages/registered_messages.h"
#include "common/store/finance_tables.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/current_view_frame_test_support.h"
#include "lmr/grid/def_right_panels.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_buy_sell_order.h"
#include "lmr/grid/grid_finance.h"
#include "lmr/grid/grid_right_placing.h"
#include "lmr/grid/marked_lines.h"
#include "lmr/grid/wnd_pie_chart.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/views_test_support.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/paint_dc.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Turns a cell's marked text into plain strings, so that a whole cell can be compared, and printed
// on failure, as one list.
Lines SplitLinesOf(const CString& text) {
    Lines lines;
    for (const CString& line : SplitMarkedLines(text))
        lines.emplace_back(static_cast<LPCSTR>(line));
    return lines;
}

// Records the keys, double clicks and scrolls it is sent.
class KeyRecorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Messages are noted and still passed on, so the window otherwise behaves like an ordinary
        // parent.
        if (message == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wParam));
        if (message == WM_LBUTTONDBLCLK)
            clicks.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> keys;
    std::vector<LPARAM> clicks;
};

// Puts a recording window beside the page to stand for the right-hand area, with the panel under
// test as its child. What a panel passes upward can then be read from the recorder or from the
// frame's trace.
class RightPanelTest : public CurrentViewFrameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CurrentViewFrameTest::SetUp());
        // Prices are in thousandths and are compared with this one: 10010 shows as +10.01, 9000 as
        // -9.00, and 10000 itself gets a blank sign.
        stock->prevClose = 10000;
        ASSERT_NO_FATAL_FAILURE(UseCurrentViewFrame(CRect(0, 0, 600, 500)));
        page = MakeView<CViewCutPage>(CRect(0, 0, 300, 300));
        // A page that shows the instrument of its record.
        page->SetViewType(23);
        page->SetCurrentStock(stock);
        viewFrame->currentPage = page;
        // Needs the frame's window, so the frame must have been set up before this.
        ASSERT_TRUE(area.CreateEx(0, nullptr, "right", WS_CHILD | WS_VISIBLE, 300, 0, 280, 440, frame->m_hWnd,
                                  nullptr));
    }
    void TearDown() override {
        // The panel goes first, while its parent window and the stores it reads still exist.
        panel.reset();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        CurrentViewFrameTest::TearDown();
    }
    // The panel of the id under the right-hand area, sized and shown for the instrument.
    template <typename Panel> Panel* Open(UINT id) {
        // The fixture keeps ownership, so the pointer returned below is valid only until the next
        // Open or TearDown.
        panel = CreateRightPanel(id);
        EXPECT_NE(nullptr, dynamic_cast<Panel*>(panel.get()));
        EXPECT_TRUE(panel->Create(&area, id));
        // The size is set before any request is made, because the order book works out how many
        // records to ask for from its grid's height.
        panel->MoveWindow(0, 0, 280, 440);
        panel->Activate(id, stock);
        platform::testing::RunUntilIdle();
        return static_cast<Panel*>(panel.get());
    }
    LRESULT Ask(UINT id, RightPanelAsk& ask) {
        // The message is sent and not posted, so a record on the caller's stack is still alive
        // while the panel fills it.
        return panel->SendMessage(messages::ParentMessage(), id, reinterpret_cast<LPARAM>(&ask));
    }
    // What the chart-value panel hands over when asked for its requests: the one it answers with,
    // those it batches beside it, and the instrument it asks for.
    struct ChartValueRequests {
        bool asked = false;
        AskPacket first;
        std::vector<AskPacket> batched;
        StockUserInfo* stock = nullptr;
    };
    ChartValueRequests AskChartValue(int serial) {
        WORD length = 0;
        std::vector<BYTE*> packets;
        std::vector<WORD> lengths;
        // The instrument is left null on purpose: the panel has to write it into the record, and
        // the caller gets it back in the result.
        RightPanelAsk ask{kBottomValueCommand, 0, &serial, &length, nullptr, &packets, &lengths, 0};
        auto* bytes = reinterpret_cast<BYTE*>(Ask(kBottomValueCommand, ask));
        ChartValueRequests requests;
        requests.asked = bytes != nullptr;
        if (bytes != nullptr)
            requests.first.assign(bytes, bytes + length);
        // The array belongs to the asker once the message returns. Deleting null does nothing, so
        // the case without a request needs no branch.
        delete[] bytes;
        if (lengths.size() != packets.size())
            ADD_FAILURE() << packets.size() << " batched requests with " << lengths.size() << " lengths";
        // Every packet is deleted even when its length is missing; only the copy depends on the
        // length, so a mismatch is reported without reading past the shorter list.
        for (size_t i = 0; i < packets.size(); ++i) {
            if (i < lengths.size())
                requests.batched.emplace_back(packets[i], packets[i] + lengths[i]);
            delete[] packets[i];
        }
        requests.stock = ask.stock;
        return requests;
    }
    // Makes an answer that the grid will take for its own: the first 16 bytes are the request's
    // head, and the serial in byte 2 is noted as sent under the request's key. The rest is zero
    // for the test to fill. Both the request and the size must be at least 16 bytes.
    std::vector<BYTE> AnswerOf(const AskPacket& request, size_t size) {
        std::vector<BYTE> answer(size, 0);
        std::memcpy(answer.data(), request.data(), 16);
        NoteAskSerialSent(reinterpret_cast<const AskDataHead*>(request.data())->key, request[2]);
        return answer;
    }
    std::vector<std::string> Column(CUOGridTable* grid, WORD id) {
        std::vector<std::string> texts;
        const int col = grid->FindColumnIndex(id);
        // Starting below the fixed rows leaves a header out, so index 0 is the first data row
        // whether or not the grid has a header.
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            texts.emplace_back(static_cast<LPCSTR>(grid->GetItemText(row, col)));
        return texts;
    }
    // Row k below a finance grid's header: its caption and the value it shows.
    Lines FinanceRow(CUOGridTable* grid, size_t k) {
        // A missing row makes at() throw, which fails the test instead of reading out of range.
        return {Column(grid, kFinanceCaptionColumn).at(k), Column(grid, kFinanceValueColumn).at(k)};
    }

    CViewCutPage* page = nullptr;
    KeyRecorder area;
    // Declared after the area, so it is destroyed before its parent window object.
    std::unique_ptr<CDefRightBase> panel;
};

// Builds a snapshot with a regular five-level ladder. With bid1 10000 the bids run 10000, 9990
// down to 9960 and the asks 10010 up to 10050; volumes run 100 to 500 and 200 to 1000. At 100
// shares a hand the best levels show as 1 and 2.
SnapshotRecord PanelSnapshot(int minute, DWORD total, LONG price, LONG bid1) {
    SnapshotRecord record{};
    record.minute = static_cast<WORD>(minute);
    record.hand = 100;
    record.totalVolume = total;
    record.price = price;
    for (int k = 0; k < 5; ++k) {
        record.bids[k] = SnapshotLevel{bid1 - 10 * k, 100u * (k + 1)};
        record.asks[k] = SnapshotLevel{bid1 + 10 * (k + 1), 200u * (k + 1)};
    }
    return record;
}

// Follows one order book through its life: the first ask yields a request, the answer gives two
// rows, a push adds a third, and a second ask then yields nothing.
TEST_F(RightPanelTest, TheOrderBookAsksThroughTheParentMessageAndGrowsWithPushes) {
    auto* orders = Open<CDefBuySellOrder>(kBottomOrderBookCommand);
    auto* grid = dynamic_cast<CGridBuySellOrder*>(orders->GetGrid());
    ASSERT_NE(nullptr, grid);
    int serial = 9;
    WORD length = 0;
    RightPanelAsk ask{kBottomOrderBookCommand, 0, &serial, &length, stock, nullptr, nullptr, 0};
    auto* bytes = reinterpret_cast<BYTE*>(Ask(kBottomOrderBookCommand, ask));
    ASSERT_NE(nullptr, bytes);
    ASSERT_EQ(36, length);
    const AskPacket request(bytes, bytes + length);
    delete[] bytes;
    // The request's type is stored low byte first, so the two bytes are joined by hand.
    EXPECT_EQ(0x0602, request[0] | request[1] << 8);
    EXPECT_EQ(9, request[2]);
    EXPECT_EQ(2, request[16]);
    EXPECT_EQ(0, std::memcmp(request.data() + 20, &stock->code, 8));
    RECT client;
    grid->GetClientRect(&client);
    // One record per 86 pixels of client height plus one, but no fewer than five: a height of 430
    // asks for 430 / 86 + 1 = 6, while 300 would give 4 and so asks for 5.
    EXPECT_EQ(std::max(5, static_cast<int>(client.bottom - client.top) / 86 + 1),
              request[30] | request[31] << 8);
    // Another panel id in the record is no request.
    RightPanelAsk other = ask;
    // The message's wParam still names the order book, so the 0 shows that the id inside the
    // record is checked as well.
    other.panelId = kBottomValueCommand;
    EXPECT_EQ(0, Ask(kBottomOrderBookCommand, other));

    std::vector<BYTE> answer = AnswerOf(request, 28 + 2 * sizeof(SnapshotRecord));
    // The record count stands at byte 24 and the records follow from byte 28, one after the other.
    WriteField(answer.data(), 24, static_cast<LONG>(2));
    WriteField(answer.data(), 28, PanelSnapshot(1, 5000, 10010, 10000));
    WriteField(answer.data(), 28 + sizeof(SnapshotRecord), PanelSnapshot(2, 4000, 10000, 10000));
    Deliver(grid, answer);
    ASSERT_EQ(2, grid->GetRowCount());
    // A later total below the one before shows its own total.
    EXPECT_EQ((Lines{"09:31", "+10.01", "?50", "+买"}), SplitLinesOf(grid->GetItemText(0, 0)));
    // The total falls from 5000 to 4000, so the row shows 4000 / 100 = 40 and not a difference of
    // -10. The price equals bid1 and reads as a sale, whereas the first row's price equals its
    // ask1 and reads as a purchase.
    EXPECT_EQ((Lines{"09:32", " 10.00", "?40", "-卖"}), SplitLinesOf(grid->GetItemText(1, 0)));
    // The second column lists the best ask above the best bid, each price followed by its volume
    // in hands.
    EXPECT_EQ((Lines{"+10.01", "?2", " 10.00", "?1"}), SplitLinesOf(grid->GetItemText(0, 1)));

    // The push carries its own volume of 300, shown as 3 hands. It is delivered twice below; the
    // second time the total is still 5300, so only one row is added.
    const std::vector<BYTE> push = StockPush(stock, DetailQuote{3, 0, 300, 10020, 5300, 10010, 10020});
    Deliver(grid, push);
    Deliver(grid, push);
    ASSERT_EQ(3, grid->GetRowCount());
    EXPECT_EQ((Lines{"09:33", "+10.02", "?3", "+买"}), SplitLinesOf(grid->GetItemText(2, 0)));
    // A new minute alone adds no row: the volume is 0 and the total has not moved.
    DetailQuote quiet{4, 0, 0, 10020, 5300, 10010, 10020};
    Deliver(grid, StockPush(stock, quiet));
    EXPECT_EQ(3, grid->GetRowCount());

    // The same instrument with rows asks nothing; a double click goes to the frame's order-book page.
    EXPECT_EQ(0, Ask(kBottomOrderBookCommand, ask));
    EXPECT_EQ(3, grid->GetRowCount());
    grid->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_NE(viewFrame->trace.end(),
              std::find(viewFrame->trace.begin(), viewFrame->trace.end(), "command26233"));
    // The order book deals with the double click itself, so the area must not see it; the
    // ex-rights grid, by contrast, passes its double clicks up.
    EXPECT_TRUE(area.clicks.empty());
}

// The height of a four-line row depends on the cell's font, which is applied at painting, so the
// test reads the height before and after a paint.
TEST_F(RightPanelTest, TheOrderBooksFourLineRowsTakeTheirHeightWhenFirstDrawn) {
    auto* orders = Open<CDefBuySellOrder>(kBottomOrderBookCommand);
    auto* grid = dynamic_cast<CGridBuySellOrder*>(orders->GetGrid());
    int serial = 1;
    WORD length = 0;
    RightPanelAsk ask{kBottomOrderBookCommand, 0, &serial, &length, stock, nullptr, nullptr, 0};
    auto* bytes = reinterpret_cast<BYTE*>(Ask(kBottomOrderBookCommand, ask));
    const AskPacket request(bytes, bytes + length);
    delete[] bytes;
    std::vector<BYTE> answer = AnswerOf(request, 28 + sizeof(SnapshotRecord));
    WriteField(answer.data(), 24, static_cast<LONG>(1));
    WriteField(answer.data(), 28, PanelSnapshot(1, 5000, 10010, 10000));
    Deliver(grid, answer);
    // The answer is already in the grid here, yet the row keeps the default height until it has
    // been drawn.
    EXPECT_EQ(CGridBuySellOrder::kDefaultRowHeight, grid->GetRowHeight(0));
    grid->Invalidate(FALSE);
    // Lets the pending paint run; without it the height below would still be the default.
    platform::testing::RunUntilIdle();

    CClientDC dc(grid);
    // Measures with the cell's own font, so the expected height follows whatever font is
    // installed. The selection is declared after the device context and so is undone before the
    // context is released.
    platform::ScopedSelect font(dc, grid->GetCellFont(0, 0)->GetSafeHandle());
    SIZE letter{0, 0};
    GetTextExtentPoint32(dc, "A", 1, &letter);
    // Four lines of text plus four pixels: a letter 12 pixels high gives a row of 52.
    EXPECT_EQ(4 * letter.cy + 4, grid->GetRowHeight(0));
}

TEST_F(RightPanelTest, TheChartValuePanelBatchesItsTwoRequestsAndWorksOutTheStatistics) {
    auto* values = Open<CDefRightChartValue>(kBottomValueCommand);
    auto* grid = dynamic_cast<CGridFinance*>(values->GetGrid());
    ASSERT_NE(nullptr, grid);
    EXPECT_STREQ("[商品-右小图值]", grid->GetHelpText());
    const ChartValueRequests requests = AskChartValue(4);
    ASSERT_TRUE(requests.asked);
    // The record went out with no instrument, so this one was filled in by the panel.
    EXPECT_EQ(stock, requests.stock);
    ASSERT_EQ(28u, requests.first.size());
    const AskPacket& statisticsAsk = requests.first;
    ASSERT_EQ(1u, requests.batched.size());
    ASSERT_EQ(28u, requests.batched[0].size());
    const AskPacket& limitAsk = requests.batched[0];
    // The statistics request is the one returned directly, and the limit request is the one
    // batched in the lists; the two types tell them apart.
    EXPECT_EQ(0x0606, statisticsAsk[0] | statisticsAsk[1] << 8);
    EXPECT_EQ(0x0207, limitAsk[0] | limitAsk[1] << 8);
    EXPECT_EQ(0, std::memcmp(limitAsk.data() + 20, &stock->code, 8));

    std::vector<BYTE> limits = AnswerOf(limitAsk, 36);
    // The limits are two floats at bytes 28 and 32, in thousandths like the prices, so 11000 shows
    // as 11.00.
    WriteField(limits.data(), 28, 11000.0f);
    WriteField(limits.data(), 32, 9000.0f);
    Deliver(grid, limits);
    std::vector<BYTE> statistics = AnswerOf(statisticsAsk, 68);
    TradeStatisticsRecord record{};
    // The averages divide by 240 minutes, one more than this value: 1000000 / 240 is 4166 shares,
    // cut to 41 hands, and 1.0e8 / 240 gives 41.67万. Per trade, 1000000 / 500 is 2000 shares or 20
    // hands, and 1.0e8 / 500 is 20万.
    record.minutes = 239;
    record.totalVolume = 1000000;
    record.totalAmount = 1.0e8f;
    record.lastPrice = 10000;
    record.tradeCount = 500;
    record.average10 = 10100;
    // Copying starts at byte 16 so that the record's zeroed head does not overwrite the head taken
    // from the request; without that head the answer would no longer match.
    std::memcpy(statistics.data() + 16, reinterpret_cast<const BYTE*>(&record) + 16, 68 - 16);
    Deliver(grid, statistics);
    ASSERT_EQ(18u, Column(grid, kFinanceValueColumn).size());
    EXPECT_EQ((Lines{"涨停价", "+11.00"}), FinanceRow(grid, 0));
    EXPECT_EQ((Lines{"跌停价", "-9.00"}), FinanceRow(grid, 1));
    EXPECT_EQ((Lines{"总金额", "10000.00万"}), FinanceRow(grid, 5));
    EXPECT_EQ((Lines{"成交笔数", "500笔"}), FinanceRow(grid, 6));
    EXPECT_EQ((Lines{"每笔均量", "20手"}), FinanceRow(grid, 7));
    EXPECT_EQ((Lines{"每笔均额", "20.00万"}), FinanceRow(grid, 8));
    EXPECT_EQ((Lines{"分钟均量", "41手"}), FinanceRow(grid, 9));
    EXPECT_EQ((Lines{"分钟均额", "41.67万"}), FinanceRow(grid, 10));
    EXPECT_EQ((Lines{"10天均值", "+10.10"}), FinanceRow(grid, 11));

    // Each push of the instrument that moved the volume on counts one more trade.
    Deliver(grid, StockPush(stock, DetailQuote{100, 0, 100, 10050, 1000100, 10040, 10050}));
    EXPECT_EQ("501笔", Column(grid, kFinanceValueColumn)[6]);
    // A total below the last one is not a trade, so the count has to stay.
    Deliver(grid, StockPush(stock, DetailQuote{101, 0, 100, 10050, 999999, 10040, 10050}));
    // The other instrument's total of 2000000 is far above the last one and would count if the
    // push's instrument were not compared.
    StockUserInfo* other = GetStockUserInfo(&(code = DetailCode(0x1101, "600036")), FALSE);
    Deliver(grid, StockPush(other, DetailQuote{101, 0, 100, 10050, 2000000, 10040, 10050}));
    EXPECT_EQ("501笔", Column(grid, kFinanceValueColumn)[6]);
    // A push cut short after its head, or inside its count, counts nothing.
    const std::vector<BYTE> push = StockPush(stock, DetailQuote{102, 0, 100, 10050, 3000000, 10040, 10050});
    for (const size_t size : {size_t{16}, size_t{17}, size_t{40}})
        Deliver(grid, std::vector<BYTE>(push.begin(), push.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_EQ("501笔", Column(grid, kFinanceValueColumn)[6]);
}

TEST_F(RightPanelTest, TheFinancePanelListsTheLocalFiguresWithTheirUnits) {
    auto* figures = new HisFinanceData{};
    figures->valid = 1;
    // Element k of the record's 40 words is figures[k - 1]; field 11151 is element 3.
    auto set = [&](WORD id, float value) {
        // The ids have a gap between 11159 and 11172 that the record does not have: 11159 is
        // element 11 and 11172 is element 12. So 11151 lands in figures[2] and 11194 in
        // figures[33].
        const int element = id <= 11159 ? id - 11148 : id - 11160;
        figures->figures[element - 1] = value;
    };
    set(11151, 12345.6f);
    set(11157, 980.0f);
    set(11194, 0.004f);
    set(11182, -250000.0f);
    // Must come before the panel is opened, because the panel reads the store when it is given the
    // instrument.
    ASSERT_TRUE(AddFinanceEntry(&stock->code, figures));
    auto* finance = Open<CDefFinance>(kBottomFinanceCommand);
    CUOGridTable* grid = finance->GetGrid();
    // All 37 captions are listed although only four figures were set.
    ASSERT_EQ(37u, Column(grid, kFinanceValueColumn).size());
    // Share counts are held in 万, so 12345.6 is 1.23亿 and 980 stays below the next unit. The
    // income figure further down is held in thousands, so -250000 is -2.5亿.
    EXPECT_EQ((Lines{"总股本", "1.23亿"}), FinanceRow(grid, 0));
    EXPECT_EQ((Lines{"流通A股", "980万"}), FinanceRow(grid, 1));
    EXPECT_EQ((Lines{"主营收入", " -2.5亿"}), FinanceRow(grid, 3));
    EXPECT_EQ((Lines{"每股未分配(元)", "0.004元"}), FinanceRow(grid, 6));
    // A figure that was never set is 0 and shows as blank, not as a zero with a unit.
    EXPECT_EQ((Lines{"国家股", ""}), FinanceRow(grid, 7));
    // The finance panel asks for nothing.
    RightPanelAsk ask{kBottomFinanceCommand, 0, nullptr, nullptr, stock, nullptr, nullptr, 0};
    // This panel does not override the parent message, so the base answers it, and with no
    // request.
    EXPECT_EQ(0, Ask(kBottomFinanceCommand, ask));
}

TEST(FinanceValueTest, ValuesAreTrimmedAndGiveTheirUnits) {
    // Decimals are cut and not rounded: 2.345678 gives 2.34 and 1234567 thousands give 12.34亿.
    // Trailing zeros go, so 12.0 becomes 12. The amount -99990 is 9999万, just short of the larger
    // unit, and a negative value gets a leading space.
    const struct {
        WORD id;
        double value;
        const char* text;
    } cases[] = {
        {11151, 12345.6, "1.23亿"},  {11151, 980, "980万"},
        {11194, 0.004, "0.004元"},   {11194, 1.5, "1.5元"},
        {11172, 1234567, "12.34亿"}, {11172, -99990, " -9999万"},
        {11199, 12.0, "12％"},       {11194, 0, ""},
        {11180, 2.345678, "2.34元"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, FormatFinanceValue(c.id, c.value)) << c.id << " " << c.value;
}

TEST_F(RightPanelTest, TheExRightsPanelListsEachEventAndPaintsTheFirst) {
    auto* events = new ExRightsList;
    auto* first = new ChuQuanData{};
    // Dates are year, month and day in one number, and the list shows the last two digits of the
    // year. Ratios are per share but shown per ten, so 0.3 reads 3.000 and 0.05 reads 0.500; the
    // rights price is shown as it stands.
    first->date = 20080625;
    first->bonus = 0.3f;
    first->dividend = 0.05f;
    auto* second = new ChuQuanData{};
    second->date = 20100401;
    second->rightsRatio = 0.25f;
    second->rightsPrice = 6.5f;
    events->Add(first);
    events->Add(second);
    // The events have to be stored before the panel opens, since it copies them when it is given
    // the instrument.
    ASSERT_TRUE(AddExRightsList(&stock->code, events));
    auto* placing = Open<CDefRightPlacing>(kBottomRightsIssueCommand);
    CUOGridTable* grid = placing->GetGrid();
    EXPECT_EQ((Lines{"08/06/25 10送3.000 10派0.500元", "10/04/01 10配2.500 配价6.500元"}),
              Column(grid, kExRightsColumn));
    // With smoothing off, text pixels differ plainly from the background. The setting outlives
    // this window, so it is turned back on after the count.
    platform::SetTextAntialiasing(false);
    grid->Invalidate(FALSE);
    platform::testing::RunUntilIdle();
    RECT cell;
    ASSERT_TRUE(grid->GetCellRect(0, 0, &cell));
    // The background is sampled near the bottom right corner, away from the start of the text, so
    // the test depends on no particular colour.
    const COLORREF back = platform::WindowPixel(grid->m_hWnd, {cell.right - 2, cell.bottom - 2});
    int inked = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.left + 60; ++x)
            inked += platform::WindowPixel(grid->m_hWnd, {x, y}) != back;
    platform::SetTextAntialiasing(true);
    // A low threshold proves that text was painted without tying the test to the exact shapes of a
    // font.
    EXPECT_GT(inked, 20);
    // A shorter list overwrites the first rows and drops the rest; none leaves no row.
    StockUserInfo* other = GetStockUserInfo(&(code = DetailCode(0x1101, "600036")), FALSE);
    auto* shorter = new ExRightsList;
    auto* one = new ChuQuanData{};
    one->date = 20200101;
    one->dividend = 0.1f;
    shorter->Add(one);
    ASSERT_TRUE(AddExRightsList(&other->code, shorter));
    // The same panel is reused, so going from two events to one shows that the surplus row is
    // removed.
    placing->SetStock(other);
    EXPECT_EQ((Lines{"20/01/01 10派1.000元"}), Column(grid, kExRightsColumn));
    // Nothing was stored for this instrument, so the panel fills its grid from an empty list.
    placing->SetStock(GetStockUserInfo(&(code = DetailCode(0x1101, "600004")), FALSE));
    EXPECT_EQ(0, grid->GetRowCount());
}

// Three events give the grid rows to move through, so a key that scrolled by mistake could show in
// the focus cell.
TEST_F(RightPanelTest, KeysGoToThePanelThePageOrTheGridAsEachOwnsThem) {
    auto* events = new ExRightsList;
    for (int i = 0; i < 3; ++i) {
        auto* event = new ChuQuanData{};
        event->date = 20100101 + i;
        event->dividend = 0.1f;
        events->Add(event);
    }
    ASSERT_TRUE(AddExRightsList(&stock->code, events));
    auto* placing = Open<CDefRightPlacing>(kBottomRightsIssueCommand);
    CUOGridTable* grid = placing->GetGrid();
    // Numpad plus reaches the area first; no scrolling follows.
    placing->SendMessage(WM_KEYDOWN, VK_ADD, 0);
    EXPECT_EQ((std::vector<UINT>{VK_ADD}), area.keys);
    // Numpad minus in the grid goes to the panel, which passes it on.
    grid->SendMessage(WM_KEYDOWN, VK_SUBTRACT, 0);
    EXPECT_EQ((std::vector<UINT>{VK_ADD, VK_SUBTRACT}), area.keys);
    // Up on the first row keeps the focus there.
    placing->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(0, grid->GetFocusCell().row);
    // An arrow the grid offers stays with it; a letter goes to the page.
    MSG offered{};
    offered.message = WM_KEYDOWN;
    offered.wParam = VK_LEFT;
    EXPECT_EQ(0, placing->SendMessage(messages::ParentMessage(), reinterpret_cast<WPARAM>(grid),
                                      reinterpret_cast<LPARAM>(&offered)));
    offered.wParam = 'A';
    EXPECT_EQ(1, placing->SendMessage(messages::ParentMessage(), reinterpret_cast<WPARAM>(grid),
                                      reinterpret_cast<LPARAM>(&offered)));
    // A double click in the grid reaches the area through the panel, in the area's coordinates.
    grid->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 6));
    ASSERT_EQ(1u, area.clicks.size());
    // The panel sits at the area's origin, so a height of 6 in the grid is still 6 in the area;
    // only this coordinate is compared.
    EXPECT_EQ(6, HIWORD(area.clicks[0]));
}

TEST_F(RightPanelTest, PanelsAreMadeByIdAndActivatedOnlyForTheRightHandIds) {
    // The panel made here lives until the end of the statement, long enough for the cast to look
    // at it. No window is created.
    EXPECT_NE(nullptr, dynamic_cast<CDefFinance*>(CreateRightPanel(40030).get()));
    EXPECT_NE(nullptr, dynamic_cast<CDefBuySellOrder*>(CreateRightPanel(40031).get()));
    EXPECT_NE(nullptr, dynamic_cast<CDefRightPlacing*>(CreateRightPanel(40032).get()));
    EXPECT_NE(nullptr, dynamic_cast<CDefRightChartValue*>(CreateRightPanel(40034).get()));
    EXPECT_EQ(nullptr, CreateRightPanel(40033));
    // This panel comes from outside the folder but opens by id like the others. Its grid is null,
    // so code that handles panels in general must allow for that.
    auto* pie = Open<CWndPieChart>(kBottomStatisticsCommand);
    EXPECT_TRUE(::IsWindow(pie->m_hWnd));
    EXPECT_EQ(stock, pie->GetStock());
    EXPECT_EQ(nullptr, pie->GetGrid()) << "the pie-chart panel owns no grid";
    // Activate works on a panel without a window or grid. Id 40028 is refused and leaves the
    // instrument null, 40048 is taken, and the last call, with a null instrument, leaves the
    // earlier one in place.
    CDefRightBase plain;
    plain.Activate(40028, stock);
    EXPECT_EQ(nullptr, plain.GetStock());
    plain.Activate(40048, stock);
    EXPECT_EQ(stock, plain.GetStock());
    plain.Activate(40049, nullptr);
    EXPECT_EQ(stock, plain.GetStock());
}

// The panels over the demo market: its store written, its server answering in-process.
class RightPanelDemoTest : public RightPanelTest {
protected:
    void SetUp() override {
        RightPanelTest::SetUp();
        // The demo's markets replace the hand-made ones, so the page shows the demo's stock.
        FreeAllBourseInfo();
        DemoPrepareStoreFolder();
        ASSERT_TRUE(PlaceDemoStore(model));
        server = std::make_unique<DemoQuoteServer>(model);
        session.loggedIn = true;
        stock = GetStockUserInfo(&(code = MakeBlankPaddedCode(0x1101, "600000")), FALSE);
        ASSERT_NE(nullptr, stock);
        page->SetCurrentStock(stock);
    }
    void TearDown() override {
        // The panel and the server go before the store they work on, and the path caches are reset
        // last, so a later test does not find the demo's folders.
        panel.reset();
        server.reset();
        DemoForgetStore();
        RightPanelTest::TearDown();
        ResetUserPathCaches();
        ResetDataFolders();
    }
    // The panel's requests in one container as the view sends them; the demo's answers handed to the grid.
    void Serve(CUOGridTable* grid, const std::vector<AskPacket>& requests) {
        // One serial stands for the whole container, because the panel gives all its requests the
        // same one. It is noted before the answers arrive, and the list must not be empty.
        NoteAskSerialSent(grid->GetRequesterToken(), requests.front()[2]);
        const AskPacket container = PackAskContainer(requests, 0, false, 0);
        // The server may give several answers to one container, so each is turned into bytes and
        // delivered on its own, in the server's order.
        for (const std::string& answer :
             server->Answer(session, std::string(container.begin(), container.end())))
            Deliver(grid, std::vector<BYTE>(answer.begin(), answer.end()));
    }

    DemoModel model{7, 20240105};
    std::unique_ptr<DemoQuoteServer> server;
    DemoQuoteServer::Session session;
};

TEST_F(RightPanelDemoTest, TheChartValuePanelShowsTheDemoStocksLimits) {
    auto* values = Open<CDefRightChartValue>(kBottomValueCommand);
    CUOGridTable* grid = values->GetGrid();
    ASSERT_NE(nullptr, grid);
    const ChartValueRequests requests = AskChartValue(NextAskSerial(1));
    ASSERT_TRUE(requests.asked);
    ASSERT_EQ(1u, requests.batched.size());
    // The batched limit request is packed ahead of the statistics request that the panel returned
    // directly.
    Serve(grid, {requests.batched[0], requests.first});

    // Worked by hand: ten per cent either side of the stock's previous close, in yuan.
    const LONG reference = model.PreviousClose(model.Find(0x1101, "600000"));
    // The grid compares with the instrument's previous close, so the expected limits hold only if
    // the model and the store agree on it.
    ASSERT_EQ(reference, stock->prevClose);
    CString upper;
    // The tenth is taken in whole thousandths before the division into yuan: a close of 10000
    // gives 11000 and so +11.00, and on the other side 9000 and so -9.00.
    upper.Format("+%.2f", (reference + reference / 10) / 1000.0);
    CString lower;
    lower.Format("-%.2f", (reference - reference / 10) / 1000.0);
    // Row 6 is read below, so at least seven rows must be there.
    ASSERT_GE(Column(grid, kFinanceValueColumn).size(), 7u);
    EXPECT_EQ((Lines{"涨停价", static_cast<LPCSTR>(upper)}), FinanceRow(grid, 0));
    EXPECT_EQ((Lines{"跌停价", static_cast<LPCSTR>(lower)}), FinanceRow(grid, 1));
    // The store keeps no day statistics: no trades counted.
    EXPECT_EQ((Lines{"成交笔数", "0笔"}), FinanceRow(grid, 6));
}

} // namespace
