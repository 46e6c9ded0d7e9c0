/*
 * Evaluates a compiled formula's node tree over whole columns of bars and writes the answers into
 * lines. CalcColumnNode picks the handler of a node; a node without a column answer gives up the
 * run that its ColumnParam points to, and EvaluateRoot then returns false. FormulaColumnRun keeps
 * the columns of finished statements, which later ones read by name, and the lines whose elements
 * are still unwritten. Begin drops that state and plans the first bars before ComputeLine takes
 * the statements, earlier ones before those that read them.
 */
#include "common/formula/column_evaluator.h"

#include "common/formula/binary_ops.h"
#include "common/formula/column_chains.h"
#include "common/formula/column_pool.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/operator_eval.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "platform/base/exception.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const double Missing = MissingValue;

// Does not stop the evaluation: the caller goes on to return a missing value, and EvaluateRoot
// discards the whole answer at the end. Without a record or a run it does nothing.
void GiveUp(ColumnParam* param) {
    if (param && param->run)
        param->run->GiveUp();
}

bool ContainsBlock(const nodElement* node) {
    static const BYTE blocks[] = {OpIf, OpWhile};
    return ContainsOp(node, blocks, 2);
}

// A value followed by its drawing attributes: the value's series, or the first number given.
double Comma(CExpression* self, nodElement* node, ColumnParam* result, ColumnParam* leftParam,
             ColumnParam* rightParam, double* left, double* right) {
    // In a formula with entries the attributes are taken into the last entry: a compile step.
    if (self->varMap && self->varMap->GetOrderCount() > 0) {
        GiveUp(result);
        return Missing;
    }
    *left = CalcColumnNode(self, node->left, leftParam);
    *right = CalcColumnNode(self, node->right, rightParam);
    // The left number wins unless it is missing: 3 and 5 give 3, missing and 5 give 5.
    if (!leftParam->series && !rightParam->series)
        return IsMissing(*left) ? *right : *left;
    if (!result)
        return Missing;
    const ColumnParam* source = leftParam->series ? leftParam : rightParam;
    // The result takes the longer count, yet only the chosen operand's elements are copied. A left
    // series of 3 beside a right one of 5 makes a result of 5 whose first 3 elements come from the
    // left.
    result->SetResult(std::max(leftParam->count, rightParam->count), FormulaValue());
    for (int i = 0; result->series && i < source->count && i < result->count; ++i)
        result->series[i] = source->series[i];
    result->AddFlag(source->TestFlag(CalcDrawResult));
    if (const LONG mark = KLineMarkOf(leftParam->index, rightParam->index))
        result->index = mark;
    return SeriesResult;
}

double Call(CExpression* self, nodElement* call, ColumnParam* param) {
    auto* function = call ? dynamic_cast<FunctionParam*>(call->callData) : nullptr;
    if (!function || !function->function || !function->function->columnImplementation) {
        GiveUp(param);
        return Missing;
    }
    // The implementation's number counts only while status stays negative; one that sets it to 0
    // or more makes the call answer missing.
    int status = -1;
    FormulaValue result;
    function->function->columnImplementation(result, self, function->arguments, param, &status);
    // Read before Release, so the answer does not depend on what Release leaves in result.
    const double out = result.value;
    result.Release();
    return status < 0 ? out : Missing;
}

// Parameters and built-in entries answer a plain number whatever the record; another kind of value
// could answer a series of elements.
bool AnswersNumber(CValue* value) {
    return (value->flags & ValueIsNumeric) || (value->flags & ValueIsFunction);
}

double Name(CExpression* self, nodElement* node, ColumnParam* param) {
    CString* name = node ? node->GetName() : nullptr;
    if (!name) {
        ReportCalcError(param, ErrUnnamedNode);
        return Missing;
    }
    int kind = 0;
    // A record given here must have its run set, as Resolve is called through it unchecked.
    // Without a record the name is looked up directly and nothing is cached.
    CValue* value = param ? param->run->Resolve(self, node, *name, kind) : self->Lookup(*name, kind, -1);
    if (!value) {
        ReportCalcError(param, ErrUndefinedVariable);
        return Missing;
    }
    // Only kind 4 goes on to the series path below; the other kinds answer a plain number or give
    // up.
    if (kind != 4) {
        if (kind == 2 || !AnswersNumber(value)) {
            GiveUp(param);
            return Missing;
        }
        return value->GetValue(nullptr);
    }
    auto* entry = dynamic_cast<CExpValue*>(value);
    if (!entry || !(entry->flags & ValueIsExpValue) || !entry->lastResult.series || !param)
        return Missing;
    // ComputeLine sets firstBar to 0, so endBar is also the number of elements.
    const int count = entry->lastResult.endBar;
    int columnFirst = 0;
    const ColumnElement* column =
        param->run->EntryColumn(entry, entry->lastResult.series, count, columnFirst);
    if (!column)
        return Missing;
    // A statement reads an earlier one from its own first bar on, which that one computed.
    if (param->first < columnFirst || param->first >= count) {
        GiveUp(param);
        return Missing;
    }
    // The column's element 0 stands for bar columnFirst. With param->first 120, columnFirst 100
    // and count 500, the borrowed series starts at element 20 and has 380 elements. It is lent
    // only, since the run's entries decide when the column is released.
    param->BorrowSeries(const_cast<ColumnElement*>(column) + (param->first - columnFirst),
                        count - param->first);
    return SeriesResult;
}

