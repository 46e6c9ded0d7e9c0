// A report table asks the local data store for its rows and shows what the store answers.
#include "common/config/comm_notify_test_support.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_answers.h"
#include "common/store/local_data_path.h"
#include "common/store/uo_disk.h"
#include "common/store/uo_trend_file.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/settings/value_format.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/window_pixels.h"
#include "platform/window/paint_api.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace {

using platform::testing::AdvanceClock;

const WORD kShownIds[] = {10058, 10047, 10049, 10050, 10057, 10048, 10053, 10054, 10059, 10171, 10052, 10070};

CodeInfo Shanghai(const char* text) {
    CodeInfo code{};
    code.market = 0x1101;
    std::memcpy(code.code, text, 6);
    return code;
}

// A stock quote as the store keeps it: the entry's tallies, then the stock layout.
struct StoredQuote {
    DWORD lastVolume = 0;
    LONG open = 0, high = 0, low = 0, latest = 0;
    DWORD volume = 0;
    LONG hand = 100;
    BYTE minute = 1;

    std::string Bytes() const {
        std::string bytes(kSupplementaryQuoteSize + kRealTimeQuoteCopied, '\0');
        bytes[0] = static_cast<char>(minute);
        std::memcpy(bytes.data() + 4, &lastVolume, 4);
        char* body = bytes.data() + kSupplementaryQuoteSize;
        for (const auto& [offset, value] : {std::pair<int, LONG>{0, open},
                                            {4, high},
                                            {8, low},
                                            {12, latest},
                                            {16, static_cast<LONG>(volume)},
                                            {104, hand}})
            std::memcpy(body + offset, &value, 4);
        return bytes;
    }
};

// The container of every batch goes to the store, whose answers come back to the table.
struct StoreFrame : CUOBaseMainFrame {
    void SendPacket(const BYTE* packet, int length, DWORD, int) override {
        sent.emplace_back(packet, packet + length);
        if (store != nullptr)
            store->AnswerRequest(packet, length, 1);
    }
    CUODisk* store = nullptr;
    std::vector<std::vector<BYTE>> sent;
};

// Counts its paints and page requests, and keeps the box of what its last paint painted.
class PaintCountingTable : public OnePageTable {
public:
    void OnDraw(CDC* dc) override {
        ++paints;
        dc->GetClipBox(&lastPainted);
        OnePageTable::OnDraw(dc);
    }
    void RequestPageData(int, int) override { ++pageRequests; }
    bool RepaintDue() const { return m_redrawTimer != 0; }
    int paints = 0;
    int pageRequests = 0;
    RECT lastPainted{};
};

class TableAnswersTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        ResetUserPathCaches();
        ResetDataFolders();
        RegisterDemoMarkets();
        InstallLocalAnswers();
        shanghai = GetBourseInfo(0x1100);
        ASSERT_TRUE(OpenBourseTrendFile(shanghai, FALSE));
        for (const char* code : {"600000", "600004", "500001", "500002", "500003", "600036", "500005"}) {
            const CodeInfo info = Shanghai(code);
            StockUserInfo* stock = GetStockUserInfo(&info, FALSE);
            ASSERT_NE(nullptr, stock) << code;
            stock->prevClose = 10000;
            list.push_back(stock);
        }
        // The own selection's column set holds every quote column.
        SetCurrentColGroup("自选");
        table = std::make_unique<PaintCountingTable>();
        StockLinkParam param{};
        param.type = 130;
        param.flags = 0x100;
        param.code.market = 0x1101;
        table->SetTableParam(&param);
        for (WORD id : kShownIds)
            table->AddColumn(id);
        TableUpdateParam update;
        table->ApplyTableUpdate(&update);
        ShowTable(900, 300);
        ListCodes(list);
        services.Fill(GetGridFrameHooks().activeChildFrame,
                      [this] { return frameActive ? &window : nullptr; });
        services.Fill(GetGridFrameHooks().childFrameOf, [this](const CWnd*) { return &window; });
        store = std::make_unique<CUODisk>(Table()->m_hWnd, messages::CommDataMessage());
        frame.store = store.get();
        zero = GetZeroValueText();
    }
    void TearDown() override {
        store.reset();
        GridTableTest::TearDown();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
    }
    void Store(const char* code, const StoredQuote& quote) {
        const CodeInfo info = Shanghai(code);
        const std::string bytes = quote.Bytes();
        ASSERT_EQ(1, shanghai->trendFile->WriteStockRecordPart(&info, bytes.data(), 0,
                                                               static_cast<int>(bytes.size())));
    }
    std::map<WORD, CString> Row(int row) {
        std::map<WORD, CString> texts;
        for (WORD id : kShownIds)
            texts[id] = Table()->GetItemText(row, Table()->FindColumnIndex(id));
        return texts;
    }
    void EmptyValueCells() {
        for (int row = 1; row < Table()->GetRowCount(); ++row)
            for (int col = Table()->GetFixedColumnCount(); col < Table()->GetColumnCount(); ++col)
                Table()->SetItemText(row, col, "");
    }
    void Deliver(const std::vector<BYTE>& packet) {
        DeliverWholePacket(*Table(), packet);
    }
    // A sorted page of one empty record for this table, the server's total at 18.
    std::vector<BYTE> SortAnswerOfOne(const char* code, WORD total) {
        std::vector<BYTE> answer(20 + 32 + 112, 0);
        const WORD type = kSortAskType;
        const DWORD token = Table()->GetRequesterToken();
        std::memcpy(answer.data(), &type, 2);
        answer[2] = CurrentAskSerial();
        std::memcpy(answer.data() + 4, &token, 4);
        answer[16] = 1;
        std::memcpy(answer.data() + 18, &total, 2);
        const CodeInfo info = Shanghai(code);
        std::memcpy(answer.data() + 20, &info, 8);
        return answer;
    }
    // A pushed 0x0A01 of one whole stock record: its latest price and the previous close its entry
    // head carries (0 for none), under a serial that is not the table's.
    static std::vector<BYTE> WholeRecordPush(const char* code, LONG latest, LONG carriedClose) {
        std::vector<BYTE> push(20 + 32 + 112, 0);
        const WORD type = 0x0A01;
        std::memcpy(push.data(), &type, 2);
        push[2] = static_cast<BYTE>(CurrentAskSerial() + 7);
        push[16] = 1;
        const CodeInfo info = Shanghai(code);
        std::memcpy(push.data() + 20, &info, 8);
        std::memcpy(push.data() + 20 + 24, &carriedClose, 4);
        std::memcpy(push.data() + 20 + 32 + 12, &latest, 4);
        return push;
    }
    // Both instruments in one push of whole records.
    static std::vector<BYTE> PushOfBoth(LONG first, LONG second) {
        std::vector<BYTE> both = WholeRecordPush("600000", first, 0);
        const std::vector<BYTE> other = WholeRecordPush("600004", second, 0);
        both.insert(both.end(), other.begin() + 20, other.end());
        both[16] = 2;
        return both;
    }
    // The colours shown: the window's surface keeps no alpha, and the unused top byte of a text pixel
    // drawn straight onto it differs from one copied from the off-screen picture.
    std::vector<uint32_t> Picture() {
        std::vector<uint32_t> pixels = platform::testing::WindowPixels(window.m_hWnd);
        for (uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }
    // The stored quotes of 600000 (risen) and 600004 (untraded).
    void StoreTwoQuotes() {
        StoredQuote risen;
        risen.lastVolume = 500;
        risen.open = 10000;
        risen.high = 10800;
        risen.low = 9900;
        risen.latest = 10500;
        risen.volume = 123456;
        Store("600000", risen);
        Store("600004", StoredQuote{});
    }

    platform::testing::FakeClock clock;
    bool frameActive = true;
    CUOBourseInfo* shanghai = nullptr;
    std::vector<StockUserInfo*> list;
    std::unique_ptr<CUODisk> store;
    StoreFrame frame;
    CString zero;
    ServiceSet services;
};

TEST_F(TableAnswersTest, AnsweredRowsShowTheStoredQuotes) {
    StoreTwoQuotes();
    Table()->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    ASSERT_FALSE(frame.sent.empty());

    const std::map<WORD, CString> risen = {{10058, "600000"},  {10047, "浦发银行"}, {10049, "+10.50"},
                                           {10050, "+0.50"},   {10057, "+5.00"},    {10048, " 10.00"},
                                           {10053, "+10.80"},  {10054, "-9.90"},    {10059, " 10.00"},
                                           {10171, "12.35万"}, {10052, "+5"},       {10070, " 9.00"}};
    EXPECT_EQ(risen, Row(1));
    const std::map<WORD, CString> untraded = {{10058, "600004"}, {10047, "白云机场"}, {10049, zero},
                                              {10050, zero},     {10057, zero},       {10048, zero},
                                              {10053, zero},     {10054, zero},       {10059, " 10.00"},
                                              {10171, zero},     {10052, zero},       {10070, zero}};
    EXPECT_EQ(untraded, Row(2));
    Paint();
    EXPECT_GT(CountInCell(1, Table()->FindColumnIndex(10049), SettingsColour(9)), 0);
    EXPECT_GT(CountInCell(1, Table()->FindColumnIndex(10054), SettingsColour(10)), 0);

    // The same rows asked as a quote list give the same cells.
    EmptyValueCells();
    const AskPacket listAsk =
        MakeQuoteListRequest(CurrentAskSerial(), Table()->GetRequesterToken(), {list[0], list[1]});
    store->AnswerRequest(listAsk.data(), static_cast<int>(listAsk.size()), 1);
    EXPECT_EQ(risen, Row(1));
    EXPECT_EQ(untraded, Row(2));
}

