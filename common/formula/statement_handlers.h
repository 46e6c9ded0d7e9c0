#pragma once
// The evaluation of the statement nodes of a formula tree (definitions, comma attributes, calls,
// references, blocks): the handlers CExpression::CalcNode dispatches to by op, in the operator
// handlers' form.
#include "common/formula/operator_eval.h"

class CExpression;

struct StatementHandlers {
    // The handler of a statement op, null for any other op.
    static OperatorHandler Get(BYTE op);

    static double Definition(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                             double* right, CalcParam* leftParam, CalcParam* rightParam);
    static double Comma(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                        double* right, CalcParam* leftParam, CalcParam* rightParam);
    static double Call(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                       double* right, CalcParam* leftParam, CalcParam* rightParam);
    static double OtherData(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                            double* right, CalcParam* leftParam, CalcParam* rightParam);
    static double Reference(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                            double* right, CalcParam* leftParam, CalcParam* rightParam);
    static double IfBlock(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                          double* right, CalcParam* leftParam, CalcParam* rightParam);
    static double WhileBlock(nodElement* node, CalcParam* result, CExpressionBase* formula, double* left,
                             double* right, CalcParam* leftParam, CalcParam* rightParam);
};
