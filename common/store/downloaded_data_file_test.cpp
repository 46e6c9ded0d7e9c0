/*
 * Checks the date merge in memory first, then both file writers against real files under the
 * after-close data root. Small helpers build bars from lists of dates and reduce bars back to
 * dates, so expectations can be written as short date lists. The fixture resets the data folders
 * around each test, and several tests count on finding no day file when they start.
 */
#include "common/store/downloaded_data_file.h"

#include "common/config/user_path.h"
#include "common/stock/demo_init_packet.h"
#include "common/store/bar_file.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Value initialisation zeroes the fields not set here, so the bytes made from a bar do not vary
// between runs.
StockDay DownloadedBar(DWORD date, LONG close = 1000) {
    StockDay bar{};
    bar.date = date;
    bar.open = bar.high = bar.low = bar.close = close;
    return bar;
}

// The dates keep the order given and are not sorted, which lets tests build blocks that run
// backward.
std::vector<StockDay> DownloadedBars(std::initializer_list<DWORD> dates, LONG close = 1000) {
    std::vector<StockDay> bars;
    for (DWORD date : dates)
        bars.push_back(DownloadedBar(date, close));
    return bars;
}

std::vector<DWORD> DownloadedDates(const std::vector<StockDay>& bars) {
    std::vector<DWORD> dates;
    for (const StockDay& bar : bars)
        dates.push_back(bar.date);
    return dates;
}

// Returns an owning copy, so a temporary passed as a string_view lives until the call has
// finished.
std::string DownloadedBytes(const std::vector<StockDay>& bars) {
    return std::string(reinterpret_cast<const char*>(bars.data()), bars.size() * sizeof(StockDay));
}

TEST(MergeStockDaysTest, TheReceivedBlockTakesItsPlaceByDate) {
    struct Case {
        const char* name;
        std::vector<DWORD> existing;
        std::vector<DWORD> received;
        std::vector<DWORD> merged;
    };
    // In the case covering the whole file, the block 1, 9 goes in before bar 3, and then 3 and 4
    // both fall inside the range and are dropped.
    const Case cases[] = {
        {"before everything", {5, 6, 7}, {1, 2}, {1, 2, 5, 6, 7}},
        {"after everything", {1, 2}, {5, 6}, {1, 2, 5, 6}},
        {"overlapping bars give way", {1, 2, 3, 4, 5}, {2, 4}, {1, 2, 4, 5}},
        {"a gap in the file is filled in date order", {1, 2, 8, 9}, {4, 5, 6}, {1, 2, 4, 5, 6, 8, 9}},
        {"covering the whole file", {3, 4}, {1, 9}, {1, 9}},
        {"one day over the last bar", {1, 2, 3}, {3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Existing bars close at 1 and received ones at 2, so the close tells which set a merged
        // bar came from even where the dates are equal.
        std::vector<StockDay> existing;
        for (DWORD date : c.existing)
            existing.push_back(DownloadedBar(date, 1));
        std::vector<StockDay> received;
        for (DWORD date : c.received)
            received.push_back(DownloadedBar(date, 2));
        std::vector<StockDay> merged;
        ASSERT_TRUE(MergeStockDays(existing, received, merged));
        EXPECT_EQ(c.merged, DownloadedDates(merged));
        // Dates alone cannot show that day 3 was replaced in the last case; the close of 2 does.
        for (const StockDay& bar : merged)
            if (bar.date >= c.received.front() && bar.date <= c.received.back()) {
                EXPECT_EQ(2, bar.close) << bar.date << " comes from the received block";
            }
    }
}

TEST(MergeStockDaysTest, EmptyOrBackwardSetsMakeNoMerge) {
    // The bar dated 42 is a marker: it must survive all three refused merges, which shows that a
    // false return leaves the output alone.
    std::vector<StockDay> merged = DownloadedBars({42});
    EXPECT_FALSE(MergeStockDays({}, DownloadedBars({1}), merged));
    EXPECT_FALSE(MergeStockDays(DownloadedBars({1}), {}, merged));
    // The block ends at 3 but starts at 9, so it is refused although neither set is empty.
    EXPECT_FALSE(MergeStockDays(DownloadedBars({1, 2}), DownloadedBars({9, 3}), merged));
    EXPECT_EQ(std::vector<DWORD>{42}, DownloadedDates(merged));
}

class DownloadedDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        ResetDataFolders();
    }
    void TearDown() override { ResetDataFolders(); }

    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    // Spells the path out instead of calling BuildLocalPath, so the tests also pin the folder and
    // file name that the writers choose.
    CString DayFile() { return AfterCloseDataRoot() + "国内股票-上证证券\\day\\600000.day"; }
    std::vector<StockDay> Stored(const CString& path) {
        std::vector<StockDay> bars;
        ReadBarFile(path, bars);
        return bars;
    }
};