TEST_F(TableAnswersTest, StaleAnswersAreDroppedAndPushesApplied) {
    StoreTwoQuotes();
    Table()->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    const CString price = Row(1)[10049];
    ASSERT_EQ(CString("+10.50"), price);

    // An answer to an earlier request, or for another table, changes nothing.
    StoredQuote later;
    later.latest = 10700;
    later.hand = 100;
    Store("600000", later);
    for (const auto& [serial, token] :
         {std::pair<BYTE, DWORD>{BYTE(CurrentAskSerial() - 1), Table()->GetRequesterToken()},
          {CurrentAskSerial(), Table()->GetRequesterToken() + 1}}) {
        const AskPacket ask = MakeQuoteListRequest(serial, token, {list[0]});
        store->AnswerRequest(ask.data(), static_cast<int>(ask.size()), 1);
        EXPECT_EQ(price, Row(1)[10049]);
    }

    // A whole record: a fall while still above the close is painted in the fall colour at once.
    Deliver(WholeRecordPush("600000", 10400, 0));
    EXPECT_EQ(CString("+10.40"), Row(1)[10049]);
    Paint();
    EXPECT_GT(CountInCell(1, Table()->FindColumnIndex(10049), SettingsColour(10)), 0);
    EXPECT_EQ(0, CountInCell(1, Table()->FindColumnIndex(10049), SettingsColour(9)));

    // A push whatever its serial: three records of 44 bytes each, short bodies of the stock class
    // holding the open price alone.
    const WORD type = 0x0A01;
    std::vector<BYTE> push(20 + 3 * 44, 0);
    std::memcpy(push.data(), &type, 2);
    push[2] = static_cast<BYTE>(CurrentAskSerial() + 7);
    push[16] = 3;
    const char* codes[] = {"600036", "600000", "500001"};
    for (int i = 0; i < 3; ++i) {
        const CodeInfo code = Shanghai(codes[i]);
        std::memcpy(push.data() + 20 + 44 * i, &code, 8);
        const LONG open = 10400;
        std::memcpy(push.data() + 20 + 44 * i + 32, &open, 4);
    }
    Deliver(push);
    for (int row : {1, 3, 6})
        EXPECT_EQ(CString("+10.40"), Row(row)[10048]) << row;
    EXPECT_EQ(zero, Row(2)[10048]) << "a row the push does not name keeps its cells";
}

TEST_F(TableAnswersTest, TheConnectionsOptionWordLetsPushedRecordsCarryThePreviousClose) {
    // A whole stock record of 600000 at 10.40 whose entry head names a previous close of 10.60.
    const std::vector<BYTE> push = WholeRecordPush("600000", 10400, 10600);
    for (const auto& [option, close, price] :
         {std::tuple<WORD, LONG, const char*>{0, 10000, "+10.40"}, {0x4000, 10600, "-10.40"}}) {
        list[0]->prevClose = 10000;
        QuoteOptionWord() = option;
        Deliver(push);
        EXPECT_EQ(close, list[0]->prevClose) << option;
        EXPECT_EQ(CString(price), Row(1)[10049]) << option;
    }
    QuoteOptionWord() = 0;
}

TEST_F(TableAnswersTest, PushesRepaintTheTableTwoSecondsLaterWhileItsFrameIsActive) {
    // The repaint takes the price's flash box away.
    const bool flashing = GetPublicData()->TestOptionBits(0x4000000, 0) != 0;
    GetPublicData()->SetOptionBits(0x4000000, 0);
    auto* counting = static_cast<PaintCountingTable*>(Table());
    frameActive = false;
    std::vector<BYTE> push(20 + 32 + 112, 0);
    const WORD type = 0x0A01;
    std::memcpy(push.data(), &type, 2);
    push[16] = 1;
    const CodeInfo code = Shanghai("600000");
    std::memcpy(push.data() + 20, &code, 8);
    push[20 + 32 + 12] = 100;
    Deliver(push);
    platform::testing::RunUntilIdle();
    counting->paints = 0;
    AdvanceClock(clock, 4000);
    EXPECT_EQ(0, counting->paints) << "another page frame is in front";
    frameActive = true;
    AdvanceClock(clock, 2000);
    EXPECT_EQ(1, counting->paints);
    AdvanceClock(clock, 4000);
    EXPECT_EQ(1, counting->paints) << "once per burst of pushes";

    // Paging while a repaint is due: the page is asked for and the repaint still comes (the new
    // page's own paint may already have taken the flash box away).
    push[20 + 32 + 12] = 200;
    Deliver(push);
    frameActive = false;
    platform::testing::RunUntilIdle();
    counting->ShowPage(1, 4);
    counting->GotoPageByKey(VK_NEXT);
    AdvanceClock(clock, 100);
    EXPECT_EQ(1, counting->pageRequests);
    EXPECT_TRUE(counting->RepaintDue());
    frameActive = true;
    AdvanceClock(clock, 2000);
    EXPECT_FALSE(counting->RepaintDue());
    if (!flashing)
        GetPublicData()->ClearOptionBits(0x4000000, 0);
}

