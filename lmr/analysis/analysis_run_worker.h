#pragma once
// One worker of an analysis run. Everything it evaluates with is its own: the calculation and its
// bound data source, the bars, a compiled copy of each formula the columns show with the lines it
// gives, and the argument lists of the built-ins. Workers evaluating side by side so share only what
// they read: the job, the store and the block quotes.
#include "common/formula/calc_job_param.h"
#include "common/stock/bar_records.h"
#include "lmr/analysis/formula_calc.h"

#include <memory>
#include <vector>

struct AnalysisRunJob;
struct BlockInfo;
struct StockUserInfo;

// One instrument's (or block's) values, kept from its evaluation until it is reported: the set
// points into the numbers and texts.
struct AnalysisRunValues {
    StockUserInfo* stock = nullptr;
    CalcValueSet set;
    std::vector<double> numbers;
    std::vector<CString> texts;
};

class AnalysisRunWorker {
public:
    // The job stays as it is while the worker is kept.
    explicit AnalysisRunWorker(const AnalysisRunJob& job);
    AnalysisRunWorker(const AnalysisRunWorker&) = delete;
    AnalysisRunWorker& operator=(const AnalysisRunWorker&) = delete;
    ~AnalysisRunWorker();

    // Compiles the worker's copies of the column formulas, on the thread that evaluates with them.
    // The shared formulas are only read, once the first worker's compile has compiled what they refer
    // to.
    void Prepare();
    // The instrument's values over its day bars; false when it has none.
    bool EvaluateStock(const StockUserInfo& stock, AnalysisRunValues& values);
    // The block's values from its members' quotes; the block instrument, or null.
    StockUserInfo* EvaluateBlock(const BlockInfo& block, AnalysisRunValues& values);

private:
    struct FormulaCopy;
    struct BuiltinCall;
    // What the worker evaluates for one column of the job.
    struct Column;

    FormulaCopy* CopyOf(CExpression* shared);
    // Room for every column's value, made before the first is stored: the set points into it.
    void SizeFor(AnalysisRunValues& values) const;
    void StoreNumber(size_t column, double number, AnalysisRunValues& values) const;
    void StoreText(size_t column, const CString& text, AnalysisRunValues& values) const;

    const AnalysisRunJob& m_job;
    CFormulaCalc m_calc;
    std::vector<StockDay> m_bars;
    // Declared after the calculation: the copies' lines name its data source, so they go first.
    std::vector<std::unique_ptr<FormulaCopy>> m_formulas;
    std::vector<Column> m_columns;
};
