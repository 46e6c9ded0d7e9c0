#pragma once
// The sources formulas had before the user changed them, kept in "FomulaDefault.cfg" of the settings
// folder so that "恢复缺省" can bring them back. Line breaks are stored as "?????", as the file is
// line-based.
#include "platform/base/cstring.h"

// The file's path.
CString FormulaDefaultsPath();
// Stores the source under the formula's full name.
void StoreDefaultSource(LPCSTR fullName, const CString& source);
// The stored source, trimmed and with its line breaks back; empty when none is stored. The whole
// value is read, however long.
CString RestoreDefaultSource(LPCSTR fullName);
