#pragma once
// The column evaluator: a statement's tree evaluated over columns of doubles (column_param.h) by the
// same operators and built-ins as the element evaluator, instantiated for columns, with the result
// written into the statement's output line once at the end. It takes a statement when every node of
// its tree has a column form: numbers, parameters, earlier statements, operators and the built-ins
// whose results are plain numbers. Anything else (drawings, texts, coloured lines, references to
// other formulas or instruments, IF and WHILE blocks anywhere in the formula) goes to the element
// evaluator, and so does a statement that meets, while it runs, an input whose elements carry flags
// or attachments: the column evaluator then gives up before it has written anything.
#include "common/formula/builtin_impl.h"
#include "common/formula/column_chains.h"
#include "common/formula/column_param.h"
#include "common/formula/column_tail.h"

#include <unordered_map>
#include <vector>

class CExpValue;
class CString;
class CValue;
class CExpression;
class CExpressionBase;
class CLineProperty;
struct nodElement;

// What one run of a formula's statements shares: the columns of the statements computed so far (a
// later statement reads them instead of the output lines) and whether the statement under way gave
// up. The columns are the run's; they go back to the pool when the run ends.
class FormulaColumnRun {
public:
    FormulaColumnRun() = default;
    // A run kept across computations of the same formulas, as a selection keeps one over its
    // instruments (Restart between them): it also keeps the names it resolved, which requires the
    // formulas and their tables to stay as they are while it is kept.
    struct Kept {};
    explicit FormulaColumnRun(Kept) : m_kept(true) {}
    // A kept run whose caller reads a few values of the lines, as a selection reads the last bars,
    // need not write each line's elements: the lines it computes by columns are written only when an
    // element evaluation of the same computation could read them, and their values are read through
    // LineValue. Their elements are stale otherwise.
    struct KeptWithLinesOnDemand {};
    explicit FormulaColumnRun(KeptWithLinesOnDemand) : m_kept(true), m_linesOnDemand(true) {}
    // A run with lines on demand whose caller reads the last lastBars bars of the lines and no others:
    // the statements compute only the bars those need (column_tail.h). Bars before them are missing
    // in the elements of a line written.
    void ReadOnlyLastBars(int lastBars) {
        m_lastBarsRead = m_linesOnDemand ? lastBars : 0;
        m_planBars = -1;
    }
    FormulaColumnRun(const FormulaColumnRun&) = delete;
    FormulaColumnRun& operator=(const FormulaColumnRun&) = delete;
    ~FormulaColumnRun();

    // Computes the statement into line over bars 0 to bars - 1 as CExpValue::CalcSeries does after the
    // line was sized to bars with every element missing, by columns when it can, else by elements.
    // True when the columns computed it.
    bool ComputeLine(CExpValue* entry, CLineProperty* line, int bars);
    // CExpValue::CalcSeries by columns, without a mask; false when the element evaluator must run.
    bool EvaluateInto(CExpression* formula, CLineProperty* line, int first, int end, int* subResult);

    // The statement's series over its first count elements as a column from bar first on: the one
    // this run computed, else a copy of its line's elements (from bar 0). Null, and the statement under
    // way gives up, when an element carries flags or an attachment that a column cannot hold.
    const ColumnElement* EntryColumn(CExpValue* entry, const FormulaValue* series, int count, int& first);

    // A computation of formula over bars bars begins: its statements' first bars are planned when
    // the caller reads only the last bars and fromFirstBar is false.
    void Begin(CExpression* formula, int bars, bool fromFirstBar);
    // Whether a statement of a computation begun with planned first bars gave up its columns: the
    // element evaluator cannot read lines of which only the last bars were computed, so the
    // computation must begin again from the first bar.
    bool PlanAbandoned() const { return m_planAbandoned; }

    void GiveUp() { m_gaveUp = true; }
    bool GaveUp() const { return m_gaveUp; }

    // Another computation: the statements' columns of the last one go, and lines left unwritten
    // stay so.
    void Restart();
    // The value of line at bar, 0 <= bar < line->count, as its element holds it once written.
    double LineValue(const CLineProperty* line, int bar) const;
    // Writes the lines left unwritten whose series is series (all of them for null).
    void WriteLinesLeft(const FormulaValue* series = nullptr);
    // The scratch of the operator chains evaluated in this run.
    ChainScratch& Chains() { return m_chains; }
    // The value name stands for at node, looked up in formula's tables, and in kind where it was
    // found (CExpression::Lookup); a kept run looks each node up once.
    CValue* Resolve(CExpression* formula, const nodElement* node, const CString& name, int& kind);

private:
    struct EntryResult {
        CExpValue* entry;
        const FormulaValue* series;
        // Holds the values of bars first to count - 1.
        ColumnElement* column;
        int count;
        int first;
        bool owned;
    };
    // Evaluates the formula's root into param; false when the statement gave up.
    bool EvaluateRoot(CExpression* formula, ColumnParam& param, double& value);
    void Keep(const EntryResult& result);
    // The first bar the plan gives entry, 0 when none.
    int FirstBarOf(const CExpValue* entry) const;

    // A line computed but not yet written: missing before bar first, then values[0] to
    // values[written - 1] from there, then fill.
    struct LineLeft {
        CLineProperty* line;
        const ColumnElement* values;
        int written;
        double fill;
        int first;
    };

    struct ResolvedName {
        CExpression* formula;
        CValue* value;
        int kind;
    };

    std::vector<EntryResult> m_entries;
    bool m_gaveUp = false;
    bool m_kept = false;
    bool m_linesOnDemand = false;
    std::vector<LineLeft> m_linesLeft;
    std::unordered_map<const nodElement*, ResolvedName> m_names;
    ChainScratch m_chains;
    int m_lastBarsRead = 0;
    // The first bars of the computation under way, and what they were planned for.
    std::vector<StatementFirstBar> m_plan;
    CExpression* m_planFormula = nullptr;
    const nodElement* m_planRoot = nullptr;
    int m_planBars = -1;
    bool m_planned = false;
    bool m_planAbandoned = false;
};

// The node's value in the column evaluator: a series result stays in param. Only formulas of class
// CExpression reach it.
double CalcColumnNode(CExpressionBase* formula, nodElement* node, ColumnParam* param);

// Whether every node of the tree has a column form (the check before a statement runs by columns).
bool HasColumnForm(const nodElement* tree);
// Whether the column evaluator takes the formula: its tree has a column form, and no formula it is
// part of has an IF or WHILE block, whose statements write the lines of others bar by bar. Found
// once for a tree and kept with the formula.
bool TakesColumns(CExpression* formula);
