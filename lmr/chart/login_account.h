#pragma once
// The account the program is logged in with, as the login reply names it: the views that publish
// information ask whether the account may publish and whether a record is the account's own.
#include "platform/base/win_types.h"

struct LoginAccountRecord {
    // The top four bits mark a publishing role.
    DWORD role = 0;
    DWORD accountId = 0;
    DWORD ownerId = 0;
};

// The process-wide record; the login fills it and clears it before each login.
LoginAccountRecord& GetLoginAccount();
void ClearLoginAccount();

BOOL HasPublishingRole();
BOOL IsAccountId(DWORD id);
BOOL IsOwnerId(DWORD id);
// The account is its own owner.
BOOL IsOwnAccount();
