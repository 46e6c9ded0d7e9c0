// The calculation service's jobs: the context the page frame stores, the job check, the analysis run
// it starts and stops, and the process-wide calculation data.
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/store/uo_disk.h"
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/sent_message_wait.h"

namespace {

// Any one of these bits makes PrepareJob answer 1. A job with flags 0x0400 or 0x8000 passes
// without ranges or codes, while 0x0020 is outside the mask and goes on to the further checks.
constexpr WORD kJobsWithProgress = 0x8000 | 0x4000 | kCalcJobBlockReport | kCalcJobWithProgress;
constexpr int kNoJob = -1;
constexpr int kEmptyCodeList = -2;
constexpr int kRunsWithProgress = 1;
constexpr int kReadyJob = 0;

// The one state behind the static methods of CFormulaCalc. The job, the formula table and the
// stocks in the code list are borrowed pointers that nothing here frees, so their owners must keep
// them alive while they are set. The runs are owned.
struct CalcServiceState {
    CalcJobParam* job = nullptr;
    CMapVariabile* formulaTable = nullptr;
    HWND reportWindow = nullptr;
    CArray<StockUserInfo*, StockUserInfo*> codeList;
    std::unique_ptr<AnalysisRun> run;
    // Runs that may still be sending their end; kept until their workers exit.
    std::vector<std::unique_ptr<AnalysisRun>> endingRuns;
};

CalcServiceState& ServiceState() {
    static CalcServiceState state;
    return state;
}

// The holder of the shared data source, as the service keeps it.
struct DataSourceHolder {
    CUODataSource* source = nullptr;
};

// Returned by reference so that InitCalcData and FreeCalcData can replace the pointer itself.
CDataManagerBase*& SharedReader() {
    static CDataManagerBase* reader = nullptr;
    return reader;
}

DataSourceHolder*& SharedHolder() {
    static DataSourceHolder* holder = nullptr;
    return holder;
}

// Erasing a run destroys it, so one whose worker has not exited stays on the list.
void DropExitedRuns() {
    std::erase_if(ServiceState().endingRuns, [](const auto& run) { return run->Exited(); });
}

} // namespace

// Looks the name up in upper case, whatever case the caller used. The result is null without a
// table, without an entry of this kind, or when compiling left no expression.
CExpression* CFormulaCalc::FindTableFormula(const CString& name, int kind) {
    CMapVariabile* table = ServiceState().formulaTable;
    CString upper = name;
    upper.MakeUpper();
    CValue* value = nullptr;
    if (table == nullptr || !LookupFormula(table, upper, static_cast<BYTE>(kind), value) || value == nullptr)
        return nullptr;
    // The entry compiles its formula on demand.
    if (value->GetCompiledExpression() == nullptr)
        value->Compile();
    return value->GetCompiledExpression();
}

void CFormulaCalc::SetJob(CalcJobParam* job) {
    ServiceState().job = job;
}

void CFormulaCalc::SetFormulaTable(CMapVariabile* table) {
    ServiceState().formulaTable = table;
}

CMapVariabile* CFormulaCalc::GetFormulaTable() {
    return ServiceState().formulaTable;
}

void CFormulaCalc::SetReportWindow(HWND window) {
    ServiceState().reportWindow = window;
}

CArray<StockUserInfo*, StockUserInfo*>& CFormulaCalc::CodeList() {
    return ServiceState().codeList;
}

// The order of the checks decides the answer: no job gives -1, a progress flag gives 1 whatever
// else is missing, then missing ranges give -1 and an empty code list -2. Only a job that passes
// them all gives 0.
int CFormulaCalc::PrepareJob() {
    const CalcJobParam* job = ServiceState().job;
    if (job == nullptr)
        return kNoJob;
    // Block jobs have no ranges: the flags are looked at first.
    if (job->flags & kJobsWithProgress)
        return kRunsWithProgress;
    if (job->ranges == nullptr)
        return kNoJob;
    if (ServiceState().codeList.GetSize() == 0)
        return kEmptyCodeList;
    return kReadyJob;
}

// Finished is not the same as Exited: a run that counts as finished here may still have a live
// worker, which is why StartJob keeps it instead of destroying it.
bool CFormulaCalc::IsRunning() {
    const CalcServiceState& state = ServiceState();
    return state.run && !state.run->Finished();
}

