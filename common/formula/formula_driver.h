#pragma once
// Running a compiled formula: its statement entries are computed in definition order over the bars
// of one data source, each into the output line at the same position, so a later statement that
// names an earlier one reads the series computed for it. Charts, selection and the trading-system
// tests all run formulas this way.
#include "platform/base/carray.h"
#include "platform/base/cstring.h"

class CExpression;
class CLineProperty;
class CUODataSource;
class FormulaColumnRun;

typedef CArray<CLineProperty*, CLineProperty*> CLinePropertyArray;

// Computes every entry of formula over all bars of source (the formula's fallback source when null)
// into lines: lines[i] receives entry i, named after it, with one element per bar. Lines the array
// lacks are appended; the caller owns every line in it (FreeFormulaLines). Returns the number of
// entries computed, 0 for a formula without entries (not compiled, or null). A caller that computes
// the same formula over many sources may keep a column run for them (column_evaluator.h).
int CalcFormulaLines(CExpression* formula, CUODataSource* source, CLinePropertyArray& lines,
                     FormulaColumnRun* keptRun = nullptr);
// Deletes the lines and empties the array.
void FreeFormulaLines(CLinePropertyArray& lines);

// Computes the entries 0 to last of formula into lines[0] to lines[last] over the bars of source.
void CalcFormulaEntries(CExpression* formula, CUODataSource* source, CLineProperty* const* lines, int last,
                        FormulaColumnRun* keptRun = nullptr);

// One drawn output of a formula as the figures that list a formula's lines see it.
struct CFormulaDrawParam {
    // Empty for an unnamed output; at most 256 characters.
    CString name;
    // 0x200000 with the first attribute's value (a style) or-ed in.
    DWORD flags = 0;
    // The second to fourth attributes, as integers.
    LONG values[3] = {0, 0, 0};
};
typedef CArray<CFormulaDrawParam*, CFormulaDrawParam*> CFormulaDrawParamArray;

// Appends one record per drawn entry of the formula to list (the caller deletes them) and sets
// paramText to the parameter values of the first entry's formula. Returns the list's count; 0 for a
// formula without entries, or when the attributes cannot be evaluated.
int FormulaDrawParamBuilder(CExpression* formula, CString& paramText, CFormulaDrawParamArray& list);
