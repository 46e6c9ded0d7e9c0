#pragma once
// A picking request's condition bound to its compiled formulas, evaluated over one instrument at a
// time with the bars of each condition's period.
#include "common/formula/column_evaluator.h"
#include "common/formula/formula_driver.h"
#include "common/formula/uo_data_source.h"
#include "lmr/analysis/stock_selection.h"

#include <memory>
#include <vector>

class SelectionEvaluator {
public:
    SelectionEvaluator() = default;
    SelectionEvaluator(const SelectionEvaluator&) = delete;
    SelectionEvaluator& operator=(const SelectionEvaluator&) = delete;
    ~SelectionEvaluator();

    // Binds the request's single or combined condition to its formulas; false when there is none to
    // evaluate.
    bool Prepare(const StockPickRequest& request, SelectionFormulas& formulas);
    // Whether the instrument is picked; value receives the first condition's line at the last bar.
    bool Picks(const StockUserInfo& stock, SelectionBarProvider& bars, LONG endDate, double& value);

private:
    struct Bound {
        const SingleSelCondition* condition = nullptr;
        CExpression* formula = nullptr;
        CLinePropertyArray lines;
        // One column run for every instrument: the formula stays as it is for the whole selection.
        // Only a few bars of a few lines are read, through the run, which computes only what they need.
        FormulaColumnRun columns{FormulaColumnRun::KeptWithLinesOnDemand{}};
    };
    struct Group {
        bool all = true;
        std::vector<Bound*> members;
    };

    Bound* Bind(const SingleSelCondition* condition, SelectionFormulas& formulas);
    // The condition over the bars now in the source.
    bool Holds(Bound& bound, double& value);

    std::vector<std::unique_ptr<Bound>> m_bound;
    std::vector<Group> m_groups;
    // Reused for every instrument: the source reads the bars where they lie.
    std::vector<StockDay> m_bars;
    CUODataSource m_source;
};
