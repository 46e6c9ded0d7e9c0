#include "lmr/tools/data/maint_records.h"

#include "common/stock/data_head.h"
#include "common/stock/stock_test_util.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/gbk_text.h"
#include "tools/demo_market/demo_download.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MaintRecordsTest, RequestsKeepTheirLayout) {
    const std::vector<BYTE> list = BuildMaintRequest(MaintAskData{kMaintList, 0, 0, 0, 0, 0, 0}, 0x1234, {});
    ASSERT_EQ(62u, list.size());
    EXPECT_EQ(0x0403, ReadField<WORD>(list.data(), 0));
    EXPECT_EQ(0x1234u, ReadField<DWORD>(list.data(), 4));
    EXPECT_EQ(5, ReadField<SHORT>(list.data(), 16));
    EXPECT_EQ(128, ReadField<WORD>(list.data(), 20));

    MaintAskData ask;
    ask.dataType = 16;
    ask.password = 77;
    ask.flags = kMaintNoCurrentDay;
    ask.multiplier = 6;
    const std::vector<BYTE> download =
        BuildMaintRequest(ask, 1, {MakeCode(0x1100, ""), MakeCode(0x1201, "000001")});
    ASSERT_EQ(62u + 16u, download.size());
    EXPECT_EQ((34 + 16) / 8 + 1, ReadField<SHORT>(download.data(), 16));
    struct Field {
        size_t at;
        DWORD value;
    };
    for (const Field& f :
         {Field{22, 16}, Field{26, kMaintAllDates}, Field{30, kMaintAllDates}, Field{34, 77}})
        EXPECT_EQ(f.value, ReadField<DWORD>(download.data(), f.at)) << f.at;
    EXPECT_EQ(1, download[38]);
    EXPECT_EQ(6, ReadField<WORD>(download.data(), 40));
    EXPECT_EQ(2u, ReadField<DWORD>(download.data(), 42));
    EXPECT_EQ(0x1201, ReadField<WORD>(download.data(), 54));
    EXPECT_EQ(std::string(16, '\0'), std::string(download.end() - 16, download.end()));
}

TEST(MaintRecordsTest, TheModifyRequestCarriesTheCodeAndTheBars) {
    MaintAskData ask;
    ask.dataType = 48;
    ask.multiplier = 6;
    ask.password = 4321;
    ask.from = ask.to = 20240105;
    ask.flags = kMaintNoCurrentDay;
    CodeInfo code{0x1101, {}};
    std::memcpy(code.code, "600000", 6);
    const StockDay bars[2] = {{3403051030u, 1, 2, 3, 4, 5, 6, 0, 0, 0},
                              {3403051035u, 7, 8, 9, 10, 11, 12, 0, 0, 0}};
    const std::vector<BYTE> request = BuildMaintModifyRequest(ask, 0x77, code, bars, 2);
    ASSERT_EQ(325u + 40u * 2, request.size());
    EXPECT_EQ(0x0403, ReadField<WORD>(request.data(), 0));
    EXPECT_EQ(0x77u, ReadField<DWORD>(request.data(), 4));
    EXPECT_EQ(298, ReadField<SHORT>(request.data(), 16));
    EXPECT_EQ(kMaintModify, ReadField<WORD>(request.data(), 20));
    EXPECT_EQ(48u, ReadField<DWORD>(request.data(), 22));
    EXPECT_EQ(0u, ReadField<DWORD>(request.data(), 26)) << "no dates";
    EXPECT_EQ(0u, ReadField<DWORD>(request.data(), 30));
    EXPECT_EQ(4321u, ReadField<DWORD>(request.data(), 34));
    EXPECT_EQ(0, ReadField<BYTE>(request.data(), 38)) << "no flags";
    EXPECT_EQ(6, ReadField<WORD>(request.data(), 40));
    EXPECT_EQ(0x1101, ReadField<WORD>(request.data(), 46));
    EXPECT_EQ(0, std::memcmp(request.data() + 48, "600000", 6));
    EXPECT_EQ(80u, ReadField<DWORD>(request.data(), 20 + 284));
    EXPECT_EQ(0, std::memcmp(request.data() + 20 + 288, bars, sizeof bars));
}

