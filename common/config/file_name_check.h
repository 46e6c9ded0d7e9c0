#pragma once
// One check for names that come from settings files, servers or users and become one component of
// a path: the component must stay a name inside its folder.
#include "platform/base/win_types.h"

// FALSE for an empty name, a name holding "\", "/", ":", ".." or a control character. The second
// byte of a two-byte GBK character is part of that character, not a separator.
BOOL IsSafeFileName(LPCSTR lpszName);
