/*
 * Decides whether one instrument meets the conditions of a picking request. Prepare runs once and
 * turns the request into groups of bound conditions, each with its formula and column run; Picks
 * then goes through these groups for each instrument. For every condition it loads the bars of
 * that condition's period into the shared source and lets Holds compare the last bar. Bound
 * conditions keep pointers into the request and to its formulas, so both must outlive the
 * evaluator. The source and bar buffer are shared state, so one evaluator handles one instrument
 * at a time.
 */
#include "lmr/analysis/selection_evaluator.h"

#include "common/formula/formula_definition.h"
#include "common/formula/output_line.h"
#include "common/stock/stock_user_info.h"
#include "common/store/finance_tables.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr LONG kIndicator = 1;
constexpr LONG kFieldCondition = 18;
// Field ids below this are quote figures, from it on finance figures.
constexpr int kFirstFinanceField = 11150;

// An empty name matches the first line that is not null; otherwise names compare without regard to
// case. Null when nothing matches.
const CLineProperty* FindLine(const CLinePropertyArray& lines, const CString& name) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (lines[i] && (name.IsEmpty() || lines[i]->name.CompareNoCase(name) == 0))
            return lines[i];
    return nullptr;
}

// The run computed the lines: it holds their values (the elements are written only on demand).
double LineAt(const FormulaColumnRun& columns, const CLineProperty* line, int bar) {
    return line && line->series && bar >= 0 && bar < line->count ? columns.LineValue(line, bar)
                                                                 : MissingValue;
}

// An operand: a written number, or the named line at the bar.
double OperandAt(const CString& text, const FormulaColumnRun& columns, const CLinePropertyArray& lines,
                 int bar) {
    // Without this check an empty text would pass as the number 0, since strtod stops at once on
    // the terminator.
    if (text.IsEmpty())
        return MissingValue;
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    // The whole text must be a number: "10.5" is one, while "5MA" stops at the M and is looked up
    // as a line name.
    if (end && *end == '\0')
        return number;
    return LineAt(columns, FindLine(lines, text), bar);
}

bool Present(double value) {
    return !IsMissing(value) && value != LowestValue;
}

// Comparisons 0 to 3 of a value with the operands; a missing value never holds.
bool Compares(BYTE kind, double v, double a, double b) {
    // The second operand is checked only for the range in case 3, as the other comparisons don't
    // use it.
    if (!Present(v) || !Present(a))
        return false;
    switch (kind) {
    case 0:
        return v > a;
    case 1:
        return v < a;
    case 2:
        return v == a;
    case 3:
        // Both ends belong to the range: with 5 and 10, the values 5 and 10 hold. Operands in
        // falling order match nothing.
        return Present(b) && v >= a && v <= b;
    default:
        return false;
    }
}

// Crossing of line over the other (up) or below it at the last bar, after below bars on the other
// side (1 for a plain crossing).
bool Crosses(const FormulaColumnRun& columns, const CLineProperty* line, const CString& other,
             const CLinePropertyArray& lines, int last, long below, bool up) {
    // The bars before the last must all exist: with last = 4, below can be at most 4, which reads
    // back to bar 0.
    if (below < 1 || last - below < 0)
        return false;
    auto side = [&](int bar) {
        const double v = LineAt(columns, line, bar);
        const double o = OperandAt(other, columns, lines, bar);
        // 0 stands for a missing value as well as for equality. It matches neither side, so a
        // touch or a gap on a checked bar rules out the crossing.
        if (!Present(v) || !Present(o))
            return 0;
        return v > o ? 1 : (v < o ? -1 : 0);
    };
    const int want = up ? 1 : -1;
    if (side(last) != want)
        return false;
    // Upward with below = 2 and last = 4: bar 4 must lie above, bars 3 and 2 strictly below.
    for (long j = 1; j <= below; ++j)
        if (side(last - static_cast<int>(j)) != -want)
            return false;
    return true;
}

// How many of the last bars of the lines the condition reads: the last, and for a crossing the bars
// before it that it checks.
int BarsRead(const SingleSelCondition& condition) {
    if (condition.type != kIndicator)
        return 1;
    switch (condition.compare.kind) {
    case 4:
    case 5:
        return 2;
    case 6:
    case 7:
        // For these kinds operand1 is the count of earlier bars: "3" gives 4 bars, an empty text
        // 2. The clamp keeps the sum within int.
        return static_cast<int>(std::clamp(std::atol(condition.compare.operand1), 1L, 1L << 20)) + 1;
    default:
        return 1;
    }
}

} // namespace

SelectionEvaluator::~SelectionEvaluator() {
    for (auto& bound : m_bound)
        FreeFormulaLines(bound->lines);
}

// Returns null for a missing condition or an unknown formula. The Bound is held by unique_ptr, so
// the pointer handed to a group stays valid while m_bound grows.
SelectionEvaluator::Bound* SelectionEvaluator::Bind(const SingleSelCondition* condition,
                                                    SelectionFormulas& formulas) {
    if (!condition)
        return nullptr;
    auto bound = std::make_unique<Bound>();
    bound->condition = condition;
    // A field condition reads its figure from the source, so its formula stays null and its lines
    // stay empty.
    if (condition->type != kFieldCondition) {
        bound->formula = formulas.FindFormula(condition->formulaName);
        if (!bound->formula)
            return nullptr;
        bound->columns.ReadOnlyLastBars(BarsRead(*condition));
    }
    m_bound.push_back(std::move(bound));
    return m_bound.back().get();
}

