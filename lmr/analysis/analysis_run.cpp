/*
 * Turns a grid's job record into a run and carries it out on a thread of its own.
 * MakeAnalysisRunJob lays the wanted values out as two parallel lists, columns and statements; Run
 * gives that job to several workers, which fill one slot per instrument or block, and sends the
 * slots to the window one after another. Results travel by SendMessage, so the thread that owns
 * the window must keep handling messages until the run has exited. LoadAnalysisDayBars stands
 * apart and reads one instrument's bars within the date range.
 */
#include "lmr/analysis/analysis_run.h"

#include "common/formula/formula_definition.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_manager_base.h"
#include "lmr/analysis/analysis_run_worker.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/analysis/ordered_instrument_pool.h"
#include "lmr/analysis/program_selection_sources.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kForwardExRights = 1;

} // namespace

// The numbers returned are positions in the formula's whole variable map, not a count of drawn
// lines: entries drawn, not drawn, drawn give 0 and 2. A null formula gives an empty list, so a
// failed lookup simply adds no columns.
std::vector<int> OutputStatements(CExpression* formula) {
    std::vector<int> drawn;
    CMapVariabile* entries = formula != nullptr ? formula->varMap : nullptr;
    for (INT_PTR i = 0; entries != nullptr && i < entries->GetOrderCount(); ++i) {
        const CValue* entry = entries->GetOrderAt(i);
        if (entry != nullptr && (entry->flags & EntryDrawn))
            drawn.push_back(static_cast<int>(i));
    }
    return drawn;
}

// Needs a formula with a variable map and a position that holds an entry; positions from
// OutputStatements meet this.
CString OutputLineCaption(CExpression* formula, int statement) {
    return formula->GetName() + "." + formula->varMap->GetOrderAt(statement)->name;
}

// Columns are copied by value, but instruments, formulas, block cache and quotes stay pointers, so
// what they point at must outlive the run.
AnalysisRunJob MakeAnalysisRunJob(const CalcJobParam& job, std::vector<StockUserInfo*> stocks,
                                  AnalysisFormulaLookup lookup) {
    AnalysisRunJob run;
    run.stocks = std::move(stocks);
    run.source = &job;
    run.beginDate = job.beginDate;
    run.endDate = job.endDate;
    run.exactExRights = (job.flags & kCalcJobExactExRights) != 0;
    // A block report carries its cache and quotes in fields that other jobs use differently; these
    // casts hold only under this flag.
    if (job.flags & kCalcJobBlockReport) {
        run.blockCache = static_cast<const BlockReportCache*>(job.combinedCondition);
        run.quotes = static_cast<const BlockQuoteMap*>(job.quoteCache);
    }
    void* const* lists = job.columnLists;
    int nextId = CGridReportAnalysisBase::kFirstExtraColumnId;
    if (lists != nullptr && lists[0] != nullptr) {
        for (const AnalysisExtraColumn* column :
             *static_cast<const std::vector<AnalysisExtraColumn*>*>(lists[0])) {
            if (column == nullptr)
                continue;
            run.columns.push_back(*column);
            run.statements.push_back(-1);
            nextId = std::max(nextId, column->columnId + 1);
        }
    }
    const auto* conditions =
        lists != nullptr ? static_cast<const CArray<SingleSelCondition*, SingleSelCondition*>*>(lists[1])
                         : nullptr;
    // A caption met twice, as when two conditions name one formula, keeps its first id, yet each
    // occurrence still becomes a column.
    std::map<CString, int> idOfCaption;
    for (INT_PTR c = 0; conditions != nullptr && c < conditions->GetSize(); ++c) {
        const SingleSelCondition* condition = conditions->GetAt(c);
        CExpression* formula = condition != nullptr && lookup != nullptr
                                   ? lookup(condition->formulaName, condition->type)
                                   : nullptr;
        for (int statement : OutputStatements(formula)) {
            AnalysisExtraColumn column;
            column.caption = OutputLineCaption(formula, statement);
            auto known = idOfCaption.find(column.caption);
            if (known == idOfCaption.end()) {
                // With the ids used up a new caption is dropped, but the loop goes on, since a
                // later line may have a caption that already owns an id.
                if (nextId > CGridReportAnalysisBase::kLastExtraColumnId)
                    continue;
                known = idOfCaption.emplace(column.caption, nextId++).first;
            }
            column.columnId = known->second;
            column.formula = formula;
            run.columns.push_back(column);
            run.statements.push_back(statement);
        }
    }
    return run;
}

