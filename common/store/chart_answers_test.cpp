/*
 * Checks the local chart answers byte for byte. Patterned bytes are written to Shanghai's trend
 * file or to files under the local paths; a request is then built, passed to AskOne, and its
 * answer compared with the slices of the source that should have been copied. AskOne gives the
 * text none when nothing was sent. Expected offsets are written out as numbers, so a changed
 * layout shows up here. The capability word and the market registry outlive a test, so the fixture
 * resets them.
 */
#include "common/store/chart_answers.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/keyed_block_file.h"
#include "common/store/local_answer_dispatch.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/local_data_path.h"
#include "common/store/server_capability.h"
#include "common/store/store_test_support.h"
#include "common/store/tick_files.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// The last digit of 0x1101 differs from the 0x1100 looked up in SetUp; both lead to the same
// market object.
const CodeInfo kChartCode{0x1101, {'6', '0', '0', '0', '3', '6'}};

std::string ChartCodeBytes() {
    return ValueBytes(kChartCode);
}

// Bytes whose value tells where they came from: byte i of a source holds (i * 7 + seed) & 0xFF.
std::string ChartPattern(size_t size, int seed) {
    std::string bytes(size, '\0');
    // With seed 3, byte 36 is 255 and byte 37 wraps to 6. Values repeat after 256 bytes, and
    // minutes 36 bytes apart differ by 4 at the same offset, so a copy from the wrong minute is
    // noticed.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + seed);
    return bytes;
}

class ChartAnswersTest : public DemoMarketAnswerTest {
protected:
    // The assertions stop a test whose file could not be prepared. The snapshot is written at
    // offset 0 of the record part and read back from byte 16 of the quote record.
    void SetUp() override {
        DemoMarketAnswerTest::SetUp();
        ServerCapabilityWord = 0;
        shanghai = GetBourseInfo(0x1100);
        ASSERT_TRUE(OpenBourseTrendFile(shanghai, FALSE));
        snapshot = ChartPattern(kSupplementaryQuoteSize + kRealTimeQuoteCopied, 3);
        ASSERT_EQ(1, shanghai->trendFile->WriteStockRecordPart(&kChartCode, snapshot.data(), 0,
                                                               static_cast<int>(snapshot.size())));
    }
    // Trend files are closed before the markets go, since they are reached through the market
    // registry.
    void TearDown() override {
        ServerCapabilityWord = 0;
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        DemoMarketAnswerTest::TearDown();
    }

    // The intraday block: its 432-byte tick part and minutes of 36 bytes.
    void WriteIntraday(int minutes) {
        // Takes at most 300 minutes: the padded copy has room for 300, and a larger block would be
        // cut by resize while its full length is still passed on. The member block keeps the
        // unpadded bytes for comparing.
        block = ChartPattern(432 + 36 * static_cast<size_t>(minutes), 11);
        std::string reserved = block;
        reserved.resize(432 + 36 * 300);
        ASSERT_EQ(1, shanghai->trendFile->WriteStockData(&kChartCode, reserved.data(),
                                                         static_cast<int>(block.size()),
                                                         static_cast<int>(reserved.size())));
    }
    std::string Minute(int i, int offset, int width) const {
        return block.substr(432 + 36 * static_cast<size_t>(i) + offset, static_cast<size_t>(width));
    }
    std::string Supplementary() const { return snapshot.substr(0, kSupplementaryQuoteSize); }
    std::string RealTime() const { return snapshot.substr(kSupplementaryQuoteSize); }

    CUOBourseInfo* shanghai = nullptr;
    std::string snapshot;
    std::string block;
};

