#pragma once
// The analysis run: the columns of an analysis grid's job worked out for every instrument of the
// code list (every block of a block report) on the run's thread, which spreads them over workers of
// their own evaluating state and reports them in list order. The grid hears of it by "Compile Data":
// 30 with the full column list before the first result, 4 after each instrument (sent, so the result
// lives until answered) and 5 at the end in every case, after a stop or with nothing to do too; the
// same as from one worker.
#include "common/formula/calc_job_param.h"
#include "common/stock/bar_records.h"
#include "lmr/analysis/analysis_extra_column.h"
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/run_thread.h"

#include <atomic>
#include <memory>
#include <vector>

class CExpression;
class SingleSelCondition;
struct StockUserInfo;

// wParam of the "Compile Data" messages of a run.
constexpr WPARAM kAnalysisRunColumns = 30;
constexpr WPARAM kAnalysisRunResult = 4;
constexpr WPARAM kAnalysisRunEnd = 5;

// The "Compile Data" 30 record: the ninth word points at the holder of the column list.
struct AnalysisColumnsRecord {
    void* unread[8] = {};
    std::vector<AnalysisExtraColumn*>** columns = nullptr;
};

// What a run needs of a job, copied when it starts: it reads nothing of the grid afterwards.
struct AnalysisRunJob {
    std::vector<StockUserInfo*> stocks;
    // The grid's extra columns, then one column per output line of each condition formula.
    std::vector<AnalysisExtraColumn> columns;
    // Per column: the statement of the formula whose output it shows, -1 for the first output line.
    std::vector<int> statements;
    LONG beginDate = 0;
    LONG endDate = 0;
    bool exactExRights = false;
    // The job record the run was made from: only compared, never read once the run goes.
    const CalcJobParam* source = nullptr;
    // A block report job: the blocks and the member quotes the block values are worked from.
    const BlockReportCache* blockCache = nullptr;
    const BlockQuoteMap* quotes = nullptr;
};

// The statements of a formula that are drawn as output lines, in order.
std::vector<int> OutputStatements(CExpression* formula);
// The caption of an output line's column: "FORMULA.LINE".
CString OutputLineCaption(CExpression* formula, int statement);

// The job's columns as the run works them out: the extra columns of the grid, and each condition
// formula found by the lookup as one column per output line, captioned "FORMULA.LINE", with ids after
// the grid's own up to the last extra-column id.
using AnalysisFormulaLookup = CExpression* (*)(const CString& name, int kind);
AnalysisRunJob MakeAnalysisRunJob(const CalcJobParam& job, std::vector<StockUserInfo*> stocks,
                                  AnalysisFormulaLookup lookup);

// The instrument's day bars up to the end date, from the begin date when it is set, adjusted forward
// for ex-rights when asked; false without bars.
bool LoadAnalysisDayBars(const StockUserInfo& stock, LONG beginDate, LONG endDate, bool exactExRights,
                         std::vector<StockDay>& bars);

class AnalysisRun {
public:
    AnalysisRun(AnalysisRunJob job, HWND window);
    AnalysisRun(const AnalysisRun&) = delete;
    AnalysisRun& operator=(const AnalysisRun&) = delete;
    ~AnalysisRun();

    // A seam for tests: the workers the run spreads over (0, the default, gives one per hardware
    // thread, never more than the instruments).
    void SetWorkers(int workers) { m_workers = workers; }

    void Start();
    // The workers end after the instrument each is on; at most one more result is reported, then the
    // end.
    void Stop() { m_thread.Stop(); }
    void Wait() { m_thread.Wait(); }
    // The run on the calling thread.
    void Run();

    const CalcJobParam* SourceJob() const { return m_job.source; }
    // Only the end is left to send: another run may start.
    bool Finished() const { return m_finished; }
    // The end is sent and the worker touches nothing more.
    bool Exited() const { return m_thread.Exited(); }

private:
    // The column list, before the first result.
    void SendColumns();
    void SendEnd();

    AnalysisRunJob m_job;
    HWND m_window;
    int m_workers = 0;
    std::atomic<bool> m_finished{false};
    // Last: the run's thread ends before anything it uses goes.
    RunThread m_thread;
};
