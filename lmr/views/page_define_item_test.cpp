// Page names become file names in the layouts' folder: only names that stay a plain file there.
#include "lmr/views/page_define_item.h"

#include <gtest/gtest.h>

namespace {

TEST(PageDefineItemNames, ANameThatWouldLeaveTheFolderOrIsNoFileNameIsRefused) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"版面A", true}, {"\x81\x7C", true}, // a two-byte character whose second byte looks like '|'
        {"", false},     {"..", false},      {"a..b", false}, {"a/b", false},
        {"a\\b", false}, {"a:b", false},     {"a|b", false},  {"a*b", false},
        {"a?b", false},  {"a\"b", false},    {"a<b>", false}, {"a\tb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafePageName(c.name) != FALSE, c.safe) << c.name;
    PageDefineItem item;
    item.name = "..\\x";
    EXPECT_TRUE(item.GetFilePath(".qte").IsEmpty()) << "no path is made of a refused name";
}

} // namespace
