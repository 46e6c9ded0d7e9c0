#pragma once
// The block statistics' calculation: every item (an indicator's first line at the last day) of the
// request's combined condition for each instrument of the range, spread over worker threads. Each
// instrument's values and its weight, the circulating capital, go to the report window as
// "Compile Data" 15, and one index past the last ends the run.
#include "lmr/analysis/run_thread.h"
#include "lmr/analysis/stock_selection.h"

#include <memory>
#include <vector>

class BlockStatisticsRun {
public:
    // The items are copied: the request may go once the run has been made.
    BlockStatisticsRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                       SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window);
    BlockStatisticsRun(const BlockStatisticsRun&) = delete;
    BlockStatisticsRun& operator=(const BlockStatisticsRun&) = delete;
    // Stops and waits for the worker.
    ~BlockStatisticsRun();

    void Start();
    // The workers end after the instrument each is on, without the end notice: a stopped run is
    // cancelled, not complete.
    void Stop() { m_thread.Stop(); }
    void Wait() { m_thread.Wait(); }
    bool Exited() const { return m_thread.Exited(); }

    // The run itself, on the calling thread.
    void RunStatistics();

private:
    struct Item {
        std::unique_ptr<SingleSelCondition> condition;
        StockPickRequest request;
    };

    std::vector<Item> m_items;
    std::vector<StockUserInfo*> m_stocks;
    SelectionBarProvider& m_bars;
    SelectionFormulas& m_formulas;
    HWND m_window;
    // Last: the run's thread ends before anything it uses goes.
    RunThread m_thread;
};
