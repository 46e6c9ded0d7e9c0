#pragma once
// What the information service's login answer tells about the user: the department, number and
// name that the account-service dialogs send and show, the user's grade, the grade the user may
// rise to and the application methods open to the user. 0 and empty before a login.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The login state before any information-service login; 1 once one succeeded.
inline constexpr LONG kInfoLoginNotTried = -2;
inline constexpr LONG kInfoLoginDone = 1;

struct AccountLoginState {
    LONG departNo = 0;
    CString userNo;
    CString userName;
    // The user's information-service grade: its number and name.
    CString rankNo;
    CString rankName;
    // The highest grade the user may apply for: its name, "\r\n", its number.
    CString highestApplicableRank;
    // 1 opens the average-daily-assets and the membership methods of the grade application.
    LONG assetsApplicationAllowed = 0;
    LONG memberApplicationAllowed = 0;
    LONG infoLoginState = kInfoLoginNotTried;
};

AccountLoginState& CurrentAccountLogin();