TEST_F(TableAnswersTest, APushIntoALargeFontTableIsPaintedInTheLargeQuoteFont) {
    // The height of the price's ink in row 1, as the push left the cell painted.
    const auto pushedInkHeight = [this](LONG latest) {
        Deliver(WholeRecordPush("600000", latest, 0));
        platform::testing::RunUntilIdle();
        RECT cell{};
        EXPECT_TRUE(Table()->GetCellRect(1, Table()->FindColumnIndex(10049), &cell));
        // Inside the frame of the change's flash box.
        InflateRect(&cell, -1, -1);
        const COLORREF rise = SettingsColour(9);
        int top = cell.bottom, bottom = cell.top;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                if (platform::WindowPixel(Table()->m_hWnd, {x, y}) == rise) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        return bottom - top;
    };
    Paint();
    const int normal = pushedInkHeight(10400);
    ASSERT_GT(normal, 0);
    Table()->ToggleLargeFont();
    ASSERT_TRUE(Table()->IsLargeFont());
    Paint();
    EXPECT_GT(pushedInkHeight(10500), normal) << "\"表格大字报价字体\" while the push fills the row";
    Table()->ToggleLargeFont();
}

TEST_F(TableAnswersTest, AnAnswerRepaintsOnlyTheCellsItChangedAndTheyLookAsAfterAWholeRepaint) {
    // What the window shows, the table filling it.
    const auto picture = [this] { return platform::testing::WindowPixels(window.m_hWnd); };
    RECT firstRow, secondRow;
    StoreTwoQuotes();
    Table()->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    Paint();
    ASSERT_TRUE(Table()->GetCellRect(1, 0, &firstRow));
    ASSERT_TRUE(Table()->GetCellRect(2, 0, &secondRow));

    // 600000 rises further, falls below its close (a fall's arrow and colour, a narrower price),
    // trades the same; then 600004 starts trading.
    struct Case {
        LONG first, second;
        int changedRow;
    };
    for (const auto& [latest, other, changedRow] :
         {Case{10900, 0, 1}, Case{9950, 0, 1}, Case{9950, 0, 0}, Case{9950, 10100, 2}}) {
        StoredQuote first;
        first.latest = latest;
        first.open = first.high = first.low = latest;
        first.volume = 200000;
        Store("600000", first);
        StoredQuote second;
        second.latest = second.open = second.high = second.low = other;
        Store("600004", second);
        auto* counting = static_cast<PaintCountingTable*>(Table());
        counting->paints = 0;
        Table()->RequestData();
        AdvanceClock(clock, kAskCoalesceMillis);
        if (changedRow == 0) {
            EXPECT_EQ(0, counting->paints) << latest << ": nothing changed, nothing is repainted";
            continue;
        }
        ASSERT_EQ(1, counting->paints) << latest;
        // Only the row of the changed instrument, with what its cells draw past their edges.
        const RECT& row = changedRow == 1 ? firstRow : secondRow;
        EXPECT_GE(counting->lastPainted.top, row.top - 4) << latest;
        EXPECT_LE(counting->lastPainted.bottom, row.bottom + 6) << latest;
        const std::vector<uint32_t> partly = picture();
        Paint();
        EXPECT_TRUE(partly == picture()) << latest << ": the repaint of the changed cells differs";
    }
}

