#pragma once
// The table of a formula's parameters in the edit dialog: a grid with a header row and a row-number
// column whose rows hold name, minimum, maximum, current value and step. Cells take any text; the
// numbers are read when the formula is compiled.
#include "platform/base/cstring.h"

class CExpression;
class CGridCtrl;
class CNumericValue;

// Columns of the parameter table.
enum ParameterColumn {
    kParamNumberColumn,
    kParamName,
    kParamMinimum,
    kParamMaximum,
    kParamCurrent,
    kParamStep
};

// rows data rows under the header row; FALSE when the grid could not take them.
BOOL SetupParameterTable(CGridCtrl& grid, int rows);
// The formula's parameters into the rows, from the first row (after clearing the table) or, with
// append, from the first row without a name. No formula and no append: every data cell emptied.
void FillParameters(CGridCtrl& grid, CExpression* formula, BOOL append);
// The parameters of the rows in row order into the formula; rows without a name are skipped.
void ReadParametersInto(CGridCtrl& grid, CExpression* formula);
// A new parameter from the row, null when its name is empty.
CNumericValue* ReadParameterRow(CGridCtrl& grid, int row, CString& name);

// A cell's number: text that is no number, or no finite number, reads as 0.
double ParameterNumber(LPCSTR text);
// A number as the table shows it: "%f" without the trailing fractional zeros.
CString ParameterText(double value);
