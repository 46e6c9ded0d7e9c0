#include "recv/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
