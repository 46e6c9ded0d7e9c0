/*
 * Runs the bar and trend saves against the demo store and checks what reaches the disk. Bar files
 * are read back as raw bytes, trend data through ReadIntradayData, and refusals through the run
 * log. The fixture starts each test with capability word 0 and a request for unit 16, count 1;
 * tests then change the request or the market's kind entry to reach other cases. Test data carries
 * marker values, so an assertion can tell which save or which input record a stored byte came
 * from.
 */
#include "common/store/local_data_saving.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/market_kind.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/chart_request.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_data_path.h"
#include "common/store/server_capability.h"
#include "common/store/store_test_support.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const CodeInfo kSavedCode{0x1101, {'6', '0', '0', '0', '3', '6'}};

// Dates are plain counters that rise by one, which is enough because merging only compares them.
// The close value marks the save a bar came from.
std::vector<StockDay> SavedDays(int count, DWORD firstDate, LONG close) {
    std::vector<StockDay> bars(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bars[static_cast<size_t>(i)].date = firstDate + static_cast<DWORD>(i);
        bars[static_cast<size_t>(i)].close = close;
    }
    return bars;
}

class LocalDataSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToDemoStore();
        ServerCapabilityWord = 0;
        body.periodCount = 1;
        body.periodUnit = 16;
        body.code = kSavedCode;
    }
    void TearDown() override {
        // The capability word is global, so it is put back for whatever test runs next.
        ServerCapabilityWord = 0;
        // The trend files are reached through the bourse entries, so they are closed before those
        // entries are freed.
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
    }
    // The path is built from the current body, so a test that changes the period count also
    // changes which file is read here.
    std::vector<StockDay> BarsOnDisk() {
        const std::string bytes = platform::testing::ReadTestFile(
            platform::NativePath(std::string(BuildLocalPath(&kSavedCode, 16, 0, CString(), &body))));
        std::vector<StockDay> bars(bytes.size() / sizeof(StockDay));
        if (!bars.empty())
            std::memcpy(bars.data(), bytes.data(), bars.size() * sizeof(StockDay));
        return bars;
    }
    int Save(const std::vector<StockDay>& bars) {
        return CDataManagerBase::SaveAfterCloseData(&body, bars.data(), static_cast<int>(bars.size()));
    }

    BarRequestBody body{};
};

TEST_F(LocalDataSavingTest, PeriodsAcceptedByCapability) {
    const std::vector<StockDay> bars = SavedDays(3, 20240101, 1);
    // A count of 0 must be refused before merging, which reads the first and last new bar.
    EXPECT_EQ(0, CDataManagerBase::SaveAfterCloseData(&body, bars.data(), 0));
    // With capability word 0 only the day, 5-minute and 1-minute units pass, and 32 is none of
    // them.
    body.periodUnit = 32;
    EXPECT_EQ(0, Save(bars));
    struct Case {
        WORD capability;
        WORD unit;
        SHORT multiple;
        int saved;
    };
    // The same 48x2 request is refused with the bit set and accepted without it, because only the
    // server rule looks at the multiple.
    const Case cases[] = {{kServerServesStandardPeriods, 16, 7, 1},
                          {kServerServesStandardPeriods, 48, 2, 0},
                          {0, 16, 7, 1},
                          {0, 48, 2, 1}};
    for (const Case& c : cases) {
        ServerCapabilityWord = c.capability;
        body.periodUnit = c.unit;
        body.periodCount = c.multiple;
        EXPECT_EQ(c.saved, Save(bars)) << c.unit << "x" << c.multiple;
    }
}

TEST_F(LocalDataSavingTest, SaveMergesIntoTheStoredHistory) {
    ASSERT_EQ(1, Save(SavedDays(500, 1000, 1)));
    // 100 new bars of which the first 40 overlap the newest stored ones.
    ASSERT_EQ(1, Save(SavedDays(100, 1460, 2)));
    // Stamps 1000 to 1459 stay at indexes 0 to 459 and the new bars follow from index 460, which
    // gives 460 + 100 = 560 bars ending at stamp 1559.
    const std::vector<StockDay> bars = BarsOnDisk();
    ASSERT_EQ(560u, bars.size());
    EXPECT_EQ(1000u, bars.front().date);
    EXPECT_EQ(1, bars[459].close);
    EXPECT_EQ(2, bars[460].close);
    EXPECT_EQ(1559u, bars.back().date);
    // A pane holding only an older span leaves the newer history in place.
    ASSERT_EQ(1, Save(SavedDays(10, 1100, 3)));
    // Stamps 1100 to 1109 already exist, so ten bars are exchanged at indexes 100 to 109 and the
    // total does not grow.
    EXPECT_EQ(560u, BarsOnDisk().size());
    EXPECT_EQ(3, BarsOnDisk()[100].close);
}

