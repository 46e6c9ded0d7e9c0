/*
 * Checks the request texts and the site code searches against fixed data, with no service
 * involved. Expected requests are written with commas, which Wire turns into the separator byte
 * before the comparison. For the searches, Answer lays out a record in memory, ParseReply reads it
 * into a table and the searches run on the resulting rows.
 */
#include "lmr/account/account_query_tables.h"

#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text as it goes out: every "," is the field separator.
CString Wire(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '\x01';
    return CString(text.c_str());
}

// Each expected text is complete: field count, a 1, all names, all values, and a separator after
// every item including the last. A changed name, default or order in the field arrays therefore
// shows up here.
TEST(AccountQueryTablesTest, DefaultRequestsAreTheTablesTextsWithTheirDefaultValues) {
    struct Case {
        std::function<std::unique_ptr<CBaseOracleTable>()> make;
        short function;
        const char* request;
    };
    // The deduced pointer type lets one helper wrap every table class. Ownership passes to a base
    // pointer, so the calls below reach GetDefaultRequest through its virtual override.
    const auto of = [](auto* table) { return std::unique_ptr<CBaseOracleTable>(table); };
    const Case cases[] = {
        {[&] { return of(new CSpRankInfoQuery); }, 20012,
         "6,1,l_depart_no,l_rank_no,c_index_type,l_rank_type,vc_audit_no,vc_audit_depart,10000,0,,3,,0,"},
        {[&] { return of(new CSpServiceQuery); }, 20018,
         "3,1,l_service_no,vc_audit_no,vc_audit_depart,0,,0,"},
        {[&] { return of(new CSpServiceRankListQuery); }, 20037,
         "6,1,l_depart_no,l_rank_no,l_service_no,l_title,vc_audit_no,vc_audit_depart,10000,0,0,0,,0,"},
        {[&] { return of(new CSpOperatorsQuery); }, 20003,
         "8,1,vc_operator_no,l_depart_no,c_operator_kind,l_registe_date_begin,l_registe_date_end,c_status,"
         "vc_audit_no,vc_audit_depart,,10000,,,,a,,0,"},
        {[&] { return of(new CSpDepartmentQuery); }, 20027,
         "6,1,l_company_no,l_depart_no,vc_branch_no,vc_region_no,vc_audit_no,vc_audit_depart,1,10000,,,,0,"},
        {[&] { return of(new CSpOpMenuQuery); }, 20010, "1,1,vc_operator_no,,"},
        {[&] { return of(new CSpUserZXOpQuery); }, 20054, "3,1,l_depart_no,vc_user_no,l_crc_zx,10000,,0,"},
        {[&] { return of(new CSpUserLoginQuery); }, 20056, "1,1,vc_user_no,,"},
        {[&] { return of(new CSpOperatorsSrviceQuery); }, 20061,
         "5,1,c_func_type,vc_operator_no,l_service_no,vc_audit_no,vc_audit_depart,0,,0,,0,"},
        {[&] { return of(new CSpLoginQuery); }, 20020,
         "3,1,l_depart_no,vc_operator_no,vc_passwords,10000,,,"},
        {[&] { return of(new CSpRankApplicationSet); }, 20030,
         "10,1,l_depart_no,vc_user_no,c_fee_type,en_rank_fee,c_application_type,vc_origin_rank,vc_rank_no,"
         "c_state,c_service_type,l_action_in,10000,,,0,3,0,0,1,1,1,"},
        {[&] { return of(new CSpServiceAdviceSet); }, 20098,
         "7,1,l_depart_no,vc_user_no,l_service_no,vc_advice,vc_tel_no,vc_e_mail,l_action_in,10000,,0,,,,1,"},
        {[&] { return of(new CSpReservationSet); }, 20100,
         "7,1,l_depart_no,vc_user_no,l_reservation_no,vc_tel_no,vc_e_mail,vc_comments,l_action_in,10000,,0,,,"
         ",1,"},
        {[&] { return of(new CSpReservationListQuery); }, 20105, "1,1,l_reservation_no,0,"},
        {[&] { return of(new CSpZXClickJourSet); }, 20096,
         "4,1,l_index_no,l_send_date,l_service_no,vc_zx_title,0,,0,,"},
        {[&] { return of(new CSpZXViewJourSet); }, 20082,
         "4,1,l_depart_no,vc_user_no,l_service_no,l_action_in,10000,,0,1,"},
        {[&] { return of(new CSpApplyCheckQuery); }, 20111,
         "3,1,l_depart_no,vc_user_no,en_index,10000,,0.000000,"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CBaseOracleTable> table = c.make();
        // All cases share the same expectations, so the function number is added to a failure
        // message to show which table it concerns.
        SCOPED_TRACE(c.function);
        EXPECT_EQ(c.function, table->GetFunctionNo());
        EXPECT_EQ(Wire(c.request), table->GetDefaultRequest());
        // A table that has parsed no answer reports -1 rows, which keeps it distinct from an
        // answer with 0 rows.
        EXPECT_EQ(-1, table->GetRowCount());
    }
}

// A comma inside a value leaves as the separator byte. For "a,b" the leading count still says 1,
// yet two fields follow the name.
TEST(AccountQueryTablesTest, ACommaInAValueIsOneFieldMoreOnTheWire) {
    EXPECT_EQ(Wire("1,1,vc_user_no,a,b,"), CSpUserLoginQuery::BuildRequest("a,b"));
    // 2.5 has an exact binary form, so the six printed decimals do not depend on rounding.
    EXPECT_EQ(Wire("3,1,l_depart_no,vc_user_no,en_index,7,u1,2.500000,"),
              CSpApplyCheckQuery::BuildRequest(7, "u1", 2.5f));
}

// An answer record of the function with the fields joined by the separator.
std::vector<BYTE> Answer(short function, const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields)
        text += field + "\x01";
    // The zero fill covers the header bytes that are not set below. The text starts at kTextOffset
    // and has no terminator, so its end is known only from the length field.
    std::vector<BYTE> record(account_answer::kTextOffset + text.size(), 0);
    record[0] = 1;
    WriteField<short>(record.data(), account_answer::kFunctionOffset, function);
    // The length includes the separator after the last field: the fields "8" and "6" alone would
    // count 4 bytes.
    WriteField<LONG>(record.data(), account_answer::kTextLengthOffset, static_cast<LONG>(text.size()));
    std::copy(text.begin(), text.end(), record.begin() + account_answer::kTextOffset);
    return record;
}

