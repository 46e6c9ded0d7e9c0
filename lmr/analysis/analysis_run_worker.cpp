/*
 * Works out the values of a job's columns for one instrument at a time. Prepare turns each column
 * into a built-in call, a link to a compiled formula copy, or nothing, and has to run first,
 * because EvaluateStock walks the list it builds. EvaluateStock then loads the bars into the
 * calculation's data source, from which built-ins and formulas both work, and stores the last
 * value of each column. The stored set holds addresses inside the caller's value vectors, so those
 * must not be resized once storing has begun.
 */
#include "lmr/analysis/analysis_run_worker.h"

#include "common/formula/calc_param.h"
#include "common/formula/column_evaluator.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/output_line.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "common/store/finance_tables.h"
#include "lmr/analysis/analysis_run.h"

#include <algorithm>

namespace {

// Gives the value at the newest bar. A null line, a line without a series and an empty series all
// come out as MissingValue, so callers need only one check.
double LastValueOf(const CLineProperty* line) {
    return line != nullptr && line->series != nullptr && line->count > 0 ? line->series[line->count - 1].value
                                                                         : MissingValue;
}

} // namespace

// A formula of the columns compiled for this worker, and its lines, kept over the instruments.
struct AnalysisRunWorker::FormulaCopy {
    FormulaCopy() = default;
    // The destructor frees the lines, so a copied struct would free the same lines a second time.
    FormulaCopy(const FormulaCopy&) = delete;
    FormulaCopy& operator=(const FormulaCopy&) = delete;
    ~FormulaCopy() { FreeFormulaLines(lines); }

    CExpression* shared = nullptr;
    CExpression copy;
    // Stays false when the compile fails. The entry is kept all the same, so further columns of
    // that formula do not compile it again.
    bool compiled = false;
    CLinePropertyArray lines;
    // The copy stays as it is for the whole run, so the names the columns resolved stay valid.
    FormulaColumnRun columns{FormulaColumnRun::Kept{}};
    // Computed for the instrument under way: a formula is evaluated once however many columns show
    // its lines.
    bool computed = false;
};

// A built-in's constant arguments, made once.
struct AnalysisRunWorker::BuiltinCall {
    // The nodes get their full number before their addresses go into the argument list; a vector
    // that grew afterwards would leave the list pointing at freed memory.
    explicit BuiltinCall(const std::vector<double>& parameters) : nodes(parameters.size()) {
        for (size_t p = 0; p < nodes.size(); ++p) {
            nodes[p].op = OpNumber;
            nodes[p].leaf.number = parameters[p];
            args.GetArray().push_back(&nodes[p]);
        }
    }
    std::vector<nodElement> nodes;
    ExpressionNodeList args;
};

struct AnalysisRunWorker::Column {
    // At most one of call and formula is set. With neither, the column gets no value. The call
    // sits on the heap, so its argument list stays valid when the columns are moved.
    std::unique_ptr<BuiltinCall> call;
    FormulaCopy* formula = nullptr;
    // The statement whose line the column shows.
    int statement = 0;
};

AnalysisRunWorker::AnalysisRunWorker(const AnalysisRunJob& job) : m_job(job) {}

// Defined here because destroying the member vectors needs the complete nested types, which the
// header only declares.
AnalysisRunWorker::~AnalysisRunWorker() = default;

// Finds the copy by the address of the shared formula, so KD.K and KD.D work from one copy. The
// returned pointer stays good while the vector grows, since the copies themselves are on the heap.
AnalysisRunWorker::FormulaCopy* AnalysisRunWorker::CopyOf(CExpression* shared) {
    for (const auto& formula : m_formulas)
        if (formula->shared == shared)
            return formula.get();
    auto formula = std::make_unique<FormulaCopy>();
    formula->shared = shared;
    formula->compiled = formula->copy.CompileCopyOf(shared) == 0;
    m_formulas.push_back(std::move(formula));
    return m_formulas.back().get();
}

