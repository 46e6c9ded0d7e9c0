// A market list over the demo market, as a user sees it offline: the store the demo generator wrote
// is opened as at an offline start, the page frame hands every request container to the local
// connection, and the connection's answers come back to the table as "ZOV Comm Data". Every cell is
// checked against a text worked out by hand from the stored quote record: a Shanghai A share's, and
// a Hong Kong stock's, whose volumes the table shows in its own board lots.
#include "common/config/comm_notify_test_support.h"
#include "common/config/server_record.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/store_answer.h"
#include "common/store/uo_disk_communication.h"
#include "common/store/uo_trend_file.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/grid/demo_store_table_test_support.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/packet_field_test_support.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/settings/value_format.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/pointer_token.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

// Its own namespace: the test folder is compiled in batches that share file-local names.
namespace demo_list_test {

using platform::testing::AdvanceClock;
using platform::testing::RunUntilIdle;

constexpr WORD kCode = 10058, kName = 10047, kPrice = 10049, kChange = 10050, kChangeRatio = 10057,
               kOpen = 10048, kHigh = 10053, kLow = 10054, kPreviousClose = 10059, kVolume = 10171,
               kLastVolume = 10052, kAmplitude = 10070, kBidVolume = 10160, kAskVolume = 10161;
const WORD kListColumns[] = {kCode, kName, kPrice,         kChange, kChangeRatio, kOpen,
                             kHigh, kLow,  kPreviousClose, kVolume, kLastVolume,  kAmplitude};
constexpr int kRowsShown = 25;

// The quote list as the quote report builds it: the own selection's column set, the list of its
// parameter from the page frame shown page by page, and a request for the page on every redraw.
class DemoListTable : public CUOGridTable {
public:
    explicit DemoListTable(std::vector<WORD> shown) : columns(std::move(shown)) {
        GetDisplayParam().paged = TRUE;
    }
    void ResetColumnIndexMap(const CString& /*name*/) override {
        RemoveColumns(-1, -1);
        SetCurrentColGroup("自选");
        for (WORD id : columns)
            AddColumn(id);
        BuildColumnIndexMap();
    }
    void LoadList(CPageFrameBase& frame) {
        ClearCodeList();
        m_codeList.SetSize(GetFixedRowCount());
        int count = 0;
        int position = 0;
        std::vector<StockUserInfo*> list;
        frame.FillStockList(&m_tableParam, &count, &list, &position);
        for (StockUserInfo* stock : list)
            m_codeList.Add(stock);
        TableUpdateParam update;
        update.flags = kTableUpdateAppendCodes;
        ApplyTableUpdate(&update);
    }
    void RequestPageData(int /*a*/, int /*b*/) override { RequestData(); }