// Answers -1 while a run is going. Otherwise it returns what PrepareJob found, so 0 means a job
// that is ready but was not started here.
int CFormulaCalc::StartJob() {
    if (IsRunning())
        return kNoJob;
    const int prepared = PrepareJob();
    // A prepared value of 1 implies a job, so the flags below can be read without another null
    // check.
    CalcServiceState& state = ServiceState();
    // The analysis jobs and the block report's jobs run here; the other progress kinds belong to the
    // formula library.
    if (prepared != kRunsWithProgress || !(state.job->flags & (kCalcJobWithProgress | kCalcJobBlockReport)))
        return prepared;
    // The run gets its own copy of the pointers, so refilling the code list later does not change
    // what it works on. The stocks themselves are still shared.
    std::vector<StockUserInfo*> stocks(state.codeList.GetData(), state.codeList.GetData() + state.codeList.GetSize());
    // The previous run may still be sending its end, and this start may come from its handler.
    DropExitedRuns();
    // Assigning the new run over the old one would destroy the old one at once, so it is moved
    // aside first.
    if (state.run)
        state.endingRuns.push_back(std::move(state.run));
    state.run = std::make_unique<AnalysisRun>(MakeAnalysisRunJob(*state.job, std::move(stocks), FindTableFormula),
                                              state.reportWindow);
    state.run->Start();
    return prepared;
}

void CFormulaCalc::RequestCancel() {
    if (ServiceState().run)
        ServiceState().run->Stop();
}

// Asks the current run to stop, then waits for it and for the earlier ones. The wait keeps serving
// sent messages, because a worker blocked in a send to this thread could never exit under a plain
// wait.
void CFormulaCalc::StopAndWaitRun() {
    CalcServiceState& state = ServiceState();
    RequestCancel();
    if (state.run)
        state.endingRuns.push_back(std::move(state.run));
    for (const auto& run : state.endingRuns)
        ServeSentMessagesUntil([&run] { return run->Exited(); });
    state.endingRuns.clear();
}

// One matching run that has not exited is enough to stop and wait for all of them. Without a match
// nothing is touched.
void CFormulaCalc::StopRunOf(const CalcJobParam* job) {
    const CalcServiceState& state = ServiceState();
    bool reports = state.run && state.run->SourceJob() == job && !state.run->Exited();
    for (const auto& run : state.endingRuns)
        reports = reports || (run->SourceJob() == job && !run->Exited());
    if (reports)
        StopAndWaitRun();
}

// Can be called repeatedly: what exists is kept, so pointers handed out earlier stay valid, and
// the answer is 1 each time.
int CFormulaCalc::InitCalcData() {
    if (SharedReader() == nullptr)
        SharedReader() = new CUODisk;
    if (SharedHolder() == nullptr) {
        SharedHolder() = new DataSourceHolder;
        SharedHolder()->source = new CUODataSource(nullptr);
    }
    return 1;
}

// The runs end first, so that no worker is left when the reader and the source are deleted. A
// second call finds null pointers and does nothing more.
void CFormulaCalc::FreeCalcData() {
    StopAndWaitRun();
    delete SharedReader();
    SharedReader() = nullptr;
    if (DataSourceHolder* holder = SharedHolder()) {
        delete holder->source;
        holder->source = nullptr;
        delete holder;
        SharedHolder() = nullptr;
    }
}

CDataManagerBase* CFormulaCalc::Reader() {
    return SharedReader();
}

CUODataSource* CFormulaCalc::SharedDataSource() {
    return SharedHolder() != nullptr ? SharedHolder()->source : nullptr;
}

// Replaces the list instead of adding to it, and null ranges leave it empty, which PrepareJob
// reports as -2 for a job that has ranges and no progress flag.
void BuildAreaCodeList(const CArray<StockArea*, StockArea*>* ranges, void* /*unused*/) {
    CArray<StockUserInfo*, StockUserInfo*>& list = CFormulaCalc::CodeList();
    list.RemoveAll();
    if (ranges == nullptr)
        return;
    for (StockUserInfo* stock : CollectRangeStocks(*ranges))
        list.Add(stock);
}
