#pragma once
// The block statistics' calculation: every item (an indicator's first line at the last day) of the
// request's combined condition for each instrument of the range, spread over worker threads. Each
// instrument's values and its weight, the circulating capital, go to the report window as
// "Compile Data" 15, and one index past the last ends the run.
#include "lmr/analysis/stock_selection.h"

#include <atomic>
#include <memory>
#include <thread>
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
    void Stop() { m_stop = true; }
    void Wait();
    bool Exited() const { return m_exited; }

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
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_exited{false};
    std::thread m_worker;
};
