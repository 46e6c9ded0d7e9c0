// The order-book history of a day: its request, the day commands, the answer's rows, pushes of
// today and the four-line cells painted by their markers.
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_his_buy_sell_order.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/paint_dc.h"

namespace {

using Lines = std::vector<std::string>;

// A page that notes the popup menus it is asked to show: menu, x and y.
class MenuPage : public CViewCutPage {
public:
    // Notes whether a menu was passed as 1 or 0, then the position, and shows nothing, so the test
    // does not wait on an open popup.
    int ShowContextMenu(CUOView*, int x, int y, CMenu* menu, CWnd*, int, int) override {
        shown.push_back({menu != nullptr ? 1 : 0, x, y});
        return 1;
    }
    std::vector<std::vector<int>> shown;
};

// Four clearly different colours, so that a single pixel tells which marker coloured a line.
constexpr COLORREF kUp = RGB(250, 30, 30);
constexpr COLORREF kDown = RGB(30, 250, 30);
constexpr COLORREF kQuantity = RGB(30, 30, 250);
constexpr COLORREF kLevel = RGB(200, 200, 200);

// Cuts the cell text at each CR LF; the piece after the last one counts too, so an empty text
// gives one empty line.
Lines SplitLines(const CString& text) {
    Lines lines;
    std::string all = static_cast<LPCSTR>(text);
    size_t start = 0;
    for (size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(all.substr(start, end - start));
    lines.push_back(all.substr(start));
    return lines;
}

// Builds a full book around bid1 with a previous close of 10000. For bid1 = 10000 the bids run
// 10000, 9990 down to 9960 with volumes 1000 to 5000, the asks 10010 up to 10050 with volumes 2000
// to 10000.
SnapshotRecord Snapshot(int minute, WORD hand, DWORD total, LONG price, LONG bid1) {
    SnapshotRecord record{};
    record.minute = static_cast<WORD>(minute);
    record.hand = hand;
    record.totalVolume = total;
    record.price = price;
    record.previousClose = 10000;
    for (int k = 0; k < 5; ++k) {
        record.bids[k] = SnapshotLevel{bid1 - 10 * k, 1000u * (k + 1)};
        record.asks[k] = SnapshotLevel{bid1 + 10 * (k + 1), 2000u * (k + 1)};
    }
    return record;
}

class HisBuySellTest : public DetailGridTest {
protected:
    void SetUp() override {
        DetailGridTest::SetUp();
        // FillDetailRow writes no cells without a frame, so the test window stands in as the
        // active one.
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(&window); });
        UseColours({{9, kUp}, {10, kDown}, {13, kQuantity}, {11, kLevel}});
    }
    CGridHisBuySellOrder* Show() { return ShowDetail<CGridHisBuySellOrder>(stock, kDetailSnapshots, 800, 400); }
    // Lays out an answer as the grid reads it: the day at byte 20, the record count at 24 and the
    // records from 28 on. A day of 0 leaves the grid's own day as it is.
    std::vector<BYTE> SnapshotAnswer(CUOGridTable* grid, DWORD day, const std::vector<SnapshotRecord>& records) {
        std::vector<BYTE> packet = AnswerTo(grid, 0x0602, stock, 28 + records.size() * sizeof(SnapshotRecord));
        WriteField(packet.data(), 20, day);
        WriteField(packet.data(), 24, static_cast<LONG>(records.size()));
        std::memcpy(packet.data() + 28, records.data(), records.size() * sizeof(SnapshotRecord));
        return packet;
    }
    // Reads the day field of a freshly built request; 0 stands for the current day.
    DWORD AskedDay(CGridHisBuySellOrder* grid) {
        const AskPacket packet = grid->MakeRequestPacket(1, 0, nullptr, nullptr);
        DWORD day = 0;
        std::memcpy(&day, packet.data() + 32, 4);
        return day;
    }
    ServiceSet services;
};

