/*
 * Checks the lookup from id text to field name against a small dictionary built on the stack,
 * covering ids in one group or in both, malformed text and an absent dictionary.
 */
#include "formix/picking/condition_field_names.h"

#include "formix/tree/host_field_dictionary.h"

#include <gtest/gtest.h>

namespace {

TEST(ConditionFieldNames, OnlyDecimalIdsInRangeNameAField) {
    CMapWordToPtr shares;
    CMapWordToPtr finance;
    CString names[] = {"流通股", "每股收益", "净资产"};
    shares.SetAt(11151, &names[0]);
    // Id 7 is put in both groups, so expecting "净资产" proves which group wins.
    shares.SetAt(7, &names[1]);
    finance.SetAt(7, &names[2]);
    CMapStringToPtr dictionary;
    dictionary.SetAt("股本数据", &shares);
    dictionary.SetAt("财务数据", &finance);
    SetHostFieldDictionary(&dictionary);
    struct Case {
        const char* line;
        const char* name;
    } cases[] = {
        {"11151", "流通股"}, {"7", "净资产"}, {"00007", "净资产"}, {"65536", ""}, {"-7", ""},
        {"7a", ""},          {"", ""},        {"1115100000", ""},  {" 7", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldNameOfLine(c.line), c.name) << c.line;
    // The dictionary is a local of this test, so the global pointer to it must be cleared before
    // the test returns.
    SetHostFieldDictionary(nullptr);
    EXPECT_EQ(FieldNameOfLine("11151"), "") << "no dictionary";
}

} // namespace
