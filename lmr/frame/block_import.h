#pragma once
// The instruments of a block import file: one per line of at least two fields separated by single
// blanks, the market word in decimal (kept in 16 bits) and the code, of which the first six
// characters count. Lines are separated by "\n"; a short line names nothing.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

#include <vector>

std::vector<CodeInfo> ParseBlockImportText(const CString& text);
