#pragma once
// The user-defined information pages of "userdefinfo.ini": every key of every section (sections and
// keys in file order) whose value is not empty is one page, numbered from 0. A value is a flag, a
// comma and an address or information path; flag 1 shows the address in the browser.
#include "platform/base/cstring.h"

// The value of page n; empty when there is none.
CString ReadUserInfoPage(const CString& file, int n);
