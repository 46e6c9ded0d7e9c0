#pragma once
// The instruments of a block import file: one per line of at least two fields separated by single
// blanks, the market word in decimal (kept in 16 bits) and the code, of which the first six
// characters count. Lines are separated by "\n"; a short line names nothing.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

#include <vector>

class CWnd;

std::vector<CodeInfo> ParseBlockImportText(const CString& text);

// Whether a new block may take the name: not empty, and no file of the block folder is already its
// block file, whatever the letter case (a name differing from a block only in case would share its
// file where names of files fold case). Otherwise tells the user why, in a box over the owner.
bool CheckNewBlockName(CWnd* owner, const CString& name);
