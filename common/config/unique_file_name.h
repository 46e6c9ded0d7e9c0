#pragma once
// A file name that no file has yet, for files saved from downloads.
#include "platform/base/cstring.h"

// The name itself when no such file exists (a bare name is looked for in the current folder),
// else the title with the first free counter from 1 and the extension ("a.txt" -> "a1.txt", "abc"
// -> "abc1."). A name that is empty, holds a path separator, a character files cannot carry, a
// control character or "..", becomes "临时.tmp" first. Empty when 9999 counters are all taken.
// With a folder (ending in a backslash) the names are looked for in it instead.
CString MakeUniqueFileName(const CString& name, const CString& folder = CString());
