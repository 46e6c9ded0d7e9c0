/*
 * These tests hand requests to an account record service in memory and read its replies back with
 * the shared test helpers, with no socket in between. They cover a function with a table, a
 * function with a scripted error or none at all, and bytes that are not a request. The service's
 * trace serves as the record of which requests it understood.
 */
#include "tools/peers/account_records_service.h"

#include "tools/peers/peer_test_support.h"
#include "tools/peers/wire_bytes.h"

#include <gtest/gtest.h>

namespace peers {
namespace {

TEST(AccountRecordServiceTest, AFunctionsTableAnswersPlainAndFramedRequestsAndRecordsWhatTheyAsked) {
    AccountRecordService service;
    service.SetTable(20054, {{"l_service_no", "vc_service_site", "vc_service_name", "l_crc_zx"},
                             {{"0", "1", "资讯", "77"}, {"11", "11", "新闻要闻", "77"}}});
    for (const bool framed : {false, true}) {
        AccountRecordReply reply;
        // The literals are split because a \x escape takes all the hex digits that follow it:
        // "\x018001" would be one escape, not a separator and then 8001.
        ASSERT_TRUE(
            ReadAccountRecordAnswer(service.Answer(AccountRecordRequest(20054,
                                                                        "2\x01"
                                                                        "1\x01vc_user_no\x01l_crc_zx\x01"
                                                                        "8001\x01"
                                                                        "0\x01",
                                                                        framed)),
                                    &reply));
        EXPECT_EQ(reply.function, 20054);
        EXPECT_EQ(reply.error, 0);
        EXPECT_EQ(reply.fields["vc_service_name"], (std::vector<std::string>{"资讯", "新闻要闻"}));
        EXPECT_EQ(reply.fields["l_crc_zx"], (std::vector<std::string>{"77", "77"}));
    }
    // Both passes ran against one service, so the trace holds two lines, and they are equal
    // because framing leaves no mark on what is recorded.
    EXPECT_EQ(service.Trace(), (std::vector<std::string>{"20054 vc_user_no=8001 l_crc_zx=0",
                                                         "20054 vc_user_no=8001 l_crc_zx=0"}));
}

TEST(AccountRecordServiceTest, AnUnknownFunctionOrAScriptedErrorAnswersTheErrorTable) {
    AccountRecordService service;
    service.SetError(20100, 7, "已预约");
    // The texts are spelled as std::string because the braced list needs its two tuples to have
    // exactly one type. Function 20012 was given neither a table nor an error.
    for (const auto& [function, error, info] : {std::tuple{int16_t{20100}, 7, std::string("已预约")},
                                                std::tuple{int16_t{20012}, 1, std::string("功能号未开通")}}) {
        AccountRecordReply reply;
        ASSERT_TRUE(
            ReadAccountRecordAnswer(service.Answer(AccountRecordRequest(function, "1\x01"
                                                                                  "1\x01l_reservation_no\x01"
                                                                                  "3\x01")),
                                    &reply));
        EXPECT_EQ(reply.error, error);
        EXPECT_EQ(reply.fields["error_no"], (std::vector<std::string>{std::to_string(error)}));
        EXPECT_EQ(reply.fields["error_info"], (std::vector<std::string>{info}));
    }
}

TEST(AccountRecordServiceTest, BytesThatAreNoAccountRequestGetNoAnswer) {
    AccountRecordService service;
    const std::string good = AccountRecordRequest(20054, "1\x01"
                                                         "1\x01vc_user_no\x01"
                                                         "8001\x01");
    // Each broken variant changes one thing in a good request, so an answer would point at the
    // check that let it through.
    std::string otherType = good;
    otherType[0] = 0x0B;
    std::string textPastTheEnd = good;
    WriteLittle(textPastTheEnd, 24 + 11, 4096, 4);
    std::string payloadPastTheEnd = good;
    WriteLittle(payloadPastTheEnd, 20, 4096, 4);
    for (const std::string& bytes : {good.substr(0, 23), otherType, textPastTheEnd, payloadPastTheEnd})
        EXPECT_TRUE(service.Answer(bytes).empty());
    // Refused bytes must leave no trace either.
    EXPECT_TRUE(service.Trace().empty());
}

} // namespace
} // namespace peers
