#pragma once
// The main program's way to recompile a formula after changing its source or parameters elsewhere:
// the formula's entry in the formula map takes a newly compiled formula of the given source.
#include "platform/base/win_types.h"

class CExpression;

// 1 when the entry took the new formula; 0 when the formula is not in the map or the source does not
// compile, with the map unchanged.
int RecompileFormula(CExpression* formula, LPCSTR source);
