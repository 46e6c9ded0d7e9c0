/*
 * Checks the pointer table in both directions, its answers for null and released tokens, and that
 * tokens do not follow one another. The table is shared by the whole process, so the tests release
 * what they register.
 */
#include "platform/base/pointer_token.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(PointerToken, RoundTripsAndKeepsOneTokenPerPointer) {
    int first = 0, second = 0;
    DWORD a = platform::PointerToken(&first);
    DWORD b = platform::PointerToken(&second);
    EXPECT_GT(a, 0u);
    EXPECT_LE(a, 0x7FFFFFFFu);
    EXPECT_NE(a, b);
    EXPECT_EQ(platform::PointerToken(&first), a);
    EXPECT_EQ(platform::PointerFromToken(a), &first);
    EXPECT_EQ(platform::PointerFromToken(b), &second);
    // A later object may get the same address and would inherit a token left here.
    platform::ReleasePointerToken(a);
    platform::ReleasePointerToken(b);
}

TEST(PointerToken, NullUnknownAndReleasedResolveToNothing) {
    int value = 0;
    EXPECT_EQ(platform::PointerToken(nullptr), 0u);
    EXPECT_EQ(platform::PointerFromToken(0), nullptr);
    DWORD token = platform::PointerToken(&value);
    platform::ReleasePointerToken(token);
    EXPECT_EQ(platform::PointerFromToken(token), nullptr);
    EXPECT_EQ(platform::PointerFromToken(0x7FFFFFF0), nullptr);
    DWORD again = platform::PointerToken(&value);
    // A fresh draw; it equals the old token with a chance of about one in two thousand million.
    EXPECT_NE(again, token);
    EXPECT_EQ(platform::PointerFromToken(again), &value);
    platform::ReleasePointerToken(again);
}

TEST(PointerToken, TokensAreUniqueAndCannotBeCountedOut) {
    std::vector<int> objects(1000);
    std::vector<DWORD> tokens;
    for (int& object : objects)
        tokens.push_back(platform::PointerToken(&object));
    const std::set<DWORD> distinct(tokens.begin(), tokens.end());
    EXPECT_EQ(distinct.size(), tokens.size());
    int neighbours = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_GT(tokens[i], 0u);
        EXPECT_LE(tokens[i], 0x7FFFFFFFu);
        // Tokens stay below 2^31, so adding 1 cannot wrap. A plain counter would give 999
        // neighbours here.
        if (i > 0 && (tokens[i] == tokens[i - 1] + 1 || tokens[i] + 1 == tokens[i - 1]))
            ++neighbours;
    }
    EXPECT_EQ(neighbours, 0);
    // Counting from 1 finds next to nothing of a thousand live objects.
    int found = 0;
    for (DWORD token = 1; token <= 1000; ++token)
        found += platform::PointerFromToken(token) != nullptr ? 1 : 0;
    // A thousand guesses at a thousand tokens among 2^31 values hit about 0.0005 times; one lucky
    // hit is allowed.
    EXPECT_LE(found, 1);
    for (DWORD token : tokens)
        platform::ReleasePointerToken(token);
}

} // namespace
