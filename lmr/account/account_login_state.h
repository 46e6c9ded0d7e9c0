#pragma once
// What the account service's login answer tells about the user: the department and the name that
// the account-service dialogs send and show. 0 and empty before a login.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct AccountLoginState {
    LONG departNo = 0;
    CString userName;
};

AccountLoginState& CurrentAccountLogin();