// The list is emptied first, so a failure never leaves another instrument's bars in it. A date of
// 0 leaves that side of the range open.
bool LoadAnalysisDayBars(const StockUserInfo& stock, LONG beginDate, LONG endDate, bool exactExRights,
                         std::vector<StockDay>& bars) {
    bars.clear();
    CDataManagerBase* store = GetLocalDataManager();
    if (store == nullptr)
        return false;
    BarRequestBody body{};
    body.periodUnit = static_cast<WORD>(kBasePeriodDay);
    body.code = stock.code;
    const CDataExtraction::BarList* list =
        ReadWholeBarFile(*store, body, 1, exactExRights ? kForwardExRights : 0);
    if (list == nullptr)
        return false;
    const int count = std::min<int>(list->count, static_cast<int>(list->bars.size()));
    for (int i = 0; i < count; ++i) {
        const StockDay& bar = list->bars[static_cast<size_t>(i)];
        if (beginDate > 0 && bar.date < static_cast<DWORD>(beginDate))
            continue;
        // Stopping here relies on bars in ascending date order; the begin date can only skip,
        // because later bars may still fall in the range.
        if (endDate > 0 && bar.date > static_cast<DWORD>(endDate))
            break;
        bars.push_back(bar);
    }
    return !bars.empty();
}

AnalysisRun::AnalysisRun(AnalysisRunJob job, HWND window) : m_job(std::move(job)), m_window(window) {}

AnalysisRun::~AnalysisRun() = default;

void AnalysisRun::Start() {
    m_thread.Start([this] { Run(); });
}

// The pointer list, its holder and the record live on this stack, so the receiver may use them
// only while it answers the message.
void AnalysisRun::SendColumns() {
    std::vector<AnalysisExtraColumn*> shown;
    for (AnalysisExtraColumn& column : m_job.columns)
        shown.push_back(&column);
    std::vector<AnalysisExtraColumn*>* holder = &shown;
    AnalysisColumnsRecord columns;
    columns.columns = &holder;
    SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunColumns,
                reinterpret_cast<LPARAM>(&columns));
}

// The order matters: finished is set before the send, so the window may start another run while
// handling the end, and exited is marked only once that handler has returned.
void AnalysisRun::SendEnd() {
    m_finished = true;
    SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunEnd, 0);
    m_thread.MarkExited();
}

void AnalysisRun::Run() {
    const BlockReportCache* blocks = m_job.blockCache;
    const size_t count = blocks != nullptr ? blocks->blocks.size() : m_job.stocks.size();
    if (count > 0)
        SendColumns();
    std::vector<std::unique_ptr<AnalysisRunWorker>> workers;
    // At least one worker is needed even for a count of 0, because the first is prepared before
    // the count is looked at.
    const int workerCount = m_workers > 0 ? m_workers : OrderedInstrumentPool::WorkersFor(count);
    for (int w = 0; w < workerCount; ++w)
        workers.push_back(std::make_unique<AnalysisRunWorker>(m_job));
    // The first compiles here: a compile may compile the shared formulas a formula refers to, which
    // the other workers' compiles then only read.
    workers[0]->Prepare();
    auto prepare = [&workers](int worker) {
        if (worker > 0)
            workers[static_cast<size_t>(worker)]->Prepare();
        return true;
    };
    // One slot per instrument, sized once: workers write to different elements and need no lock
    // among themselves.
    std::vector<AnalysisRunValues> pending(count);
    auto evaluate = [&](int worker, size_t i) {
        AnalysisRunWorker& own = *workers[static_cast<size_t>(worker)];
        AnalysisRunValues& values = pending[i];
        if (blocks != nullptr) {
            values.stock = own.EvaluateBlock(*blocks->blocks[i], values);
            return;
        }
        // An instrument without bars is still reported, without values.
        values.stock = m_job.stocks[i];
        if (values.stock != nullptr)
            own.EvaluateStock(*values.stock, values);
    };
    // The set, result and progress records are reused for each report, which works because
    // SendMessage returns only after the window has read them.
    std::vector<CalcValueSet> sets(1);
    CalcStockResult result;
    result.valueSets = &sets;
    CalcProgressRecord progress;
    progress.total = static_cast<int>(count);
    auto report = [&](size_t i) {
        AnalysisRunValues& values = pending[i];
        sets[0] = std::move(values.set);
        result.stock = values.stock;
        progress.current = static_cast<int>(i) + 1;
        // An empty place in the list still moves the progress on, but with a null result.
        progress.result = values.stock != nullptr ? &result : nullptr;
        SendMessage(m_window, messages::CompileDataMessage(), kAnalysisRunResult,
                    reinterpret_cast<LPARAM>(&progress));
        // Answered: the values are no longer read.
        sets[0] = CalcValueSet();
        values = AnalysisRunValues();
    };
    if (count > 0)
        OrderedInstrumentPool::Run(count, workerCount, m_thread.StopFlag(), prepare, evaluate, report);
    SendEnd();
}