TEST_F(HisBuySellTest, ItAsksForTodayAndTheDayCommandsMoveBackButNeverPastToday) {
    // The market's trading date is a Monday.
    GetBourseInfo(0x1101)->tradeDate = 20240108;
    CGridHisBuySellOrder* grid = Show();
    const AskPacket packet = grid->MakeRequestPacket(3, 0, nullptr, nullptr);
    ASSERT_EQ(36u, packet.size());
    EXPECT_EQ(0x0602, packet[0] | packet[1] << 8);
    EXPECT_EQ(3, packet[2]);
    EXPECT_EQ(0xFFF0, packet[16] | packet[17] << 8);
    EXPECT_EQ(0, std::memcmp(packet.data() + 20, &stock->code, 8));
    EXPECT_EQ(0xFFFF, packet[28] | packet[29] << 8);
    EXPECT_EQ(0, packet[30] | packet[31] << 8);
    EXPECT_EQ(0u, AskedDay(grid));
    EXPECT_STREQ("今日买卖盘明细", grid->GetDayTitle());

    // The step would lead to 20240109, past the trading date, and is ignored.
    grid->SendMessage(WM_COMMAND, CGridHisBuySellOrder::kDayAfterCommand, 0);
    EXPECT_EQ(20240108u, grid->GetDay());
    // The step goes by the calendar, so the day before the Monday is the Sunday.
    grid->SendMessage(WM_COMMAND, CGridHisBuySellOrder::kDayBeforeCommand, 0);
    EXPECT_EQ(20240107u, grid->GetDay());
    EXPECT_EQ(20240107u, AskedDay(grid));
    EXPECT_STREQ("2024年1月7日买卖盘明细", grid->GetDayTitle());
    // The answer's own day replaces the asked one; past days take no pushes.
    Deliver(grid, SnapshotAnswer(grid, 20240105, {Snapshot(1, 100, 5000, 10010, 10000)}));
    EXPECT_EQ(20240105u, grid->GetDay());
    ASSERT_EQ(1u, grid->GetSnapshots().size());
    Deliver(grid, StockPush(stock, DetailQuote{2, 0, 100, 10020, 6000, 10010, 10020}));
    EXPECT_EQ(1u, grid->GetSnapshots().size());
    // Asking for the answer's day clears the list once; asking again for the same day and
    // instrument keeps what is shown.
    grid->RequestData();
    // The cached request still names 20240107 while the answer moved the grid to 20240105, so this
    // counts as a new day.
    EXPECT_TRUE(grid->GetSnapshots().empty());
    Deliver(grid, SnapshotAnswer(grid, 20240105, {Snapshot(1, 100, 5000, 10010, 10000)}));
    // Now the cached day and the shown day agree, and the call returns before clearing anything.
    grid->RequestData();
    EXPECT_EQ(1u, grid->GetSnapshots().size());
    // The picker's day is taken when it lies before today.
    ServiceHandle hisBuySellDatePicker = HisBuySellDatePicker.Fill([](CWnd*, DWORD* day) {
        *day = 20240103;
        return true;
    });
    grid->SendMessage(WM_COMMAND, CGridHisBuySellOrder::kPickDayCommand, 0);
    // Empties the slot again, so the picker does not outlive this test.
    hisBuySellDatePicker.Reset();
    EXPECT_EQ(20240103u, grid->GetDay());
    // Taking the picked day sends a new request, which clears the list.
    EXPECT_TRUE(grid->GetSnapshots().empty());
}

TEST_F(HisBuySellTest, ARightClickShowsTheOwnerPagesMenuAtTheCursor) {
    // Outside a page the list shows no menu.
    CGridHisBuySellOrder* grid = Show();
    // There is nothing to check for here; the click only has to pass without an owner page.
    grid->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(30, 60));
    grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 60));

    // In a page: the page's menu 0 at the cursor.
    auto* page = new MenuPage;
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &window, 0xE900, nullptr));
    // The grid deletes itself when its window goes.
    auto* owned = new CGridHisBuySellOrder;
    StockLinkParam param{};
    param.type = kDetailSnapshots;
    param.code = stock->code;
    owned->SetTableParam(&param);
    ASSERT_NE(0, owned->Create(RECT{0, 0, 800, 400}, page, 101));
    ::SetCursorPos(321, 123);
    // The position is read back because the system may keep the cursor within the screen.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    owned->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 60));
    ASSERT_EQ(1u, page->shown.size());
    // The leading 0 records that the grid passed no menu of its own.
    EXPECT_EQ((std::vector<int>{0, cursor.x, cursor.y}), page->shown[0]);
    owned->DestroyWindow();
}

