#pragma once
// The checks for names that come from settings files, servers or users and become part of a path:
// a component must stay a name inside its folder, a relative path must stay below its folder.
#include "platform/base/win_types.h"

// FALSE for an empty name, a name holding "\", "/", ":", ".." or a control character. The second
// byte of a two-byte GBK character is part of that character, not a separator.
BOOL IsSafeFileName(LPCSTR lpszName);

// FALSE for an empty path, one that starts at a root or names a drive, and one with a ".." step;
// "\" and "/" both separate its steps.
BOOL IsPathBelowFolder(LPCSTR lpszRelative);

// TRUE for a name (or a path's last step) that this platform loads as a library or a web view shows
// as a page: ".so" and a versioned ".so.<n>", ".htm", ".html", letter case ignored. A file a server
// sends never takes such a name.
BOOL IsLibraryOrPageName(LPCSTR lpszName);
