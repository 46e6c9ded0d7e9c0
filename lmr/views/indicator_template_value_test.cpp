#include "lmr/views/indicator_template_value.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateValueTest, OnlyAValueWithAGroupAndThreeFieldsIsATemplate) {
    const struct {
        const char* value;
        bool parsed;
        int type, flag;
        WORD market;
        const char* code;
    } cases[] = {
        {"MA;VOL|0,4609,000001", true, 0, 0, 0x1201, "000001"},
        {"g|65537,4353,600000abc", true, 1, 1, 0x1101, "600000"},
        {"g|2,1,x", true, 2, 0, 1, "x"},
        {"g|0,,000001", false, 0, 0, 0, ""}, // an empty market field leaves two pieces
        {"no bar 0,1,2", false, 0, 0, 0, ""},
        {"g|a,1,000001", false, 0, 0, 0, ""}, // a type that is no number
        {"g|0,1", false, 0, 0, 0, ""},
        {"", false, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseTemplateValue(c.value);
        ASSERT_EQ(c.parsed, parsed.has_value()) << c.value;
        if (!parsed)
            continue;
        EXPECT_EQ(c.type, parsed->type) << c.value;
        EXPECT_EQ(c.flag, parsed->flag) << c.value;
        EXPECT_EQ(c.market, parsed->market) << c.value;
        EXPECT_STREQ(c.code, parsed->code) << c.value;
    }
}

} // namespace
