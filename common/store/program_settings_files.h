#pragma once
// The settings files that name servers, addresses, keys, programs or folders, or the names of other
// files the program reads: whoever could replace one could point the program anywhere, so no answer
// of a server writes one, asked for or not.
#include "platform/base/cstring.h"

// Whether the plain file name (letter case ignored) is one of them.
bool IsProgramSettingsFile(const CString& fileName);