TEST_F(TableAnswersTest, AnyExposedPartOfThePageRepaintsAsAWholeRepaintPaintsIt) {
    StoreTwoQuotes();
    Table()->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    Paint();
    const std::vector<uint32_t> whole = Picture();
    RECT cell;
    ASSERT_TRUE(Table()->GetCellRect(2, 3, &cell));
    // A band over the header and the first rows, one cell, a column crossing every row, a corner
    // reaching past the window, each after a paint of another size, in growing and shrinking order.
    const RECT parts[] = {{0, 0, 900, 60},
                          cell,
                          {cell.left - 3, 0, cell.right + 3, 300},
                          {700, 200, 950, 350},
                          {0, 0, 900, 300},
                          {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}};
    for (const RECT& part : parts) {
        // The window's picture spoilt there, as another window's that lay over it would leave it.
        HDC screen = ::GetDC(Table()->m_hWnd);
        HBRUSH spoil = ::CreateSolidBrush(RGB(12, 200, 34));
        ::FillRect(screen, &part, spoil);
        ::DeleteObject(spoil);
        ::ReleaseDC(Table()->m_hWnd, screen);
        ::InvalidateRect(Table()->m_hWnd, &part, FALSE);
        ::UpdateWindow(Table()->m_hWnd);
        EXPECT_TRUE(whole == Picture())
            << part.left << "," << part.top << "," << part.right << "," << part.bottom;
    }
}

TEST_F(TableAnswersTest, APushDrawsTheCellsItChangedAtOnceAsAWholeRepaintPaintsThem) {
    // The flash boxes are meant to differ from a whole repaint until it comes.
    const bool flashing = GetPublicData()->TestOptionBits(0x4000000, 0) != 0;
    GetPublicData()->ClearOptionBits(0x4000000, 0);
    StoreTwoQuotes();
    Table()->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    // Cells parted by lines, each drawing its own, and cells on plain and alternate rows.
    for (DWORD lines : {kGridBothLines, kGridNoLines}) {
        Table()->ClearStyleFlags(kGridLineStyleMask);
        Table()->ModifyStyleFlags(lines, FALSE);
        Paint();
        // Both rise; the first falls below its close (its arrow and colour, a narrower price); the
        // second follows; both back at the close.
        for (const auto& [first, second] :
             {std::pair<LONG, LONG>{10900, 10100}, {9950, 10100}, {9950, 9800}, {10000, 10000}}) {
            const std::vector<uint32_t> before = Picture();
            Deliver(PushOfBoth(first, second));
            const std::vector<uint32_t> pushed = Picture();
            EXPECT_FALSE(pushed == before) << lines << " " << first << ": the push shows at once";
            Paint();
            EXPECT_TRUE(pushed == Picture()) << lines << " " << first << ": the pushed cells differ";
        }
    }
    if (flashing)
        GetPublicData()->SetOptionBits(0x4000000, 0);
}

TEST_F(TableAnswersTest, APushedPriceChangeFlashesItsCellUntilTheNextPaint) {
    const COLORREF riseBox = SettingsColour(160), fallBox = SettingsColour(161);
    const bool flashing = GetPublicData()->TestOptionBits(0x4000000, 0) != 0;
    GetPublicData()->SetOptionBits(0x4000000, 0);
    GetPublicData()->m_colors[160].colour = RGB(90, 20, 20);
    GetPublicData()->m_colors[161].colour = RGB(20, 90, 20);
    const int priceCol = Table()->FindColumnIndex(10049);
    const int highCol = Table()->FindColumnIndex(10053);
    const auto boxed = [&](int col, COLORREF box) {
        RECT cell{};
        EXPECT_TRUE(Table()->GetCellRect(1, col, &cell));
        return platform::WindowPixel(Table()->m_hWnd, {cell.left + 3, cell.top + 3}) == box;
    };
    Paint();
    Deliver(WholeRecordPush("600000", 10400, 0));
    EXPECT_TRUE(boxed(priceCol, RGB(90, 20, 20))) << "a rise flashes on the rise box at once";
    EXPECT_FALSE(boxed(highCol, RGB(90, 20, 20))) << "only the price and change columns flash";
    Deliver(WholeRecordPush("600000", 10300, 0));
    EXPECT_TRUE(boxed(priceCol, RGB(20, 90, 20))) << "a fall on the fall box";
    Paint();
    EXPECT_FALSE(boxed(priceCol, RGB(20, 90, 20))) << "the next paint shows the cell plain";

    GetPublicData()->ClearOptionBits(0x4000000, 0);
    Deliver(WholeRecordPush("600000", 10500, 0));
    EXPECT_FALSE(boxed(priceCol, RGB(90, 20, 20))) << "the option switches the flash off";
    if (flashing)
        GetPublicData()->SetOptionBits(0x4000000, 0);
    GetPublicData()->m_colors[160].colour = riseBox;
    GetPublicData()->m_colors[161].colour = fallBox;
}

