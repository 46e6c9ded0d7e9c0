#pragma once
// The intelligent picking batch: every condition of the request's combined condition is run over the
// market on its own, spread over worker threads; the codes each picks are recorded in
// "IntelligentSelect.ini" (a section per condition formula, a key per six-character code, empty
// values), and the picking window is told with "Compile Data" 4 when the batch has ended.
#include "lmr/analysis/run_thread.h"
#include "lmr/analysis/stock_selection.h"

#include <vector>

// wParam of the "Compile Data" message that tells the intelligent picking window the batch ended.
constexpr WPARAM IntelligentBatchEnded = 4;

// "IntelligentSelect.ini" in the settings folder.
CString IntelligentSelectPath();

class IntelligentSelectionRun {
public:
    IntelligentSelectionRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                            SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window,
                            CString path = IntelligentSelectPath());
    IntelligentSelectionRun(const IntelligentSelectionRun&) = delete;
    IntelligentSelectionRun& operator=(const IntelligentSelectionRun&) = delete;
    // Stops and waits for the worker.
    ~IntelligentSelectionRun();

    void Start();
    // The worker ends after the instrument it is on; the file then holds what was picked so far.
    void Stop() { m_thread.Stop(); }
    void Wait() { m_thread.Wait(); }
    // The worker has sent the batch's end and exited.
    bool Exited() const { return m_thread.Exited(); }

    // The batch itself, on the calling thread.
    void RunBatch();

private:
    struct Picks {
        CString formula;
        std::vector<CString> codes;
    };
    void PickWith(const SingleSelCondition& condition, std::vector<Picks>& into);
    bool WriteFile(const std::vector<Picks>& picks) const;

    const StockPickRequest& m_request;
    std::vector<StockUserInfo*> m_stocks;
    SelectionBarProvider& m_bars;
    SelectionFormulas& m_formulas;
    HWND m_window;
    CString m_path;
    // Last: the run's thread ends before anything it uses goes.
    RunThread m_thread;
};
