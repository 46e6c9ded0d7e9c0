#include "lmr/frame/formula_host_data.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/formula/uo_data_source.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/quote_snapshot.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/store/bar_file.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_data_path.h"
#include "common/store/uo_trend_file.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

StockDay DayBar(DWORD date, LONG close) {
    StockDay bar{};
    bar.date = date;
    bar.open = bar.high = bar.low = bar.close = close;
    bar.volume = 100;
    return bar;
}

DataSourceRequest RequestOf(WORD market, const char* code) {
    DataSourceRequest request{};
    request.code.market = market;
    std::memcpy(request.code.code, code, std::strlen(code));
    return request;
}

class FormulaHostDataTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ResetDataFolders();
        RegisterDemoMarkets();
        frame->SendMessage(messages::GetMainWindowMessage() + main_offset::MainWindowReady, 0);
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ResetDataFolders();
    }
    LRESULT Ask(WPARAM kind, const void* data) {
        return frame->SendMessage(messages::CompileDataMessage(), kind, reinterpret_cast<LPARAM>(data));
    }
};

TEST_F(FormulaHostDataTest, TheFrameThatStartsTheMainPageAnswersTheDataSource) {
    EXPECT_EQ(CUODataSource::GetHostDataWindow(), frame->m_hWnd);
    ReleaseFormulaHostWindow(nullptr);
    EXPECT_EQ(CUODataSource::GetHostDataWindow(), frame->m_hWnd) << "another window leaves it";
}

// A formula on one instrument reading another's closes (an arbitrage pair's second leg): the other
// instrument's stored day bars reach the data source through the frame, on the chart's own days.
TEST_F(FormulaHostDataTest, AnotherInstrumentsStoredBarsAreAlignedToTheChartsDays) {
    const DataSourceRequest otherRequest = RequestOf(0x1101, "600000");
    const std::vector<StockDay> stored = {DayBar(20261201, 10000), DayBar(20261202, 10100),
                                          DayBar(20261204, 10300)};
    ASSERT_TRUE(WriteBarFile(BuildLocalPath(&otherRequest.code, kPeriodDay, kPathStore, "", nullptr),
                             stored.data(), static_cast<int>(stored.size())));

    const DataSourceRequest chartRequest = RequestOf(0x1201, "000001");
    CUODataSource chart(&chartRequest);
    chart.SetPeriod(&chartRequest, 6);
    StockDay chartBars[] = {DayBar(20261201, 500), DayBar(20261202, 510), DayBar(20261203, 520),
                            DayBar(20261204, 530)};
    chart.RequestSeries(chartBars, 4, 0, 0, 0, 0, 0, FALSE);

    CUODataSource other(&otherRequest);
    other.SetHostSource(&chart);
    ASSERT_EQ(other.LoadAlignedToHost(""), 1);
    ASSERT_EQ(other.barCount, 4);
    const FormulaValue* closes = other.GetSeries(SeriesClose);
    ASSERT_NE(closes, nullptr);
    // Prices of the demo's shares are kept in thousandths.
    EXPECT_NEAR(closes[0].value, 10.00, 1e-9);
    EXPECT_NEAR(closes[1].value, 10.10, 1e-9);
    EXPECT_GT(std::fabs(closes[2].value - 10.10), 1)
        << "a day the other instrument did not trade has no close";
    EXPECT_NEAR(closes[3].value, 10.30, 1e-9);

    const DataSourceRequest unstored = RequestOf(0x1101, "600004");
    CUODataSource none(&unstored);
    none.SetHostSource(&chart);
    EXPECT_EQ(none.LoadAlignedToHost(""), -3) << "an instrument without stored bars";
}

// DYNAINFO and the quote figures of a formula read the instrument's latest quote as the store keeps it.
TEST_F(FormulaHostDataTest, AnInstrumentsLatestQuoteComesFromItsStoredSnapshot) {
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    ASSERT_TRUE(OpenBourseTrendFile(shanghai, FALSE));
    // The supplementary record (minute index first), then the real-time record: open, high, low,
    // last, volume, amount, five bid and five ask levels, the lot.
    std::vector<LONG> realTime(28, 0);
    const LONG figures[] = {10100, 10500, 9900, 10300, 123456};
    std::copy(std::begin(figures), std::end(figures), realTime.begin());
    const float amount = 1.5e6f;
    std::memcpy(&realTime[5], &amount, sizeof amount);
    realTime[6] = 10290;
    realTime[7] = 700;
    realTime[16] = 10310;
    realTime[17] = 900;
    realTime[26] = 100;
    std::string bytes(kSupplementaryQuoteSize, '\0');
    const SHORT minute = 95;
    std::memcpy(bytes.data(), &minute, sizeof minute);
    bytes.append(reinterpret_cast<const char*>(realTime.data()), kRealTimeQuoteCopied);
    ASSERT_EQ(
        1, shanghai->trendFile->WriteStockRecordPart(&code, bytes.data(), 0, static_cast<int>(bytes.size())));

    const auto* quote = reinterpret_cast<const RealtimeQuoteRecord*>(Ask(HostQuoteRecord, "600036"));
    ASSERT_NE(quote, nullptr);
    const StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
    EXPECT_EQ(quote->code, code);
    EXPECT_EQ(quote->prevClose, stock->prevClose);
    EXPECT_EQ(quote->open, 10100);
    EXPECT_EQ(quote->high, 10500);
    EXPECT_EQ(quote->low, 9900);
    EXPECT_EQ(quote->last, 10300);
    EXPECT_EQ(quote->totalVolume, 123456u);
    EXPECT_FLOAT_EQ(quote->amount, amount);
    EXPECT_EQ(quote->bids[0].price, 10290);
    EXPECT_EQ(quote->bids[0].volume, 700u);
    EXPECT_EQ(quote->asks[0].price, 10310);
    EXPECT_EQ(quote->asks[0].volume, 900u);
    EXPECT_EQ(quote->volumeUnit, GetHandSize(&code, realTime.data()));
    EXPECT_EQ(quote->lastTradeMinute, 95);
    EXPECT_EQ(quote->referenceVolume, stock->avgVolume5);
    EXPECT_EQ(quote->minutePointsPerDay, 241);
    CloseAllBourseTrendFiles();
}

TEST_F(FormulaHostDataTest, WhatTheStoreDoesNotHoldAnswersNothing) {
    const DataSourceRequest known = RequestOf(0x1101, "600000");
    const BarRequestBody body{1, 0, {}, 0, kPeriodDay, known.code};
    const BarRequestArgument bars{&body, &known};
    const BarRequestArgument noBody{nullptr, &known};
    const struct {
        const char* name;
        WPARAM kind;
        const void* data;
    } cases[] = {
        {"bars not stored", HostBars, &bars},
        {"a bar request without its descriptor", HostBars, &noBody},
        {"no bar request", HostBars, nullptr},
        {"no finance record", HostFinanceRecord, &known.code},
        {"no ex-rights", HostExRights, &known.code},
        {"no quote snapshot", HostQuoteRecord, "600000"},
        {"an unknown code's quote", HostQuoteRecord, "999999"},
        {"no code", HostQuoteRecord, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(c.kind, c.data), 0) << c.name;
}

class FormulaHostFallbackTest : public frame_testing::PageFrameTest<CMainFrame, CUOChildFrame> {};

TEST_F(FormulaHostFallbackTest, AClosingHostLeavesTheRequestsToTheMainWindow) {
    RegisterFormulaHostWindow(frame->m_hWnd);
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(CUODataSource::GetHostDataWindow(), main->m_hWnd) << "it hands them to the active page frame";
}

} // namespace