// The price cells of a push flash until the table's repaint two seconds later, which repaints no
// more than what the push could not leave in its lasting look: then the table looks as after a
// whole repaint, whatever moved in between.
TEST_F(TableAnswersTest, TheRepaintAfterAPushTakesOnlyTheFlashBoxesAwayAndLooksAsAWholeRepaint) {
    const bool flashing = GetPublicData()->TestOptionBits(0x4000000, 0) != 0;
    GetPublicData()->SetOptionBits(0x4000000, 0);
    auto* counting = static_cast<PaintCountingTable*>(Table());
    // From the left edge of the price column's reach to the right of the change percent's.
    const auto flashSpan = [this] {
        const int row = Table()->GetVisibleNonFixedCellRange().minRow;
        RECT price{}, percent{};
        EXPECT_TRUE(Table()->GetCellRect(row, Table()->FindColumnIndex(10049), &price));
        EXPECT_TRUE(Table()->GetCellRect(row, Table()->FindColumnIndex(10057), &percent));
        return std::pair<LONG, LONG>{price.left - 16, percent.right + 6};
    };
    const auto clickHeader = [this](WORD columnId) {
        RECT header{};
        ASSERT_TRUE(Table()->GetCellRect(0, Table()->FindColumnIndex(columnId), &header));
        platform::testing::Click(Table()->m_hWnd, {(header.left + header.right) / 2, header.top + 3});
    };
    StoreTwoQuotes();
    Table()->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    Paint();
    struct Case {
        const char* what;
        LONG first, second;
        std::function<void()> before, between;
    };
    const Case cases[] = {
        {"both rows change", 10900, 10100, {}, {}},
        {"one row changes", 9950, 10100, {}, {}},
        {"a scrolled grid",
         10300,
         9900,
         [&] {
             Table()->MoveWindow(0, 0, 900, 3 * Table()->GetRowHeight(1) + Table()->GetRowHeight(0));
             Table()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
             Paint();
         },
         {}},
        // The click repaints the whole table at once, flash boxes and all.
        {"a header click sorts a row to another place", 10200, 9800, {}, [&] { clickHeader(10049); }},
    };
    for (const Case& c : cases) {
        if (c.before)
            c.before();
        Deliver(PushOfBoth(c.first, c.second));
        if (c.between)
            c.between();
        platform::testing::RunUntilIdle();
        counting->paints = 0;
        counting->lastPainted = RECT{};
        AdvanceClock(clock, 2000);
        if (!c.between) {
            EXPECT_EQ(1, counting->paints) << c.what << ": the flash boxes are taken away";
            const auto [left, right] = flashSpan();
            EXPECT_GE(counting->lastPainted.left, left)
                << c.what << ": cells drawn at once are not repainted";
            EXPECT_LE(counting->lastPainted.right, right) << c.what;
        }
        const std::vector<uint32_t> partly = Picture();
        Paint();
        EXPECT_TRUE(partly == Picture()) << c.what << ": the repaint after the push differs from a whole one";
    }
    if (!flashing)
        GetPublicData()->ClearOptionBits(0x4000000, 0);
}

TEST_F(TableAnswersTest, APushThatChangesNoShownValueInvalidatesNothing) {
    const bool wasFlashing = GetPublicData()->TestOptionBits(0x4000000, 0) != 0;
    auto* counting = static_cast<PaintCountingTable*>(Table());
    for (bool flashing : {false, true}) {
        if (flashing)
            GetPublicData()->SetOptionBits(0x4000000, 0);
        else
            GetPublicData()->ClearOptionBits(0x4000000, 0);
        const std::vector<BYTE> push = WholeRecordPush("600000", flashing ? 10600 : 10700, 0);
        Deliver(push);
        AdvanceClock(clock, 2000);
        counting->paints = 0;
        Deliver(push);
        RECT pending{};
        EXPECT_FALSE(::GetUpdateRect(Table()->m_hWnd, &pending, FALSE)) << flashing;
        AdvanceClock(clock, 2000);
        EXPECT_EQ(0, counting->paints) << flashing << ": the same values again repaint nothing";
    }
    if (wasFlashing)
        GetPublicData()->SetOptionBits(0x4000000, 0);
    else
        GetPublicData()->ClearOptionBits(0x4000000, 0);
}

