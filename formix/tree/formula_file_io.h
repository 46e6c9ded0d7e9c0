#pragma once
// Where each kind's formula files lie and how their bytes reach the disk. A formula file is an
// archive, normally wrapped in a formula block. Files are exchanged between users, so a file too
// large to be a formula file, or a block that does not expand to exactly its stated length, is
// refused. A save writes a fresh file beside the target and renames it over the target, so a save
// that fails leaves the old formulas in place.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// "Indicators\<title>.exp" and "Indicators\<title>_自定义.exp" in the settings folder, and the former
// single file "<title>.exp" directly in it.
CString FormulaSystemFilePath(LPCSTR title);
CString FormulaUserFilePath(LPCSTR title);
CString FormerFormulaFilePath(LPCSTR title);

bool FormulaFileExists(LPCSTR path);

// The archive the file holds, expanded when it is a block; false when it cannot be read or expanded.
bool ReadFormulaFileArchive(LPCSTR path, std::vector<BYTE>& archive);
// The archive as a block, or plainly when compression gives nothing shorter; false when the file
// could not be written, with the target unchanged.
bool WriteFormulaFileArchive(LPCSTR path, const std::vector<BYTE>& archive);
