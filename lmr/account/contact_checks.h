#pragma once
// The contact details a user leaves with a reservation or a feedback: telephone numbers and e-mail
// addresses, checked before anything is sent.
#include "platform/base/cstring.h"

// Digits, blanks and "-" only, at least minimumLength characters when it is above 0; a mobile number
// (fixedLine false) begins with 13, 14, 15, 17, 18 or 19.
bool IsValidPhone(const CString& text, int minimumLength, bool fixedLine);
// One "@" with two characters or more on each side and a "." after it; shorter than maximumLength
// when it is above 0.
bool IsValidEmail(const CString& text, int maximumLength);
// A mainland mobile number: eleven digits after one of the 53 prefixes of the operators.
bool IsMainlandMobile(const CString& strPhone);