TEST_F(TableAnswersTest, ASortedPageFillsInTheServersRankingOrder) {
    const std::pair<const char*, LONG> latest[] = {{"600000", 10200}, {"600004", 10500}, {"500001", 9900},
                                                   {"500002", 10100}, {"500003", 9800},  {"600036", 10300}};
    for (const auto& [code, price] : latest) {
        StoredQuote quote;
        quote.open = quote.high = quote.low = 10000;
        quote.latest = price;
        Store(code, quote);
    }
    auto* page = static_cast<OnePageTable*>(Table());
    page->ShowPage(1, 4);
    page->SetSortColumn(page->FindColumnIndex(10057), FALSE);
    page->RequestData();
    AdvanceClock(clock, kAskCoalesceMillis);
    // Ranked by hand: 600004 +5%, 600036 +3%, 600000 +2%, 500002 +1%.
    const char* expected[] = {"600004", "600036", "600000", "500002"};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(CString(expected[row - 1]), Row(row)[10058]) << row;
    EXPECT_EQ(CString("+5.00"), Row(1)[10057]);
    EXPECT_EQ(CString("+1.00"), Row(4)[10057]);

    // While the server sorts, the page is asked again every 5 seconds, sent at once.
    const size_t sent = frame.sent.size();
    AdvanceClock(clock, 4999);
    EXPECT_EQ(sent, frame.sent.size());
    AdvanceClock(clock, 1);
    ASSERT_GT(frame.sent.size(), sent);
    const std::vector<BYTE>& again = frame.sent.back();
    const std::string bytes(again.begin(), again.end());
    EXPECT_NE(std::string::npos, bytes.find(std::string("\x03\x02", 2))) << "the sort request rides in it";
}

TEST_F(TableAnswersTest, AServerTotalBeyondTheListMakesRoomForEveryRankedInstrument) {
    auto* page = static_cast<OnePageTable*>(Table());
    page->ShowPage(1, 4);
    page->SetSortColumn(page->FindColumnIndex(10057), FALSE);
    for (const auto& [total, size] : {std::pair<WORD, int>{7, 8}, {0, 8}, {30, 31}}) {
        Deliver(SortAnswerOfOne("600036", total));
        EXPECT_EQ(size, page->GetCodeList().GetSize()) << total;
        EXPECT_EQ(CString("600036"), Row(1)[10058]);
    }
    // In a paged grid, one record where four rows were asked ends the pages there.
    page->GetDisplayParam().paged = TRUE;
    page->ShowPage(1, 4);
    Deliver(SortAnswerOfOne("600000", 0));
    EXPECT_EQ(1, page->GetCurPageInfo()->last);
    EXPECT_EQ(1, page->GetPageCount());
}

TEST_F(TableAnswersTest, CountedEntriesAreFoundOnlyWithinTheAnswer) {
    // Entries of 12 bytes and 24 per element: 600004 with 3 elements, 600000 with 1, then 600036
    // claiming more elements than the bytes that came.
    std::vector<BYTE> answer(20 + 84 + 36 + 12 + 24, 0);
    const int entries = 3;
    std::memcpy(answer.data() + 16, &entries, 4);
    const std::tuple<const char*, int, int> laid[] = {
        {"600004", 3, 20}, {"600000", 1, 104}, {"600036", 50, 140}};
    for (const auto& [code, elements, at] : laid) {
        const CodeInfo info = Shanghai(code);
        std::memcpy(answer.data() + at, &info, 8);
        std::memcpy(answer.data() + at + 8, &elements, 4);
    }
    const int size = static_cast<int>(answer.size());
    EXPECT_EQ(0, Table()->FindStockOffsetInAnswer(answer.data(), size, list[1]));
    EXPECT_EQ(84, Table()->FindStockOffsetInAnswer(answer.data(), size, list[0]));
    EXPECT_EQ(-1, Table()->FindStockOffsetInAnswer(answer.data(), size, list[5])) << "overruns the packet";
    EXPECT_EQ(-1, Table()->FindStockOffsetInAnswer(answer.data(), 20 + 84 + 20, list[0])) << "cut short";
    EXPECT_EQ(-1, Table()->FindStockOffsetInAnswer(nullptr, size, list[0]));
    // Without an instrument, the focus row's.
    Table()->SetFocusCell(2, Table()->GetFixedColumnCount());
    EXPECT_EQ(list[1], Table()->GetFocusStock());
    EXPECT_EQ(0, Table()->FindStockOffsetInAnswer(answer.data(), size, nullptr));
}