    const std::vector<WORD> columns;
};

// The page frame: the list query is the program's own, and each request container goes to the local
// store's connection, whose answers reach the table.
class LocalStoreFrame : public CPageFrameBase {
public:
    void SendPacket(const BYTE* packet, int length, DWORD, int) override {
        containers.emplace_back(packet, packet + length);
#pragma pack(push, 1)
        struct {
            WORD operation;
            DWORD value;
            DWORD length;
            DWORD bytesToken;
            DWORD readLocal;
        } record{kSendRequestWithFlag, 0, static_cast<DWORD>(length), 0, 1};
#pragma pack(pop)
        static_assert(sizeof(record) == kStoreRecordSize);
        record.bytesToken = platform::PointerToken(const_cast<BYTE*>(packet));
        answered.push_back(GetUODiskCommunication().SendData(connection, &record, sizeof(record)));
        platform::ReleasePointerToken(record.bytesToken);
    }
    DWORD connection = 0;
    std::vector<std::vector<BYTE>> containers;
    std::vector<int> answered;
};

// A stored quote: the trade tallies, then the stock body.
struct StoredQuote {
    TradeTally tally{};
    StockQuoteRecord body{};
};
static_assert(sizeof(TradeTally) == kSupplementaryQuoteSize &&
              sizeof(StockQuoteRecord) == kRealTimeQuoteCopied);

std::string Signed(long long value, long long reference, const std::string& number) {
    return (value > reference ? "+" : value < reference ? "-" : " ") + number;
}

std::string Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// The texts of a Shanghai A share's row (prices in thousandths, shown with two decimals), worked out
// from the stored record and the instrument's previous close.
std::map<WORD, std::string> HandTexts(const StockUserInfo& stock, const StoredQuote& quote) {
    const std::string zero = static_cast<LPCSTR>(GetZeroValueText());
    const long long close = stock.prevClose;
    const QuotePriceHead& p = quote.body.prices;
    const auto price = [&](long long value) {
        return value == 0 ? zero : Signed(value, close, Fixed2(static_cast<double>(value) / 1000));
    };
    std::map<WORD, std::string> texts;
    texts[kCode] = std::string(stock.code.code, 6);
    texts[kName] = static_cast<LPCSTR>(stock.GetName());
    texts[kPrice] = price(p.latest);
    texts[kOpen] = price(p.open);
    texts[kHigh] = price(p.high);
    texts[kLow] = price(p.low);
    texts[kPreviousClose] = price(close);
    const long long change = p.latest - close;
    if (p.latest == close) {
        texts[kChange] = "0.00";
        texts[kChangeRatio] = "0.00";
    } else if (p.latest == 0) {
        texts[kChange] = zero;
        texts[kChangeRatio] = zero;
    } else {
        texts[kChange] = Signed(change, 0, Fixed2(std::abs(static_cast<double>(change)) / 1000));
        texts[kChangeRatio] = Signed(change, 0, Fixed2(std::abs(static_cast<double>(change) * 100 / close)));
    }
    const unsigned long volume = quote.body.totalVolume;
    char text[64];
    if (volume == 0)
        texts[kVolume] = zero;
    else if (volume < 100000)
        texts[kVolume] = std::to_string(volume);
    else {
        std::snprintf(text, sizeof(text), volume < 100000000 ? "%.2f万" : "%.2f亿",
                      volume < 100000000 ? volume / 1e4 : volume / 1e8);
        texts[kVolume] = text;
    }
    const long long hands = quote.tally.lastVolume / std::max<LONG>(1, quote.body.hand);
    texts[kLastVolume] = hands == 0 ? zero : "+" + std::to_string(hands);
    const long long range = static_cast<long long>(p.high - p.low) * 100;
    texts[kAmplitude] = range == 0 || close == 0 ? zero : " " + Fixed2(static_cast<double>(range) / close);
    return texts;
}

double HandChangeRatio(const StockUserInfo& stock, const StoredQuote& quote) {
    const LONG latest = quote.body.prices.latest;
    return latest == 0 || stock.prevClose == 0 ? 0 : (latest - stock.prevClose) * 100.0 / stock.prevClose;
}

class DemoListTest : public DemoStoreTableTest {
protected:
    void SetUp() override {
        // An offline start: the tables are read from the store's files.
        DemoStoreTableTest::SetUp();
        if (HasFatalFailure())
            return;
        bourse = GetBourseInfo(listMarket & 0xFFF0);
        ASSERT_NE(nullptr, bourse);
        ASSERT_TRUE(OpenBourseTrendFile(bourse, FALSE));

        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 900)));
        frame = new LocalStoreFrame;
        ASSERT_TRUE(frame->Create(nullptr, "行情", WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 880), main));
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "页", WS_CHILD | WS_VISIBLE, 0, 0, 980, 880, frame->m_hWnd, nullptr));
        ASSERT_TRUE(
            inner.CreateEx(0, nullptr, "表", WS_CHILD | WS_VISIBLE, 0, 0, 980, 880, host.m_hWnd, nullptr));
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(frame); });
        services.Fill(GetGridFrameHooks().childFrameOf,
                      [this](const CWnd*) { return static_cast<CWnd*>(frame); });

        auto owned = std::make_unique<DemoListTable>(listColumns);
        list = owned.get();
        StockLinkParam param{};
        param.type = 130;
        param.flags = 0x8100;
        param.code.market = listMarket;
        list->SetTableParam(&param);
        TableUpdateParam update;
        list->ApplyTableUpdate(&update);
        platform::SetTextAntialiasing(false);
        ASSERT_NE(0, list->Create(RECT{0, 0, 980, 880}, &inner, 100));
        shown = owned.release();
        RunUntilIdle();

        ServerRecord record;
        ClearServerRecord(record);
        record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(list->m_hWnd));
        const DWORD handleToken = platform::PointerToken(&frame->connection);
        record.dwHandleAddress = handleToken;
        ASSERT_EQ(1, GetUODiskCommunication().Connect(&record));
        platform::ReleasePointerToken(handleToken);

        // The page area holds 25 rows: the page frame is sized to them.
        list->LoadList(*frame);
        const int rowHeight = list->GetRowHeight(1);
        const int fixed = list->GetFixedRowsHeight();
        const int frameHeight = 3 * fixed + 8 + kRowsShown * rowHeight + rowHeight / 2;
        frame->MoveWindow(0, 0, 980, frameHeight);
        host.MoveWindow(0, 0, 980, frameHeight);
        inner.MoveWindow(0, 0, 980, frameHeight);
        list->MoveWindow(0, 0, 980, frameHeight);
        list->LoadList(*frame);
        RunUntilIdle();
        ASSERT_EQ(kRowsShown, list->GetRowsPerSection());
        for (INT_PTR i = 1; i < list->GetCodeList().GetSize(); ++i)
            listed.push_back(list->GetCodeList()[i]);
    }
    void TearDown() override {
        GetUODiskCommunication().ReleaseConnection(frame != nullptr ? frame->connection : 0);
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        RunUntilIdle();
        shown = nullptr;
        DemoStoreTableTest::TearDown();
    }

    // The market file's record: its head, the trade tallies, then the body of the market's layout.
    template <class Body> void ReadStored(const StockUserInfo* stock, TradeTally* tally, Body* body) {
        std::vector<BYTE> record(kQuoteRecordSize, 0);
        EXPECT_EQ(1, bourse->trendFile->ReadStockRecord(&stock->code, record.data(), kQuoteRecordSize));
        std::memcpy(tally, record.data() + kSupplementaryQuoteOffset, sizeof(*tally));
        std::memcpy(body, record.data() + kRealTimeQuoteOffset, sizeof(*body));
    }
    StoredQuote Stored(const StockUserInfo* stock) {
        StoredQuote quote;
        ReadStored(stock, &quote.tally, &quote.body);
        return quote;
    }
    std::map<WORD, std::string> Row(int row) {
        std::map<WORD, std::string> texts;
        for (WORD id : listColumns)
            texts[id] = static_cast<LPCSTR>(list->GetItemText(row, list->FindColumnIndex(id)));
        return texts;
    }
    // Sends what the table asked for: the page key's wait, then the request batch's.
    void Settle() {
        AdvanceClock(clock, kGridPageKeySettleMs);
        AdvanceClock(clock, kAskCoalesceMillis);
        RunUntilIdle();
    }
    void Key(UINT key) { ::SendMessage(list->m_hWnd, WM_KEYDOWN, key, 0); }
    // The codes of a 0x0E05 or 0x0201 request.
    static std::vector<std::string> AskedCodes(const std::vector<BYTE>& request) {
        SHORT count = 0;
        std::memcpy(&count, request.data() + 16, 2);
        std::vector<std::string> codes;
        for (int i = 0; i < count && 20 + 8 * (i + 1) <= static_cast<int>(request.size()); ++i)
            codes.emplace_back(reinterpret_cast<const char*>(request.data()) + 20 + 8 * i + 2, 6);
        return codes;
    }
    std::vector<std::string> PageCodes(int page) {
        std::vector<std::string> codes;
        for (int i = page * kRowsShown;
             i < std::min<int>((page + 1) * kRowsShown, static_cast<int>(listed.size())); ++i)
            codes.emplace_back(listed[static_cast<size_t>(i)]->code.code, 6);
        return codes;
    }
    void ExpectRowsAsStored(int rows, const char* when) {
        for (int row = 1; row <= rows; ++row) {
            StockUserInfo* stock = list->GetStockByRow(row);
            ASSERT_NE(nullptr, stock) << when << " row " << row;
            EXPECT_EQ(HandTexts(*stock, Stored(stock)), Row(row)) << when << " row " << row;
        }
    }
    size_t SentOf(WORD type) { return RequestsOfType(frame->containers, type).size(); }

    // The market listed and the columns shown; a fixture of another market sets them first.
    WORD listMarket = 0x1101;
    std::vector<WORD> listColumns{std::begin(kListColumns), std::end(kListColumns)};
    CUOBourseInfo* bourse = nullptr;
    CMDIFrameWnd* main = nullptr;
    LocalStoreFrame* frame = nullptr;
    CWnd host;
    CWnd inner;
    DemoListTable* list = nullptr;
    std::vector<StockUserInfo*> listed;
    ServiceSet services;
};

