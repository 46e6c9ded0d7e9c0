/*
 * Holds one process-wide login record and answers questions about it; before a login, and after a
 * clear, all its numbers are 0.
 */
#include "lmr/chart/framework/login_account.h"

namespace {
constexpr DWORD kPublishingRoleBits = 0xF0000000;

LoginAccountRecord loginAccount;
} // namespace

LoginAccountRecord& GetLoginAccount() {
    return loginAccount;
}

void ClearLoginAccount() {
    loginAccount = LoginAccountRecord{};
}

BOOL HasPublishingRole() {
    return PublishingRights() != 0;
}

// A role of 0xF0000001 gives 0xF0000000.
DWORD PublishingRights() {
    return loginAccount.role & kPublishingRoleBits;
}

BOOL IsAccountId(DWORD id) {
    return loginAccount.accountId == id;
}

BOOL IsOwnerId(DWORD id) {
    return loginAccount.ownerId == id;
}

BOOL IsOwnAccount() {
    return loginAccount.accountId == loginAccount.ownerId;
}
