#include "lmr/account/base_oracle_table.h"

#include "lmr/account/account_query_tables.h"

#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> Record(short function, const std::string& text, LONG returnCode = 0, BYTE mark = 1) {
    std::vector<BYTE> record(account_answer::kTextOffset + text.size(), 0);
    record[0] = mark;
    WriteField<short>(record.data(), account_answer::kFunctionOffset, function);
    WriteField<LONG>(record.data(), account_answer::kTextLengthOffset, static_cast<LONG>(text.size()));
    WriteField<LONG>(record.data(), account_answer::kReturnCodeOffset, returnCode);
    std::copy(text.begin(), text.end(), record.begin() + account_answer::kTextOffset);
    return record;
}

std::string Fields(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields)
        text += field + "\x01";
    return text;
}

// The reservation list: three expected columns.
const std::string kHeader = Fields({"3", "2", "l_reservation_no", "vc_reservation_name", "vc_comments"});

TEST(BaseOracleTableTest, RefusedAnswersSayWhy) {
    struct Case {
        const char* name;
        std::vector<BYTE> record;
        const char* message;
        int returnCode;
    };
    const Case cases[] = {
        {"another function", Record(20100, kHeader), "无效,或者功能号错误!!", 0},
        {"first byte not 1", Record(20105, kHeader, 0, 2), "无效,或者功能号错误!!", 0},
        {"one field", Record(20105, "只有一个", 7), "只有一个", 7},
        {"empty text", Record(20105, ""), "20105 待解析的数据不完整!!", 0},
        {"error table", Record(20105, Fields({"2", "1", "error_no", "error_info", "-12", "口令错"}), 3),
         "口令错", -12},
        {"short error", Record(20105, Fields({"a", "b", "错"}), 5), "错", 5},
        {"counts disagree", Record(20105, kHeader + Fields({"1", "甲", "x"})),
         "数据分解完成,传回数据个数和行列不匹配", 0},
        {"no columns", Record(20105, Fields({"0", "0"})), "数据分解完成,传回数据个数和行列不匹配", 0},
        {"negative rows", Record(20105, Fields({"1", "-1", "x"})), "数据分解完成,传回数据个数和行列不匹配",
         0},
        {"counts whose product wraps", Record(20105, Fields({"2", "9223372036854775807"})),
         "数据分解完成,传回数据个数和行列不匹配", 0},
        {"a column missing",
         Record(20105,
                Fields({"3", "1", "l_reservation_no", "vc_reservation_name", "other", "1", "甲", "x"})),
         "返回表结构,和内部存储表格不匹配", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpReservationListQuery table;
        EXPECT_EQ(0, table.ParseReply(c.record.data(), c.record.size()));
        EXPECT_EQ(0, table.IsValid());
        EXPECT_EQ(c.message, table.GetMessage());
        EXPECT_EQ(c.returnCode, table.GetReturnCode());
    }
}

TEST(BaseOracleTableTest, AnAnswerIsReadInItsColumnOrderAndExtraColumnsStay) {
    const std::vector<BYTE> record =
        Record(20105, Fields({"4", "2", "vc_comments", "extra", "VC_RESERVATION_NAME", "l_reservation_no",
                              "说明一", "e1", "名一", "1", "说明二", "e2", "名二", "2"}));
    CSpReservationListQuery table;
    ASSERT_EQ(1, table.ParseReply(record.data(), record.size()));
    EXPECT_EQ(1, table.IsValid());
    EXPECT_EQ(4, table.GetColumnCount());
    EXPECT_EQ(2, table.GetRowCount());
    EXPECT_EQ(3, table.AnswerColumnOf(0));
    EXPECT_EQ(2, table.AnswerColumnOf(1));
    EXPECT_EQ("名二", table.GetCell(1, table.AnswerColumnOf(1)));
    EXPECT_EQ("e1", table.GetCell(0, 1));
    EXPECT_EQ("", table.GetCell(2, 0));
    EXPECT_EQ("", table.GetCell(0, 4));
    CStringArray cells;
    EXPECT_EQ(2, table.GetColumn(0, cells));
    EXPECT_EQ("说明二", cells[1]);
    EXPECT_EQ(-1, table.GetColumn(4, cells));
    EXPECT_EQ(4, table.GetRow(1, cells));
    EXPECT_EQ(-1, table.GetRow(2, cells));
    table.Reset();
    EXPECT_EQ(-1, table.GetRowCount());
}

TEST(BaseOracleTableTest, AnAnswerWithoutRowsIsTakenButLeavesTheTableNotValid) {
    const std::vector<BYTE> record =
        Record(20105, Fields({"3", "0", "l_reservation_no", "vc_reservation_name", "vc_comments"}));
    CSpReservationListQuery table;
    EXPECT_EQ(1, table.ParseReply(record.data(), record.size()));
    EXPECT_EQ(0, table.IsValid());
    CStringArray cells;
    EXPECT_EQ(-1, table.GetColumnCount());
    EXPECT_EQ(-1, table.GetRowCount());
    EXPECT_EQ(-1, table.GetColumn(0, cells));
}

TEST(BaseOracleTableTest, TheTextLengthIsBoundedByTheBytesReceived) {
    std::vector<BYTE> record = Record(20105, Fields({"3", "1", "l_reservation_no", "vc_reservation_name",
                                                     "vc_comments", "1", "名", "说明"}));
    WriteField<LONG>(record.data(), account_answer::kTextLengthOffset, 1 << 30);
    CSpReservationListQuery table;
    EXPECT_EQ(1, table.ParseReply(record.data(), record.size()));
    EXPECT_EQ(0, table.ParseReply(record.data(), account_answer::kTextOffset - 1));
    EXPECT_EQ(0, table.ParseReply(nullptr, 0));
}

} // namespace
