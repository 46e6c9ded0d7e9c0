#pragma once
// The account the program is logged in with, as the login reply names it: the views that publish
// information ask whether the account may publish and whether a record is the account's own.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct LoginAccountRecord {
    // The top four bits mark a publishing role.
    DWORD role = 0;
    // The user's number.
    DWORD accountId = 0;
    DWORD ownerId = 0;
    // What the publishing dialogs read: the user's department and name, whether star levels are
    // shown, and the department whose users see the items of every department.
    LONG departmentNo = 0;
    CString userName;
    BOOL starLevels = FALSE;
    LONG referenceDepartment = 0;
};

// The process-wide record; the login fills it and clears it before each login.
LoginAccountRecord& GetLoginAccount();
void ClearLoginAccount();

BOOL HasPublishingRole();
// The rights word with only the four publishing bits kept.
DWORD PublishingRights();
BOOL IsAccountId(DWORD id);
BOOL IsOwnerId(DWORD id);
// The account is its own owner.
BOOL IsOwnAccount();