TEST(AccountQueryTablesTest, TheColumnTreeIsWalkedBySiteCodeLength) {
    // The text opens with 8 columns and 6 rows, then the 8 column names, then the cells row by
    // row. With 6 times 8 cells that makes 58 fields, and both leading numbers must change if a
    // column or site code is added.
    std::vector<std::string> fields = {"8",
                                       "6",
                                       "l_service_no",
                                       "vc_service_site",
                                       "vc_service_name",
                                       "vc_service_type",
                                       "vc_service_content",
                                       "l_color",
                                       "l_crc_zx",
                                       "l_title"};
    // The codes become rows 0 to 5 in this order, and the row numbers expected below depend on it.
    for (const char* site : {"01", "011", "019", "0111", "02", "1"})
        for (const char* cell : {"1", site, "名", "t", "c", "0", "0", "1"})
            fields.emplace_back(cell);
    CSpUserZXOpQuery table;
    CUIntArray rows;
    // Before any answer is parsed the search must report -1, not an empty result.
    EXPECT_EQ(-1, table.FindChildRows("01", rows));
    const std::vector<BYTE> answer = Answer(20054, fields);
    ASSERT_EQ(1, table.ParseReply(answer.data(), answer.size()));
    // ASSERT stops the test on a wrong count, so rows[0] and rows[1] are read only when both
    // exist.
    ASSERT_EQ(2, table.FindChildRows("01", rows));
    // Rows 1 and 2 hold "011" and "019". Row 3, "0111", is a grandchild of "01" and is left out.
    EXPECT_EQ(1u, rows[0]);
    EXPECT_EQ(2u, rows[1]);
    EXPECT_EQ(-1, table.FindChildRows("", rows));
    // Rows 0 and 4, "01" and "02", have two characters. The array still holds the two children
    // found above, so a count of 2 also shows that it was cleared. Length 1 then finds only row 5.
    EXPECT_EQ(2, table.FindRowsBySiteLength(2, rows));
    EXPECT_EQ(1, table.FindRowsBySiteLength(1, rows));
}

} // namespace
