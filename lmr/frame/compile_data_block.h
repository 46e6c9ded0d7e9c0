#pragma once
// The tables the formula library shares with the program: its formulas, its functions, the field
// names and the series memory. The library asks for them with "Compile Data" 0, of the main window
// or of the page frame it was opened from, and both give the same answer.
#include "platform/base/win_types.h"

// The address of the shared block, built afresh from the program's settings.
LRESULT GetCompileDataBlock();
