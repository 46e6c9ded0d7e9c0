#pragma once
// The node of a compiled formula tree and the payload of a built-in call node. A node holds either a
// number constant or an owned name text in its leaf; the compiler's tree walk frees the children, a
// node frees only what it owns itself.
#include "platform/base/win_types.h"

class CString;
class CFunExpresion;
class ExpressionNodeList;

// Operator codes of nodElement::op.
enum NodeOp : BYTE {
    OpNone = 0,
    OpNot = 33,
    OpMultiply = 42,
    OpAdd = 43,
    OpSubtract = 45,
    OpDivide = 47,
    OpLess = 60,
    OpEqual = 61,
    OpGreater = 62,
    OpNumber = 64,
    OpPower = 94,
    OpName = 96,
    OpAbsolute = 124,
    OpGreaterEqual = 161,
    OpLessEqual = 162,
    OpNotEqual = 163,
    OpOr = 164,
    OpAnd = 165,
    OpSequence = 166,
    OpSeparator = 167,
    OpAssign = 168,
    OpDefineLine = 169,
    OpCall = 170,
    OpFormulaRef = 171,
    OpOtherData = 172,
    OpIf = 174,
    OpReserved = 177,
    OpWhile = 178,
    OpCompileMarker = 183,
    OpLoneNot = 255,
};

// nodElement::nodeFlags
constexpr BYTE NodeOwnsName = 0x1;
constexpr BYTE NodeCompileEval = 0x2;
constexpr BYTE NodeOwnsFunctionParam = 0x4;
constexpr BYTE NodeOwnsFormulaRef = 0x8;
constexpr BYTE NodeOwnsDataSourceHolder = 0x10;
// The name text is a text constant, not a name to look up.
constexpr BYTE NodeIsText = 0x20;
// The node owns its share of a block's sub-formula (IF, ELSE and WHILE blocks).
constexpr BYTE NodeOwnsBlock = 0x40;

// The payloads of call nodes (built-in call, formula reference, call on another instrument's data)
// share this root so a node can destroy the one it owns without knowing its kind.
struct NodePayload {
    virtual ~NodePayload() = default;
};

struct nodElement {
    nodElement* left = nullptr;
    nodElement* right = nullptr;
    BYTE op = 0;
    BYTE nodeFlags = 0;
    NodePayload* callData = nullptr;
    union {
        double number;
        CString* name;
    } leaf{};

    nodElement() = default;
    nodElement(const nodElement&) = delete;
    nodElement& operator=(const nodElement&) = delete;
    virtual ~nodElement();

    // Takes a copy of text as the node's owned name (replacing an owned one).
    void SetName(LPCSTR text);
    // The owned name, or null when the leaf holds none.
    CString* GetName() const { return (nodeFlags & NodeOwnsName) ? leaf.name : nullptr; }
    // Makes the node a number constant.
    void SetNumber(double value);

private:
    void FreeName();
};

// Payload of a built-in call node: the function called and the argument subtrees (nodes not owned).
struct FunctionParam : NodePayload {
    CFunExpresion* function = nullptr;
    ExpressionNodeList* arguments;

    explicit FunctionParam(CFunExpresion* called = nullptr);
    FunctionParam(const FunctionParam&) = delete;
    FunctionParam& operator=(const FunctionParam&) = delete;
    ~FunctionParam() override;
};

// Copies op and flags, and the name text when the node owns one, else the number; the copy shares
// the payload without owning it, except a block's sub-formula, which every copy holds a share of.
void CopyNode(nodElement* target, const nodElement* node);
// A new tree of CopyNode copies; null for null.
nodElement* CopyTree(const nodElement* node);
// Whether the node owns a name text equal to name without regard to case; false for null.
bool NodeNameIs(const nodElement* node, LPCSTR name);
// The first node along the chain of left children, from node on, whose name text equals name
// without regard to case; null when none does or name is empty.
nodElement* FindNamedNode(nodElement* node, LPCSTR name);

// The argument subtrees of a call in source order; separators of nested calls are not entered.
void CollectArguments(nodElement* node, ExpressionNodeList* list);
// True when node or any node below it has an op among the first n bytes of codes.
bool ContainsOp(const nodElement* node, const BYTE* codes, int n);

// The process-wide list of definition operators the compiler looks for.
void RegisterAssignmentOps();
int GetAssignmentOpCount();
const BYTE* GetAssignmentOps();