TEST_F(ChartAnswersTest, TrendLayoutsByRequestType) {
    WriteIntraday(3);
    struct Case {
        WORD type;
        size_t fixed;
        size_t countAt;
        std::vector<std::pair<int, int>> fields;
    };
    // Fields are offset and width inside a 36-byte minute; offset -1 stands for zero bytes that
    // come from no source. For 0x0702 a minute takes 16 bytes, so the answer has 100 + 48 = 148.
    const Case cases[] = {
        {0x0301, 156, 16, {{0, 4}, {4, 4}}},
        {0x0E06, 156, 16, {{0, 4}, {4, 4}}},
        {0x0303, 20, 16, {{12, 4}, {16, 4}}},
        {0x060B, 20, 16, {{20, 4}}},
        {0x0702, 100, 96, {{0, 4}, {4, 4}, {24, 2}, {26, 2}, {28, 2}, {-1, 2}}},
        {0x0703, 100, 96, {{0, 4}, {4, 4}}},
        {0x0704, 100, 96, {{0, 4}, {4, 4}, {32, 4}}},
        {0x0705, 100, 96, {{0, 4}, {4, 4}, {24, 2}, {26, 2}, {28, 2}, {-1, 2}}},
        {0x0706, 100, 96, {{0, 4}, {4, 4}, {12, 4}, {16, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string request = LocalRequestBytes(c.type, ChartCodeBytes());
        const std::string answer = AskOne(request);
        std::string minutes;
        for (int i = 0; i < 3; ++i) {
            for (const auto& [offset, width] : c.fields)
                minutes +=
                    offset < 0 ? std::string(static_cast<size_t>(width), '\0') : Minute(i, offset, width);
        }
        ASSERT_EQ(c.fixed + minutes.size(), answer.size());
        EXPECT_EQ(request.substr(0, 16), answer.substr(0, 16));
        EXPECT_EQ(3, LocalAnswerValue<WORD>(answer, c.countAt));
        EXPECT_EQ(minutes, answer.substr(c.fixed));
        if (c.fixed == 156) {
            EXPECT_EQ(Supplementary(), answer.substr(20, 24));
            EXPECT_EQ(RealTime(), answer.substr(44, 112));
        } else if (c.fixed == 100) {
            EXPECT_EQ(RealTime().substr(0, 80), answer.substr(16, 80));
        }
    }
}

// A block of exactly 432 bytes is present but has no minutes, so the quote part still goes out
// with a count of 0. A missing block, by contrast, gives no answer.
TEST_F(ChartAnswersTest, TrendOfOnlyTheTickPartHasNoMinutes) {
    WriteIntraday(0);
    const std::string answer = AskOne(LocalRequestBytes(0x0301, ChartCodeBytes()));
    ASSERT_EQ(156u, answer.size());
    EXPECT_EQ(0, LocalAnswerValue<WORD>(answer, 16));
    const CodeInfo other{0x1101, {'6', '0', '0', '0', '0', '0'}};
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0301, ValueBytes(other)))) << "no block";
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0301, ""))) << "no code";
}

TEST_F(ChartAnswersTest, BarsTakeTheNewestWantedAndHonourTheServedPeriods) {
    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = 16;
    body.code = kChartCode;
    std::string bars;
    // Stored bars take 40 bytes, of which an answer carries the first 32; hence the steps of 40
    // and widths of 32 below.
    for (int i = 0; i < 5; ++i) {
        StockDay bar{};
        bar.date = 20240101 + static_cast<DWORD>(i);
        bar.close = 1000 + i;
        bars += ValueBytes(bar);
    }
    WriteStoredFile(BuildLocalPath(&kChartCode, 16, kPathStore, CString(), &body), bars);
    body.wanted = 2;
    // Asked as 0x0401 with two of five bars wanted: the answer has type 0x0402 and holds the last
    // two.
    const std::string answer = AskOne(LocalRequestBytes(0x0401, ValueBytes(body)));
    ASSERT_EQ(20u + 64, answer.size());
    EXPECT_EQ(0x0402, LocalAnswerValue<WORD>(answer, 0));
    EXPECT_EQ(2, LocalAnswerValue<LONG>(answer, 16));
    EXPECT_EQ(bars.substr(3 * 40, 32) + bars.substr(4 * 40, 32), answer.substr(20));
    body.wanted = 0;
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0402, ValueBytes(body))));

    // From here the standard-period check is on. Period count 7 passes it but is answered only
    // once its own file exists, and then with the two bars stored although five are wanted.
    ServerCapabilityWord = kServerServesStandardPeriods;
    body.wanted = 5;
    body.periodCount = 5;
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0402, ValueBytes(body))));
    body.periodCount = 7;
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0402, ValueBytes(body)))) << "no week file yet";
    WriteStoredFile(BuildLocalPath(&kChartCode, 16, kPathStore, CString(), &body), bars.substr(0, 80));
    EXPECT_EQ(20u + 64, AskOne(LocalRequestBytes(0x0402, ValueBytes(body))).size());
}

