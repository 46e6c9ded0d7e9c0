/*
 * Files server answers through StoreAnswerRecord and reads them back to see that the same bytes
 * return. Store wraps an answer in a send record with a token, and AskAgain sends the matching
 * local request and puts the server's head back, so a test can compare whole strings. The test
 * with few trend points looks into the stored intraday data instead, and the last test checks that
 * counts larger than the answer leave nothing to answer with.
 */
#include "common/store/store_answer.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/market_kind.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/chart_request.h"
#include "common/store/keyed_block_file.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/local_data_path.h"
#include "common/store/local_data_saving.h"
#include "platform/base/pointer_token.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const CodeInfo kStoredCode{0x1101, {'6', '0', '0', '0', '3', '6'}};

// A received answer: a server's head (requester bytes 1 and 2, key 0x55) for the stored code.
std::string ReceivedAnswer(WORD type, const std::string& rest) {
    std::string bytes(16, '\0');
    std::memcpy(bytes.data(), &type, 2);
    bytes[2] = 1;
    bytes[3] = 2;
    bytes[4] = 0x55;
    std::memcpy(bytes.data() + 8, &kStoredCode, 8);
    return bytes + rest;
}

// The bytes run seed, seed + 5, seed + 10 and so on, modulo 256, so a shifted part shows up as a
// difference.
std::string StorePattern(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 5 + seed);
    return bytes;
}

class StoreAnswerTest : public DemoMarketAnswerTest {
protected:
    void SetUp() override {
        DemoMarketAnswerTest::SetUp();
        GetMarketTypeEntry(0x1101)->totalMinutes = 240;
    }
    void TearDown() override {
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        DemoMarketAnswerTest::TearDown();
    }
    // Hands the answer in as the local connection does: a store record with its address as a token.
    void Store(const std::string& answer, LONG secondLength = -1) {
        const DWORD token = platform::PointerToken(const_cast<char*>(answer.data()));
        const LONG length = static_cast<LONG>(answer.size());
        // Without secondLength both lengths agree, as StoreAnswerRecord requires; a test passes
        // another value to have the record dropped.
        const LONG second = secondLength < 0 ? length : secondLength;
        std::string record(kStoreRecordSize, '\0');
        const WORD kind = kStoreRecordKind;
        std::memcpy(record.data(), &kind, 2);
        std::memcpy(record.data() + 6, &length, 4);
        std::memcpy(record.data() + 10, &token, 4);
        std::memcpy(record.data() + 14, &second, 4);
        CDataManagerBase::StoreAnswerRecord(reinterpret_cast<const BYTE*>(record.data()), kStoreRecordSize);
        // The token is needed just during the call, since the answer is filed before
        // StoreAnswerRecord returns.
        platform::ReleasePointerToken(token);
    }
    // The local answer to a request of the stored code, its head then replaced by the server's.
    std::string AskAgain(WORD type, const std::string& body) {
        // The literal is in two pieces because the hex escape \x11 would otherwise take in the
        // digits after it. Its bytes are kStoredCode in memory order, with 0x1101 low byte first.
        std::string answer = AskOne(LocalRequestBytes(type, body,
                                                      "\x01\x11"
                                                      "600036"));
        if (answer != "none") {
            const std::string head = ReceivedAnswer(type, "");
            answer.replace(0, 16, head);
        }
        return answer;
    }
};

TEST_F(StoreAnswerTest, QuoteListAndTrendAnswersComeBackAsReceived) {
    // One entry of 144 bytes: 8 of code, 24 of supplementary record and 112 of real-time record.
    const std::string quote = ValueBytes(kStoredCode) + StorePattern(24 + 112, 3);
    const std::string list = ReceivedAnswer(0x0201, ValueBytes(WORD{1}) + std::string(2, '\0') + quote);
    Store(list, static_cast<LONG>(list.size()) + 1);
    EXPECT_EQ("none", AskAgain(0x0301, ValueBytes(kStoredCode))) << "unequal lengths store nothing";
    Store(list);
    EXPECT_EQ(list, AskAgain(0x0201, ValueBytes(kStoredCode)));

    const std::string settings = ReceivedAnswer(0x0A01, ValueBytes(LONG{1}) + quote);
    Store(settings);
    // This code was never filed, so it is left out of an answer that has another code and gets no
    // answer on its own.
    const CodeInfo unknown{0x1101, {'6', '0', '0', '0', '0', '4'}};
    EXPECT_EQ(settings, AskAgain(0x0A01, ValueBytes(kStoredCode) + ValueBytes(unknown)));
    EXPECT_EQ("none", AskAgain(0x0A01, ValueBytes(unknown)));

    // A trend answer has its code in the head, so the entry is used from byte 8 on. The 24 bytes
    // at the end are 3 minutes of 8.
    const std::string trend = ReceivedAnswer(0x0301, ValueBytes(WORD{3}) + std::string(2, '\0') +
                                                         quote.substr(8) + StorePattern(24, 9));
    Store(trend);
    EXPECT_EQ(trend, AskAgain(0x0301, ValueBytes(kStoredCode)));
}

// The minutes-only answers are filed by the same layout the store answers them with.
TEST_F(StoreAnswerTest, MinuteOnlyTrendAnswersComeBackAsReceived) {
    // Three minutes of 8 bytes each, then of 4.
    for (const auto& [type, minuteSize] : {std::pair<WORD, size_t>{0x0303, 8}, {0x060B, 4}}) {
        SCOPED_TRACE(type);
        // The type's low byte is the seed, so the second answer has other bytes than the first,
        // which was filed for the same code.
        const std::string trend = ReceivedAnswer(type, ValueBytes(WORD{3}) + std::string(2, '\0') +
                                                           StorePattern(3 * minuteSize, type & 0xFF));
        Store(trend);
        EXPECT_EQ(trend, AskAgain(type, ValueBytes(kStoredCode)));
    }
}

