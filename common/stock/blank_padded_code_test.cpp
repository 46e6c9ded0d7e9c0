#include "common/stock/blank_padded_code.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(BlankPaddedCodeTest, ShortCodesAreFilledWithBlanksAndLongOnesCut) {
    struct Case {
        std::string_view code;
        std::string_view key;
    } cases[] = {
        {"600000", "600000"},
        {"2A01", "2A01  "},
        {"", "      "},
        {"6000001", "600000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code));
        const CodeInfo key = MakeBlankPaddedCode(0x1201, c.code);
        EXPECT_EQ(0x1201, key.market);
        EXPECT_EQ(c.key, std::string_view(key.code, sizeof(key.code)));
    }
}
