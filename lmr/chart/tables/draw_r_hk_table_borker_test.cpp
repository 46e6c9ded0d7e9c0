/*
 * Feeds hand-built 0x0A05 packets to the broker queue table and checks what its cells, pixels,
 * pages, tips and posted messages then hold. The fixture registers the markets, writes a small
 * broker store and sets the inks before any table is made, because the tests read brokers and
 * colours through those. Most tests follow one path: build a table for a side and a mode, deliver
 * a packet made from queue entries, then read the texts column by column. Others draw on a canvas
 * and count pixels of an ink, or click the centre of a cell.
 */
#include "lmr/chart/tables/draw_r_hk_table_borker.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "common/formula/output_line.h"
#include "common/messages/registered_messages.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// The six colours all differ, so finding one of them on a canvas tells which palette entry painted
// there.
constexpr COLORREF kBrokerPaper = RGB(1, 2, 3);
constexpr COLORREF kEnabledArrow = RGB(250, 10, 10);
constexpr COLORREF kDisabledArrow = RGB(10, 10, 250);
constexpr COLORREF kLevelOne = RGB(200, 200, 10);
constexpr COLORREF kLevelTwo = RGB(10, 200, 200);
constexpr COLORREF kLevelThree = RGB(200, 10, 200);

// One queue position as the packet carries it: up to four characters of broker number, the side (1
// is the buy queue, 0 the sell queue) and the number of spreads away from the best price.
struct QueueEntry {
    const char* number;
    SHORT side;
    SHORT level;
};

// A 0x0A05 answer holding one record per code.
std::vector<BYTE> BrokerAnswer(const CodeInfo& head, const std::vector<std::pair<CodeInfo, std::vector<QueueEntry>>>& records) {
    std::vector<BYTE> body;
    for (const auto& [code, entries] : records) {
        // A record is a 20-byte head, with the code at 0 and the entry count at 16, followed by 8
        // bytes per entry. Twelve entries therefore take 20 + 96 = 116 bytes. The vector starts
        // zeroed, so the bytes not written below stay 0.
        std::vector<BYTE> record(20 + 8 * entries.size());
        std::memcpy(record.data(), &code, 8);
        const LONG count = static_cast<LONG>(entries.size());
        std::memcpy(record.data() + 16, &count, 4);
        for (size_t i = 0; i < entries.size(); ++i) {
            BYTE* entry = record.data() + 20 + 8 * i;
            // Copies no terminator, and a shorter number leaves zero bytes behind it. A number
            // that starts with a zero byte has length 0, which yields an entry without a broker.
            std::memcpy(entry, entries[i].number, std::min<size_t>(4, std::strlen(entries[i].number)));
            std::memcpy(entry + 4, &entries[i].side, 2);
            std::memcpy(entry + 6, &entries[i].level, 2);
        }
        body.insert(body.end(), record.begin(), record.end());
    }
    return Answer(0x0A05, head, static_cast<SHORT>(records.size()), body);
}

class BrokerQueueTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        RegisterHKAndForexMarkets();
        // Two brokers: the first owns the range 1000 to 1002 and the single number 2001, the
        // second the range 3000 to 3000. Numbers from 4000 up are left out on purpose of the tests
        // that need a broker unknown to the store.
        platform::testing::WriteTestFile("Setting\\broker.ini",
                                         "[BROKER]\r\nNUM=2\r\n[DETAIL]\r\n"
                                         "NC0=高盛\r\nNE0=Goldman\r\nCS0=1000\r\nCE0=1002\r\nCO0=2001\r\n"
                                         "NC1=汇丰\r\nNE1=HSBC\r\nCS1=3000\r\nCE1=3000\r\n");
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"可翻页箭头色", kEnabledArrow},
                                              {"不可翻页箭头色", kDisabledArrow},
                                              {"经纪名色一", kLevelOne},
                                              {"经纪名色二", kLevelTwo},
                                              {"经纪名色三", kLevelThree}}));
        stock = Stock(kHKStockMarket, "00001");
        ASSERT_NE(nullptr, stock);
    }
    std::unique_ptr<CDrawRHKTableBorker> Table(int side, int mode) {
        // The table gets its view, cells and stock before a packet is delivered, since records are
        // matched against the stock. The rectangle is set again at the end, once the cells exist,
        // so that they have positions to draw and click at.
        auto table = std::make_unique<CDrawRHKTableBorker>(RECT{0, 0, 240, 300}, side);
        table->SetView(&panelView);
        table->BuildCells(&panelView, mode);
        table->SetStocks(stock, 1, &panelView);
        table->SetRect(RECT{0, 0, 240, 300}, &panelView);
        return table;
    }
    // The texts of the shown page column after column, the header row left out, up to the last text.
    static std::vector<std::string> Shown(const CDrawRHKTableBorker& table) {
        std::vector<std::string> out;
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const std::vector<std::string> texts = Shown(table, column);
            out.insert(out.end(), texts.begin(), texts.end());
        }
        // Drops the unused tail of the page, while an empty cell between two texts stays and would
        // fail a comparison. A page without texts gives an empty vector, so indexing the result
        // needs at least one text.
        while (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }
    // The texts of one column of the shown page, the header row left out.
    static std::vector<std::string> Shown(const CDrawRHKTableBorker& table, int column) {
        std::vector<std::string> out;
        // Row 0 holds the page arrows, so text n of the first column stands in row n + 1.
        for (int row = 1; row < table.GetRowCount(); ++row)
            out.emplace_back(table.GetCellText(column, row).GetString());
        return out;
    }
    RECT Cell(const CDrawRHKTableBorker& table, int column, int row) {
        RECT r{};
        EXPECT_TRUE(table.GetCellRect(column, row, &r));
        return r;
    }
    // Levels 0, 0, 1, 1, 2 on the buy side with more brokers at level 2 (enough for a second
    // column), and a seller.
    std::vector<QueueEntry> Queue() {
        // Eleven buyers and one seller. The seller sits in the middle, so a table that fails to
        // filter by side shows 4000 between 3000 and 4001.
        return {{"1000", 1, 0}, {"1001", 1, 0}, {"2001", 1, 1}, {"1002", 1, 1}, {"3000", 1, 2}, {"4000", 0, 0},
                {"4001", 1, 2}, {"4002", 1, 2}, {"4003", 1, 2}, {"4004", 1, 2}, {"4005", 1, 2}, {"4006", 1, 2}};
    }

    StockUserInfo* stock = nullptr;
};

TEST_F(BrokerQueueTest, EachSpreadLevelStartsWithItsHeaderAndChangesColour) {
    auto table = Table(1, CDrawRHKTableBorker::kNumbers);
    // Eleven buyers plus headings for levels 1 and 2 make 13 texts. Level 0 gets no heading, and a
    // heading carries the marker of the group it opens.
    Deliver(*table, BrokerAnswer(stock->code, {{stock->code, Queue()}}), &panelView);
    // The first column fills, then the second.
    EXPECT_EQ((std::vector<std::string>{"~ 1000", "~ 1001", "`  -1s", "` 2001", "` 1002", "^  -2s", "^ 3000",
                                        "^ 4001", "^ 4002", "^ 4003", "^ 4004", "^ 4005", "^ 4006"}),
              Shown(*table));
    // The last text has index 12 and the second column starts at index hkBrokerRowsPerPage. With
    // ten rows, for instance, it would be entry 2 of that column.
    ASSERT_LE(hkBrokerRowsPerPage, 10);
    EXPECT_EQ("^ 4006", Shown(*table, 1)[static_cast<size_t>(12 - hkBrokerRowsPerPage)]);
    EXPECT_EQ(1, table->GetPageCount());

    ChartCanvas canvas(260, 320, kBrokerPaper);
    table->Draw(&canvas.dc, &panelView);
    // The second column shows its brokers in the third level's colour, without their marker.
    const RECT second = Cell(*table, 1, 1);
    EXPECT_GT(CountColourIn(canvas, second, kLevelThree), 0);
    // The third group starts at text 5, so a second column that begins there or later has no ink
    // of the first group.
    EXPECT_EQ(0, CountColourIn(canvas, second, kLevelOne));
}

TEST_F(BrokerQueueTest, NameModesShowTheBrokersNameAndUnknownNumbersAsThey) {
    const struct {
        int mode;
        const char* first;
    } cases[] = {
        {CDrawRHKTableBorker::kChineseNames, "~ 高盛"},
        {CDrawRHKTableBorker::kEnglishNames, "~ Goldman"},
    };
    for (const auto& c : cases) {
        auto table = Table(1, c.mode);
        Deliver(*table, BrokerAnswer(stock->code, {{stock->code, Queue()}}), &panelView);
        EXPECT_EQ(c.first, Shown(*table)[0]);
        // Text 7 is the entry after 3000. A number without a name is shown as it is, so the row is
        // not lost.
        EXPECT_EQ("^ 4001", Shown(*table)[7]) << "unknown to the store";
        // Names need wider cells, so these modes have two columns, while the number mode has at
        // least the four that the arrow test clicks on.
        EXPECT_EQ(2, table->GetColumnCount());
    }
}

