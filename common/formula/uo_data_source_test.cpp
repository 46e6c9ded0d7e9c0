/*
 * Checks the data source from both ends: bars handed to RequestSeries must come back as scaled
 * series, and answers of the host window must lead to the right results. Plain TEST cases work
 * without the host fixture, while the TEST_F cases set answers in the fixture's host object and
 * read the requests it recorded in calls. Many inputs are chosen so that an expected value shows
 * which branch or which load it came from.
 */
#include "common/formula/data_source_host_fixture.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace formula_testing;

namespace {

constexpr LONG kNone = MissingValue;

// The four prices and the amount share one number, so expected values differ between these series
// only through their units.
StockDay DataSourceBar(DWORD date, LONG close, DWORD volume = 0, LONG settlement = 0) {
    StockDay bar{};
    bar.date = date;
    bar.open = bar.high = bar.low = bar.close = close;
    bar.amount = close;
    bar.volume = volume;
    bar.settlement = settlement;
    return bar;
}

// A missing series gives -1.0, so it fails as a mismatch instead of a null read.
double At(const CUODataSource& source, WORD id, int i) {
    const FormulaValue* series = source.GetSeries(id);
    return series ? series[i].value : -1.0;
}

} // namespace

// Bar 0 is complete: 1234 becomes 12.34 with price unit 100 and 123.4 with amount unit 10, and
// volume 1050 becomes 10 by whole-number division. Bars 1 and 2 carry the marker in different
// fields, and settlements of 0 and -5, which both read as missing.
TEST(DataSourceTest, BarsBecomeSeriesInTheirUnits) {
    StockDay bars[] = {DataSourceBar(20260302, 1234, 1050, 1300), DataSourceBar(20260303, kNone, 99, 0),
                       DataSourceBar(20260304, 5, kNone, -5)};
    bars[1].date = 20260303;
    CUODataSource source;
    EXPECT_EQ(source.RequestSeries(bars, 3, 100, 10, 0, 100, 2, FALSE), 1);
    EXPECT_EQ(source.barCount, 3);
    EXPECT_EQ(source.priceDecimals, 2);

    struct Case {
        WORD id;
        int bar;
        double expected;
    } cases[] = {
        {SeriesOpen, 0, 12.34},       {SeriesHigh, 0, 12.34},       {SeriesLow, 0, 12.34},
        {SeriesClose, 0, 12.34},      {SeriesClose, 1, kNone},      {SeriesVolume, 0, 10},
        {SeriesVolume, 1, 0},         {SeriesVolume, 2, kNone},     {SeriesAmount, 0, 123.4},
        {SeriesAmount, 1, kNone},     {SeriesDate, 0, 20260302},    {SeriesSettlement, 0, 13.0},
        {SeriesSettlement, 1, kNone}, {SeriesSettlement, 2, kNone}, {SeriesClose, 2, 0.05},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(At(source, c.id, c.bar), c.expected) << "id " << c.id << " bar " << c.bar;
    EXPECT_EQ(source.GetSeries(SeriesClose)[0].flags, MissingValue);
    // 9 lies past SeriesSettlement, so RequestSeries never made an entry for it.
    EXPECT_EQ(source.GetSeries(9), nullptr);

    // Units of 0 and negative decimals keep what was stored.
    source.RequestSeries(bars, 1, 0, 0, 0, 0, -1, FALSE);
    EXPECT_DOUBLE_EQ(At(source, SeriesClose, 0), 12.34);
    EXPECT_EQ(source.priceDecimals, 2);

    // A load of no bars leaves the entries in the cache but without arrays; ClearSeries then
    // removes the entries themselves.
    source.RequestSeries(bars, 0, 0, 0, 0, 0, -1, FALSE);
    EXPECT_EQ(source.GetSeries(SeriesClose), nullptr);
    source.ClearSeries();
    EXPECT_EQ(source.seriesCache.GetCount(), 0);
}

TEST(DataSourceTest, FiledTradeAndDiskRecordsStayTheirOwners) {
    // Entries point into this stack block: a delete of one by the data source is a fault the
    // address checker reports.
    alignas(8) BYTE owned[2][64] = {};
    JiaoYiKaiAndPing* trade = reinterpret_cast<JiaoYiKaiAndPing*>(owned[0]);
    RetDiskData* disk = reinterpret_cast<RetDiskData*>(owned[1]);
    {
        // The inner block runs the destructor while owned still exists, which covers destruction
        // as well as ClearSeries.
        CUODataSource source;
        EXPECT_EQ(source.tradeRecords.GetCount(), 0);
        EXPECT_EQ(source.diskRecords.GetCount(), 0);
        source.tradeRecords.SetAt("MA", trade);
        source.diskRecords.SetAt(7, disk);
        StockDay bar = DataSourceBar(20260302, 1234);
        source.RequestSeries(&bar, 1, 1, 1, 0, 100, 2, FALSE);
        source.ClearSeries();
        JiaoYiKaiAndPing* foundTrade = nullptr;
        RetDiskData* foundDisk = nullptr;
        EXPECT_TRUE(source.tradeRecords.Lookup("MA", foundTrade));
        EXPECT_TRUE(source.diskRecords.Lookup(7, foundDisk));
        EXPECT_EQ(foundTrade, trade);
        EXPECT_EQ(foundDisk, disk);
    }
}

// Closes of 100 + i and 900 + i tell which load a bar came from. Growing from 100 to 103 with
// append keeps bar 0 at 100 and converts bar 102 to 1002; an equal or smaller count, or append
// FALSE, converts bar 0 again to 900.
TEST(DataSourceTest, AppendConvertsOnlyTheNewBars) {
    std::vector<StockDay> first, second;
    for (int i = 0; i < 103; ++i) {
        first.push_back(DataSourceBar(20200101 + i, 100 + i));
        second.push_back(DataSourceBar(20200101 + i, 900 + i));
    }
    struct Case {
        int previous;
        int now;
        BOOL append;
        double closeOfBar0;
    } cases[] = {{100, 103, TRUE, 100}, {103, 100, TRUE, 900}, {100, 103, FALSE, 900}, {103, 103, TRUE, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.now << " append " << c.append);
        CUODataSource source;
        source.RequestSeries(first.data(), c.previous, 0, 0, 0, 0, 0, FALSE);
        source.RequestSeries(second.data(), c.now, 0, 0, 0, 0, 0, c.append);
        EXPECT_EQ(At(source, SeriesClose, 0), c.closeOfBar0);
        EXPECT_EQ(At(source, SeriesClose, c.now - 1), 900 + c.now - 1);
        EXPECT_EQ(source.bars, second.data());
    }
}

// Types 9 and 40 have no row in the table, so the type itself becomes the unit and the count set
// before the call, 77, must survive.
TEST(DataSourceTest, PeriodTable) {
    struct Case {
        int type;
        int unit;
        int count;
    } cases[] = {{1, 192, 1},   {2, 48, 1},   {3, 48, 3},    {4, 48, 6},   {5, 48, 12},  {6, 16, 1},
                 {7, 16, 7},    {8, 16, 30},  {10, 48, 36},  {11, 48, 24}, {12, 48, 48}, {13, 16, 90},
                 {14, 16, 360}, {15, 192, 3}, {16, 192, 10}, {9, 9, 77},   {40, 40, 77}};
    const DataSourceRequest request = Request(0x1101, "600000");
    for (const Case& c : cases) {
        CUODataSource source;
        source.periodCount = 77;
        source.SetPeriod(&request, c.type);
        EXPECT_EQ(source.periodUnit, c.unit) << c.type;
        EXPECT_EQ(source.periodCount, c.count) << c.type;
        EXPECT_EQ(source.GetRequest()->code, request.code);
    }
    CUODataSource source(&request);
    // A null request clears the instrument given to the constructor, so market 0x1101 becomes 0.
    source.SetPeriod(nullptr, 6);
    EXPECT_EQ(source.GetRequest()->code.market, 0);
}

// The cases cover a host market with low bits set, a lower-case code, trailing blanks, and codes
// that already fit the host's group and must stay.
TEST(DataSourceTest, IndexCodeFollowsTheHostsExchange) {
    struct Case {
        const char* code;
        WORD hostMarket;
        const char* expected;
    } cases[] = {{"1A0001", 0x1201, "2A01"}, {"1a0001", 0x1200, "2A01"},   {"1A0001", 0x1101, "1A0001"},
                 {"2A01", 0x1101, "1A0001"}, {"2A01  ", 0x1100, "1A0001"}, {"2A01", 0x1201, "2A01"}};
    for (const Case& c : cases) {
        const DataSourceRequest hostRequest = Request(c.hostMarket, "000001");
        const DataSourceRequest indexRequest = Request(0x1100, c.code);
        CUODataSource host(&hostRequest), index(&indexRequest);
        index.SetHostSource(&host);
        EXPECT_EQ(index.hostSource, &host);
        CString code = CodeInfoToText(&index.GetRequest()->code);
        code.TrimRight(' ');
        EXPECT_STREQ(code, c.expected) << c.code << " with " << std::hex << c.hostMarket;
    }
}

TEST(DataSourceTest, WithoutHostWindowEveryRequestAnswersNothing) {
    const DataSourceRequest request = Request(0x1101, "600000");
    CUODataSource source(&request), host(&request);
    StockDay bars[] = {DataSourceBar(20260302, 1)};
    // The host source has a bar, so the -1 below can only come from the missing window.
    host.RequestSeries(bars, 1, 0, 0, 0, 0, 0, FALSE);
    source.SetHostSource(&host);
    EXPECT_EQ(source.LoadAlignedToHost(""), -1);
    EXPECT_EQ(source.GetFinanceItem(11157).value, LowestValue);
    EXPECT_EQ(source.GetMarketInfo(), nullptr);
    EXPECT_EQ(CUODataSource::AskHost(HostPriceUnit, &request.code), 0);
}

// The chart has four dates and the index three, of which two match. The load must give four bars,
// scaled by the host's price unit, with MissingValue where the index has no bar.
TEST_F(DataSourceHostTest, IndexBarsAreAlignedToTheHostsDates) {
    const DataSourceRequest hostRequest = Request(0x1201, "000002");
    CUODataSource chart(&hostRequest);
    chart.SetPeriod(&hostRequest, 6);
    StockDay chartBars[] = {DataSourceBar(20260302, 10), DataSourceBar(20260303, 11), DataSourceBar(20260304, 12), DataSourceBar(20260305, 13)};
    chart.RequestSeries(chartBars, 4, 0, 0, 0, 0, 0, FALSE);

    const DataSourceRequest indexRequest = Request(0x1100, "1A0001");
    CUODataSource index(&indexRequest);
    // The chart's market 0x1201 turns 1A0001 into 2A01 here, before anything is requested.
    index.SetHostSource(&chart);
    EXPECT_EQ(index.LoadAlignedToHost(""), 0) << "the host does not know the instrument";

    host.knowsStock = true;
    host.stock.code = Request(0x1200, "2A01").code;
    EXPECT_EQ(index.LoadAlignedToHost(""), -3) << "the host has no bars";

    // The bar of 20260227 precedes the chart and is dropped; 20260303 and 20260305 find no index
    // bar.
    StockDay indexBars[] = {DataSourceBar(20260227, 3000, 5), DataSourceBar(20260302, 3100, 6), DataSourceBar(20260304, 3200, 7)};
    host.hasBars = true;
    host.barAnswer = {indexBars, 3};
    host.priceUnit = 100;
    // Bits above the low 16 must be masked off, leaving 2 decimals.
    host.decimals = 0x70002;
    ASSERT_EQ(index.LoadAlignedToHost(""), 1);

    // Type 6 set on the chart reaches the host as unit 16 and count 1. The unary plus gives the
    // macro a promoted copy of the field.
    EXPECT_EQ(+host.lastBody.periodCount, 1);
    EXPECT_EQ(+host.lastBody.periodUnit, 16);
    // The request carries market 0x1200 from the stock answer, not the 0x1100 the index started
    // with.
    EXPECT_EQ(host.lastBody.code, host.stock.code);
    EXPECT_EQ(host.lastRequest.code, host.stock.code);
    EXPECT_EQ(index.barCount, 4);
    // The aligned array is gone after the load, so no pointer to it may remain.
    EXPECT_EQ(index.bars, nullptr);
    EXPECT_EQ(index.priceDecimals, 2);
    const double closes[] = {31.0, kNone, 32.0, kNone};
    const double dates[] = {20260302, kNone, 20260304, kNone};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(At(index, SeriesClose, i), closes[i]) << i;
        EXPECT_DOUBLE_EQ(At(index, SeriesDate, i), dates[i]) << i;
    }
    EXPECT_EQ(At(index, SeriesVolume, 1), kNone);
    // An unmatched bar has settlement 0 in the aligned array, which the conversion leaves as
    // missing.
    EXPECT_EQ(At(index, SeriesSettlement, 1), kNone);

    // A code given to the load replaces the instrument.
    index.LoadAlignedToHost("399001");
    EXPECT_STREQ(CodeInfoToText(&host.lastBody.code), "399001");
}

