#include "common/store/quote_list_answers.h"

#include "common/config/block_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/local_data_path.h"
#include "common/store/market_extra_file.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class QuoteListAnswersTest : public DemoMarketAnswerTest {
protected:
    void SetUp() override {
        DemoMarketAnswerTest::SetUp();
        shanghai = GetBourseInfo(0x1100);
        ASSERT_TRUE(OpenBourseTrendFile(shanghai, FALSE));
    }
    void TearDown() override {
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        DemoMarketAnswerTest::TearDown();
    }

    // Stores a quote whose supplementary and real-time bytes follow a pattern and whose latest price
    // is given; returns the 136 stored bytes.
    std::string StoreQuote(const CodeInfo& code, LONG latest) {
        std::string bytes(kSupplementaryQuoteSize + kRealTimeQuoteCopied, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i + code.code[5]);
        std::memcpy(bytes.data() + kSupplementaryQuoteSize + 12, &latest, 4);
        EXPECT_EQ(1, shanghai->trendFile->WriteStockRecordPart(&code, bytes.data(), 0,
                                                               static_cast<int>(bytes.size())));
        return bytes;
    }

    CUOBourseInfo* shanghai = nullptr;
};

TEST_F(QuoteListAnswersTest, QuoteListEntriesBySizeAndMarket) {
    const CodeInfo first = MakeCode(0x1101, "600036");
    const CodeInfo unloaded = MakeCode(0x1201, "000001");
    const CodeInfo sizeless = MakeCode(0x3001, "000002");
    const CodeInfo last = MakeCode(0x1101, "600000");
    const std::string firstQuote = StoreQuote(first, 1100);
    const std::string lastQuote = StoreQuote(last, 900);
    const std::string body =
        ValueBytes(first) + ValueBytes(unloaded) + ValueBytes(sizeless) + ValueBytes(last);
    const std::string request = LocalRequestBytes(0x0201, body);
    const std::string answer = AskOne(request);
    // Three entries of 144 bytes are counted; the unloaded market's place is taken by the next entry.
    ASSERT_EQ(20u + 3 * 144, answer.size());
    EXPECT_EQ(request.substr(0, 16), answer.substr(0, 16));
    EXPECT_EQ(4, LocalAnswerValue<WORD>(answer, 16));
    EXPECT_EQ(ValueBytes(first) + firstQuote, answer.substr(20, 144));
    EXPECT_EQ(ValueBytes(last) + lastQuote, answer.substr(164, 144));

    // A pane's list is padded with empty codes; its count is the entries written.
    const std::string pane = AskOne(LocalRequestBytes(0x0E05, ValueBytes(first) + std::string(16, '\0')));
    ASSERT_EQ(20u + 144, pane.size());
    EXPECT_EQ(0x0E05, LocalAnswerValue<WORD>(pane, 0));
    EXPECT_EQ(1, LocalAnswerValue<WORD>(pane, 16));
    const std::string empty = AskOne(LocalRequestBytes(0x0E05, std::string(16, '\0')));
    ASSERT_EQ(20u, empty.size());
    EXPECT_EQ(0, LocalAnswerValue<WORD>(empty, 16));
}

TEST_F(QuoteListAnswersTest, RankingPutsValuelessInstrumentsLast) {
    const CodeInfo high = MakeCode(0x1101, "600000");
    const CodeInfo low = MakeCode(0x1101, "600036");
    const std::string highQuote = StoreQuote(high, 1100);
    const std::string lowQuote = StoreQuote(low, 1050);
    GetStockUserInfo(&high, FALSE)->prevClose = 1000;
    GetStockUserInfo(&low, FALSE)->prevClose = 1000;
    const int records = 7;
    for (const signed char descending : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(descending));
        std::string body = ValueBytes(WORD{0x1101}) + ValueBytes(SHORT{0}) + ValueBytes(SHORT{50}) +
                           ValueBytes(descending) + std::string(1, '\0') + ValueBytes(WORD{10057});
        body.resize(24, '\0');
        const std::string answer = AskOne(LocalRequestBytes(0x0203, body));
        ASSERT_EQ(20u + 296 * (records + 1), answer.size());
        EXPECT_EQ(records, LocalAnswerValue<WORD>(answer, 16));
        const std::string& firstQuote = descending ? highQuote : lowQuote;
        const CodeInfo& firstCode = descending ? high : low;
        EXPECT_EQ(ValueBytes(firstCode) + firstQuote, answer.substr(20, 144));
        EXPECT_EQ(ValueBytes(descending ? low : high), answer.substr(164, 8));
        // The third entry has no value: its code alone.
        EXPECT_EQ(std::string(136, '\0'), answer.substr(308 + 8, 136));
        EXPECT_NE(std::string(8, '\0'), answer.substr(308, 8));
    }
    std::string body = ValueBytes(WORD{0x1101}) + ValueBytes(SHORT{0}) + ValueBytes(SHORT{5}) +
                       std::string(2, '\0') + ValueBytes(WORD{10999});
    body.resize(24, '\0');
    EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0203, body))) << "a column without a value rule";
}