TEST_F(DemoListTest, TheVisibleRowsShowTheStoredQuotesAskedEitherWay) {
    ASSERT_GT(listed.size(), static_cast<size_t>(2 * kRowsShown));
    list->RequestData();
    Settle();
    const auto asks = RequestsOfType(frame->containers, kQuoteAskType);
    ASSERT_EQ(1u, asks.size());
    EXPECT_EQ(PageCodes(0), AskedCodes(asks[0]));
    EXPECT_EQ(list->GetRequesterToken(), reinterpret_cast<const AskDataHead*>(asks[0].data())->key);
    ExpectRowsAsStored(kRowsShown, "0x0E05");

    // Rise and fall colours: a risen and a fallen stock of the page, read from the pixels.
    list->Invalidate(FALSE);
    RunUntilIdle();
    int risen = -1, fallen = -1;
    for (int row = 1; row <= kRowsShown; ++row) {
        const StoredQuote quote = Stored(list->GetStockByRow(row));
        const LONG close = list->GetStockByRow(row)->prevClose;
        if (quote.body.prices.latest > close && risen < 0)
            risen = row;
        if (quote.body.prices.latest != 0 && quote.body.prices.latest < close && fallen < 0)
            fallen = row;
    }
    ASSERT_GT(risen, 0);
    ASSERT_GT(fallen, 0);
    const int priceCol = list->FindColumnIndex(kPrice);
    EXPECT_GT(CountInCell(risen, priceCol, SettingsColour(9)), 0);
    EXPECT_EQ(0, CountInCell(risen, priceCol, SettingsColour(10)));
    EXPECT_GT(CountInCell(fallen, priceCol, SettingsColour(10)), 0);
    EXPECT_EQ(0, CountInCell(fallen, priceCol, SettingsColour(9)));

    // The same rows asked as a quote list give the same cells.
    for (int row = 1; row <= kRowsShown; ++row)
        for (int col = list->GetFixedColumnCount(); col < list->GetColumnCount(); ++col)
            list->SetItemText(row, col, "");
    std::vector<StockUserInfo*> rows;
    for (int row = 1; row <= kRowsShown; ++row)
        rows.push_back(list->GetStockByRow(row));
    std::vector<AskPacket> packets{MakeQuoteListRequest(NextAskSerial(1), list->GetRequesterToken(), rows)};
    SendAskBatch(CurrentAskSerial(), packets, {}, kAskNoSubscriptions | kAskSendAtOnce);
    RunUntilIdle();
    ASSERT_EQ(1u, SentOf(0x0201));
    ExpectRowsAsStored(kRowsShown, "0x0201");
}

