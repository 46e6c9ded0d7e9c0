#pragma once
// The selection run: a picking request's condition evaluated for every instrument of the range on
// worker threads, one per hardware thread, with the progress and the end reported to the requesting
// window by "Compile Data" in list order from one thread, as a run on one worker reports them.
#include "common/formula/host_records.h"
#include "common/formula/select_progress.h"
#include "common/formula/selection_conditions.h"
#include "lmr/analysis/run_thread.h"

#include <atomic>
#include <vector>

class CExpression;
struct StockUserInfo;

// Where the run reads an instrument's bars from; the run's workers call it at once, each with bars
// of its own.
class SelectionBarProvider {
public:
    virtual ~SelectionBarProvider() = default;
    // The bars of the period (a condition's period code) up to endDate (YYYYMMDD), oldest first;
    // false when the instrument has none.
    virtual bool LoadBars(const StockUserInfo& stock, int period, LONG endDate,
                          std::vector<StockDay>& bars) = 0;
};

// The compiled formulas the conditions name; the run looks each up once, from one thread, and its
// workers evaluate compiled copies of their own.
class SelectionFormulas {
public:
    virtual ~SelectionFormulas() = default;
    virtual CExpression* FindFormula(const CString& name) = 0;
};

class StockSelectionRun {
public:
    StockSelectionRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                      SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window);
    StockSelectionRun(const StockSelectionRun&) = delete;
    StockSelectionRun& operator=(const StockSelectionRun&) = delete;
    // Waits for the worker.
    ~StockSelectionRun();

    // A seam for tests and the benchmark: the workers the run spreads over (0, the default, gives one
    // per hardware thread, never more than the instruments).
    void SetWorkers(int workers) { m_workers = workers; }

    // Starts the run's thread, which starts the workers and reports.
    void Start();
    // Asks the workers to end after the instrument each is on; at most one more instrument is
    // reported, then the end.
    void Stop() { m_thread.Stop(); }
    void Wait() { m_thread.Wait(); }

    // The run itself, on the calling thread.
    void RunStockSelection();
    // The instruments the last run picked.
    int PickedCount() const { return m_picked; }
    // Whether the run has evaluated its last instrument: only its end is left to send, and another
    // run may start (even from the handler of that end).
    bool Finished() const { return m_finished; }
    // Whether the worker has sent its end and touches nothing more.
    bool Exited() const { return m_thread.Exited(); }

private:
    const StockPickRequest& m_request;
    std::vector<StockUserInfo*> m_stocks;
    SelectionBarProvider& m_bars;
    SelectionFormulas& m_formulas;
    HWND m_window;
    std::vector<SelectResult> m_results;
    // Per instrument: whether it was picked, written by the worker that evaluated it.
    std::vector<char> m_picks;
    int m_workers = 0;
    int m_picked = 0;
    std::atomic<bool> m_finished{false};
    // Last: the run's thread ends before anything it uses goes.
    RunThread m_thread;
};

// The analysis grids read a selection run's progress as an analysis run's.
static_assert(offsetof(SelectProgress, total) == offsetof(CalcProgressRecord, total));
static_assert(offsetof(SelectProgress, result) == offsetof(CalcProgressRecord, result));