TEST_F(DataSourceHostTest, EveryLoadRefreshesExRightsAndFinanceRecord) {
    ChuQuanData event{};
    event.kind = 1;
    event.date = 20250601;
    host.exRights.Add(&event);
    host.hasExRights = true;
    host.hasFinance = true;
    host.finance.valid = 1;
    host.finance.figures[8] = 250.0f;

    const DataSourceRequest request = Request(0x1101, "600000");
    CUODataSource source(&request);
    StockDay bars[] = {DataSourceBar(20260302, 1)};
    source.RequestSeries(bars, 1, 0, 0, 0, 0, 0, FALSE);
    ASSERT_EQ(source.exRights.GetSize(), 1);
    EXPECT_EQ(+source.exRights[0].date, 20250601);
    EXPECT_EQ(+source.financeRecord.figures[8], 250.0f);
    // Guards the access to calls[0], which is the ex-rights request because a load sends that one
    // first.
    ASSERT_GE(host.Count(HostExRights), 1);
    EXPECT_EQ(reinterpret_cast<const CodeInfo*>(host.calls[0].argument)->market, 0x1101);

    // A host without entries keeps the list; without a finance record the copy is zeroed.
    host.hasExRights = false;
    host.hasFinance = false;
    source.RequestSeries(bars, 1, 0, 0, 0, 0, 0, FALSE);
    EXPECT_EQ(source.exRights.GetSize(), 1);
    EXPECT_EQ(+source.financeRecord.valid, 0);
    EXPECT_EQ(+source.financeRecord.figures[8], 0.0f);
}