TEST_F(LocalDataSavingTest, ServedPeriodsMergeIntoTheirOwnFiles) {
    ASSERT_EQ(1, Save(SavedDays(500, 1000, 1)));
    ServerCapabilityWord = kServerServesStandardPeriods;
    // Only the count changes from 1 to 7; with the capability bit set this leads to a different
    // file than the day bars saved above.
    body.periodCount = 7;
    ASSERT_EQ(1, Save(SavedDays(30, 5000, 4)));
    // Ten new weeks of which the first five overlap the stored ones.
    ASSERT_EQ(1, Save(SavedDays(10, 5025, 5)));
    // Stamps 5000 to 5024 remain, 25 bars, and ten new ones follow: 35 in all, with index 24 the
    // last old bar and index 25 the first new one.
    const std::vector<StockDay> weeks = BarsOnDisk();
    ASSERT_EQ(35u, weeks.size());
    EXPECT_EQ(4, weeks[24].close);
    EXPECT_EQ(5, weeks[25].close);
    EXPECT_EQ(5034u, weeks.back().date);
    // Going back to count 1 selects the day file again while the capability bit is still set.
    body.periodCount = 1;
    const std::vector<StockDay> days = BarsOnDisk();
    ASSERT_EQ(500u, days.size()) << "the day history stays apart";
    EXPECT_EQ(1, days.back().close);
}

TEST_F(LocalDataSavingTest, TrendBlockReserveFollowsTheKindMinutes) {
    // This points at the shared kind entry, so a value set here reaches TrendMinuteCapacity and
    // its lowering to 1440 can be seen afterwards.
    MarketKindEntry* kind = GetMarketTypeEntry(0x1101);
    ASSERT_NE(nullptr, kind);
    const struct {
        WORD minutes;
        int reserve;
        // The reserves are 432 + 36 * 241 = 9108, 432 + 36 * 271 = 10188 and, after the cut to
        // 1440 minutes, 432 + 36 * 1441 = 52308.
        WORD after;
    } cases[] = {{240, 9108, 240}, {270, 10188, 270}, {2000, 52308, 1440}};
    for (const auto& c : cases) {
        kind->totalMinutes = c.minutes;
        EXPECT_EQ(c.reserve, kTrendTickPart + kTrendMinuteSize * TrendMinuteCapacity(0x1101));
        EXPECT_EQ(c.after, kind->totalMinutes);
    }
}

TEST_F(LocalDataSavingTest, NewestTicksAndCappedMinutesAreKept) {
    // Set here so that the expected 241 minutes do not depend on the value the entry held before.
    GetMarketTypeEntry(0x1101)->totalMinutes = 240;
    // The first byte of each tick is its index. Of 30 ticks the last 18 are kept, so slot 0 holds
    // tick 12 and slot 17 holds tick 29.
    std::vector<BYTE> ticks(30 * 24);
    for (int i = 0; i < 30; ++i)
        ticks[static_cast<size_t>(i) * 24] = static_cast<BYTE>(i);
    ASSERT_EQ(1, SaveTrendData(kSavedCode, nullptr, nullptr, ticks.data(), 30, nullptr, 0));
    IntradayData stored;
    ASSERT_TRUE(ReadIntradayData(kSavedCode, &stored));
    EXPECT_EQ(12, stored.block.m_pData[0]);
    EXPECT_EQ(29, stored.block.m_pData[17 * 24]);

    std::vector<BYTE> minutes(300 * 36, 7);
    // 300 minutes are cut to the capacity of 241. The block for this save has an empty tick part,
    // yet the ticks stored before must still be there.
    ASSERT_EQ(1, SaveTrendData(kSavedCode, nullptr, nullptr, nullptr, 0, minutes.data(), 300));
    ASSERT_TRUE(ReadIntradayData(kSavedCode, &stored));
    EXPECT_EQ(241, stored.minutes);
    EXPECT_EQ(12, stored.block.m_pData[0]) << "the tick part stays";
    // With neither ticks nor minutes there is no block to write, and the result is 0.
    EXPECT_EQ(0, SaveTrendData(kSavedCode, nullptr, nullptr, nullptr, 0, nullptr, 0));
}

