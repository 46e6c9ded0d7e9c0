#pragma once
// An address from settings or the servers opens only as a web page: anything else could name a
// program or a file.
#include "platform/base/cstring.h"

// True for an http or https address, in any letter case.
bool IsWebAddress(const CString& address);
