/*
 * Evaluates a list of formula conditions for each stock on several workers and sends one row of
 * numbers per stock to a window. The constructor copies the conditions; Start moves the work to
 * the run's own thread, while a direct call of RunStatistics does it on the caller's. The workers
 * share one table of rows, and each evaluation writes just the row of its stock. Rows reach the
 * window by address, so the table has to live until the pool has finished.
 */
#include "lmr/analysis/block_statistics_run.h"

#include "lmr/analysis/ordered_instrument_pool.h"
#include "lmr/analysis/selection_workers.h"

#include "common/formula/block_calc_set.h"
#include "common/formula/formula_value.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_api.h"

namespace {

// A value the formula could not give counts as nothing: the block sums and means add it.
double Counted(double value) {
    return IsMissing(value) || value == LowestValue ? 0 : value;
}

} // namespace

BlockStatisticsRun::BlockStatisticsRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                                       SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window)
    : m_stocks(std::move(stocks)), m_bars(bars), m_formulas(formulas), m_window(window) {
    // Just the first sub-condition is read. Without one m_items stays empty, and each row then
    // holds the weight alone.
    const UnionSelConditionSub* items = request.combined != nullptr && request.combined->subs.GetSize() > 0
                                            ? request.combined->subs[0]
                                            : nullptr;
    for (INT_PTR i = 0; items != nullptr && i < items->conditions.GetSize(); ++i) {
        Item item;
        item.condition = std::make_unique<SingleSelCondition>();
        item.condition->CopyFrom(items->conditions[i]);
        item.request.options = PickSingleCondition;
        // The pointer goes to the heap object the item owns, so it stays good when the item moves
        // into the vector and when the vector grows.
        item.request.single = item.condition.get();
        item.request.endDate = request.endDate;
        m_items.push_back(std::move(item));
    }
}

BlockStatisticsRun::~BlockStatisticsRun() = default;

void BlockStatisticsRun::Start() {
    m_thread.Start([this] { RunStatistics(); });
}

void BlockStatisticsRun::RunStatistics() {
    std::vector<const StockPickRequest*> requests;
    for (const Item& item : m_items)
        requests.push_back(&item.request);
    SelectionWorkers workers(m_formulas, std::move(requests),
                             OrderedInstrumentPool::WorkersFor(m_stocks.size()));
    workers.PrepareFirst();
    // Each worker reads the circulating capital through a source of its own.
    std::vector<std::unique_ptr<CUODataSource>> capitals;
    for (int w = 0; w < workers.Count(); ++w)
        capitals.push_back(std::make_unique<CUODataSource>());
    // An item whose formula is unknown gives 0 for every instrument rather than stopping the run, so
    // a worker that could bind none still counts.
    auto prepare = [&workers](int worker) {
        workers.Prepare(worker);
        return true;
    };
    // Sized before the workers start: growing it later would move rows that other workers are
    // filling.
    std::vector<std::vector<double>> series(m_stocks.size());
    auto evaluate = [&](int worker, size_t i) {
        std::vector<double>& values = series[i];
        const StockUserInfo* stock = m_stocks[i];
        for (size_t k = 0; k < m_items.size(); ++k) {
            double value = MissingValue;
            // With no stock or no evaluator the value stays missing and counts as 0. Each row
            // therefore has one number per item plus the weight, and column k belongs to item k.
            if (SelectionEvaluator* evaluator = stock != nullptr ? workers.Evaluator(worker, k) : nullptr)
                evaluator->Picks(*stock, m_bars, m_items[k].request.endDate, value);
            values.push_back(Counted(value));
        }
        CUODataSource& capital = *capitals[static_cast<size_t>(worker)];
        DataSourceRequest request{};
        if (stock != nullptr)
            request.code = stock->code;
        capital.SetPeriod(&request, 0);
        capital.financeRecord = HisFinanceData{};
        values.push_back(stock != nullptr ? Counted(capital.GetCapital().value) : 0);
    };
    const UINT compileData = messages::CompileDataMessage();
    BlockStatisticsResult result;
    auto report = [&](size_t i) {
        // SendMessage returns after the window has handled the row, so one result object serves
        // all rows. A receiver that wants to keep the numbers must copy them.
        result.series = &series[i];
        result.index = static_cast<LONG>(i) + 1;
        SendMessage(m_window, compileData, compile_code::BlockResult, reinterpret_cast<LPARAM>(&result));
    };
    OrderedInstrumentPool::Run(m_stocks.size(), workers.Count(), m_thread.StopFlag(), prepare, evaluate,
                               report);
    if (!m_thread.Stopped()) {
        std::vector<double> none;
        result.series = &none;
        result.index = static_cast<LONG>(m_stocks.size()) + 1;
        SendMessage(m_window, compileData, compile_code::BlockResult, reinterpret_cast<LPARAM>(&result));
    }
    // Reached by a stopped run as well, so Exited tells that the work is over, not that it was
    // completed.
    m_thread.MarkExited();
}
