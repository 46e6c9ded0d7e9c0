/*
 * Exercises a bar holder without any pane: most tests fill it from small hand-made series, change
 * it through one or two calls and read the bars back. The two helpers build the bars and the
 * filled holder, so a test states just the dates and prices it is about. The last test goes
 * through the local store instead and writes a bar file of its own, so it depends on the data
 * folders being looked up afresh first.
 */
#include "lmr/chart/drawing/figures/overlay_stock_data.h"

#include "common/config/user_path.h"
#include "common/store/local_data_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

#include <vector>

namespace {

// An open of 0 stands for "same as the close", so a bar with a real open of 0 cannot be made here.
// High and low equal the close even when the open differs.
StockDay MakeOverlayBar(DWORD date, LONG close, LONG open = 0) {
    StockDay bar{};
    bar.date = date;
    bar.open = open == 0 ? close : open;
    bar.high = close;
    bar.low = close;
    bar.close = close;
    return bar;
}

// Every bar closes at 1000, so a test can tell an untouched bar from a replaced or missing one by
// its close.
OverlayStockData HolderOfDates(const std::vector<DWORD>& dates) {
    std::vector<StockDay> bars;
    for (DWORD date : dates)
        bars.push_back(MakeOverlayBar(date, 1000));
    OverlayStockData holder(nullptr, 0, nullptr);
    holder.SetBars(bars.data(), static_cast<int>(bars.size()));
    return holder;
}

} // namespace

TEST(OverlayStockDataTest, FindBarAnswersTheIndexOrTheBarBefore) {
    const OverlayStockData holder = HolderOfDates({20240102, 20240103, 20240105});
    struct Case {
        DWORD date;
        int answer;
        int before;
    } cases[] = {
        {20240104, -1, 1}, {20240101, -1, -1}, {20240106, -1, 2}, {20240103, 1, 99}, {20240105, 2, 99}};
    for (const Case& c : cases) {
        // 99 is no possible answer for these three bars: finding it afterwards shows that an exact
        // hit leaves the out index unwritten.
        int before = 99;
        EXPECT_EQ(c.answer, KLineDataFindBar(&holder, c.date, &before)) << c.date;
        EXPECT_EQ(c.before, before) << c.date;
    }
    // Without bars the answer is -2, not -1, and a null out index is accepted.
    const OverlayStockData empty(nullptr, 0, nullptr);
    EXPECT_EQ(-2, KLineDataFindBar(&empty, 20240101, nullptr));
}

TEST(OverlayStockDataTest, SeriesKeepsSpareRecordsAndPutBarGrowsInPlace) {
    OverlayStockData holder = HolderOfDates({20240102, 20240103});
    // Two bars plus 1800 spare records make 1802.
    EXPECT_EQ(2 + OverlayStockData::kSpareRecords, holder.GetCapacity());
    // The date equals that of the last bar, so the count stays 2 and the close changes from 1000
    // to 1500.
    holder.PutBar(MakeOverlayBar(20240103, 1500));
    EXPECT_EQ(2, holder.GetCount());
    EXPECT_EQ(1500, holder.GetBar(1).close);
    holder.PutBar(MakeOverlayBar(20240104, 1600));
    EXPECT_EQ(3, holder.GetCount());
    EXPECT_EQ(1000, holder.GetBar(0).close);

    // A bar pushed into a holder that never had a series gets the smaller growth of 360 records,
    // not the 1800 spare ones.
    OverlayStockData fresh(nullptr, 0, nullptr);
    fresh.PutBar(MakeOverlayBar(20240102, 10));
    EXPECT_EQ(OverlayStockData::kAppendGrowth, fresh.GetCapacity());
    EXPECT_EQ(1, fresh.GetCount());
}

TEST(OverlayStockDataTest, InvertPricesLeavesEmptyAndMissingBars) {
    OverlayStockData holder(nullptr, 0, nullptr);
    StockDay bars[] = {MakeOverlayBar(20240102, 2000), MakeOverlayBar(20240103, 0),
                       MakeOverlayBar(kMissingBarDate, 0), MakeOverlayBar(20240104, 3)};
    holder.SetBars(bars, 4);
    // With unit 100000 the square is 10^10, so 2000 becomes 5000000. The square already passes 32
    // bits before the division.
    holder.InvertPrices(100000);
    EXPECT_EQ(5000000, holder.GetBar(0).close);
    EXPECT_EQ(0, holder.GetBar(1).close);
    EXPECT_EQ(0, holder.GetBar(2).open);
    // 10^10 / 3 does not fit: it saturates rather than wrapping.
    EXPECT_EQ(0x7FFFFFFF, holder.GetBar(3).close);
    // Setting the bars again restores the close of 2000, and 1000 * 1000 / 2000 gives 500.
    holder.SetBars(bars, 1);
    holder.InvertPrices(1000);
    EXPECT_EQ(500, holder.GetBar(0).close);
}

