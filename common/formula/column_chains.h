#pragma once
// The operators of the column evaluator. An operator node and the operator nodes beneath it form one
// chain: its other nodes (names, calls, numbers) are evaluated first, left before right as the
// element evaluator does, and the chain is then computed strip by strip, every operator one tight
// loop over a strip of a few hundred bars, so the intermediate results stay in the processor's
// first cache and only the chain's result is a whole column. The numbers are those of the element
// evaluator's operator handlers, missing operands and all.
#include "common/formula/column_param.h"

#include <vector>

class CExpression;
struct nodElement;

// One node of a chain as evaluated so far.
struct ChainTerm {
    enum Kind { Number, Series, Operator } kind = Number;
    BYTE op = 0;
    // A plain number; for a series without a column, the value of every element.
    double number = MissingValue;
    const ColumnElement* column = nullptr;
    // The column when the chain made it and releases it.
    ColumnElement* owned = nullptr;
    int count = 0;
    int left = -1;
    int right = -1;
    // The strip buffer of a series or an operator, counted from the chain's first.
    int buffer = -1;
};

// What the chains of one run share, kept from chain to chain: their terms as a stack (a chain's
// lie above those of the chain it is part of, which waits for it) and the strip buffers.
struct ChainScratch {
    std::vector<ChainTerm> terms;
    std::vector<ColumnElement> strips;
};

// The value of a binary or unary operator node; a series result stays in param.
double CalcColumnOperators(CExpression* formula, nodElement* node, ColumnParam* param);