// Releases what the element held before overwriting it. MissingValue in flags, with no attachment,
// is what EntryColumn later recognises as a plain number.
inline void WriteNumber(FormulaValue& element, double value) {
    element.Release();
    element.value = value;
    element.flags = MissingValue;
}

// A line's elements from a column: values[0] to values[written - 1], then fill up to count.
void WriteLine(FormulaValue* out, const ColumnElement* values, int written, double fill, int count) {
    for (int i = 0; i < written; ++i)
        WriteNumber(out[i], values[i].value);
    for (int i = written; i < count; ++i)
        WriteNumber(out[i], fill);
}

// Longer lines than this are written past the caches: they would only push out what the next
// statement reads.
constexpr int kStreamedLineElements = 1 << 16;

// WriteLine over elements known to hold no attachment: nothing of them is read, and a long line is
// stored without first fetching what it overwrites.
void WritePlainLine(FormulaValue* out, const ColumnElement* values, int written, double fill, int count) {
#if defined(__SSE2__)
    // Three words an element: the value, the flag word (with its padding), the attachment.
    static_assert(sizeof(FormulaValue) == 24 && offsetof(FormulaValue, flags) == 8 &&
                  offsetof(FormulaValue, attachment) == 16);
    if (count >= kStreamedLineElements) {
        // Stores all three words of an element, padding included. The assertion above stops the
        // build if FormulaValue's layout no longer matches these stores.
        const auto store = [](FormulaValue& element, double value) {
            long long bits;
            std::memcpy(&bits, &value, sizeof bits);
            auto* words = reinterpret_cast<long long*>(&element);
            _mm_stream_si64(words, bits);
            _mm_stream_si64(words + 1, static_cast<long long>(MissingValue));
            _mm_stream_si64(words + 2, 0);
        };
        for (int i = 0; i < written; ++i)
            store(out[i], values[i].value);
        for (int i = written; i < count; ++i)
            store(out[i], fill);
        // Streaming stores are weakly ordered; the fence puts them ahead of every later store,
        // such as one that tells another thread the line is ready.
        _mm_sfence();
        return;
    }
#endif
    // The attachment is left untouched, which is right only because the caller knows there is
    // none.
    const auto store = [](FormulaValue& element, double value) {
        element.value = value;
        element.flags = MissingValue;
    };
    for (int i = 0; i < written; ++i)
        store(out[i], values[i].value);
    for (int i = written; i < count; ++i)
        store(out[i], fill);
}

// A line's elements: missing before bar first, then values[0] to values[written - 1], then fill.
void WriteLineElements(CLineProperty* line, const ColumnElement* values, int written, double fill,
                       int first = 0) {
    const int before = std::min(first, static_cast<int>(line->count));
    FormulaValue* out = line->series;
    // plainSeries names the buffer last filled here with plain numbers. While it is still the
    // line's buffer, the elements can be overwritten without being released.
    if (out && out == line->plainSeries) {
        WritePlainLine(out, nullptr, 0, Missing, before);
        WritePlainLine(out + before, values, written, fill, line->count - before);
    } else {
        WriteLine(out, nullptr, 0, Missing, before);
        WriteLine(out + before, values, written, fill, line->count - before);
    }
    // Both branches leave plain numbers up to count, so the next call on this buffer may take the
    // faster one. Code that puts an attachment into the buffer has to reset this pointer, or the
    // attachment would be overwritten unreleased.
    line->plainSeries = line->series;
}

} // namespace