TEST_F(DemoListTest, EachPageIsAskedForOnceAndShowsItsKeptCellsWhenTurnedBackTo) {
    list->RequestData();
    Settle();
    const std::map<WORD, std::string> firstRow = Row(1);

    Key(VK_NEXT);
    EXPECT_EQ(1 + kRowsShown, list->GetCurPageInfo()->first);
    EXPECT_EQ(std::string(listed[kRowsShown]->code.code, 6), Row(1)[kCode]);
    EXPECT_EQ("", Row(1)[kPrice]) << "no answer yet for the second page";
    Settle();
    auto asks = RequestsOfType(frame->containers, kQuoteAskType);
    ASSERT_EQ(2u, asks.size());
    EXPECT_EQ(PageCodes(1), AskedCodes(asks[1]));
    ExpectRowsAsStored(kRowsShown, "second page");

    Key(VK_PRIOR);
    EXPECT_EQ(1, list->GetCurPageInfo()->first);
    EXPECT_EQ(firstRow, Row(1)) << "the kept cells before the answer";
    Settle();
    EXPECT_EQ(3u, SentOf(kQuoteAskType));
}

TEST_F(DemoListTest, ChangeRatioIsRankedByTheServerAndNamesHere) {
    list->RequestData();
    Settle();
    // 涨幅%, descending, ranked by the store over the whole market.
    list->SetSortColumn(list->FindColumnIndex(kChangeRatio), FALSE);
    list->RequestPageData(0, 0);
    Settle();
    const auto sorts = RequestsOfType(frame->containers, kSortAskType);
    ASSERT_EQ(1u, sorts.size());
    // Three units of descriptor: scope, the page's start and rows, descending, the column, n 0.
    const auto word = [&](int at) { return PacketField<WORD>(sorts[0], at); };
    EXPECT_EQ(20u + 8 * 3, sorts[0].size());
    EXPECT_EQ((std::vector<int>{3, 6, 0x1101, 0, kRowsShown, 1, kChangeRatio, 0}),
              (std::vector<int>{word(16), word(18), word(20), word(22), word(24), sorts[0][26],
                                static_cast<int>(PacketField<DWORD>(sorts[0], 28)), word(32)}));
    std::vector<double> ranked;
    for (StockUserInfo* stock : listed)
        ranked.push_back(HandChangeRatio(*stock, Stored(stock)));
    std::sort(ranked.begin(), ranked.end(), std::greater<double>());
    // The ranking is told apart to the hundredth of a per cent the column shows.
    const auto shownPlaces = [](double ratio) { return std::lround(ratio * 100); };
    for (int row = 1; row <= kRowsShown; ++row) {
        StockUserInfo* stock = list->GetStockByRow(row);
        ASSERT_NE(nullptr, stock) << row;
        EXPECT_EQ(shownPlaces(ranked[static_cast<size_t>(row - 1)]),
                  shownPlaces(HandChangeRatio(*stock, Stored(stock))))
            << row;
        EXPECT_EQ(HandTexts(*stock, Stored(stock)), Row(row)) << row;
    }

    // While the server ranks the page it is asked again every five seconds, sent at once.
    const size_t rankedAsks = SentOf(kSortAskType);
    AdvanceClock(clock, 4999);
    RunUntilIdle();
    EXPECT_EQ(rankedAsks, SentOf(kSortAskType));
    AdvanceClock(clock, 1);
    RunUntilIdle();
    EXPECT_EQ(rankedAsks + 1, SentOf(kSortAskType));

    // 名称: the whole list sorted here, the page's quotes asked as for an unsorted table.
    const size_t sortsBefore = SentOf(kSortAskType);
    const size_t quotesBefore = SentOf(kQuoteAskType);
    // As the quote report does on a new sort column: the list is loaded afresh first.
    list->LoadList(*frame);
    list->SetSortColumn(list->FindColumnIndex(kName), TRUE);
    list->RequestPageData(0, 0);
    Settle();
    EXPECT_EQ(sortsBefore, SentOf(kSortAskType));
    EXPECT_EQ(quotesBefore + 1, SentOf(kQuoteAskType));
    std::vector<std::string> names;
    for (StockUserInfo* stock : listed)
        names.emplace_back(static_cast<LPCSTR>(stock->GetName()));
    std::sort(names.begin(), names.end());
    for (int row = 1; row <= kRowsShown; ++row)
        EXPECT_EQ(names[static_cast<size_t>(row - 1)], Row(row)[kName]) << row;
    ExpectRowsAsStored(kRowsShown, "by name");
}

