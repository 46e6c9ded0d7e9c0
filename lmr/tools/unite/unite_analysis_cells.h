#pragma once
// The text of a company's cell in a column of the linked analysis: the code or name of one of its
// shares, and the total share capital and float ratios of its A share's current financial record.
// The other columns (the quote figures among them) have nothing to compute from.
#include "lmr/tools/unite/unite_analysis_files.h"

// Writes the cell and answers true, or leaves it as it is and answers false: a column the window
// computes nothing for, or financial figures of a company without an A share or its record.
bool UniteCellText(WORD id, const CUniteLineData& line, CString& cell);
