/*
 * Checks that texts registered before main or during a test are found, copied and cut to the
 * buffer's size.
 */
#include "platform/base/string_table.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

namespace {

// Registered before main, as the tables of the ported modules are.
platform::StringTableRegistrar s_strings{{62001, "沪深行情"}, {62002, "abc"}};

} // namespace

TEST(StringTable, LoadStringCopiesAndTruncates) {
    char buffer[16];
    // In GBK each of the four characters takes two bytes, so the result counts bytes.
    EXPECT_EQ(LoadString(AfxGetResourceHandle(), 62001, buffer, sizeof buffer), 8);
    EXPECT_GBK_EQ("沪深行情", buffer);
    // Room for two bytes and the terminator.
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 62002, buffer, 3), 2);
    EXPECT_STREQ(buffer, "ab");
    // An unknown id empties the buffer, so the earlier "ab" does not remain.
    EXPECT_EQ(LoadString(nullptr, 62999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(nullptr, 62002, buffer, 0), 0);
    EXPECT_EQ(LoadString(nullptr, 62002, nullptr, 8), 0);
}

TEST(StringTable, LaterRegistrationReplacesText) {
    platform::RegisterStringTable({{62003, "old"}});
    // A null text is stored as an empty one, which differs from an id that was not registered.
    platform::RegisterStringTable({{62003, "new"}, {62004, nullptr}});
    EXPECT_EQ(platform::FindRegisteredString(62003), "new");
    EXPECT_EQ(platform::FindRegisteredString(62004), "");
    EXPECT_EQ(platform::FindRegisteredString(62005), std::nullopt);
    EXPECT_NE(AfxGetResourceHandle(), nullptr);
}
