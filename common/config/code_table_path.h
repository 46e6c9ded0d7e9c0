#pragma once
// The files named after a market descriptor: its code table and its code-indexed data files.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUOBourseInfo;

// "<code-table folder><key>.<extension>".
CString GetCodeTablePath(const CUOBourseInfo& bourse, LPCSTR extension);
// "<data folder><key>.<extension>".
CString GetCodeDataPath(const CUOBourseInfo& bourse, LPCSTR extension);
// Deletes the market's intraday minute file unless its header carries the market's trading date, so
// a new day starts from an empty file. Always TRUE.
BOOL DropStaleMinuteFile(const CUOBourseInfo& bourse);