TEST(MaintRecordsTest, DateFormsOfTheRequests) {
    const CTime from(2024, 3, 15, 13, 45, 0);
    const CTime to(2024, 3, 16, 9, 30, 0);
    EXPECT_EQ(20240315u, MaintDayDate(from));
    EXPECT_EQ(3403150000u, MaintMinuteStamp(from, false));
    EXPECT_EQ(3403162400u, MaintMinuteStamp(to, true));
    EXPECT_EQ(503010000u, MaintMinuteStamp(CTime(1995, 3, 1, 0, 0, 0), false));
}

TEST(MaintRecordsTest, TheDemoMarketsAnswersReadBack) {
    const std::vector<BYTE> list = BuildMaintRequest(MaintAskData{kMaintList, 0, 0, 0, 0, 0, 0}, 1, {});
    const std::vector<std::string> listed = DemoDownloadAnswers(SharedDemoModel(), list.data(), list.size());
    ASSERT_EQ(1u, listed.size());
    const auto* packet = reinterpret_cast<const BYTE*>(listed[0].data());
    const std::vector<MaintMarketEntry> markets = ParseMaintMarketList(packet, listed[0].size());
    ASSERT_FALSE(markets.empty());
    EXPECT_EQ(0x1100, markets[0].market & 0xFF00);
    EXPECT_FALSE(markets[0].name.IsEmpty());

    MaintAskData ask;
    ask.dataType = 16;
    const std::vector<BYTE> download = BuildMaintRequest(ask, 1, {MakeCode(0x1101, "600000")});
    const std::vector<std::string> answers =
        DemoDownloadAnswers(SharedDemoModel(), download.data(), download.size());
    ASSERT_EQ(2u, answers.size());
    const auto file = ParseMaintAnswer(reinterpret_cast<const BYTE*>(answers[0].data()), answers[0].size());
    ASSERT_TRUE(file);
    EXPECT_EQ(kMaintFileAnswer, file->kind);
    EXPECT_EQ(16, file->dataType);
    EXPECT_EQ(0u, file->data.size() % 40);
    EXPECT_GT(file->data.size(), 0u);
    EXPECT_EQ(0, std::memcmp(file->code.code, "600000", 6));
    const auto done = ParseMaintAnswer(reinterpret_cast<const BYTE*>(answers[1].data()), answers[1].size());
    ASSERT_TRUE(done);
    EXPECT_EQ(kMaintFinishedAnswer, done->kind);
}

TEST(MaintRecordsTest, AnswersThatOverrunTheirPacketAreRefused) {
    std::string answer(26, '\0');
    WriteField<WORD>(answer.data(), 0, 0x0403);
    WriteField<WORD>(answer.data(), 16, kMaintFileAnswer);
    WriteField<DWORD>(answer.data(), 22, 40);
    answer += std::string(39, 'x');
    const auto* bytes = reinterpret_cast<const BYTE*>(answer.data());
    EXPECT_FALSE(ParseMaintAnswer(bytes, answer.size()));
    EXPECT_FALSE(ParseMaintAnswer(bytes, 25));
    answer += 'x';
    EXPECT_TRUE(ParseMaintAnswer(reinterpret_cast<const BYTE*>(answer.data()), answer.size()));

    // A list claiming more entries than it holds gives the whole ones.
    std::string listed(26, '\0');
    WriteField<WORD>(listed.data(), 0, 0x0403);
    WriteField<WORD>(listed.data(), 16, kMaintListAnswer);
    WriteField<DWORD>(listed.data(), 22, 1000);
    std::string entry(66, '\0');
    WriteField<WORD>(entry.data(), 0, 0x1100);
    std::memcpy(entry.data() + 2, "上海", 4);
    listed += entry + entry.substr(0, 30);
    const auto markets = ParseMaintMarketList(reinterpret_cast<const BYTE*>(listed.data()), listed.size());
    ASSERT_EQ(1u, markets.size());
    EXPECT_GBK_EQ("上海", markets[0].name);

    std::string prompt(20, '\0');
    WriteField<WORD>(prompt.data(), 0, 0x0104);
    WriteField<DWORD>(prompt.data(), 16, 50);
    prompt += "text";
    EXPECT_TRUE(ParseMaintPrompt(reinterpret_cast<const BYTE*>(prompt.data()), prompt.size()).IsEmpty());
    WriteField<DWORD>(prompt.data(), 16, 4);
    EXPECT_GBK_EQ("text", ParseMaintPrompt(reinterpret_cast<const BYTE*>(prompt.data()), prompt.size()));
}

} // namespace
