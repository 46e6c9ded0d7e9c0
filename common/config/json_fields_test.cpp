#include "common/config/json_fields.h"

#include <gtest/gtest.h>

TEST(JsonFieldsTest, StringMembers) {
    const char* json = "{\"name\":\"li\",\"none\":null,\"n\":5}";
    CString result = "old";
    GetJsonString(json, "name", result);
    EXPECT_EQ(CString("li"), result);
    GetJsonString(json, "none", result);
    EXPECT_EQ(CString(), result);
    result = "old";
    for (const char* member : {"missing", "n"}) {
        GetJsonString(json, member, result);
        EXPECT_EQ(CString("old"), result) << member;
    }
    GetJsonString("not json", "name", result);
    GetJsonString("[1,2]", "name", result);
    EXPECT_EQ(CString("old"), result);
}

TEST(JsonFieldsTest, MemberFields) {
    const char* json = "{\"user\":{\"id\":42,\"nick\":\"li\",\"f\":1.5},\"none\":null,\"flat\":3}";
    const struct {
        const char* member;
        const char* field;
        const char* result;
    } cases[] = {{"user", "id", "42"},  {"user", "nick", "li"}, {"user", "f", "old"}, {"user", "gone", "old"},
                 {"none", "id", "old"}, {"flat", "id", "old"},  {"gone", "id", "old"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "." + c.field);
        CString result = "old";
        GetJsonMemberField(json, c.member, c.field, result);
        EXPECT_EQ(CString(c.result), result);
    }
}

TEST(JsonFieldsTest, IntegerMembersAndMissingOnesLeaveTheResult) {
    CString result = "old";
    GetJsonInt("{\"code\":-7}", "code", result);
    EXPECT_EQ(CString("-7"), result);
    result = "old";
    GetJsonInt("{\"code\":-7}", "other", result);
    GetJsonInt("{\"code\":\"7\"}", "code", result);
    GetJsonInt("{", "code", result);
    EXPECT_EQ(CString("old"), result);
}
