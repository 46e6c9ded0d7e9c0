#include "common/messages/leading_number.h"

#include <climits>

namespace {

TEST(LeadingNumber, ReadsSignAndLeadingDigitsClamped) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"x12", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {"123456789012345678901234567890", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(c.text), c.expected);
    }
}

} // namespace
