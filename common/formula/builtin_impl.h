#pragma once
// The signature every built-in function of the formula language is implemented with.
#include "common/formula/formula_value.h"

class CExpression;
class ExpressionNodeList;
struct CalcParam;
struct ColumnParam;

// result is filled completely and returned; expr evaluates the argument subtrees in args; param
// receives a series result; *ok is preset to -1, and a value of 0 or more reports a failure.
typedef FormulaValue& (*BuiltinImpl)(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                     CalcParam* param, int* ok);
// The same built-in over columns (column_evaluator.h); null for one that has no column form.
typedef FormulaValue& (*ColumnBuiltinImpl)(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                           ColumnParam* param, int* ok);
