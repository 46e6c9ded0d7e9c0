/*
 * Asks for the size with a null buffer, then checks a buffer of exactly that size and one a byte
 * shorter.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/base/last_error.h"
#include "platform/base/user_name.h"

TEST(GetUserName, CopiesTheNameAndReportsTheSizeNeededWhenTooSmall) {
    DWORD size = 0;
    EXPECT_FALSE(GetUserName(nullptr, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_GT(size, 1u);

    std::string name(size, 'x');
    DWORD given = size;
    ASSERT_TRUE(GetUserName(name.data(), &given));
    EXPECT_EQ(given, size);
    EXPECT_EQ(name.back(), '\0');
    EXPECT_EQ(std::string(name.c_str()).size(), size - 1);

    // Room for the name but not its terminator, which must fail and report the full size again.
    DWORD small = size - 1;
    EXPECT_FALSE(GetUserName(name.data(), &small));
    EXPECT_EQ(small, size);
}
