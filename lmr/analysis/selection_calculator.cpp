#include "lmr/analysis/selection_calculator.h"

#include "lmr/analysis/sent_message_wait.h"

namespace {
constexpr int kSelectionStarted = 1;
constexpr int kSelectionRefused = -1;
constexpr int kSelectionWithoutStocks = -2;
} // namespace

SelectionCalculator::SelectionCalculator(SelectionBarProvider& bars, SelectionFormulas& formulas,
                                         RangeStocks rangeStocks)
    : m_bars(bars), m_formulas(formulas), m_rangeStocks(std::move(rangeStocks)) {}

SelectionCalculator::~SelectionCalculator() {
    StopCalculation();
    if (m_run)
        m_endingRuns.push_back(std::move(m_run));
    // A worker may be waiting in a message sent to this thread's windows: serve it until it exits.
    for (const auto& run : m_endingRuns)
        ServeSentMessagesUntil([&run] { return run->Exited(); });
}

int SelectionCalculator::StartSelection(const StockPickRequest& request, HWND reportWindow) {
    if (IsRunning() || !request.range)
        return kSelectionRefused;
    std::vector<StockUserInfo*> stocks =
        m_rangeStocks ? m_rangeStocks(*request.range) : std::vector<StockUserInfo*>();
    if (stocks.empty())
        return kSelectionWithoutStocks;
    // The previous run may still be sending its end (and this start may come from its handler): keep
    // it until its worker has exited rather than wait for it here.
    std::erase_if(m_endingRuns, [](const auto& run) { return run->Exited(); });
    if (m_run)
        m_endingRuns.push_back(std::move(m_run));
    m_run = std::make_unique<StockSelectionRun>(request, std::move(stocks), m_bars, m_formulas, reportWindow);
    m_run->Start();
    return kSelectionStarted;
}

void SelectionCalculator::StopCalculation() {
    if (m_run)
        m_run->Stop();
}