// Answers the node's number, or SeriesResult with the series left in param. The switch comes
// first, then the operators, then DispatchColumnOperatorNode, and whatever none of them takes is
// read as a name. The formula must really be a CExpression, as the cast is unchecked.
double CalcColumnNode(CExpressionBase* formula, nodElement* node, ColumnParam* param) {
    auto* self = static_cast<CExpression*>(formula);
    if (node) {
        switch (node->op) {
        case OpSeparator:
            return RunWithOperands(param, [&](ColumnParam* l, ColumnParam* r, double* a, double* b) {
                return Comma(self, node, param, l, r, a, b);
            });
        case OpCall:
            return RunWithOperands(
                param, [&](ColumnParam*, ColumnParam*, double*, double*) { return Call(self, node, param); });
        case OpAssign:
        case OpDefineLine:
            if (!(node->nodeFlags & NodeCompileEval))
                return Missing;
            GiveUp(param);
            return Missing;
        case OpFormulaRef:
        case OpOtherData:
        case OpIf:
        case OpWhile:
            GiveUp(param);
            return Missing;
        default:
            break;
        }
    }
    // The call covers the operators nested below this node too and comes back here for each
    // operand that is not an operator.
    if (node && (IsBinaryOperator(node->op) || IsUnaryOperator(node->op)))
        return CalcColumnOperators(self, node, param);
    double value = Missing;
    if (DispatchColumnOperatorNode(self, node, param, &value))
        return value;
    try {
        return Name(self, node, param);
    } catch (CException* e) {
        // This exception arrives by pointer, so the catcher has to dispose of it; the name then
        // answers missing.
        e->Delete();
    } catch (...) {
    }
    return Missing;
}

// Refuses beforehand the trees that hold operations CalcColumnNode gives up on, so that no columns
// are computed in vain; an operation added to those cases belongs here too. A null node passes,
// which ends the recursion. What a name stands for shows only during evaluation, so EvaluateRoot
// still has to check m_gaveUp.
bool HasColumnForm(const nodElement* node) {
    if (!node)
        return true;
    switch (node->op) {
    case OpFormulaRef:
    case OpOtherData:
    case OpIf:
    case OpWhile:
    case OpAssign:
    case OpDefineLine:
        return false;
    case OpCall: {
        const auto* call = dynamic_cast<const FunctionParam*>(node->callData);
        if (!call || !call->function || !call->function->columnImplementation)
            return false;
        break;
    }
    default:
        break;
    }
    return HasColumnForm(node->left) && HasColumnForm(node->right);
}

FormulaColumnRun::~FormulaColumnRun() {
    Restart();
}

void FormulaColumnRun::Restart() {
    // Cleared first because these records point into the columns released below. Lines not yet
    // written are dropped, not written, so a caller that needs their elements calls WriteLinesLeft
    // before this.
    m_linesLeft.clear();
    for (const EntryResult& kept : m_entries)
        if (kept.owned)
            ReleaseColumn(kept.column);
    m_entries.clear();
}

// Reads one bar without writing the line out. For a record with first 100 and 50 values written,
// bar 99 is missing, bar 149 reads values[49] and bar 150 gives the fill. Without a record the bar
// must lie within the line's own elements.
double FormulaColumnRun::LineValue(const CLineProperty* line, int bar) const {
    for (auto left = m_linesLeft.rbegin(); left != m_linesLeft.rend(); ++left) {
        if (left->line != line)
            continue;
        if (bar < left->first)
            return Missing;
        const int at = bar - left->first;
        return at < left->written ? left->values[at].value : left->fill;
    }
    return line->series[bar].value;
}

// Writes the lines that use the given element buffer, or all of them when series is null. Their
// records are then removed, so LineValue reads the elements themselves from there on.
void FormulaColumnRun::WriteLinesLeft(const FormulaValue* series) {
    const auto named = [series](const LineLeft& left) { return !series || left.line->series == series; };
    for (const LineLeft& left : m_linesLeft)
        if (named(left))
            WriteLineElements(left.line, left.values, left.written, left.fill, left.first);
    std::erase_if(m_linesLeft, named);
}

CValue* FormulaColumnRun::Resolve(CExpression* formula, const nodElement* node, const CString& name,
                                  int& kind) {
    if (!m_kept)
        return formula->Lookup(name, kind, -1);
    auto found = m_names.find(node);
    // The formula is compared as well, because a node address alone does not show which formula
    // the name was resolved for. A failed lookup is cached like any other, so the names must not
    // change while the cache is in use.
    if (found != m_names.end() && found->second.formula == formula) {
        kind = found->second.kind;
        return found->second.value;
    }
    CValue* value = formula->Lookup(name, kind, -1);
    m_names[node] = {formula, value, kind};
    return value;
}

