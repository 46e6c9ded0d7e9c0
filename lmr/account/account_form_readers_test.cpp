#include "lmr/account/account_form_readers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CStringArray Texts(std::initializer_list<const char*> texts) {
    CStringArray out;
    for (const char* text : texts)
        out.Add(text);
    return out;
}

TEST(AccountFormReadersTest, NamedValuesAreFoundWithoutLetterCase) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> texts;
        int found;
        const char* value;
    };
    const Case cases[] = {
        {"URL", {"url=a=b"}, 1, "a"},
        {"port", {"host=x", "PORT=81"}, 1, "81"},
        {"port", {"port=", "port"}, 0, ""},
        {"port", {"=81"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString value = "old";
        EXPECT_EQ(c.found, FindNamedValue(c.name, value, Texts(c.texts)));
        EXPECT_EQ(c.value, value);
    }
    EXPECT_EQ(81, FindNamedNumber("port", Texts({"PORT=81"})));
    EXPECT_EQ(0, FindNamedNumber("none", Texts({"PORT=81"})));
}

TEST(AccountFormReadersTest, UnsignedListsMarkUnreadableItems) {
    int values[3] = {};
    EXPECT_EQ(1, ParseUnsignedList(Texts({"5", "x", "7"}), values));
    EXPECT_EQ((std::vector<int>{5, -1, 7}), std::vector<int>(values, values + 3));
    EXPECT_EQ(0, ParseUnsignedList(Texts({}), values));
    EXPECT_EQ(0, ParseUnsignedList(Texts({"1"}), nullptr));
}

TEST(AccountFormReadersTest, AKeyIsFoundByItsValue) {
    CMap<int, int, int, int> map;
    int key = 5;
    EXPECT_EQ(0, FindKeyByValue(1, key, &map));
    EXPECT_EQ(0, FindKeyByValue(1, key, nullptr));
    map.SetAt(30, 3);
    map.SetAt(40, 4);
    EXPECT_EQ(1, FindKeyByValue(4, key, &map));
    EXPECT_EQ(40, key);
    EXPECT_EQ(0, FindKeyByValue(9, key, &map));
    EXPECT_EQ(-1, key);
}

} // namespace