TEST_F(BrokerQueueTest, TheSellSideShowsItsOwnBrokersWithPlusHeaders) {
    auto table = Table(0, CDrawRHKTableBorker::kNumbers);
    // The markers follow the order of the groups and not the level number: level 3 comes second
    // and gets the second marker, level 4 comes third and gets the third.
    Deliver(*table, BrokerAnswer(stock->code, {{stock->code, {{"4000", 0, 0}, {"4001", 0, 3}, {"\0\0\0\0", 0, 4}}}}),
            &panelView);
    // An entry without a broker adds nothing, but its level still has a header.
    EXPECT_EQ((std::vector<std::string>{"~ 4000", "`  +3s", "` 4001", "^  +4s"}), Shown(*table));
}

TEST_F(BrokerQueueTest, OnlyWholeRecordsOfTheStockWithOneToEightyEntriesAreKept) {
    CodeInfo other = MakeBlankPaddedCode(kHKStockMarket, "00002");
    // One entry above the limit of eighty, in a record that is otherwise complete.
    std::vector<QueueEntry> many(81, QueueEntry{"1000", 1, 0});
    std::vector<BYTE> truncated = BrokerAnswer(stock->code, {{stock->code, Queue()}});
    // The count still says twelve entries, which need 116 bytes, but 115 are left.
    truncated.resize(truncated.size() - 1);
    std::vector<BYTE> negative = BrokerAnswer(stock->code, {{stock->code, Queue()}});
    const LONG minus = -1;
    // The packet has 20 bytes of its own before the first record, and the count lies 16 bytes into
    // that record.
    std::memcpy(negative.data() + 20 + 16, &minus, 4);
    const struct {
        const char* name;
        std::vector<BYTE> packet;
        bool kept;
    } cases[] = {
        {"the stock after another", BrokerAnswer(stock->code, {{other, {{"3000", 1, 0}}}, {stock->code, Queue()}}), true},
        {"eighty-one entries", BrokerAnswer(stock->code, {{stock->code, many}}), false},
        {"a record cut short", truncated, false},
        {"a negative count", negative, false},
        {"only another stock", BrokerAnswer(stock->code, {{other, Queue()}}), false},
    };
    for (const auto& c : cases) {
        auto table = Table(1, CDrawRHKTableBorker::kNumbers);
        Deliver(*table, c.packet, &panelView);
        EXPECT_EQ(c.kept, !table->GetRecord().empty()) << c.name;
        // Reads through the one-column overload, which keeps empty cells. The whole-page overload
        // would return an empty vector for a rejected packet, and index 0 would not exist.
        EXPECT_EQ(c.kept ? "~ 1000" : "", Shown(*table, 0)[0]) << c.name;
    }
}

TEST_F(BrokerQueueTest, AsksForTheQueueOfItsStockAlone) {
    auto table = Table(1, CDrawRHKTableBorker::kNumbers);
    std::vector<StockUserInfo*> stocks;
    int length = 0;
    // The returned array belongs to the caller and is released here with delete[].
    std::unique_ptr<BYTE[]> ask(table->MakeAsk(nullptr, 4, &length, 0, &stocks, nullptr, nullptr));
    ASSERT_NE(nullptr, ask);
    EXPECT_EQ(28, length);
    EXPECT_EQ(0x0A05, PacketType(std::vector<BYTE>(ask.get(), ask.get() + length)));
    // The table sends its own request, so it adds nothing to the list of stocks handed in.
    EXPECT_TRUE(stocks.empty());
}

