#pragma once
// The signature every built-in function of the formula language is implemented with.
#include "common/formula/formula_value.h"

class CExpression;
class ExpressionNodeList;
struct CalcParam;
struct ColumnParam;

// result is filled completely and returned; expr evaluates the argument subtrees in args; param
// receives a series result; *ok is preset to -1, and a value of 0 or more reports a failure. P is the
// evaluation record: CalcParam, or ColumnParam for the column form (column_evaluator.h).
template <class P>
using BuiltinFunction = FormulaValue&(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                      P* param, int* ok);
typedef BuiltinFunction<CalcParam>* BuiltinImpl;
// The same built-in over columns; null for one that has no column form.
typedef BuiltinFunction<ColumnParam>* ColumnBuiltinImpl;
