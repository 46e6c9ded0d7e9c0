#include "platform/base/pointer_token.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(again, token);
    EXPECT_EQ(platform::PointerFromToken(again), &value);
    platform::ReleasePointerToken(again);
}

} // namespace