TEST(OverlayStockDataTest, AlignByPeriodPerPeriod) {
    // When several own bars fall in the main bar's period the first one is taken: November 2023
    // holds 20231103 and 20231115, and 20231103 is expected. Sunday 20240107 matches neither the
    // Friday before it nor the Wednesday after it.
    OverlayStockData own = HolderOfDates({20231103, 20231115, 20231229, 20240105, 20240110});
    struct Case {
        int period;
        DWORD mainDate;
        DWORD expected;
    } cases[] = {
        {8, 20231130, 20231103},           {8, 20231031, kMissingBarDate}, {7, 20240108, 20240110},
        {7, 20240107, kMissingBarDate},    {7, 20240102, 20240105},        {13, 20231231, 20231103},
        {14, 20241231, 20240105},          {0, 20231115, 20231115},        {0, 20231116, kMissingBarDate},
        {8, 3401011030u, kMissingBarDate},
    };
    for (const Case& c : cases) {
        // Aligning replaces the holder's bars, so each case works on a fresh copy of the five.
        OverlayStockData copy = own;
        const OverlayStockData main = HolderOfDates({c.mainDate});
        copy.AlignByPeriod(main, c.period);
        ASSERT_EQ(1, copy.GetCount());
        EXPECT_EQ(c.expected, copy.GetBar(0).date) << c.period << " " << c.mainDate;
    }
    const OverlayStockData main = HolderOfDates({20231103, 20231104, 20240110});
    // The result has one bar for each main bar: 20231104 has no own bar and becomes a missing bar
    // with price 0, while own bars on other dates drop out.
    own.AlignByDate(main);
    ASSERT_EQ(3, own.GetCount());
    EXPECT_EQ(kMissingBarDate, own.GetBar(1).date);
    EXPECT_EQ(0, own.GetBar(1).close);
    EXPECT_EQ(20240110u, own.GetBar(2).date);
}

TEST(OverlayStockDataTest, UpBarsAndRawCopies) {
    OverlayStockData holder(nullptr, 0, nullptr);
    // Bar 0 closes above its open. Bars 1 and 2 close at their open, so the previous close
    // decides: 90 after 100 is down, 95 after 90 is up.
    StockDay bars[] = {MakeOverlayBar(1, 100, 90), MakeOverlayBar(2, 90, 90), MakeOverlayBar(3, 95, 95)};
    holder.SetBars(bars, 3);
    EXPECT_TRUE(holder.IsUpBar(0));
    EXPECT_FALSE(holder.IsUpBar(1));
    EXPECT_TRUE(holder.IsUpBar(2));
    // Index 3 lies past the last bar and answers FALSE.
    EXPECT_FALSE(holder.IsUpBar(3));
    EXPECT_EQ(-1, holder.CompareWithPrevClose(1));
    EXPECT_EQ(0, holder.CompareWithPrevClose(0));
    holder.SaveRaw();
    // The inversion turns the close of 100 into 10 * 10 / 100 = 1, so reading 100 afterwards
    // proves that the raw copy came back.
    holder.InvertPrices(10);
    holder.RestoreRaw();
    EXPECT_EQ(100, holder.GetBar(0).close);
    EXPECT_TRUE(holder.HasRawBars());
    EXPECT_FALSE(holder.LoadLocal(nullptr, nullptr));
}

TEST(OverlayStockDataLocalTest, LoadsTheStoresBarsOfItsOwnCode) {
    // The data folders are found again inside this test's program folder.
    ResetUserPathCaches();
    ResetDataFolders();
    BarRequestBody head{};
    head.periodCount = 1;
    head.periodUnit = 16;
    head.wanted = 2;
    CodeInfo code{0x1201, {'0', '0', '0', '0', '0', '1'}};
    // The request names another instrument than the holder, so a load that used the request's code
    // would not find the file written below.
    head.code = CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}};
    OverlayStockData holder(nullptr, 2, &code);
    EXPECT_FALSE(holder.LoadLocal(&head, nullptr)) << "no bar file yet";
    EXPECT_FALSE(holder.LoadLocal(nullptr, nullptr));

    BarRequestBody own = head;
    own.code = code;
    const CString path = BuildLocalPath(&own.code, 16, 0, CString(), &own);
    std::string bytes;
    for (int i = 0; i < 3; ++i) {
        const StockDay bar{static_cast<DWORD>(20240102 + i), 10, 11, 9, 10 + i, 100, 10, 0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(&bar), sizeof(bar));
    }
    // The program folder's length is cut off the front, so the file is named relative to that
    // folder.
    platform::testing::WriteTestFile(std::string(path).substr(GetAppPath().GetLength()), bytes);
    ASSERT_TRUE(holder.LoadLocal(&head, nullptr));
    // The file holds three bars and the request wants two, so the newest two are kept: 20240103
    // and 20240104, with closes 11 and 12.
    ASSERT_EQ(2, holder.GetCount());
    ASSERT_EQ(2, holder.GetRawCount());
    EXPECT_EQ(20240103u, holder.GetBar(0).date);
    EXPECT_EQ(12, holder.GetBar(1).close);
    EXPECT_EQ(12, holder.GetSourceBars()[1].close);
}
