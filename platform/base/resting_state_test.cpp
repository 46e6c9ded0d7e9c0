#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A reset that ends another registration, as unloading a library ends the states it holds: the
// ended state is not reset any more, and the states after it still are.
TEST(RestingStateTest, AStateEndedByAnEarlierResetIsNotResetAfterIt) {
    std::vector<std::string> resets;
    std::unique_ptr<platform::RestingState> unloaded;
    const platform::RestingState unloading(
        "unloading", [] { return std::string(); },
        [&] {
            resets.push_back("unloading");
            unloaded.reset();
        });
    unloaded = std::make_unique<platform::RestingState>(
        "unloaded", [] { return std::string(); }, [&] { resets.push_back("unloaded"); });
    const platform::RestingState after(
        "after", [] { return std::string(); }, [&] { resets.push_back("after"); });

    platform::BringStatesToRest();
    EXPECT_EQ((std::vector<std::string>{"unloading", "after"}), resets);
}

TEST(RestingStateTest, OnlyStatesAwayFromRestAreNamed) {
    std::string held = "2 tables";
    const platform::RestingState tables(
        "tables", [&] { return held; }, [&] { held.clear(); });
    const platform::RestingState quiet(
        "quiet", [] { return std::string(); }, [] {});
    EXPECT_EQ(std::vector<std::string>{"tables: 2 tables"}, platform::StatesAwayFromRest());
    platform::BringStatesToRest();
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
}

} // namespace