namespace {

// Checks the enclosing formulas outward from the parent, or from the formula itself when it has
// none, together with their compiled statements. A single block in any of them keeps the formula
// off the column path.
bool FreeOfBlocks(CExpression* formula) {
    for (CExpression* outer = formula->parent ? formula->parent : formula; outer; outer = outer->parent) {
        if (ContainsBlock(outer->root))
            return false;
        for (INT_PTR i = 0; outer->varMap && i < outer->varMap->GetOrderCount(); ++i) {
            CValue* entry = outer->varMap->GetOrderAt(i);
            CExpression* statement = entry ? entry->GetCompiledExpression() : nullptr;
            if (statement && ContainsBlock(statement->root))
                return false;
        }
    }
    return true;
}

} // namespace

bool TakesColumns(CExpression* formula) {
    // The answer is kept with the root it was worked out for, so the trees are walked again only
    // when the root pointer changes.
    if (formula->columnForm.root != formula->root)
        formula->columnForm = {formula->root, HasColumnForm(formula->root) && FreeOfBlocks(formula)};
    return formula->columnForm.taken;
}

// When this returns false, value and param hold nothing usable. The flag is cleared just before
// the evaluation, so an earlier failure does not count against this formula.
bool FormulaColumnRun::EvaluateRoot(CExpression* formula, ColumnParam& param, double& value) {
    if (!formula || !formula->root || !TakesColumns(formula))
        return false;
    m_gaveUp = false;
    param.run = this;
    value = CalcColumnNode(formula, formula->root, &param);
    return !m_gaveUp;
}

bool FormulaColumnRun::EvaluateInto(CExpression* formula, CLineProperty* line, int first, int end,
                                    int* subResult) {
    if (!line || first < 0)
        return false;
    ColumnParam param;
    param.dataSource = line->dataSource;
    double value = Missing;
    if (!EvaluateRoot(formula, param, value))
        return false;
    line->CopyDrawFlag(CalcDrawResult, param.flags);
    // A plain number is repeated over the writable bars from first on.
    if (!AnswersWithSeries(value, param.series != nullptr)) {
        const int limit = NumberAnswerEnd(line, value, first, end);
        for (int i = first; i < limit; ++i)
            WriteNumber(line->series[i], value);
        return true;
    }
    if (WriteReaches(line, first, end)) {
        const int limit = std::min(WritableEnd(line, end), static_cast<int>(param.count));
        // Missing results are skipped, so the line keeps what it already had on those bars.
        for (int i = first; i < limit; ++i)
            if (!param.series[i].IsMissing())
                WriteNumber(line->series[i], param.series[i].value);
        if (end == param.count && IsKLineMark(param.index))
            line->int1 = param.index;
        return true;
    }
    if (subResult)
        *subResult = param.count;
    // Out of the line's reach, the series sets the line's size itself, and subResult tells the
    // caller that size.
    line->SetSeriesSize(param.count, 0);
    for (int i = 0; i < std::min(static_cast<int>(param.count), static_cast<int>(line->count)); ++i)
        if (!param.series[i].IsMissing())
            WriteNumber(line->series[i], param.series[i].value);
    return true;
}

void FormulaColumnRun::Begin(CExpression* formula, int bars, bool fromFirstBar) {
    Restart();
    m_planned = false;
    m_planAbandoned = false;
    // Without a plan every statement is computed from bar 0.
    if (fromFirstBar || m_lastBarsRead <= 0 || !formula)
        return;
    // The plan is reused while the formula, its root and the number of bars stay the same. An
    // empty plan counts as none.
    if (formula != m_planFormula || formula->root != m_planRoot || bars != m_planBars) {
        m_plan = StatementFirstBars(formula, bars, m_lastBarsRead);
        m_planFormula = formula;
        m_planRoot = formula->root;
        m_planBars = bars;
    }
    m_planned = !m_plan.empty();
}

int FormulaColumnRun::FirstBarOf(const CExpValue* entry) const {
    if (!m_planned)
        return 0;
    for (const StatementFirstBar& planned : m_plan)
        if (planned.entry == entry)
            return planned.first;
    return 0;
}