TEST_F(ChartAnswersTest, TicksComeFromTheDatedBlockOfTheTickFile) {
    WriteIntraday(2);
    const std::string ticks = ChartPattern(24 * 5, 5);
    {
        KeyedBlockFile file;
        ASSERT_TRUE(file.Open(BuildLocalPath(&kChartCode, kFileTick, kPathStore, CString(), nullptr),
                              kKeyedBlockTicks));
        ASSERT_EQ(1, file.Load());
        ASSERT_EQ(1, file.WriteBlock(ticks.data(), 5, nullptr, kDemoTradeDate));
    }
    // Quotes stand at 16 and 40, the count at 152 and ticks from 156: 16 + 24 + 112 + 4.
    std::string answer = AskOne(LocalRequestBytes(0x0305, ChartCodeBytes()));
    ASSERT_EQ(156u + 120, answer.size());
    EXPECT_EQ(Supplementary(), answer.substr(16, 24));
    EXPECT_EQ(RealTime(), answer.substr(40, 112));
    EXPECT_EQ(5, LocalAnswerValue<LONG>(answer, 152));
    EXPECT_EQ(ticks, answer.substr(156));

    answer = AskOne(LocalRequestBytes(0x0601, ChartCodeBytes()));
    ASSERT_EQ(20u + 120, answer.size());
    EXPECT_EQ(ticks, answer.substr(20));

    // The two words count back from the newest tick: skip 1, take 2. Of ticks 0 to 4 that leaves 2
    // and 3, bytes 48 to 95.
    std::string body =
        ChartCodeBytes() + ValueBytes(WORD{1}) + ValueBytes(WORD{2}) + ValueBytes(kDemoTradeDate);
    answer = AskOne(LocalRequestBytes(0x0604, body));
    ASSERT_EQ(20u + 48, answer.size());
    EXPECT_EQ(ticks.substr(48, 48), answer.substr(20));
    body = ChartCodeBytes() + ValueBytes(WORD{0}) + ValueBytes(WORD{2}) + ValueBytes(LONG{20240104});
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0604, body))) << "no block of that date";

    // These requests carry no date and take the block of the market's trading date, so moving that
    // date on leaves them without one.
    shanghai->tradeDate = 20240108;
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0305, ChartCodeBytes())));
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0601, ChartCodeBytes())));

    // 0x0606 is answered without a code in the body, with 52 zero bytes behind the 16-byte head.
    answer = AskOne(LocalRequestBytes(0x0606, ""));
    EXPECT_EQ(68u, answer.size());
    EXPECT_EQ(std::string(52, '\0'), answer.substr(16));
}

// The tick part of a block is 432 = 18 * 24 bytes, so 50 asked gives 18. Without the count word in
// the body there is no answer.
TEST_F(ChartAnswersTest, RecentTicksAreCappedAtTheEighteenOfTheBlock) {
    WriteIntraday(1);
    std::string answer = AskOne(LocalRequestBytes(0x0603, ChartCodeBytes() + ValueBytes(WORD{50})));
    ASSERT_EQ(20u + 18 * 24, answer.size());
    EXPECT_EQ(18, LocalAnswerValue<LONG>(answer, 16));
    EXPECT_EQ(block.substr(0, 432), answer.substr(20));
    answer = AskOne(LocalRequestBytes(0x0603, ChartCodeBytes() + ValueBytes(WORD{2})));
    EXPECT_EQ(20u + 48, answer.size());
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0603, ChartCodeBytes())));
}

TEST_F(ChartAnswersTest, TendAndTickListBlocks) {
    const std::string tend = ChartPattern(96 * 4, 9);
    const std::string list = ChartPattern(16 * 3, 13);
    {
        KeyedBlockFile file;
        ASSERT_TRUE(file.Open(BuildLocalPath(&kChartCode, kFileTrendBso, kPathStore, CString(), nullptr),
                              kKeyedBlockDetail));
        ASSERT_EQ(1, file.Load());
        ASSERT_EQ(1, file.WriteBlock(tend.data(), 4, nullptr, 20240104));
        KeyedBlockFile ticks;
        ASSERT_TRUE(ticks.Open(TickListPath(kChartCode), kKeyedBlockTickList));
        ASSERT_EQ(1, ticks.Load());
        ASSERT_EQ(1, ticks.WriteBlock(list.data(), 3, nullptr, kDemoTradeDate));
    }
    // Skip 1, take 2 of four 96-byte records leaves records 1 and 2. Date -1 names no day and
    // finds the block of 20240104, the only one in the file.
    const std::string body =
        ChartCodeBytes() + ValueBytes(WORD{1}) + ValueBytes(WORD{2}) + ValueBytes(LONG{-1});
    std::string answer = AskOne(LocalRequestBytes(0x0602, body));
    ASSERT_EQ(28u + 192, answer.size());
    EXPECT_EQ(1, LocalAnswerValue<WORD>(answer, 16));
    EXPECT_EQ(2, LocalAnswerValue<WORD>(answer, 18));
    EXPECT_EQ(20240104, LocalAnswerValue<LONG>(answer, 20));
    EXPECT_EQ(2, LocalAnswerValue<LONG>(answer, 24));
    EXPECT_EQ(tend.substr(96, 192), answer.substr(28));

    answer = AskOne(LocalRequestBytes(0x0605, ChartCodeBytes()));
    ASSERT_EQ(20u + 48, answer.size());
    EXPECT_EQ(3, LocalAnswerValue<WORD>(answer, 16));
    EXPECT_EQ(list, answer.substr(20));
}

