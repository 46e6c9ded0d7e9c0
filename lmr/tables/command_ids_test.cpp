// The command list names each id once and each name once; lookups find what the list holds.
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CommandIds, EachIdAndEachNameIsListedOnce) {
    std::set<UINT> ids;
    std::set<std::string> names;
    for (const CommandEntry& entry : CommandTable()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id << " twice";
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
    }
}

TEST(CommandIds, LookupsAnswerTheListsEntry) {
    ASSERT_NE(FindCommand(kTrendPageCommand), nullptr);
    EXPECT_STREQ(FindCommand(30013)->name, "kTrendPageCommand");
    EXPECT_STREQ(CommandCaption(kMiniWindowCommand), "打开迷你窗口");
    EXPECT_STREQ(CommandCaption(kReconnectCommand), "") << "a command without a caption of its own";
    EXPECT_EQ(FindCommand(29830), nullptr);
    EXPECT_STREQ(CommandCaption(29830), "");
}

} // namespace