// The bourse's own word (kind 0), under which the reports list the whole bourse, ranks every
// instrument of it; a kind's word only that kind.
TEST_F(QuoteListAnswersTest, ABoursesOwnWordRanksTheWholeBourse) {
    const CodeInfo stock = MakeCode(0x1101, "600000");
    StoreQuote(stock, 1100);
    GetStockUserInfo(&stock, FALSE)->prevClose = 1000;
    struct Case {
        WORD market;
        bool indexes;
        bool stocks;
    };
    for (const Case& c : {Case{0x1100, true, true}, Case{0x1101, false, true}}) {
        SCOPED_TRACE(c.market);
        std::string body = ValueBytes(c.market) + ValueBytes(SHORT{0}) + ValueBytes(SHORT{2000}) +
                           ValueBytes(static_cast<signed char>(1)) + std::string(1, '\0') +
                           ValueBytes(WORD{10057});
        body.resize(24, '\0');
        const std::string answer = AskOne(LocalRequestBytes(0x0203, body));
        const int answered = LocalAnswerValue<WORD>(answer, 16);
        bool indexes = false;
        bool stocks = false;
        // Entries follow each other by their market's record size.
        for (size_t at = 20, i = 0;
             i < static_cast<size_t>(answered) && at + sizeof(CodeInfo) <= answer.size(); ++i) {
            CodeInfo code{};
            std::memcpy(&code, answer.data() + at, sizeof(code));
            at += 32 + static_cast<size_t>(GetRealTimeRecordSize(&code, 0));
            EXPECT_EQ(GetMarketGroup(code.market), 0x1100);
            indexes |= code.market == 0x1100;
            stocks |= code.market == 0x1101;
        }
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(stocks, c.stocks);
        if (c.indexes) {
            EXPECT_EQ(answered, shanghai->GetStockCount());
        }
    }
}

TEST_F(QuoteListAnswersTest, ListedAndBlockRankingsReadEachCodeFromItsMarket) {
    const CodeInfo high = MakeCode(0x1101, "600000");
    const CodeInfo low = MakeCode(0x1101, "600036");
    const CodeInfo unloaded = MakeCode(0x1201, "000001");
    const std::string highQuote = StoreQuote(high, 1100);
    const std::string lowQuote = StoreQuote(low, 1050);
    GetStockUserInfo(&high, FALSE)->prevClose = 1000;
    GetStockUserInfo(&low, FALSE)->prevClose = 1000;
    const auto rankingBody = [](WORD market) {
        std::string body = ValueBytes(market) + ValueBytes(SHORT{0}) + ValueBytes(SHORT{10}) +
                           ValueBytes(static_cast<signed char>(1)) + std::string(1, '\0') +
                           ValueBytes(WORD{10057});
        body.resize(12, '\0');
        return body;
    };
    const std::string listed = rankingBody(0x0800) + ValueBytes(SHORT{3}) + std::string(2, '\0') +
                               ValueBytes(low) + ValueBytes(unloaded) + ValueBytes(high);
    ASSERT_TRUE(WriteBlockFile("银行", {low, unloaded, high}));
    std::string block = rankingBody(0x0400);
    block.resize(20, '\0');
    block += "银行";
    block.resize(((block.size() + 4) / 8 + 1) * 8, '\0');
    const std::string fromList = AskOne(LocalRequestBytes(0x0203, listed));
    const std::string fromBlock = AskOne(LocalRequestBytes(0x0203, block));
    for (const std::string* answer : {&fromList, &fromBlock}) {
        // The unloaded market's code gives no candidate.
        ASSERT_EQ(20u + 296 * 3, answer->size());
        EXPECT_EQ(2, LocalAnswerValue<WORD>(*answer, 16));
        EXPECT_EQ(ValueBytes(high) + highQuote, answer->substr(20, 144));
        EXPECT_EQ(ValueBytes(low) + lowQuote, answer->substr(164, 144));
    }

    // A listed count past the request reads only the codes present.
    const std::string shortList =
        rankingBody(0x0800) + ValueBytes(SHORT{500}) + std::string(2, '\0') + ValueBytes(low);
    EXPECT_EQ(1, LocalAnswerValue<WORD>(AskOne(LocalRequestBytes(0x0203, shortList)), 16));
    // A missing block, a block name that is no file name and a request ending before the name: none.
    for (const char* name : {"券商", "..\\银行", ""}) {
        SCOPED_TRACE(name);
        std::string missing = rankingBody(0x0400);
        missing.resize(20, '\0');
        missing += name;
        EXPECT_EQ("none", AskOne(LocalRequestBytes(0x0203, missing)));
    }
}