// False has two meanings: with m_planAbandoned set the line was not completed and the planned run
// is void; otherwise the element evaluator has already filled the line.
bool FormulaColumnRun::ComputeLine(CExpValue* entry, CLineProperty* line, int bars) {
    CExpression* formula = entry->GetCompiledExpression();
    ColumnParam param;
    param.dataSource = line->dataSource;
    param.first = FirstBarOf(entry);
    double value = Missing;
    // The line's old record goes first; otherwise LineValue or WriteLinesLeft could still use
    // values that this statement is about to replace.
    std::erase_if(m_linesLeft, [line](const LineLeft& left) { return left.line == line; });
    const bool evaluated = bars > 0 && EvaluateRoot(formula, param, value);
    // Under a plan, earlier lines may be missing before their first bars, so the element evaluator
    // cannot take over from them halfway.
    if (!evaluated && m_planned) {
        m_planAbandoned = true;
        return false;
    }
    // Over no bars a series answer sizes the line to itself: the element evaluator's case.
    if (!evaluated) {
        // The element evaluator reads the earlier statements' lines.
        WriteLinesLeft();
        line->SetSeriesSize(bars, line->count);
        entry->CalcSeries(line, 0, bars, nullptr, nullptr);
        return false;
    }
    entry->lastResult.firstBar = 0;
    entry->lastResult.endBar = bars;
    line->CopyDrawFlag(CalcDrawResult, param.flags);
    // The line takes every element at once: the result where it has one, else missing.
    if (!line->series || line->capacity != bars)
        line->SetSeriesSize(bars, line->count);
    line->count = line->series ? bars : 0;
    const int first = param.first;
    // A missing value that comes with a series also counts as a series answer.
    const bool seriesAnswer = value == SeriesResult || (IsMissing(value) && param.series);
    // With 500 bars and first 100, a series of 400 fills the line to its end. One of 380 leaves
    // the last 20 elements to the fill, and its column is not kept.
    const int written =
        seriesAnswer ? std::min(static_cast<int>(param.count), static_cast<int>(line->count) - first) : 0;
    const double fill = seriesAnswer ? Missing : value;
    const bool keepsColumn = seriesAnswer && param.count == line->count - first && line->series;
    // Later statements read this one from its first bar on through its column.
    if (first > 0 && seriesAnswer && !keepsColumn) {
        m_planAbandoned = true;
        return false;
    }
    // A column the run keeps, or one number, stands for the line until something reads its elements.
    if (m_linesOnDemand && line->series && (keepsColumn || !seriesAnswer))
        m_linesLeft.push_back({line, seriesAnswer ? param.series : nullptr, written, fill, first});
    else
        WriteLineElements(line, param.series, written, fill, first);
    // The mark is taken only from a series that reaches the last bar.
    if (seriesAnswer && bars - first == param.count && IsKLineMark(param.index))
        line->int1 = param.index;
    entry->lastResult.series = line->series;
    if (keepsColumn) {
        // A statement that merely names an earlier one borrows that one's column. It is then kept
        // as not owned, so it is released once, through the entry that owns it.
        const bool owned = !param.TestFlag(CalcBorrowedSeries);
        ColumnElement* column = param.series;
        // Takes the column away from param, which would otherwise still own it at the end of this
        // function.
        if (owned)
            param.TakeSeries();
        Keep({entry, line->series, column, line->count, first, owned});
    }
    return true;
}

// Holds one column per entry and releases the one it replaces, so no unwritten line may still
// point there. ComputeLine drops the line's record beforehand, and EntryColumn writes the line
// out.
void FormulaColumnRun::Keep(const EntryResult& result) {
    for (EntryResult& kept : m_entries) {
        if (kept.entry != result.entry)
            continue;
        if (kept.owned)
            ReleaseColumn(kept.column);
        kept = result;
        return;
    }
    m_entries.push_back(result);
}

const ColumnElement* FormulaColumnRun::EntryColumn(CExpValue* entry, const FormulaValue* series, int count,
                                                   int& first) {
    // The buffer and the count must match too, so a line that was resized since is not answered
    // with its former column.
    for (const EntryResult& kept : m_entries)
        if (kept.entry == entry && kept.series == series && kept.count == count) {
            first = kept.first;
            return kept.column;
        }
    first = 0;
    if (count <= 0) {
        GiveUp();
        return nullptr;
    }
    // The elements are read next, so a line still standing on its column has to be written out
    // first.
    WriteLinesLeft(series);
    ColumnElement* column = AcquireColumn(count);
    if (!column) {
        GiveUp();
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        // A column holds numbers only; an element with other flags or an attachment would lose
        // them, so the run gives up.
        if (series[i].flags != MissingValue || series[i].attachment) {
            ReleaseColumn(column);
            GiveUp();
            return nullptr;
        }
        column[i].value = series[i].value;
    }
    // Kept as owned and starting at bar 0, so the next reader of this entry finds it without
    // converting again.
    Keep({entry, series, column, count, 0, true});
    return column;
}
