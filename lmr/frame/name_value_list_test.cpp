// Texts split into names and values.
#include "lmr/frame/name_value_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each entry as "name=value", or "name" without a value.
std::vector<std::string> Describe(const NameValueList& list) {
    std::vector<std::string> entries;
    for (const NameValueEntry& entry : list.Entries())
        entries.push_back(std::string(entry.name) + (entry.value ? "=" + std::string(*entry.value) : ""));
    return entries;
}

TEST(NameValueListTest, ATextSplitsIntoNamesAndValues) {
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"a=1&b=2", {"a=1", "b=2"}}, {"a&&b", {"a", "", "b"}}, {"x=1=2", {"x=1=2"}}, {"", {}},
        {"a=1&", {"a=1", ""}},       {"&b", {"", "b"}},        {"=v", {"=v"}},       {"名称=值", {"名称=值"}},
    };
    for (const auto& c : cases) {
        NameValueList list;
        ASSERT_TRUE(list.Parse(c.text, '&'));
        EXPECT_EQ(Describe(list), c.entries) << c.text;
        EXPECT_EQ(list.CountNamed(), static_cast<int>(c.entries.size())) << c.text;
    }
}

TEST(NameValueListTest, TheFirstEntryOfANameIsFoundWithoutRegardToCase) {
    NameValueList list;
    ASSERT_TRUE(list.Parse("Code=600000&flag&code=000001", '&'));
    ASSERT_NE(list.Find("CODE"), nullptr);
    EXPECT_EQ(*list.Find("CODE")->value, "600000");
    ASSERT_NE(list.Find("flag"), nullptr);
    EXPECT_FALSE(list.Find("flag")->value.has_value());
    EXPECT_EQ(list.Find("missing"), nullptr);
    list.Clear();
    EXPECT_EQ(list.CountNamed(), 0);
}

} // namespace
