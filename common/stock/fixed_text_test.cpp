/*
 * Reads fields that end early, fill their width or hold nothing.
 */
#include "common/stock/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FixedTextTest, AFieldReadsUpToItsZeroOrItsWidth) {
    const struct {
        const char* what;
        // Holds an explicit length where needed, since a bare literal would end at the embedded
        // zero and drop "cd".
        std::string bytes;
        const char* text;
    } cases[] = {
        {"ended early", std::string("ab\0cd", 5), "ab"},
        {"full, no terminator", "abcde", "abcde"},
        {"empty", std::string(5, '\0'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CString(c.text), FixedFieldText(c.bytes.data(), c.bytes.size()));
    }
}

} // namespace
