#include "common/config/whole_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LeftWholeCharactersTest, ACutNeverSplitsACharacter) {
    struct Case {
        const char* text;
        int count;
        const char* cut;
    };
    // "a测试" is 5 bytes: 'a' and two two-byte characters.
    const Case cases[] = {{"a测试", 5, "a测试"}, {"a测试", 4, "a测"}, {"a测试", 2, "a"},
                          {"a测试", 0, ""},      {"abc", 2, "ab"},    {"a测试", 9, "a测试"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.cut), LeftWholeCharacters(c.text, c.count).GetString()) << c.count;
}

} // namespace
