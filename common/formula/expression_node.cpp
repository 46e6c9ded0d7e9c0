/*
 * Creates, copies, searches and destroys the nodes of a formula tree. Ownership is decided by
 * nodeFlags: a node deletes a name or payload only under the matching flag, and copying adjusts
 * those flags so that nothing is deleted twice. Children are not deleted here. The registered
 * operator codes are kept in one shared array, in the form ContainsOp takes.
 */
#include "common/formula/expression_node.h"

#include "common/formula/calc_param.h"
#include "common/formula/node_payloads.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

nodElement::~nodElement() {
    FreeName();
    // A payload is freed only when the flag of its own kind matches the node's op, so a node whose op
    // the compiler rewrote never frees a payload it merely points at.
    const bool owned = (op == OpCall && (nodeFlags & NodeOwnsFunctionParam)) ||
                       (op == OpFormulaRef && (nodeFlags & NodeOwnsFormulaRef)) ||
                       (op == OpOtherData && (nodeFlags & NodeOwnsDataSourceHolder)) ||
                       ((op == OpIf || op == OpWhile) && (nodeFlags & NodeOwnsBlock));
    if (owned)
        delete callData;
}

void nodElement::FreeName() {
    // The leaf is a union, so the flag must be tested before the pointer is used; the same bytes
    // may hold a number.
    if (nodeFlags & NodeOwnsName)
        delete leaf.name;
    nodeFlags &= ~NodeOwnsName;
    leaf.name = nullptr;
}

void nodElement::SetName(LPCSTR text) {
    FreeName();
    leaf.name = new CString(text);
    nodeFlags |= NodeOwnsName;
}

void nodElement::SetNumber(double value) {
    FreeName();
    leaf.number = value;
}

FunctionParam::FunctionParam(CFunExpresion* called) : function(called), arguments(new ExpressionNodeList) {}

FunctionParam::~FunctionParam() {
    delete arguments;
}

void CopyNode(nodElement* target, const nodElement* node) {
    target->op = node->op;
    // The name flag is left out because SetName calls FreeName first, which would otherwise delete
    // whatever target's leaf holds.
    target->nodeFlags = node->nodeFlags & ~NodeOwnsName;
    if (CString* name = node->GetName())
        target->SetName(*name);
    else
        target->leaf.number = node->leaf.number;
    // The payload pointer is shared from here on, so its owner must outlive any use of the copy's
    // callData.
    target->nodeFlags &= ~(NodeOwnsFunctionParam | NodeOwnsFormulaRef | NodeOwnsDataSourceHolder);
    target->callData = node->callData;
    // A block's sub-formula lives as long as any tree that holds the block, so every copy keeps a share.
    if (node->nodeFlags & NodeOwnsBlock) {
        // If the payload is no BlockPayload, the flag is dropped so that the copy does not delete
        // what it merely shares.
        if (auto* block = dynamic_cast<BlockPayload*>(node->callData))
            target->callData = new BlockPayload(block->formula);
        else
            target->nodeFlags &= ~NodeOwnsBlock;
    }
}

nodElement* CopyTree(const nodElement* node) {
    if (!node)
        return nullptr;
    auto* copy = new nodElement;
    CopyNode(copy, node);
    copy->left = CopyTree(node->left);
    copy->right = CopyTree(node->right);
    return copy;
}

bool NodeNameIs(const nodElement* node, LPCSTR name) {
    CString* text = node ? node->GetName() : nullptr;
    return text && text->CompareNoCase(name) == 0;
}

nodElement* FindNamedNode(nodElement* node, LPCSTR name) {
    if (!name || !*name)
        return nullptr;
    for (; node; node = node->left) {
        if (NodeNameIs(node, name))
            return node;
    }
    return nullptr;
}

namespace {

void CollectInto(nodElement* node, std::vector<nodElement*>& list) {
    if (!node)
        return;
    // The tree leans left, so arguments arrive last to first and go in at the front. For ((a, b),
    // c) the outer separator gives [c], the inner one [b, c] and then [a, b, c].
    if (node->op == OpSeparator) {
        list.insert(list.begin(), node->right);
        if (node->left && node->left->op != OpSeparator)
            list.insert(list.begin(), node->left);
    }
    if (node->op != OpCall && node->op != OpFormulaRef) {
        CollectInto(node->left, list);
        CollectInto(node->right, list);
    }
}

CByteArray& AssignmentOps() {
    static CByteArray ops;
    return ops;
}

} // namespace

void CollectArguments(nodElement* node, ExpressionNodeList* list) {
    if (!list)
        return;
    std::vector<nodElement*>& nodes = list->GetArray();
    CollectInto(node, nodes);
    // A single argument has no separator above it, so the node itself is the list. The test looks
    // at the whole list, so callers pass an empty one.
    if (nodes.empty() && node)
        nodes.push_back(node);
}

bool ContainsOp(const nodElement* node, const BYTE* codes, int n) {
    if (!node)
        return false;
    for (int i = 0; i < n; ++i) {
        if (node->op == codes[i])
            return true;
    }
    return ContainsOp(node->left, codes, n) || ContainsOp(node->right, codes, n);
}

void RegisterAssignmentOps() {
    // Each call appends both codes again; duplicates raise the count but do not change what
    // ContainsOp answers.
    AssignmentOps().Add(OpAssign);
    AssignmentOps().Add(OpDefineLine);
}

int GetAssignmentOpCount() {
    return static_cast<int>(AssignmentOps().GetSize());
}

const BYTE* GetAssignmentOps() {
    // The pointer holds until the next registration, which may move the array.
    return AssignmentOps().GetData();
}