void AnalysisRunWorker::Prepare() {
    m_columns.resize(m_job.columns.size());
    for (size_t i = 0; i < m_job.columns.size(); ++i) {
        const AnalysisExtraColumn& column = m_job.columns[i];
        Column& own = m_columns[i];
        if (column.builtin != nullptr) {
            own.call = std::make_unique<BuiltinCall>(column.parameters);
            continue;
        }
        if (column.formula == nullptr)
            continue;
        FormulaCopy* formula = CopyOf(column.formula);
        if (!formula->compiled)
            continue;
        own.formula = formula;
        own.statement = m_job.statements[i];
        // A negative statement means that the column names no line of its own. It then shows the
        // first drawn one, or statement 0 when nothing is drawn.
        if (own.statement < 0) {
            const std::vector<int> drawn = OutputStatements(&formula->copy);
            own.statement = drawn.empty() ? 0 : drawn.front();
        }
    }
}

void AnalysisRunWorker::SizeFor(AnalysisRunValues& values) const {
    values.numbers.resize(m_job.columns.size());
    values.texts.resize(m_job.columns.size());
}

void AnalysisRunWorker::StoreNumber(size_t column, double number, AnalysisRunValues& values) const {
    values.numbers[column] = number;
    // The set is keyed by column id, so when two columns share an id the later one takes over the
    // entry, though each has its own slot in the vector.
    values.set.numbers[m_job.columns[column].columnId] = &values.numbers[column];
}

void AnalysisRunWorker::StoreText(size_t column, const CString& text, AnalysisRunValues& values) const {
    values.texts[column] = text;
    values.set.texts[m_job.columns[column].columnId] = &values.texts[column];
}

// Without bars it returns before touching the values. Otherwise a column whose value is missing
// simply has no entry in the set.
bool AnalysisRunWorker::EvaluateStock(const StockUserInfo& stock, AnalysisRunValues& values) {
    if (!LoadAnalysisDayBars(stock, m_job.beginDate, m_job.endDate, m_job.exactExRights, m_bars))
        return false;
    CUODataSource* source = m_calc.Expression().GetBoundDataSource();
    DataSourceRequest request{};
    request.code = stock.code;
    source->SetPeriod(&request, 0);
    source->RequestSeries(m_bars.data(), static_cast<int>(m_bars.size()), 1, 1, 0, GetPriceUnit(&stock.code),
                          static_cast<SHORT>(GetPriceDecimals(&stock.code)), FALSE);
    // The turnover needs the capital; the store's table answers without a round trip to the host.
    const HisFinanceData* finance = FindFinanceData(&stock.code);
    // The source is kept from one instrument to the next, so an instrument without finance data
    // gets an empty record in place of its predecessor's.
    source->financeRecord = finance != nullptr ? *finance : HisFinanceData{};

    // The copies outlive the instrument; without this reset the next one would show the lines of
    // the one before.
    for (const auto& formula : m_formulas)
        formula->computed = false;
    SizeFor(values);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        CalcCellValue cell;
        if (column.call) {
            cell = m_calc.IntervalValue(m_job.columns[i].builtin, &column.call->args);
        } else if (FormulaCopy* formula = column.formula) {
            if (!formula->computed) {
                CalcFormulaLines(&formula->copy, source, formula->lines, &formula->columns);
                formula->computed = true;
            }
            // Lines are indexed by statement number, assignments included: with K, T and D the
            // column KD.D reads entry 2. A statement past the end counts as missing.
            const double value = column.statement < formula->lines.GetSize()
                                     ? LastValueOf(formula->lines[column.statement])
                                     : MissingValue;
            if (!IsMissing(value) && value != LowestValue) {
                cell.kind = CalcCellValue::Number;
                cell.number = value;
            }
        }
        if (cell.kind == CalcCellValue::Number)
            StoreNumber(i, cell.number, values);
        else if (cell.kind == CalcCellValue::Text)
            StoreText(i, cell.text, values);
    }
    return true;
}
