// The block statements IF, ELSE IF, ELSE and WHILE. A block acts bar by bar: its statements are
// computed over the whole bar range, and their values are taken only on the bars where the block's
// condition holds, then handed to the variables of the same name in the outermost formula. Inside a
// WHILE, CONTINUE and BREAK mark bars to skip for the rest of an iteration or for good.
#include "common/formula/calc_param.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/node_payloads.h"
#include "common/formula/output_line.h"
#include "common/formula/statement_handlers.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include <algorithm>
#include <vector>

namespace {

// A WHILE stops after this many iterations even when its condition still holds.
constexpr int kMaxIterations = 3000;
constexpr double kBreakMark = 1;
constexpr double kContinueMark = 2;

bool IsTrue(double value) {
    return value != 0;
}

// What a running block needs: its sub-formula, its entries with one line each, the outermost
// formula's entries and the bar range.
struct BlockRun {
    CExpression* block = nullptr;
    CMapVariabile* outerEntries = nullptr;
    int entries = 0;
    int begin = 0;
    int end = 0;
    CUODataSource* source = nullptr;

    CLineProperty* Line(int i) const { return block->outputLines->GetAt(i); }
    CValue* Entry(int i) const { return block->varMap->GetOrderAt(i); }
};

// Computes entry i of the block into its line over the first n bars of the range.
void ComputeEntry(const BlockRun& run, int i, int n, bool fresh) {
    CLineProperty* line = run.Line(i);
    if (fresh || !line->series || line->count < n)
        line->SetSeriesSize(n, line->count);
    auto* entry = dynamic_cast<CExpValue*>(run.Entry(i));
    if (!entry)
        return;
    line->dataSource = run.source;
    entry->CalcSeries(line, run.begin, std::min(run.end, n), nullptr, nullptr);
    line->dataSource = nullptr;
}

// The outermost formula's variable of the entry's name takes the line's value on bar b.
void Publish(const BlockRun& run, CValue* entry, const CLineProperty* line, int b) {
    CValue* outer = nullptr;
    if (!entry || !run.outerEntries->Lookup(entry->name, outer))
        return;
    auto* variable = dynamic_cast<CExpValue*>(outer);
    if (variable && variable->lastResult.series && b < variable->lastResult.endBar)
        variable->lastResult.series[b].SetDouble(line->series[b].value);
}

// After entry i was computed: a nested IF or ELSE passes the marks of its line into the buffers
// when the block loops; any other entry hands its values to the outermost variable on the bars open
// to it (in a loop: not skipped, not stopped). True when a mark was taken.
template <class Open>
bool TakeEntryValues(const BlockRun& run, int i, bool nested, bool loop, int last, Open open,
                     std::vector<double>& breaks, std::vector<double>& continues) {
    const CLineProperty* line = run.Line(i);
    bool marked = false;
    for (int b = run.begin; b < last && b < line->count; ++b) {
        const double value = line->series[b].value;
        if (nested) {
            const bool mark = loop && (value == kBreakMark || value == kContinueMark);
            if (mark)
                (value == kBreakMark ? breaks : continues)[b] = value;
            marked = marked || mark;
            continue;
        }
        const bool running = !loop || (continues[b] != kContinueMark && breaks[b] != kBreakMark);
        if (open(b) && running && !IsMissing(value))
            Publish(run, run.Entry(i), line, b);
    }
    return marked;
}

// Fills run for the block of node; false when anything is missing or the compiler is only checking.
bool Prepare(nodElement* node, BlockRun& run, const CalcParam* param, CExpressionBase* caller,
             bool needParent) {
    if (param && param->TestFlag(CalcCompilePass))
        return false;
    auto* payload = dynamic_cast<BlockPayload*>(node->callData);
    run.block = payload ? payload->formula.get() : nullptr;
    if (!run.block || !run.block->varMap || run.block->varMap->GetOrderCount() == 0)
        return false;
    if (needParent && !run.block->parent)
        return false;
    CExpression* outer = run.block->GetRootFormula();
    if (!outer || !outer->varMap || outer->varMap->GetOrderCount() == 0)
        return false;
    run.outerEntries = outer->varMap;
    run.entries = static_cast<int>(run.block->varMap->GetOrderCount());
    // The engine makes the block's lines: one per entry.
    run.block->EnsureOwnOutputLines(run.entries);
    run.begin = static_cast<int>(outer->varMap->calcBegin);
    run.end = static_cast<int>(outer->varMap->calcEnd);
    run.source = CalcParam::GetDataSource(param, caller);
    return true;
}

} // namespace

