#pragma once
// The library's configuration file: "Communication.ini" of the settings folder until the host
// names another one.
#include "platform/base/cstring.h"

// Makes path the configuration file; a null or empty path, or the current one in any letter case,
// changes nothing. Returns 1 when the file changed, else 0.
int SetProfileFileName(LPCSTR path);
// The configuration file in use.
CString LibraryProfileFile();