TEST_F(BrokerQueueTest, PageArrowsTurnThePagesAndShowWhetherTheyCan) {
    const auto arrows = [&](CDrawRHKTableBorker& table) {
        // A new canvas for each call keeps the arrows of an earlier page out of the count.
        ChartCanvas canvas(260, 320, kBrokerPaper);
        table.Draw(&canvas.dc, &panelView);
        const RECT header = Cell(table, 0, 0);
        // The strips cover the outer quarters of the 240-wide header, where the arrows are. The
        // enabled ink is looked for first.
        const RECT left{0, header.top, 59, header.bottom};
        const RECT right{180, header.top, 240, header.bottom};
        return std::pair{CountColourIn(canvas, left, kEnabledArrow) > 0 ? "enabled" : CountColourIn(canvas, left, kDisabledArrow) > 0 ? "disabled" : "none",
                         CountColourIn(canvas, right, kEnabledArrow) > 0 ? "enabled" : CountColourIn(canvas, right, kDisabledArrow) > 0 ? "disabled" : "none"};
    };
    auto table = Table(1, CDrawRHKTableBorker::kNumbers);
    Deliver(*table, BrokerAnswer(stock->code, {{stock->code, Queue()}}), &panelView);
    EXPECT_EQ((std::pair{"disabled", "disabled"}), arrows(*table));
    const RECT next = Cell(*table, 3, 0);
    // The click counts as handled although there is no page to turn to.
    EXPECT_TRUE(table->OnLButtonDown(0, (next.left + next.right) / 2, (next.top + next.bottom) / 2, &panelView));
    EXPECT_EQ(0, table->GetCurrentPage()) << "one page: the arrow does nothing";

    // One page more brokers than a page holds: two pages.
    std::vector<QueueEntry> long_(static_cast<size_t>(table->GetCellsPerPage() + 1), QueueEntry{"1000", 1, 0});
    Deliver(*table, BrokerAnswer(stock->code, {{stock->code, long_}}), &panelView);
    EXPECT_EQ(2, table->GetPageCount());
    EXPECT_EQ((std::pair{"disabled", "enabled"}), arrows(*table));
    // The cell found before the second delivery is still valid, because neither the rectangle nor
    // the cell layout has changed since.
    EXPECT_TRUE(table->OnLButtonDown(0, (next.left + next.right) / 2, (next.top + next.bottom) / 2, &panelView));
    EXPECT_EQ(1, table->GetCurrentPage());
    EXPECT_EQ((std::pair{"enabled", "disabled"}), arrows(*table));
    EXPECT_EQ((std::vector<std::string>{"~ 1000"}), Shown(*table));
}

TEST_F(BrokerQueueTest, TheTipNamesTheBrokerAndItsNumbers) {
    // 1001 lies inside the first range, and the tip lists the whole range followed by the single
    // number, with a blank after each one.
    EXPECT_EQ("经纪名：高盛\r\nName:Goldman\r\n代码：1000 1001 1002 2001 ",
              std::string(CDrawRHKTableBorker::BrokerTipText("1001").GetString()));
    // An unknown number still gives a complete tip, with a placeholder for both names and an empty
    // list of numbers.
    EXPECT_EQ("经纪名：无\r\nName:无\r\n代码：", std::string(CDrawRHKTableBorker::BrokerTipText("9999").GetString()));
}

TEST_F(BrokerQueueTest, ADoubleClickHandsTheBrokerToTheMainWindow) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CWinApp program{"测试"};
    // The table has to find its target through the application object, so the test window is made
    // its main window.
    program.m_pMainWnd = &main;
    auto table = Table(1, CDrawRHKTableBorker::kNumbers);
    Deliver(*table, BrokerAnswer(stock->code, {{stock->code, Queue()}}), &panelView);
    const auto doubleClick = [&](int column, int row) {
        const RECT r = Cell(*table, column, row);
        return table->OnLButtonDblClk(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2, &panelView);
    };
    // Rows count from the arrow row: row 3 is text 2, the heading of level 1, row 4 is 2001 and
    // row 8 is 4001.
    EXPECT_FALSE(doubleClick(0, 3)) << "a level header";
    EXPECT_FALSE(doubleClick(0, 8)) << "a broker the store does not know";
    EXPECT_TRUE(doubleClick(0, 4)) << "2001";
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, main.GetSafeHwnd(), messages::CompileDragDataMessage(),
                            messages::CompileDragDataMessage(), PM_REMOVE));
    EXPECT_EQ(4111u, msg.wParam);
    // The message carries a pointer to the number, and four bytes are compared without relying on
    // a terminator.
    EXPECT_EQ("2001", std::string(reinterpret_cast<const char*>(msg.lParam), 4));
    // Cleared before the window goes, so the application object does not keep a pointer to a
    // destroyed window.
    program.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

TEST_F(BrokerQueueTest, ANameTableTakesOverTheRecordOfItsNumberTable) {
    auto numbers = Table(1, CDrawRHKTableBorker::kNumbers);
    auto names = Table(1, CDrawRHKTableBorker::kChineseNames);
    Deliver(*numbers, BrokerAnswer(stock->code, {{stock->code, Queue()}}), &panelView);
    // The name table has received no packet itself. It takes the record from the number table and
    // lays it out in its own mode.
    names->CopyBrokerRecord(numbers.get());
    EXPECT_EQ("~ 高盛", Shown(*names)[0]);
    // A new stock clears the pages at once but keeps the record until its own answer.
    names->SetStocks(Stock(kHKWarrantMarket, "123456"), 1, &panelView);
    EXPECT_EQ("", Shown(*names, 0)[0]);
    EXPECT_FALSE(names->GetRecord().empty());
}

} // namespace