TEST_F(DemoListTest, APushChangesItsRowAloneInTheRiseOrFallColours) {
    list->RequestData();
    Settle();
    // A stock trading below its previous close: its price is drawn in the fall colour until a push
    // raises it.
    int row = 1;
    while (row < kRowsShown &&
           !(Stored(list->GetStockByRow(row)).body.prices.latest > 100 &&
             Stored(list->GetStockByRow(row)).body.prices.latest + 100 < list->GetStockByRow(row)->prevClose))
        ++row;
    StockUserInfo* stock = list->GetStockByRow(row);
    ASSERT_NE(nullptr, stock);
    ASSERT_EQ('-', Row(row)[kPrice][0]);
    std::vector<std::map<WORD, std::string>> before;
    for (int r = 1; r <= kRowsShown; ++r)
        before.push_back(Row(r));
    list->Invalidate(FALSE);
    RunUntilIdle();

    const int priceCol = list->FindColumnIndex(kPrice);
    StoredQuote quote = Stored(stock);
    ASSERT_NE(0, quote.body.prices.latest);
    // A trade above the price shown, then one below it.
    for (const LONG move : {+50, -100}) {
        quote.body.prices.latest += move;
        quote.body.prices.high = std::max(quote.body.prices.high, quote.body.prices.latest);
        quote.body.prices.low = std::min(quote.body.prices.low, quote.body.prices.latest);
        quote.body.totalVolume += 1000;
        quote.tally.lastVolume = 1000;
        std::vector<BYTE> push(20 + sizeof(RealTimeEntryHead) + sizeof(StockQuoteRecord), 0);
        const WORD type = 0x0A01;
        std::memcpy(push.data(), &type, 2);
        push[2] = static_cast<BYTE>(CurrentAskSerial() + 9);
        push[16] = 1;
        RealTimeEntryHead head{};
        head.code = stock->code;
        head.tally = quote.tally;
        std::memcpy(push.data() + 20, &head, sizeof(head));
        std::memcpy(push.data() + 20 + sizeof(head), &quote.body, sizeof(quote.body));
        DeliverWholePacket(*list, push);

        EXPECT_EQ(HandTexts(*stock, quote), Row(row)) << move;
        for (int r = 1; r <= kRowsShown; ++r)
            if (r != row) {
                EXPECT_EQ(before[static_cast<size_t>(r - 1)], Row(r)) << move << " row " << r;
            }
        // The changed cells are painted with the next turn of the message loop, not with the
        // table's timed repaint.
        RunUntilIdle();
        EXPECT_EQ('-', Row(row)[kPrice][0]) << "still below the close";
        EXPECT_GT(CountInCell(row, priceCol, SettingsColour(move > 0 ? 9 : 10)), 0) << move;
        EXPECT_EQ(0, CountInCell(row, priceCol, SettingsColour(move > 0 ? 10 : 9))) << move;
    }
}

