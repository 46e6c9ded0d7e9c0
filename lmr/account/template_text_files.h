#pragma once
// The editable text templates and data files of the account-service pages and the information
// functions: a whole file read into memory, and a template read as lines, made from its built-in
// default when it is missing.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// The whole file; false for an empty path, a file that cannot be opened, or an empty file.
bool ReadFileBytes(std::vector<BYTE>& bytes, const CString& path);
// The file's lines split at "\r\n", comment lines (";" or "；" first) left out; 1 when a line is left.
// A file that cannot be read (or is empty) is written anew with the default text when there is one,
// and the answer is 0: the caller works from its default.
int ReadTemplateLines(CStringArray& lines, const CString& path, const CString& defaultText);