bool SelectionEvaluator::Prepare(const StockPickRequest& request, SelectionFormulas& formulas) {
    // Ranking orders the instruments by the single condition's line.
    if (request.options & (PickSingleCondition | PickRanking)) {
        Group group;
        if (Bound* bound = Bind(request.single, formulas))
            group.members.push_back(bound);
        else
            return false;
        m_groups.push_back(group);
        return true;
    }
    if (!(request.options & PickCombinedCondition) || !request.combined)
        return false;
    for (INT_PTR g = 0; g < request.combined->subs.GetSize(); ++g) {
        // A null sub is skipped, whereas a null condition inside a sub makes the whole preparation
        // fail.
        const UnionSelConditionSub* sub = request.combined->subs[g];
        if (!sub)
            continue;
        Group group;
        // With 1 every condition of the group must hold; with another value one is enough.
        group.all = sub->byte1 == 1;
        for (INT_PTR c = 0; c < sub->conditions.GetSize(); ++c) {
            Bound* bound = Bind(sub->conditions[c], formulas);
            if (!bound)
                return false;
            group.members.push_back(bound);
        }
        m_groups.push_back(group);
    }
    return !m_groups.empty();
}

// Needs at least one bar in m_source, which Picks ensures by calling it only after a successful
// load.
bool SelectionEvaluator::Holds(Bound& bound, double& value) {
    const SingleSelCondition& condition = *bound.condition;
    const SelCompare& compare = condition.compare;
    const int last = m_source.barCount - 1;
    if (condition.type == kFieldCondition) {
        // Here lineName carries the field id as text: "11149" is read as a quote figure, "11150"
        // as a finance item.
        const int field = std::atoi(condition.lineName);
        value = field < kFirstFinanceField ? m_source.GetFinanceValue(field, 0).value
                                           : m_source.GetFinanceItem(field).value;
        return Compares(compare.kind, value, OperandAt(compare.operand1, bound.columns, bound.lines, last),
                        OperandAt(compare.operand2, bound.columns, bound.lines, last));
    }
    CalcFormulaLines(bound.formula, &m_source, bound.lines, &bound.columns);
    // Other condition types name no line, so the empty name selects the formula's first one.
    const CLineProperty* line =
        FindLine(bound.lines, condition.type == kIndicator ? condition.lineName : CString());
    value = LineAt(bound.columns, line, last);
    // For them the instrument holds when that line has a present, non-zero value at the last bar.
    if (condition.type != kIndicator)
        return Present(value) && value != 0;
    switch (compare.kind) {
    case 4:
    case 5:
        return Crosses(bound.columns, line, compare.operand1, bound.lines, last, 1, compare.kind == 4);
    case 6:
    case 7:
        // The operands change roles against kinds 4 and 5: operand1 is the number of bars,
        // operand2 the line or number to cross.
        return Crosses(bound.columns, line, compare.operand2, bound.lines, last, std::atol(compare.operand1),
                       compare.kind == 6);
    default:
        return Compares(compare.kind, value, OperandAt(compare.operand1, bound.columns, bound.lines, last),
                        OperandAt(compare.operand2, bound.columns, bound.lines, last));
    }
}

bool SelectionEvaluator::Picks(const StockUserInfo& stock, SelectionBarProvider& bars, LONG endDate,
                               double& value) {
    value = MissingValue;
    // The capital behind the turnover and the other finance figures come from the store's table:
    // the run is on a worker, which cannot ask the host window for them.
    const HisFinanceData* finance = FindFinanceData(&stock.code);
    // The source is reused, so an instrument without a record gets an empty one instead of keeping
    // the figures of the one before.
    m_source.financeRecord = finance != nullptr ? *finance : HisFinanceData{};
    bool first = true;
    bool picked = true;
    for (Group& group : m_groups) {
        bool any = false;
        bool all = true;
        for (Bound* bound : group.members) {
            m_bars.clear();
            DataSourceRequest request{};
            request.code = stock.code;
            m_source.SetPeriod(&request, 0);
            const bool loaded =
                bars.LoadBars(stock, bound->condition->period, endDate, m_bars) && !m_bars.empty();
            // After a failed load the source is set to zero bars, and the condition counts as not
            // holding.
            m_source.RequestSeries(m_bars.data(), loaded ? static_cast<int>(m_bars.size()) : 0, 1, 1, 0, 1, 0,
                                   FALSE);
            double v = MissingValue;
            const bool holds = loaded && Holds(*bound, v);
            // Only the very first condition sets value, even when it is missing; later ones affect
            // just the verdict.
            if (first) {
                value = v;
                first = false;
            }
            any = any || holds;
            all = all && holds;
        }
        // Groups are joined by "and": an any-group with false and true passes, but a following
        // all-group with true and false still rejects the instrument.
        picked = picked && (group.all ? all : any);
    }
    return picked;
}