TEST_F(TableAnswersTest, RecordsOfAnInstrumentAreFoundWithinTheAnswer) {
    // Three stock entries of 32 + 112 bytes: 600004, 600000, 600004.
    const BYTE* record = nullptr;
    std::vector<BYTE> answer(20 + 3 * 144, 0);
    const WORD type = 0x0201;
    std::memcpy(answer.data(), &type, 2);
    answer[16] = 3;
    for (int i = 0; i < 3; ++i)
        std::memcpy(answer.data() + 20 + 144 * i, &list[i == 1 ? 0 : 1]->code, 8);
    EXPECT_EQ(1, Table()->FindStockRecordInAnswer(answer.data(), static_cast<int>(answer.size()), &record,
                                                  list[0], nullptr));
    EXPECT_EQ(answer.data() + 20 + 144, record);
    std::vector<const BYTE*> all;
    EXPECT_EQ(2, Table()->FindStockRecordInAnswer(answer.data(), static_cast<int>(answer.size()), nullptr,
                                                  list[1], &all));
    EXPECT_EQ(-1, Table()->FindStockRecordInAnswer(answer.data(), static_cast<int>(answer.size()), nullptr,
                                                   list[2], nullptr));
}

} // namespace

namespace {

// Notes what reaches the quote-answer step: the answer's type and the record count handed over.
class AnswerNotingTable : public CUOGridTable {
public:
    void OnQuoteAnswer(const BYTE* packet, int length, int count) override {
        WORD type = 0;
        std::memcpy(&type, packet, 2);
        heard.emplace_back(type, count);
        CUOGridTable::OnQuoteAnswer(packet, length, count);
    }
    std::vector<std::pair<WORD, int>> heard;
};

// An answer to the table of the given type and length, with a 32-bit word at 144 when it fits.
std::vector<BYTE> MarketAnswer(const CUOGridTable& table, WORD type, size_t length, int32_t atCount,
                               const CodeInfo* firstEntry = nullptr) {
    std::vector<BYTE> answer(length, 0);
    const DWORD token = table.GetRequesterToken();
    std::memcpy(answer.data(), &type, 2);
    answer[2] = CurrentAskSerial();
    std::memcpy(answer.data() + 4, &token, 4);
    if (length >= 148)
        std::memcpy(answer.data() + 144, &atCount, 4);
    if (firstEntry != nullptr && length >= 28) {
        answer[16] = 1;
        std::memcpy(answer.data() + 20, firstEntry, 8);
    }
    return answer;
}

int Deliver(CUOGridTable& table, const std::vector<BYTE>& packet) {
    CommNotifyRecord record = WholePacketRecord(packet);
    return table.TakeAnswerRecord(&record);
}

TEST_F(GridTableTest, MarketRecordAnswersReachTheQuoteStepWithTheirOwnCount) {
    AnswerNotingTable noting;
    struct Case {
        WORD type;
        size_t length;
        int32_t count;
        std::vector<std::pair<WORD, int>> heard;
    };
    const Case cases[] = {
        {0x0901, 148 + 3 * 24, 3, {{0x0901, 3}}},
        {0x0901, 148, 0, {}},
        {0x0901, 148, -2, {}},
        {0x0901, 147, 0, {}}, // the count itself lies beyond the answer
        {0x0606, 40, 0, {{0x0606, 0}}},
        {0x0207, 40, 0, {{0x0207, 0}}},
    };
    for (const Case& c : cases) {
        noting.heard.clear();
        std::vector<BYTE> answer = MarketAnswer(noting, c.type, c.length, c.count);
        if (c.length == 147) {
            answer.resize(150, 0);
            const int32_t three = 3;
            std::memcpy(answer.data() + 144, &three, 4);
            answer.resize(147);
        }
        Deliver(noting, answer);
        EXPECT_EQ(c.heard, noting.heard) << std::hex << c.type << " of " << std::dec << c.length;
    }
    // Another requester's answer is not this table's.
    noting.heard.clear();
    std::vector<BYTE> foreign = MarketAnswer(noting, 0x0901, 148 + 24, 1);
    foreign[4] ^= 0xFF;
    Deliver(noting, foreign);
    EXPECT_TRUE(noting.heard.empty());
}

TEST_F(GridTableTest, ATableWithoutItsOwnReadingFillsNoRowFromMarketRecords) {
    MakeColumns({10047, 10058, 10049}, 0);
    ShowTable();
    StockUserInfo* listed[] = {&stocks[0]};
    ListCodes(listed, 1);
    const int price = Table()->FindColumnIndex(10049);
    ASSERT_EQ(CString(""), Table()->GetItemText(1, price));
    // Bytes at 20 that would read as a real-time entry of the listed instrument.
    Deliver(*Table(), MarketAnswer(*Table(), 0x0901, 148 + 2 * 24, 2, &stocks[0].code));
    EXPECT_EQ(CString(""), Table()->GetItemText(1, price));
    // The same bytes as a quote answer do fill the row: the instrument is found.
    Deliver(*Table(), MarketAnswer(*Table(), kQuoteAskType, 148 + 2 * 24, 2, &stocks[0].code));
    EXPECT_NE(CString(""), Table()->GetItemText(1, price));
}

} // namespace