TEST_F(LocalDataSavingTest, SupplementaryAloneIsNotStored) {
    const std::vector<BYTE> supplementary(24, 9);
    const std::vector<BYTE> tick(24, 1);
    // The tick makes the call succeed, so the 1 says nothing about the supplementary record; the
    // zero byte read back shows that it was skipped.
    ASSERT_EQ(1, SaveTrendData(kSavedCode, nullptr, supplementary.data(), tick.data(), 1, nullptr, 0));
    IntradayData stored;
    ASSERT_TRUE(ReadIntradayData(kSavedCode, &stored));
    EXPECT_EQ(0, stored.record[kSupplementaryQuoteOffset]);
    const std::vector<BYTE> realTime(112, 5);
    ASSERT_EQ(1,
              SaveTrendData(kSavedCode, realTime.data(), supplementary.data(), tick.data(), 1, nullptr, 0));
    // The fill bytes 9 and 5 show that each record landed at its own offset.
    ASSERT_TRUE(ReadIntradayData(kSavedCode, &stored));
    EXPECT_EQ(9, stored.record[kSupplementaryQuoteOffset]);
    EXPECT_EQ(5, stored.record[kRealTimeQuoteOffset]);
    // An all-zero answer has market word 0, which gives null without a stock lookup.
    EXPECT_EQ(nullptr, GetAnswerStock(std::vector<BYTE>(16, 0).data()));
}

TEST_F(LocalDataSavingTest, RefusedSavesWriteTheirRunLogLines) {
    // The log is read anew for every check, because each refused save may have added a line.
    const auto logged = [] {
        return platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/runlog.dat"));
    };
    // The leading tab and the line end make the text match the whole message, so a longer message
    // with the same start does not count.
    const auto hasLine = [&](const std::string& text) {
        return logged().find("\t" + text + "\r\n") != std::string::npos;
    };

    // A code that names no file of its own.
    body.code = CodeInfo{0x1101, {'.', '.'}};
    EXPECT_EQ(0, Save(SavedDays(3, 1000, 1)));
    EXPECT_TRUE(hasLine("盘后数据保存:行情数据没有初始化或代码不存在")) << logged();

    // A folder where the new bar file is written beside the old one: the file cannot be made.
    body.code = kSavedCode;
    const CString path = BuildLocalPath(&kSavedCode, 16, 0, CString(), &body);
    ASSERT_FALSE(path.IsEmpty());
    std::filesystem::create_directories(platform::NativePath(std::string(path + ".tmp")));
    EXPECT_EQ(0, Save(SavedDays(3, 1000, 1)));
    // The message names the bar file itself, not the temporary file that could not be opened.
    EXPECT_TRUE(hasLine(std::string("盘后数据保存:文件不能打开") + path.GetString())) << logged();

    // A null answer is logged, unlike the zero market word, which returns null silently.
    EXPECT_EQ(nullptr, GetAnswerStock(nullptr));
    EXPECT_TRUE(hasLine("实时数据保存:数据头错误")) << logged();
}

TEST_F(LocalDataSavingTest, AStockTheTrendFileDoesNotListIsStillSaved) {
    const CodeInfo unlisted{0x1101, {'6', '9', '9', '9', '9', '9'}};
    const std::vector<BYTE> tick(24, 1);
    // The result is 1 although the stock cannot be read back: SaveTrendData does not pass on the
    // result of the block write.
    EXPECT_EQ(1, SaveTrendData(unlisted, nullptr, nullptr, tick.data(), 1, nullptr, 0));
    IntradayData stored;
    EXPECT_FALSE(ReadIntradayData(unlisted, &stored));
}

} // namespace
