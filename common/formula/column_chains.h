#pragma once
// The operators of the column evaluator. An operator node and the operator nodes beneath it form one
// chain: its other nodes (names, calls, numbers) are evaluated first, left before right as the
// element evaluator does, and the chain is then computed strip by strip, every operator one tight
// loop over a strip of a few hundred bars, so the intermediate results stay in the processor's
// first cache and only the chain's result is a whole column. The numbers are those of the element
// evaluator's operator handlers, missing operands and all.
#include "common/formula/column_param.h"

class CExpression;
struct nodElement;

// The value of a binary or unary operator node; a series result stays in param.
double CalcColumnOperators(CExpression* formula, nodElement* node, ColumnParam* param);