// 0x1102 takes 12.5 and 0x1101 takes 40, each times 100. The two index markets give 0 whatever the
// record holds, and without a record LowestValue must come back unscaled.
TEST_F(DataSourceHostTest, CapitalByKindOfInstrument) {
    host.finance.valid = 1;
    host.finance.figures[6] = 12.5f; // figure 5
    host.finance.figures[8] = 40.0f; // figure 7
    host.finance.figures[0] = 3.0f;  // figure -1
    host.finance.figures[38] = 37.0f;
    struct Case {
        WORD market;
        bool hasFinance;
        double expected;
    } cases[] = {{0x1102, true, 1250.0}, {0x1101, true, 4000.0},       {0x1100, true, 0.0},
                 {0x120E, true, 0.0},    {0x1101, false, LowestValue}, {0x1102, false, LowestValue}};
    for (const Case& c : cases) {
        host.hasFinance = c.hasFinance;
        const DataSourceRequest request = Request(c.market, "600000");
        CUODataSource source(&request);
        EXPECT_EQ(source.GetCapital().value, c.expected) << std::hex << c.market;
    }

    host.hasFinance = true;
    host.calls.clear();
    const DataSourceRequest request = Request(0x1101, "600000");
    CUODataSource source(&request);
    // By number the figures sit one place on, so 7 reads figures[8] and -1 reads figures[0]; 38
    // and -2 fall outside and give LowestValue.
    EXPECT_EQ(source.GetFinanceItemByNumber(7).value, 40.0);
    EXPECT_EQ(source.GetFinanceItemByNumber(-1).value, 3.0);
    EXPECT_EQ(source.GetFinanceItem(11199).value, 37.0);
    EXPECT_EQ(source.GetFinanceItemByNumber(38).value, LowestValue);
    EXPECT_EQ(source.GetFinanceItemByNumber(-2).value, LowestValue);
    EXPECT_EQ(source.GetFinanceItem(11160).value, LowestValue);
    EXPECT_EQ(host.Count(HostFinanceRecord), 1) << "a held record is not fetched again";
}

