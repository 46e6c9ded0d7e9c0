#include "lmr/analysis/block_statistics_run.h"

#include "lmr/analysis/selection_evaluator.h"
#include "lmr/analysis/sent_message_wait.h"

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
    const UnionSelConditionSub* items = request.combined != nullptr && request.combined->subs.GetSize() > 0
                                            ? request.combined->subs[0]
                                            : nullptr;
    for (INT_PTR i = 0; items != nullptr && i < items->conditions.GetSize(); ++i) {
        Item item;
        item.condition = std::make_unique<SingleSelCondition>();
        item.condition->CopyFrom(items->conditions[i]);
        item.request.options = PickSingleCondition;
        item.request.single = item.condition.get();
        item.request.endDate = request.endDate;
        m_items.push_back(std::move(item));
    }
}

BlockStatisticsRun::~BlockStatisticsRun() {
    Stop();
    Wait();
}

void BlockStatisticsRun::Start() {
    if (!m_worker.joinable())
        m_worker = std::thread([this] { RunStatistics(); });
}

void BlockStatisticsRun::Wait() {
    if (m_worker.joinable())
        m_worker.join();
}

void BlockStatisticsRun::RunStatistics() {
    // An item whose formula is unknown gives 0 for every instrument rather than stopping the run.
    std::vector<std::unique_ptr<SelectionEvaluator>> evaluators;
    for (Item& item : m_items) {
        auto evaluator = std::make_unique<SelectionEvaluator>();
        evaluators.push_back(evaluator->Prepare(item.request, m_formulas) ? std::move(evaluator) : nullptr);
    }
    const UINT compileData = messages::CompileDataMessage();
    std::vector<double> series;
    BlockStatisticsResult result;
    result.series = &series;
    CUODataSource capital;
    for (size_t i = 0; i < m_stocks.size() && !m_stop; ++i) {
        series.clear();
        const StockUserInfo* stock = m_stocks[i];
        for (size_t k = 0; k < m_items.size(); ++k) {
            double value = MissingValue;
            if (stock != nullptr && evaluators[k] != nullptr)
                evaluators[k]->Picks(*stock, m_bars, m_items[k].request.endDate, value);
            series.push_back(Counted(value));
        }
        DataSourceRequest request{};
        if (stock != nullptr)
            request.code = stock->code;
        capital.SetPeriod(&request, 0);
        capital.financeRecord = HisFinanceData{};
        series.push_back(stock != nullptr ? Counted(capital.GetCapital().value) : 0);
        result.index = static_cast<LONG>(i) + 1;
        SendMessage(m_window, compileData, compile_code::BlockResult, reinterpret_cast<LPARAM>(&result));
    }
    if (!m_stop) {
        series.clear();
        result.index = static_cast<LONG>(m_stocks.size()) + 1;
        SendMessage(m_window, compileData, compile_code::BlockResult, reinterpret_cast<LPARAM>(&result));
    }
    m_exited = true;
    WakeSentMessageWaiters();
}
