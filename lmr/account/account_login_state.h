#pragma once
// What the account service's login answer tells about the user: the department and the name that
// the account-service dialogs send and show, and the grade the user may rise to. 0 and empty before
// a login.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct AccountLoginState {
    LONG departNo = 0;
    CString userName;
    // The highest grade the user may apply for: its name, "\r\n", its number.
    CString highestApplicableRank;
};

AccountLoginState& CurrentAccountLogin();
