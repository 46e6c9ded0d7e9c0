#include "lmr/analysis/stock_selection.h"

#include "common/messages/registered_messages.h"
#include "lmr/analysis/selection_evaluator.h"
#include "lmr/analysis/sent_message_wait.h"
#include "platform/window/message_api.h"

StockSelectionRun::StockSelectionRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                                     SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window)
    : m_request(request), m_stocks(std::move(stocks)), m_bars(bars), m_formulas(formulas), m_window(window),
      m_results(m_stocks.size()) {}

StockSelectionRun::~StockSelectionRun() {
    Stop();
    Wait();
}

void StockSelectionRun::Start() {
    if (!m_worker.joinable())
        m_worker = std::thread([this] { RunStockSelection(); });
}

void StockSelectionRun::Wait() {
    if (m_worker.joinable())
        m_worker.join();
}

void StockSelectionRun::RunStockSelection() {
    const UINT compileData = messages::CompileDataMessage();
    SelectionEvaluator evaluator;
    const bool ready = evaluator.Prepare(m_request, m_formulas);
    const bool ranking = (m_request.options & PickRanking) != 0;
    SelectProgress progress;
    progress.total = static_cast<int>(m_stocks.size());
    m_picked = 0;
    for (size_t i = 0; ready && i < m_stocks.size() && !m_stop; ++i) {
        SelectResult& result = m_results[i];
        result.stock = m_stocks[i];
        const bool picked =
            result.stock && evaluator.Picks(*result.stock, m_bars, m_request.endDate, result.value);
        m_picked += picked ? 1 : 0;
        progress.done = static_cast<int>(i) + 1;
        progress.result = picked || (ranking && result.stock) ? &result : nullptr;
        SendMessage(m_window, compileData, SelectionStep, reinterpret_cast<LPARAM>(&progress));
    }
    m_finished = true;
    SendMessage(m_window, compileData, SelectionEnd, m_request.options);
    m_exited = true;
    WakeSentMessageWaiters();
}
