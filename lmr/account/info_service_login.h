#pragma once
// The information service's login answer (0x0D04: the user-login query's table behind the account
// service's frame) tells the program who the user is: the department, number and name the account
// dialogs send and show, the user's grade and the highest one the user may apply for, the methods of
// application open to the user, and the rights word with its publishing rights and star levels that
// the publishing dialogs test.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

// Fills the account state and the logged-in account from the answer packet; 1 when the answer held
// the user's row, 0 (nothing changed) for another packet or an answer that cannot be read.
int ApplyInfoServiceLogin(const BYTE* packet, size_t size);

// A grade list of the information service: entries separated by the byte 0x02, each a kind, a
// number and a name separated by "|". The first entry of kind 3 with exactly those three parts gives
// the number and name; false when there is none.
bool FindInfoServiceGrade(const CString& grades, CString& number, CString& name);