TEST_F(QuoteListAnswersTest, ReportFilesAreWholeOrIgnored) {
    EXPECT_TRUE(IsValidReportFileLength(24 + 16 * 5));
    EXPECT_FALSE(IsValidReportFileLength(100));
    EXPECT_FALSE(IsValidReportFileLength(0));
    const std::string path =
        platform::NativePath(std::string(GetMarketOtherFilePath(0x1100, kMarketExtraTypeGen)) + "81");
    std::string stored(24 + 16 * 5, '\x5A');
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(stored.data(), 1, stored.size(), file);
    std::fclose(file);
    const std::string body =
        ValueBytes(WORD{0x1100}) + ValueBytes(WORD{1}) + ValueBytes(WORD{1}) + ValueBytes(SHORT{81});
    const std::string request = LocalRequestBytes(0x0205, body);
    const std::string answer = AskOne(request);
    ASSERT_EQ(stored.size(), answer.size());
    EXPECT_EQ(request.substr(0, 16), answer.substr(0, 16));
    EXPECT_EQ(stored.substr(16), answer.substr(16));
    file = std::fopen(path.c_str(), "wb");
    std::fwrite(stored.data(), 1, 100, file);
    std::fclose(file);
    EXPECT_EQ("none", AskOne(request));
}

TEST_F(QuoteListAnswersTest, OtherMarketRecordsOfTheListedMarkets) {
    std::string records(24 * 3, '\0');
    const WORD markets[] = {0x1100, 0x1100, 0x1200};
    for (int i = 0; i < 3; ++i) {
        records[static_cast<size_t>(24 * i)] = static_cast<char>(i + 1);
        std::memcpy(records.data() + 24 * i + 4, &markets[i], 2);
    }
    ASSERT_TRUE(StoreMarketExtraRecords(records.data(), 3));
    std::string body(4, '\0');
    for (int i = 0; i < 128; ++i)
        body += static_cast<char>(i);
    body += ValueBytes(LONG{2}) + ValueBytes(WORD{0x1200}) + ValueBytes(WORD{0x1100});
    const std::string answer = AskOne(LocalRequestBytes(0x0901, body));
    ASSERT_EQ(148u + 72, answer.size());
    EXPECT_EQ(body.substr(4, 128), answer.substr(16, 128));
    EXPECT_EQ(3, LocalAnswerValue<LONG>(answer, 144));
    EXPECT_EQ(records.substr(48, 24) + records.substr(0, 48), answer.substr(148));
    // A count past the request's bytes reads only the market words present.
    std::string overrun = body.substr(0, 132) + ValueBytes(LONG{5000}) + ValueBytes(WORD{0x1200});
    EXPECT_EQ(148u + 24, AskOne(LocalRequestBytes(0x0901, overrun)).size());
}

} // namespace
