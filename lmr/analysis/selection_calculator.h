#pragma once
// The program's calculators behind the page frame: one selection run at a time over the instruments
// of the request's range, one intelligent batch at a time over the A-share markets, and the alarm
// worker of the formula library's alarms; and the selection-result report in the library's window.
#include "lmr/analysis/stock_selection.h"
#include "lmr/frame/formula_calc_service.h"

#include <functional>
#include <memory>
#include <vector>

class AlarmCalculation;
class BlockStatisticsRun;
class IntelligentSelectionRun;
struct StockArea;

class SelectionCalculator : public CFormulaCalcService {
public:
    // The instruments of a range, in list order.
    using RangeStocks =
        std::function<std::vector<StockUserInfo*>(const CArray<StockArea*, StockArea*>& range)>;

    SelectionCalculator(SelectionBarProvider& bars, SelectionFormulas& formulas, RangeStocks rangeStocks);
    SelectionCalculator(const SelectionCalculator&) = delete;
    SelectionCalculator& operator=(const SelectionCalculator&) = delete;
    // Stops the running calculations and waits for their ends, serving the messages they send meanwhile.
    ~SelectionCalculator() override;

    int StartSelection(const StockPickRequest& request, HWND reportWindow) override;
    int StartBlockStatistics(const StockPickRequest& request, HWND reportWindow) override;
    // The analysis job runs on the batch calculation's own worker, over the program's formula table.
    int StartAnalysisJob(CalcJobParam& job, HWND reportWindow) override;
    void StopCalculation() override;
    int StartIntelligentBatch(const StockPickRequest& request, HWND window) override;
    void EndIntelligentBatch() override;
    int StartAlarms(const std::vector<AlarmCalcData*>& records, HWND hitWindow) override;
    void StopAlarms() override;
    HWND CreateSelectionGrid(CWnd* parent, const RECT& area) override;
    void ShowSelectionStocks(HWND grid, const CArray<StockUserInfo*, StockUserInfo*>& stocks) override;
    int CalcTradeSignals(TExchCalcRequest& request) override;
    // A list of its own: a running analysis job keeps the calculation's global list.
    const CArray<StockUserInfo*, StockUserInfo*>*
    AreaCodeList(const CArray<StockArea*, StockArea*>& ranges) override;
    bool IsRunning() const;

private:
    class AlarmHitRelay;

    // The instruments of the request's range for a new run: 1, or the refusal the start answers.
    int TakeRangeStocks(const StockPickRequest& request, std::vector<StockUserInfo*>& stocks) const;

    SelectionBarProvider& m_bars;
    SelectionFormulas& m_formulas;
    RangeStocks m_rangeStocks;
    std::unique_ptr<StockSelectionRun> m_run;
    // Runs that may still be sending their end; joined once their workers have exited.
    std::vector<std::unique_ptr<StockSelectionRun>> m_endingRuns;
    std::unique_ptr<BlockStatisticsRun> m_statistics;
    std::unique_ptr<IntelligentSelectionRun> m_batch;
    std::unique_ptr<AlarmHitRelay> m_alarmRelay;
    std::unique_ptr<AlarmCalculation> m_alarms;
    CArray<StockUserInfo*, StockUserInfo*> m_areaCodeList;
};
