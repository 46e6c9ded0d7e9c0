/*
 * Evaluates one picking request over a list of instruments and sends the window a step for each
 * reported one, then the end. Workers write into slots sized beforehand, one per instrument, and
 * the report step reads them to count picks and send progress. SendMessage returns once the window
 * has handled the message, so the window's thread must keep serving while a run lasts.
 */
#include "lmr/analysis/stock_selection.h"

#include "common/messages/registered_messages.h"
#include "lmr/analysis/ordered_instrument_pool.h"
#include "lmr/analysis/selection_workers.h"
#include "platform/window/message_api.h"

StockSelectionRun::StockSelectionRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                                     SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window)
    : m_request(request), m_stocks(std::move(stocks)), m_bars(bars), m_formulas(formulas), m_window(window),
      m_results(m_stocks.size()), m_picks(m_stocks.size(), 0) {}

StockSelectionRun::~StockSelectionRun() = default;

void StockSelectionRun::Start() {
    m_thread.Start([this] { RunStockSelection(); });
}

void StockSelectionRun::RunStockSelection() {
    const UINT compileData = messages::CompileDataMessage();
    SelectionWorkers workers(m_formulas, {&m_request},
                             m_workers > 0 ? m_workers : OrderedInstrumentPool::WorkersFor(m_stocks.size()));
    const bool ready = workers.PrepareFirst();
    auto prepare = [&workers](int worker) { return workers.Prepare(worker); };
    const bool ranking = (m_request.options & PickRanking) != 0;
    SelectProgress progress;
    progress.total = static_cast<int>(m_stocks.size());
    m_picked = 0;
    auto evaluate = [this, &workers](int worker, size_t i) {
        SelectResult& result = m_results[i];
        result.stock = m_stocks[i];
        m_picks[i] = result.stock && workers.Evaluator(worker, 0)->Picks(*result.stock, m_bars,
                                                                         m_request.endDate, result.value);
    };
    auto report = [&](size_t i) {
        SelectResult& result = m_results[i];
        m_picked += m_picks[i] ? 1 : 0;
        progress.done = static_cast<int>(i) + 1;
        // Under ranking an instrument that was not picked still carries its result; otherwise the
        // window gets null for it.
        progress.result = m_picks[i] || (ranking && result.stock) ? &result : nullptr;
        SendMessage(m_window, compileData, SelectionStep, reinterpret_cast<LPARAM>(&progress));
    };
    // When nothing could be bound no step is sent, but the end still is, so the requester is not
    // left waiting.
    if (ready)
        OrderedInstrumentPool::Run(m_stocks.size(), workers.Count(), m_thread.StopFlag(), prepare, evaluate,
                                   report);
    m_finished = true;
    SendMessage(m_window, compileData, SelectionEnd, m_request.options);
    // Marked after the end is sent: an owner serving messages until Exited() would otherwise stop
    // too early and leave that send unanswered.
    m_thread.MarkExited();
}
