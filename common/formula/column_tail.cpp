#include "common/formula/column_tail.h"

#include "common/formula/binary_ops.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include <algorithm>
#include <cmath>

namespace {

// A node's reach back when it reads back to the first bar.
constexpr long long kToFirstBar = -1;

// The function ids of the built-in table the reach knows.
constexpr WORD kRefId = 257;
constexpr WORD kCrossId = 340;
constexpr WORD kCountId = 249;
constexpr WORD kQuoteIds[] = {204, 210, 213, 215, 216, 218};

// A whole number constant of at least least, in period.
bool FixedPeriod(const nodElement* node, long long least, long long& period) {
    if (!node || node->op != OpNumber)
        return false;
    const double value = node->leaf.number;
    if (!(value >= static_cast<double>(least) && value <= 1e9) || value != std::floor(value))
        return false;
    period = static_cast<long long>(value);
    return true;
}

long long Combined(long long a, long long b) {
    return a == kToFirstBar || b == kToFirstBar ? kToFirstBar : std::max(a, b);
}

long long Shifted(long long reach, long long by) {
    return reach == kToFirstBar ? kToFirstBar : reach + by;
}

// How many bars before a bar the node's value there reads; the statements it names go to read.
long long ReachOf(CExpression* formula, const nodElement* node, std::vector<CValue*>& read);

long long CallReach(CExpression* formula, const nodElement* node, std::vector<CValue*>& read) {
    const auto* call = dynamic_cast<const FunctionParam*>(node->callData);
    if (!call || !call->function)
        return kToFirstBar;
    const WORD id = call->function->id;
    const ExpressionNodeList* args = call->arguments;
    const INT_PTR count = args ? args->GetCount() : 0;
    if (std::find(std::begin(kQuoteIds), std::end(kQuoteIds), id) != std::end(kQuoteIds))
        return count == 0 ? 0 : kToFirstBar;
    if (count != 2)
        return kToFirstBar;
    long long period = 0;
    switch (id) {
    case kCrossId:
        return Shifted(
            Combined(ReachOf(formula, args->GetAt(0), read), ReachOf(formula, args->GetAt(1), read)), 1);
    case kRefId:
        return FixedPeriod(args->GetAt(1), 0, period)
                   ? Shifted(ReachOf(formula, args->GetAt(0), read), period)
                   : kToFirstBar;
    case kCountId:
        // A period of one or none counts from the first bar.
        return FixedPeriod(args->GetAt(1), 2, period)
                   ? Shifted(ReachOf(formula, args->GetAt(0), read), period - 1)
                   : kToFirstBar;
    default:
        return kToFirstBar;
    }
}

long long NameReach(CExpression* formula, const nodElement* node, std::vector<CValue*>& read) {
    CString* name = node->GetName();
    if (!name)
        return kToFirstBar;
    int kind = 0;
    CValue* value = formula->Lookup(*name, kind, -1);
    if (!value)
        return kToFirstBar;
    // An earlier statement, or a parameter's number.
    if (kind == 4) {
        read.push_back(value);
        return 0;
    }
    return kind != 2 && (value->flags & ValueIsNumeric) ? 0 : kToFirstBar;
}

long long ReachOf(CExpression* formula, const nodElement* node, std::vector<CValue*>& read) {
    if (!node)
        return kToFirstBar;
    if (IsBinaryOperator(node->op))
        return Combined(ReachOf(formula, node->left, read), ReachOf(formula, node->right, read));
    if (IsUnaryOperator(node->op))
        return ReachOf(formula, UnaryOperand(node), read);
    switch (node->op) {
    case OpNumber:
        return 0;
    case OpName:
        return NameReach(formula, node, read);
    case OpCall:
        return CallReach(formula, node, read);
    default:
        return kToFirstBar;
    }
}

// Every statement the tree names, wherever it is read.
void CollectStatements(CExpression* formula, const nodElement* node, std::vector<CValue*>& read) {
    if (!node)
        return;
    if (node->op == OpName)
        NameReach(formula, node, read);
    if (node->op == OpCall)
        if (const auto* call = dynamic_cast<const FunctionParam*>(node->callData); call && call->arguments)
            for (INT_PTR i = 0; i < call->arguments->GetCount(); ++i)
                CollectStatements(formula, call->arguments->GetAt(i), read);
    CollectStatements(formula, node->left, read);
    CollectStatements(formula, node->right, read);
}

} // namespace

long long NodeReach(CExpression* formula, const nodElement* node) {
    std::vector<CValue*> read;
    return ReachOf(formula, node, read);
}

std::vector<StatementFirstBar> StatementFirstBars(CExpression* formula, int bars, int lastBars) {
    CMapVariabile* entries = formula ? formula->varMap : nullptr;
    const INT_PTR count = entries ? entries->GetOrderCount() : 0;
    if (count == 0 || lastBars <= 0 || lastBars >= bars)
        return {};
    std::vector<StatementFirstBar> plan;
    for (INT_PTR i = 0; i < count; ++i) {
        auto* entry = dynamic_cast<CExpValue*>(entries->GetOrderAt(i));
        CExpression* statement = entry ? entry->GetCompiledExpression() : nullptr;
        if (!statement || !TakesColumns(statement))
            return {};
        plan.push_back({entry, bars - lastBars});
    }
    // Later statements read earlier ones only: their needs are known when an earlier one is reached.
    bool any = false;
    std::vector<CValue*> read;
    for (auto at = plan.rbegin(); at != plan.rend(); ++at) {
        CExpression* statement = at->entry->GetCompiledExpression();
        read.clear();
        const long long reach = ReachOf(statement, statement->root, read);
        // A statement run from the first bar reads all it names from there.
        if (reach == kToFirstBar) {
            read.clear();
            CollectStatements(statement, statement->root, read);
        }
        at->first = reach == kToFirstBar ? 0 : static_cast<int>(std::max(0LL, at->first - reach));
        const auto earlierOf = [&](CValue* value) {
            return std::find_if(at + 1, plan.rend(), [value](const StatementFirstBar& s) {
                return static_cast<CValue*>(s.entry) == value;
            });
        };
        // A name that is no earlier statement of this formula: nothing is known of its bars.
        if (std::any_of(read.begin(), read.end(),
                        [&](CValue* value) { return earlierOf(value) == plan.rend(); }))
            at->first = 0;
        any = any || at->first > 0;
        for (CValue* value : read) {
            auto earlier = earlierOf(value);
            if (earlier != plan.rend())
                earlier->first = std::min(earlier->first, at->first);
        }
    }
    if (!any)
        return {};
    return plan;
}
