/*
 * Sets fields of the shared login record directly and checks what the query functions make of
 * them. The fixture clears the record after each test, since it outlives them.
 */
#include "lmr/chart/framework/login_account.h"

#include <gtest/gtest.h>

namespace {

class LoginAccountTest : public ::testing::Test {
protected:
    void TearDown() override { ClearLoginAccount(); }
};

} // namespace

TEST_F(LoginAccountTest, OnlyTheTopFourBitsOfTheRoleMarkAPublisher) {
    // 0x0FFFFFFF has every bit below the top four set and still does not publish, while
    // 0x10000000, the lowest of the four, does.
    const struct {
        DWORD role;
        BOOL publishes;
    } cases[] = {
        {0x00000000, FALSE}, {0x0FFFFFFF, FALSE}, {0x10000000, TRUE}, {0x80000000, TRUE}, {0xF0000001, TRUE},
    };
    for (const auto& c : cases) {
        GetLoginAccount().role = c.role;
        EXPECT_EQ(c.publishes, HasPublishingRole()) << std::hex << c.role;
    }
}

TEST_F(LoginAccountTest, AccountAndOwnerIdsAreComparedAndALoginStartsFromNothing) {
    LoginAccountRecord& account = GetLoginAccount();
    account = LoginAccountRecord{};
    account.role = 0x20000000;
    account.accountId = 1001;
    account.ownerId = 77;
    EXPECT_TRUE(IsAccountId(1001));
    EXPECT_FALSE(IsAccountId(77));
    EXPECT_TRUE(IsOwnerId(77));
    EXPECT_FALSE(IsOwnerId(1001));
    EXPECT_FALSE(IsOwnAccount());
    account.ownerId = 1001;
    EXPECT_TRUE(IsOwnAccount());

    ClearLoginAccount();
    // A cleared record has id 0 in both fields, so 0 matches both.
    EXPECT_FALSE(HasPublishingRole());
    EXPECT_TRUE(IsAccountId(0));
    EXPECT_TRUE(IsOwnerId(0));
}
