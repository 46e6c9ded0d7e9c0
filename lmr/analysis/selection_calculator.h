#pragma once
// The program's selection calculator behind the page frame: one selection run at a time, over the
// instruments of the request's range.
#include "lmr/analysis/stock_selection.h"
#include "lmr/frame/formula_calc_service.h"

#include <functional>
#include <memory>
#include <vector>

struct StockArea;

class SelectionCalculator : public CFormulaCalcService {
public:
    // The instruments of a range, in list order.
    using RangeStocks =
        std::function<std::vector<StockUserInfo*>(const CArray<StockArea*, StockArea*>& range)>;

    SelectionCalculator(SelectionBarProvider& bars, SelectionFormulas& formulas, RangeStocks rangeStocks);
    SelectionCalculator(const SelectionCalculator&) = delete;
    SelectionCalculator& operator=(const SelectionCalculator&) = delete;
    // Stops a running run and waits for its end, serving the messages it sends meanwhile.
    ~SelectionCalculator() override;

    int StartSelection(const StockPickRequest& request, HWND reportWindow) override;
    void StopCalculation() override;
    bool IsRunning() const { return m_run && !m_run->Finished(); }

private:
    SelectionBarProvider& m_bars;
    SelectionFormulas& m_formulas;
    RangeStocks m_rangeStocks;
    std::unique_ptr<StockSelectionRun> m_run;
    // Runs that may still be sending their end; joined once their workers have exited.
    std::vector<std::unique_ptr<StockSelectionRun>> m_endingRuns;
};
