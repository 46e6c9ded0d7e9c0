#include "recv/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFieldsTest, AFieldReadsUpToItsZeroOrItsWidth) {
    const struct {
        const char* what;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"ended early", std::string("ab\0cd", 5), "ab"},
        {"full, no terminator", "abcde", "abcde"},
        {"empty", std::string(5, '\0'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CString(c.text), TextOfField(c.bytes.data(), c.bytes.size()));
    }
}

TEST(TextFieldsTest, APutTextIsCutToLeaveItsTerminatorAndTheRestIsZeroed) {
    const struct {
        const char* text;
        std::string stored;
    } cases[] = {
        {"ab", std::string("ab\0\0\0", 5)},
        {"abcd", std::string("abcd\0", 5)},
        {"abcdefg", std::string("abcd\0", 5)},
        {"", std::string(5, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char field[5] = {'x', 'x', 'x', 'x', 'x'};
        PutTextInField(field, sizeof field, c.text);
        EXPECT_EQ(c.stored, std::string(field, sizeof field));
    }
}

} // namespace