// A Hong Kong market list: the volumes of the bid, the ask and the last trade are shown in lots of
// each stock's own board lot.
class DemoHongKongListTest : public DemoListTest {
protected:
    DemoHongKongListTest() {
        listMarket = 0x2100;
        listColumns = {kCode, kName, kBidVolume, kAskVolume, kLastVolume};
    }
};

// A volume of shares in lots as the table writes it: signed, the zero text for less than a lot.
std::string LotsText(DWORD shares, LONG lot) {
    const long long lots = shares / std::max<LONG>(1, lot);
    return lots == 0 ? std::string(static_cast<LPCSTR>(GetZeroValueText())) : "+" + std::to_string(lots);
}

TEST_F(DemoHongKongListTest, VolumesAreShownInEachStocksBoardLots) {
    ASSERT_FALSE(listed.empty());
    list->RequestData();
    Settle();
    ASSERT_EQ(1u, SentOf(kQuoteAskType));
    const int rows = std::min<int>(kRowsShown, static_cast<int>(listed.size()));
    std::set<LONG> lots;
    int traded = 0;
    for (int row = 1; row <= rows; ++row) {
        const StockUserInfo* stock = list->GetStockByRow(row);
        ASSERT_NE(nullptr, stock) << row;
        TradeTally tally{};
        HKQuoteRecord quote{};
        ReadStored(stock, &tally, &quote);
        const int at = model.Find(stock->code.market, DemoCodeText(stock->code));
        ASSERT_GE(at, 0) << row;
        const LONG lot = model.Instruments()[static_cast<size_t>(at)].lot;
        EXPECT_EQ(quote.hand, lot) << "the record carries the board lot";
        lots.insert(lot);
        traded += quote.bidVolumes[0] >= static_cast<DWORD>(lot) ? 1 : 0;
        const std::map<WORD, std::string> texts = {
            {kCode, std::string(stock->code.code, 6)},
            {kName, static_cast<LPCSTR>(stock->GetName())},
            {kBidVolume, LotsText(quote.bidVolumes[0], lot)},
            {kAskVolume, LotsText(quote.askVolumes[0], lot)},
            {kLastVolume, LotsText(tally.lastVolume, lot)},
        };
        EXPECT_EQ(texts, Row(row)) << row;
    }
    EXPECT_GT(lots.size(), 1u) << "the stocks' board lots differ";
    EXPECT_GT(traded, rows / 2) << "most bids hold a lot or more";
}

} // namespace demo_list_test