TEST_F(HisBuySellTest, EachSnapshotIsARowOfFourLineCells) {
    CGridHisBuySellOrder* grid = Show();
    // The first record has hand 0 and trades above the bid, the second has hand 200 and trades at
    // the bid.
    Deliver(grid, SnapshotAnswer(grid, 0, {Snapshot(1, 0, 5000, 10010, 10000), Snapshot(2, 200, 9000, 10000, 10000)}));
    // One header row and two snapshots.
    ASSERT_EQ(3, grid->GetRowCount());
    // Hand 0 counts as 100; the trade at the bid is a sale.
    EXPECT_EQ((Lines{"09:31", "+10.01", "?50", "+买"}), SplitLines(grid->GetItemText(1, grid->FindColumnIndex(11082))));
    // The total grew from 5000 to 9000, and 4000 / 200 is 20 hands. The price equals the previous
    // close, so its marker is a blank.
    EXPECT_EQ((Lines{"09:32", " 10.00", "?20", "-卖"}), SplitLines(grid->GetItemText(2, grid->FindColumnIndex(11082))));
    // Best level: ask 10010 with 2000 / 100 = 20 hands, bid 10000 with 1000 / 100 = 10.
    EXPECT_EQ((Lines{"+10.01", "?20", " 10.00", "?10"}), SplitLines(grid->GetItemText(1, grid->FindColumnIndex(11083))));
    // Fifth level at hand 200: ask 10050 with 10000 / 200 = 50 hands, bid 9960 with 5000 / 200 =
    // 25, marked as below the previous close.
    EXPECT_EQ((Lines{"+10.05", "?50", "-9.96", "?25"}), SplitLines(grid->GetItemText(2, grid->FindColumnIndex(11087))));

    // Today's pushes: a repeated one adds nothing, nor one without a trade.
    const DetailQuote quote{3, 0, 100, 10010, 9500, 10000, 10010};
    Deliver(grid, StockPush(stock, quote));
    Deliver(grid, StockPush(stock, quote));
    // The total differs from the last push, so the duplicate check would let this one through; the
    // zero last volume is what drops it.
    DetailQuote quiet = quote;
    quiet.lastVolume = 0;
    quiet.totalVolume = 9900;
    Deliver(grid, StockPush(stock, quiet));
    ASSERT_EQ(3u, grid->GetSnapshots().size());
    ASSERT_EQ(4, grid->GetRowCount());
    // 9500 - 9000 = 500, or 5 hands of 100; the price lies above the bid of 10000, hence a
    // purchase.
    EXPECT_EQ((Lines{"09:33", "+10.01", "?5", "+买"}), SplitLines(grid->GetItemText(3, grid->FindColumnIndex(11082))));
}

TEST_F(HisBuySellTest, LinesAreDrawnInTheColourTheirMarkerNames) {
    CGridHisBuySellOrder* grid = Show();
    // The price equals both the previous close and the best bid: the price line is neutral and the
    // side line a sale.
    Deliver(grid, SnapshotAnswer(grid, 0, {Snapshot(1, 100, 5000, 10000, 10000)}));
    // Without a focus cell no row is painted with the selected background.
    grid->SetFocusCell(-1, -1);
    Paint();
    // Four lines of the letter's height and four pixels.
    SIZE letter{0, 0};
    {
        CClientDC dc(grid);
        platform::ScopedSelect font(dc, grid->GetGridFont(kGridDynamicFont)->GetSafeHandle());
        GetTextExtentPoint32(dc, "A", 1, &letter);
    }
    EXPECT_EQ(4 * letter.cy + 4, grid->GetRowHeight(1));
    RECT cell;
    ASSERT_TRUE(grid->GetCellRect(1, grid->FindColumnIndex(11082), &cell));
    // Searches one text line's band, a letter height tall and counted from the cell's top, for at
    // least one pixel of the colour.
    auto lineHas = [&](int line, COLORREF colour) {
        for (int y = cell.top + line * letter.cy; y < cell.top + (line + 1) * letter.cy; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                if (platform::WindowPixel(grid->m_hWnd, {x, y}) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(lineHas(0, kLevel));
    EXPECT_TRUE(lineHas(1, kLevel));
    EXPECT_TRUE(lineHas(2, kQuantity));
    EXPECT_TRUE(lineHas(3, kDown));
    // The side line must lack the colour of a purchase, not merely contain that of a sale.
    EXPECT_FALSE(lineHas(3, kUp));
}

TEST(TradeDayTest, DaysShiftAcrossMonthsAndYearsAndNonDatesGiveNone) {
    EXPECT_EQ(20240107u, ShiftTradeDay(20240108, -1));
    // 2024 is a leap year, so 29 February is a valid start; in 2023 the same day is rejected
    // below.
    EXPECT_EQ(20240301u, ShiftTradeDay(20240229, 1));
    EXPECT_EQ(20231231u, ShiftTradeDay(20240101, -1));
    EXPECT_EQ(0u, ShiftTradeDay(20230229, 1));
    // 0 is the day a grid holds while no trading date is known.
    EXPECT_EQ(0u, ShiftTradeDay(0, -1));
}

} // namespace