TEST_F(DataSourceHostTest, MarketEntryAndFigureState) {
    const DataSourceRequest request = Request(0x1101, "600000");
    CUODataSource source(&request);
    EXPECT_EQ(source.GetMarketInfo(), nullptr);
    EXPECT_EQ(host.askedMarket, 0x1101);
    static const BYTE entry[80] = {};
    host.marketEntry = reinterpret_cast<LRESULT>(entry);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(source.GetMarketInfo()), entry);

    host.figureState = 570;
    EXPECT_EQ(source.QueryFigureState(), 570);
    EXPECT_EQ(host.calls.back().text, "");

    // A window that has gone answers nothing.
    DestroyWindow(window.Handle());
    // The stored handle is still set; the IsWindow test in AskHost makes the answer 0.
    EXPECT_EQ(source.QueryFigureState(), 0);
}

// The clock starts far past the source's initial lastRefresh of 1990, so the first valid code
// sends a refresh. Code 9 maps to no period and returns before a source is made or a request sent.
TEST_F(DataSourceHostTest, OtherPeriodSourceAndRefreshRequest) {
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 30);
    const DataSourceRequest request = Request(0x1101, "600000");
    CUODataSource source(&request);
    source.SetOtherPeriod(9);
    EXPECT_EQ(source.otherPeriod, nullptr);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(source.IsOtherPeriodCurrent(11));

    source.SetOtherPeriod(11);
    ASSERT_NE(source.otherPeriod, nullptr);
    EXPECT_EQ(source.otherPeriod->otherPeriodType, 7);
    EXPECT_EQ(source.otherPeriod->periodCount, 7);
    EXPECT_EQ(source.otherPeriod->GetRequest()->code, request.code);
    EXPECT_EQ(host.Count(HostRefreshFigure), 1);
    EXPECT_TRUE(source.IsOtherPeriodCurrent(11));
    EXPECT_FALSE(source.IsOtherPeriodCurrent(10));
    EXPECT_FALSE(source.IsOtherPeriodCurrent(9));

    // The refresh is asked again only once a whole minute has passed.
    clock.Advance(59 * 1000);
    // 59 seconds are too few for another request, yet the other source is switched to type 6 all
    // the same.
    source.SetOtherPeriod(10);
    EXPECT_EQ(host.Count(HostRefreshFigure), 1);
    EXPECT_TRUE(source.IsOtherPeriodCurrent(10));
    clock.Advance(1000);
    source.SetOtherPeriod(10);
    EXPECT_EQ(host.Count(HostRefreshFigure), 2);
    // A whole number of hours later is as long as any other.
    clock.Advance(3600 * 1000);
    source.SetOtherPeriod(10);
    EXPECT_EQ(host.Count(HostRefreshFigure), 3);
}