double StatementHandlers::IfBlock(nodElement* node, CalcParam* result, CExpressionBase* formula, double*,
                                  double*, CalcParam*, CalcParam*) {
    BlockRun run;
    if (!Prepare(node, run, result, formula, true))
        return MissingValue;
    CExpression* block = run.block;
    CExpression* parent = block->parent;
    const bool inLoop = parent->loopMask != nullptr;
    nodElement* head = node->left;
    std::vector<double>& ifRegister = parent->ifRegister;

    // The condition of this block and the bars it acts on.
    enum { If, ElseIf, Else } form = Else;
    if (head && head->op == OpCall && NodeNameIs(head, "IF"))
        form = If;
    else if (head && head->op == OpIf && NodeNameIs(head, "ELSE") && NodeNameIs(head->left, "IF"))
        form = ElseIf;
    CalcParam condition;
    condition.InitFrom(result);
    if (form != Else) {
        formula->CalcNode(form == If ? head : head->left, &condition);
        if (!condition.series)
            return MissingValue;
    }
    if (form != If && ifRegister.empty())
        return MissingValue;
    const int n = form == Else ? static_cast<int>(ifRegister.size()) : condition.count;
    std::vector<char> active(static_cast<size_t>(n));
    for (int b = 0; b < n; ++b) {
        const bool taken = form != If && !(b < static_cast<int>(ifRegister.size()) && ifRegister[b] == 0);
        active[b] = !taken && (form == Else || IsTrue(condition.series[b].value));
    }
    if (inLoop)
        block->loopMask = parent->loopMask;
    const int last = std::min(run.end, n);
    auto loopAllows = [&](int b) { return !inLoop || IsTrue(block->loopMask[b].value); };
    std::vector<double> breaks(static_cast<size_t>(n), 0);
    std::vector<double> continues(static_cast<size_t>(n), 0);
    bool signalled = false;

    // Entries by position: a name may stand more than once in the order.
    for (int i = 0; i < run.entries; ++i) {
        CValue* entry = run.Entry(i);
        const CString name = entry ? entry->name : CString();
        if (name == "CONTINUE" || name == "BREAK") {
            signalled = true;
            const bool isContinue = name == "CONTINUE";
            for (int b = run.begin; inLoop && b < last; ++b) {
                if (!loopAllows(b) || !active[b])
                    continue;
                if (isContinue && breaks[b] != kBreakMark)
                    continues[b] = kContinueMark;
                else if (!isContinue && continues[b] != kContinueMark)
                    breaks[b] = kBreakMark;
            }
            continue;
        }
        const bool nested = name == "IF" || name == "ELSE";
        ComputeEntry(run, i, n, nested);
        auto open = [&](int b) { return active[b] && loopAllows(b); };
        signalled = TakeEntryValues(run, i, nested, inLoop, last, open, breaks, continues) || signalled;
    }

    if (form == If) {
        ifRegister.assign(static_cast<size_t>(n), 0);
        for (int b = 0; b < n; ++b)
            ifRegister[b] = condition.series[b].value;
    } else if (form == ElseIf) {
        for (int b = 0; b < n && b < static_cast<int>(ifRegister.size()); ++b)
            if (ifRegister[b] == 0 && condition.series[b].value == 1)
                ifRegister[b] = 1;
    }
    block->loopMask = nullptr;
    if (!signalled || !inLoop || !result)
        return MissingValue;
    // The statement's line tells the enclosing WHILE which bars stop (1) and which skip (2).
    result->SetResult(n, FormulaValue());
    for (int b = 0; result->series && b < n; ++b) {
        if (breaks[b] == kBreakMark)
            result->series[b].SetDouble(kBreakMark);
        else if (continues[b] == kContinueMark)
            result->series[b].SetDouble(kContinueMark);
    }
    return SeriesResult;
}

double StatementHandlers::WhileBlock(nodElement* node, CalcParam* result, CExpressionBase* formula, double*,
                                     double*, CalcParam*, CalcParam*) {
    BlockRun run;
    if (!Prepare(node, run, result, formula, false))
        return MissingValue;
    CExpression* block = run.block;
    std::vector<double> breaks;
    std::vector<double> continues;
    for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
        CalcParam condition;
        condition.InitFrom(result);
        const double own = formula->CalcNode(node->left, &condition);
        if (own == 0 || !condition.series)
            break;
        const int n = condition.count;
        if (breaks.empty()) {
            breaks.assign(static_cast<size_t>(n), 0);
            continues.assign(static_cast<size_t>(n), 0);
        }
        // The mask is the block's own copy: bars that broke out stay out of every later iteration.
        std::vector<FormulaValue> mask(condition.series, condition.series + n);
        const int last = std::min({run.end, n, static_cast<int>(breaks.size())});
        bool anyTrue = false;
        for (int b = run.begin; b < last; ++b) {
            continues[b] = 0;
            if (breaks[b] == kBreakMark)
                mask[b].SetDouble(0);
            anyTrue = anyTrue || IsTrue(mask[b].value);
        }
        if (!anyTrue)
            break;
        block->loopMask = mask.data();
        for (int i = 0; i < run.entries; ++i) {
            CValue* entry = run.Entry(i);
            const CString name = entry ? entry->name : CString();
            if (name == "CONTINUE" || name == "BREAK")
                continue;
            const bool nested = name == "IF" || name == "ELSE";
            ComputeEntry(run, i, n, nested);
            auto open = [&](int b) { return IsTrue(mask[b].value); };
            TakeEntryValues(run, i, nested, true, last, open, breaks, continues);
        }
        block->loopMask = nullptr;
    }
    return MissingValue;
}
