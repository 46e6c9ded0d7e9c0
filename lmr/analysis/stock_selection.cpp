#include "lmr/analysis/stock_selection.h"

#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "lmr/analysis/ordered_instrument_pool.h"
#include "lmr/analysis/selection_evaluator.h"
#include "lmr/analysis/sent_message_wait.h"
#include "platform/window/message_api.h"

#include <map>
#include <memory>
#include <string>

namespace {

// The run's lookups: each formula the conditions name is looked up once, however many workers bind
// it. The first worker binds on the run's thread; once it has, the others bind on their own threads
// at once, and then only read what it found.
class FormulasLookedUpOnce : public SelectionFormulas {
public:
    explicit FormulasLookedUpOnce(SelectionFormulas& formulas) : m_formulas(formulas) {}
    CExpression* FindFormula(const CString& name) override {
        const std::string key(name.GetString());
        if (m_frozen) {
            const auto found = m_found.find(key);
            return found != m_found.end() ? found->second : nullptr;
        }
        auto [found, added] = m_found.try_emplace(key, nullptr);
        if (added)
            found->second = m_formulas.FindFormula(name);
        return found->second;
    }
    void Freeze() { m_frozen = true; }

private:
    SelectionFormulas& m_formulas;
    std::map<std::string, CExpression*> m_found;
    bool m_frozen = false;
};

// One worker's formulas: a compiled copy of each shared one, so that evaluating touches nothing that
// another worker or the shared table holds.
class WorkerFormulas : public SelectionFormulas {
public:
    explicit WorkerFormulas(SelectionFormulas& shared) : m_shared(shared) {}
    CExpression* FindFormula(const CString& name) override {
        CExpression* shared = m_shared.FindFormula(name);
        if (shared == nullptr)
            return nullptr;
        auto copy = std::make_unique<CExpression>();
        if (copy->CompileCopyOf(shared) != 0)
            return nullptr;
        m_copies.push_back(std::move(copy));
        return m_copies.back().get();
    }

private:
    SelectionFormulas& m_shared;
    std::vector<std::unique_ptr<CExpression>> m_copies;
};

// What a worker evaluates with; the evaluator goes before the formulas it reads.
struct SelectionWorker {
    explicit SelectionWorker(SelectionFormulas& shared) : formulas(shared) {}
    WorkerFormulas formulas;
    SelectionEvaluator evaluator;
};

} // namespace

StockSelectionRun::StockSelectionRun(const StockPickRequest& request, std::vector<StockUserInfo*> stocks,
                                     SelectionBarProvider& bars, SelectionFormulas& formulas, HWND window)
    : m_request(request), m_stocks(std::move(stocks)), m_bars(bars), m_formulas(formulas), m_window(window),
      m_results(m_stocks.size()), m_picks(m_stocks.size(), 0) {}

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
    FormulasLookedUpOnce shared(m_formulas);
    const int workers = m_workers > 0 ? m_workers : OrderedInstrumentPool::WorkersFor(m_stocks.size());
    std::vector<std::unique_ptr<SelectionWorker>> pool;
    for (int w = 0; w < workers; ++w)
        pool.push_back(std::make_unique<SelectionWorker>(shared));
    // The first worker's copies are compiled here: a compile may compile the shared formulas that a
    // formula refers to, which the other workers' compiles then only read.
    const bool ready = pool[0]->evaluator.Prepare(m_request, pool[0]->formulas);
    shared.Freeze();
    auto prepare = [this, &pool](int worker) {
        SelectionWorker& own = *pool[static_cast<size_t>(worker)];
        return worker == 0 || own.evaluator.Prepare(m_request, own.formulas);
    };
    const bool ranking = (m_request.options & PickRanking) != 0;
    SelectProgress progress;
    progress.total = static_cast<int>(m_stocks.size());
    m_picked = 0;
    auto evaluate = [this, &pool](int worker, size_t i) {
        SelectResult& result = m_results[i];
        result.stock = m_stocks[i];
        m_picks[i] = result.stock &&
                     pool[static_cast<size_t>(worker)]->evaluator.Picks(*result.stock, m_bars, m_request.endDate,
                                                                        result.value);
    };
    auto report = [&](size_t i) {
        SelectResult& result = m_results[i];
        m_picked += m_picks[i] ? 1 : 0;
        progress.done = static_cast<int>(i) + 1;
        progress.result = m_picks[i] || (ranking && result.stock) ? &result : nullptr;
        SendMessage(m_window, compileData, SelectionStep, reinterpret_cast<LPARAM>(&progress));
    };
    if (ready)
        OrderedInstrumentPool::Run(m_stocks.size(), workers, m_stop, prepare, evaluate, report);
    m_finished = true;
    SendMessage(m_window, compileData, SelectionEnd, m_request.options);
    m_exited = true;
    WakeSentMessageWaiters();
}