TEST_F(DataSourceHostTest, QuoteFiguresFromTheHostsQuoteRecord) {
    const DataSourceRequest request = Request(0x1101, "600000");
    CUODataSource source(&request);
    // Without a quote LowestValue is returned before the price unit is asked, so the last call is
    // still the quote request with the instrument's code.
    EXPECT_EQ(source.GetFinanceValue(7, 0).value, LowestValue);
    EXPECT_EQ(host.calls.back().text, "600000");

    RealtimeQuoteRecord quote{};
    quote.code = request.code;
    quote.prevClose = 10000;
    quote.open = 10100;
    quote.high = 10500;
    quote.low = 9900;
    quote.last = 12340;
    quote.totalVolume = 25050;
    quote.amount = 300000.0f;
    quote.volumeUnit = 0;
    quote.bids[0] = {12330, 700};
    quote.bids[1] = {12320, 300};
    quote.asks[0] = {12350, 200};
    quote.asks[2] = {12370, 250};
    quote.referenceVolume = 24000;
    quote.lastTradeMinute = 119;
    quote.minutePointsPerDay = 241;
    quote.activeSellVolume = 1999;
    quote.circulatingCapital = 50000;
    quote.earningsPerShare = 0.5;
    host.quote = &quote;
    host.priceUnit = 1000;

    // Prices divide by the unit of 1000, and volumes by 100 as whole numbers, so 25050 gives 250
    // and 1999 gives 19. Index 13 is the span 10500 - 9900 over 10000 in percent, index 14 the
    // rise of 2340 over 10000. Index 15 weighs bid volume 1000 against ask volume 450: 550 of 1450
    // in percent. Index 17 scales the volume from 120 minutes, 119 + 1, to 241 before comparing it
    // with referenceVolume.
    struct Case {
        int index;
        double expected;
    } cases[] = {
        {7, 12.34},
        {10049, 12.34},
        {3, 10.0},
        {8, 250},
        {10, 30.0},
        {12, 2.34},
        {13, 6.0},
        {14, 23.4},
        {15, (1000.0 - 450) * 10000 / 1450 / 100},
        {16, 5},
        {17, 25050.0 * 100 * 241 / (24000.0 * 120) / 100},
        {25, 7},
        {26, 3},
        {29, 12.32},
        {36, 12.37},
        {22, 19},
        {37, 25050 / 5.0 / 10000},
        {39, 12340 / 500.0},
        {24, LowestValue},
        {40, LowestValue},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(source.GetFinanceValue(c.index, 0).value, c.expected) << c.index;
    // The unit request comes last and must carry the code inside the quote.
    EXPECT_EQ(reinterpret_cast<const CodeInfo*>(host.calls.back().argument)->market, 0x1101);

    // Asks now sum to 200 + 800, the same as the bids' 700 + 300.
    quote.asks[2].volume = 800;
    EXPECT_EQ(source.GetFinanceValue(15, 0).value, LowestValue) << "equal bid and ask sums";
    // The percentage divides by prevClose, so 0 leaves no result.
    quote.prevClose = 0;
    EXPECT_EQ(source.GetFinanceValue(14, 0).value, LowestValue);
    // A negative unit leaves the price undivided: 12340 instead of 12.34.
    host.priceUnit = -4;
    EXPECT_EQ(source.GetFinanceValue(7, 0, "000001").value, 12340);
    // The price unit request follows the quote request, so the latter is second from the end.
    EXPECT_EQ(host.calls[host.calls.size() - 2].text, "000001");
}