TEST_F(StoreAnswerTest, FewTrendPointsKeepTheOtherMinuteFields) {
    std::vector<BYTE> minutes(240 * 36);
    // Minute i starts with 36 * i modulo 251. As 251 is prime and there are only 240 minutes, no
    // two start alike, so a minute kept at the wrong place is noticed.
    for (size_t i = 0; i < minutes.size(); ++i)
        minutes[i] = static_cast<BYTE>(i % 251);
    ASSERT_EQ(1, SaveTrendData(kStoredCode, nullptr, nullptr, nullptr, 0, minutes.data(), 240));
    const std::string points = StorePattern(5 * 8, 77);
    Store(ReceivedAnswer(0x0301, ValueBytes(WORD{5}) + std::string(2, '\0') + StorePattern(136, 1) + points));
    IntradayData stored;
    ASSERT_TRUE(ReadIntradayData(kStoredCode, &stored));
    // The stored day shrinks from 240 minutes to the 5 received, but in those the 28 bytes after
    // the first 8 still come from the earlier save.
    ASSERT_EQ(5, stored.minutes);
    for (int i = 0; i < 5; ++i) {
        const BYTE* minute = stored.block.m_pData + kTrendTickPart + 36 * i;
        EXPECT_EQ(0, std::memcmp(minute, points.data() + 8 * i, 8));
        EXPECT_EQ(0, std::memcmp(minute + 8, minutes.data() + 36 * i + 8, 28));
    }
}

TEST_F(StoreAnswerTest, TendBlockOfTodayIsNotShortened) {
    const auto tend = [](LONG count, int seed) {
        // Date 0 files the block under the market's trading date, which the last check reads back
        // as kDemoTradeDate. The count is at 24 and the 96-byte records begin at 28.
        return ReceivedAnswer(0x0602, std::string(4, '\0') + ValueBytes(LONG{0}) + ValueBytes(count) +
                                          StorePattern(96 * static_cast<size_t>(count), seed));
    };
    Store(tend(12, 1));
    Store(tend(10, 2));
    const std::string body =
        ValueBytes(kStoredCode) + ValueBytes(WORD{0}) + ValueBytes(WORD{50}) + ValueBytes(LONG{0});
    std::string answer = AskAgain(0x0602, body);
    EXPECT_EQ(12, LocalAnswerValue<LONG>(answer, 24));
    EXPECT_EQ(StorePattern(96 * 12, 1), answer.substr(28));
    Store(tend(12, 3));
    answer = AskAgain(0x0602, body);
    EXPECT_EQ(StorePattern(96 * 12, 3), answer.substr(28));
    EXPECT_EQ(kDemoTradeDate, LocalAnswerValue<LONG>(answer, 20));
}

TEST_F(StoreAnswerTest, StoredFilesAnswerTheSameBytes) {
    // 16 + 124 bytes reach up to the records at 140, and the count then overwrites two pattern
    // bytes at 136.
    std::string ten = ReceivedAnswer(0x0304, StorePattern(124, 4));
    const WORD count = 3;
    std::memcpy(ten.data() + 136, &count, 2);
    ten += StorePattern(60, 8);
    Store(ten);
    EXPECT_EQ(ten, AskAgain(0x0304, ValueBytes(kStoredCode) + ValueBytes(LONG{0})));
    // A shorter answer leaves no old tail behind.
    std::string shorter = ten.substr(0, 140 + 20);
    const WORD one = 1;
    std::memcpy(shorter.data() + 136, &one, 2);
    Store(shorter);
    EXPECT_EQ(shorter, AskAgain(0x0304, ValueBytes(kStoredCode) + ValueBytes(LONG{0})));

    const std::string finance =
        ReceivedAnswer(0x0802, ValueBytes(WORD{2}) + std::string(2, '\0') + StorePattern(320, 6));
    Store(finance);
    EXPECT_EQ(finance, AskAgain(0x0802, ""));

    const std::string ticks = ReceivedAnswer(0x0601, ValueBytes(LONG{4}) + StorePattern(96, 12));
    Store(ticks);
    EXPECT_EQ(ticks, AskAgain(0x0601, ValueBytes(kStoredCode)));
}

TEST_F(StoreAnswerTest, CountsPastTheAnswerStoreNothing) {
    // 900 records would need 20 + 160 * 900 = 144020 bytes, and the answer has 340.
    const std::string overrun =
        ReceivedAnswer(0x0802, ValueBytes(WORD{900}) + std::string(2, '\0') + StorePattern(320, 6));
    Store(overrun);
    EXPECT_EQ("none", AskAgain(0x0802, ""));
    Store(ReceivedAnswer(0x0601, ValueBytes(LONG{4000}) + StorePattern(96, 12)));
    EXPECT_EQ("none", AskAgain(0x0601, ValueBytes(kStoredCode)));
    Store(ReceivedAnswer(0x0201, ValueBytes(WORD{30}) + std::string(2, '\0') + ValueBytes(kStoredCode)));
    // The answer has 160 bytes and its minutes would start at 156, so there is not room for even
    // one of the 3000.
    Store(ReceivedAnswer(0x0301, ValueBytes(WORD{3000}) + std::string(140, '\0')));
    EXPECT_EQ("none", AskAgain(0x0301, ValueBytes(kStoredCode)));
}

} // namespace