TEST_F(DownloadedDataFileTest, AWholeFileReplacesTheDayFile) {
    const CString path = DayFile();
    // Puts down a bar for 20240314 that the second write must remove; a merge would have kept it,
    // since it lies before the new range.
    ASSERT_FALSE(
        WriteDownloadedDataFile(code, kPeriodDay, 0, DownloadedBytes(DownloadedBars({20240314}))).IsEmpty());
    EXPECT_GBK_EQ(path, WriteDownloadedDataFile(code, kPeriodDay, 0,
                                                DownloadedBytes(DownloadedBars({20240315, 20240318}))));
    EXPECT_EQ((std::vector<DWORD>{20240315, 20240318}), DownloadedDates(Stored(path)));
}

TEST_F(DownloadedDataFileTest, DataThatIsNoBarFileIsSkipped) {
    struct Case {
        const char* name;
        int dataType;
        std::string data;
    };
    // The first case has a sound payload and fails on its type alone; the last has an accepted
    // type and fails because one extra byte breaks the record length.
    const Case cases[] = {
        {"week bars", 80, DownloadedBytes(DownloadedBars({20240315}))},
        {"empty", kPeriodDay, ""},
        {"not whole records", kPeriodDay, DownloadedBytes(DownloadedBars({20240315})) + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WriteDownloadedDataFile(code, c.dataType, 0, c.data).IsEmpty());
        EXPECT_TRUE(MergeDownloadedDataFile(code, c.dataType, c.data).IsEmpty());
    }
    // None of the refused calls may leave data behind in the day file.
    EXPECT_EQ(0u, GetLocalFileSize(DayFile()));
    // Type and length are both acceptable here, so the empty result has to come from the code,
    // which gives no usable file name.
    EXPECT_TRUE(WriteDownloadedDataFile(MakeBlankPaddedCode(0x1101, ".."), kPeriodDay, 0,
                                        DownloadedBytes(DownloadedBars({1})))
                    .IsEmpty());
}

TEST_F(DownloadedDataFileTest, ASupplementMergesIntoTheFileOrCreatesIt) {
    const CString path = DayFile();
    // No file exists yet, so the rewrite callback meets empty content and stores the data as it
    // is, without calling MergeStockDays.
    EXPECT_GBK_EQ(path,
                  MergeDownloadedDataFile(code, kPeriodDay,
                                          DownloadedBytes(DownloadedBars({20240311, 20240312, 20240318}))));
    // The block starts at 20240314, so it goes in before 20240318, the first stored bar at or
    // after that date.
    EXPECT_GBK_EQ(path, MergeDownloadedDataFile(code, kPeriodDay,
                                                DownloadedBytes(DownloadedBars({20240314, 20240315}))));
    EXPECT_EQ((std::vector<DWORD>{20240311, 20240312, 20240314, 20240315, 20240318}),
              DownloadedDates(Stored(path)));

    // The path comes back even though this block is refused, so only the stored bars can show that
    // nothing was merged.
    EXPECT_GBK_EQ(path, MergeDownloadedDataFile(code, kPeriodDay,
                                                DownloadedBytes(DownloadedBars({20240320, 20240319}))));
    EXPECT_EQ(5u, Stored(path).size()) << "a backward block leaves the file as it was";
}

TEST_F(DownloadedDataFileTest, ADamagedFileIsMovedAsideAndReplaced) {
    const CString path = DayFile();
    ASSERT_FALSE(
        WriteDownloadedDataFile(code, kPeriodDay, 0, DownloadedBytes(DownloadedBars({20240311}))).IsEmpty());
    {
        // The inner scope destroys the CFile and so closes it before the merge works on the same
        // path. The three added bytes leave a remainder after the one whole record.
        CFile file(path, CFile::modeWrite | CFile::typeBinary);
        file.SeekToEnd();
        file.Write("abc", 3);
    }
    EXPECT_GBK_EQ(path,
                  MergeDownloadedDataFile(code, kPeriodDay, DownloadedBytes(DownloadedBars({20240315}))));
    // The bar of 20240311 is gone from the day file: the damaged file is moved as a whole, and its
    // readable records are not carried over.
    EXPECT_EQ(std::vector<DWORD>{20240315}, DownloadedDates(Stored(path)));
    EXPECT_EQ(sizeof(StockDay) + 3, GetLocalFileSize(path + ".bad"));
}

TEST_F(DownloadedDataFileTest, MinuteBarsGoToTheirPeriodsFolder) {
    // The stamp holds years since 1990, month, day and time: 34, 03, 15 and 0935, so 20240315.
    const CString path =
        WriteDownloadedDataFile(code, kPeriodMinute5, 0, DownloadedBytes(DownloadedBars({3403150935u})));
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(1u, Stored(path).size());
    // Separate paths keep minute bars from replacing the day bars of the same code.
    EXPECT_NE(path, DayFile());
}

} // namespace
