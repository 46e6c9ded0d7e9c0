#pragma once
// The evaluation side of a formula as operators and built-in functions see it. Formulas and the batch
// calculation's expression derive from it; the base answers as a formula that holds nothing.
#include "platform/base/runtime_class.h"

struct CalcParam;
class CLineProperty;
class CUODataSource;
struct nodElement;

class CExpressionBase : public CObject {
    DECLARE_DYNCREATE(CExpressionBase)
public:
    CExpressionBase() = default;
    ~CExpressionBase() override = default;

    // The node's value, or a series left in param.
    virtual double CalcNode(nodElement* node, CalcParam* param);
    // The data source the formula reads when the evaluation record names none; null here.
    virtual CUODataSource* GetBoundDataSource();
    // The root of the compiled tree; null for a formula that has none.
    virtual nodElement* GetRootNode();
    virtual int RunCommand(WORD first, WORD second, LPCSTR text, WORD last);

    // -1 when there is no tree; else *out is the root's value (a series stays in param) and 0.
    int CalcRoot(double* out, CalcParam* param);
    // Evaluates the root into line at positions first to end - 1 (where mask, when given, is set), or,
    // into an empty line over an empty range, sizes the line to the result. subResult receives the
    // result's count then. 1 on success; 0 without a line, with a negative first or without a tree.
    int EvaluateInto(CLineProperty* line, int first, int end, CalcParam* mask, int* subResult);
};