TEST_F(ChartAnswersTest, StoredTendFileAndFinancialFile) {
    const std::string stored = ChartPattern(200, 17);
    WriteStoredFile(BuildLocalPath(&kChartCode, kFileTrend, kPathStore, CString(), nullptr), stored);
    // The value 0 behind the code gets the file, the value 1 further down gets nothing. The stored
    // first 16 bytes give way to the request's head.
    const std::string request = LocalRequestBytes(0x0304, ChartCodeBytes() + ValueBytes(LONG{0}));
    std::string answer = AskOne(request);
    ASSERT_EQ(200u, answer.size());
    EXPECT_EQ(request.substr(0, 16), answer.substr(0, 16));
    EXPECT_EQ(stored.substr(16), answer.substr(16));
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0304, ChartCodeBytes() + ValueBytes(LONG{1}))));

    const CString finance = BuildLocalPath(&kChartCode, kFileFinance, kPathStore, CString(), nullptr);
    WriteStoredFile(finance, ChartPattern(159, 1));
    // The code goes into the head here. The literal is split because the digits of the code would
    // otherwise be read as part of the hex escape.
    const std::string financeRequest = LocalRequestBytes(0x0802, "",
                                                         "\x01\x11"
                                                         "600036");
    EXPECT_EQ("none", AskOne(financeRequest));
    // 330 bytes hold two whole 160-byte records; the last 10 bytes are left out.
    const std::string records = ChartPattern(330, 2);
    WriteStoredFile(finance, records);
    answer = AskOne(financeRequest);
    ASSERT_EQ(20u + 320, answer.size());
    EXPECT_EQ(2, LocalAnswerValue<SHORT>(answer, 16));
    EXPECT_EQ(records.substr(0, 320), answer.substr(20));
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0803, "",
                                               "\x01\x11"
                                               "600036")));
}

// SetUp opens Shanghai's file alone, so its index fills the first entry and the second stays zero
// while the count is 2.
TEST_F(ChartAnswersTest, IndexOverviewListsTheIndexesFoundPacked) {
    const CodeInfo shanghaiIndex{0x1100, {'1', 'A', '0', '0', '0', '1'}};
    const std::string record = ChartPattern(kSupplementaryQuoteSize + kRealTimeQuoteCopied, 21);
    ASSERT_EQ(1, shanghai->trendFile->WriteStockRecordPart(&shanghaiIndex, record.data(), 0,
                                                           static_cast<int>(record.size())));
    const std::string answer = AskOne(LocalRequestBytes(0x0101, ""));
    ASSERT_EQ(92u, answer.size());
    EXPECT_EQ(0x0A02, LocalAnswerValue<WORD>(answer, 0));
    EXPECT_EQ(std::string(14, '\0'), answer.substr(2, 14)) << "head not copied";
    EXPECT_EQ(2, LocalAnswerValue<WORD>(answer, 16));
    EXPECT_EQ(ValueBytes(shanghaiIndex), answer.substr(20, 8));
    // Quote-record byte r is record byte r - 16 of what was written.
    EXPECT_EQ(record.substr(52 - 16, 12), answer.substr(28, 12));
    EXPECT_EQ(std::string(4, '\0'), answer.substr(40, 4));
    EXPECT_EQ(record.substr(98 - 16, 2), answer.substr(54, 2));
    EXPECT_EQ(std::string(36, '\0'), answer.substr(56)) << "Shenzhen has no trend file";
}

} // namespace
