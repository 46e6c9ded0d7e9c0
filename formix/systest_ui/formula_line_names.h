#pragma once
// The names of a formula's output lines, as the formula engine builds them from the definition in
// the shared formula map (the formula itself when it is not there).
#include "platform/base/cstring.h"

#include <vector>

class CExpression;

std::vector<CString> FormulaLineNames(CExpression* formula);
