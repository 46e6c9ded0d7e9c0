#pragma once
// Which addresses the program hands to the desktop's opener.
#include "platform/base/cstring.h"

// A web address the program may open: http or https only, so a configured or received text can
// never start a local file or program.
bool IsOpenableWebAddress(const CString& text);
// An https address with a host part: accounts and their secrets travel to no other.
bool IsSecureWebAddress(const CString& text);
