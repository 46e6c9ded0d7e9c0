/*
 * Gives each worker of a batch its own evaluators, so that evaluation needs no lock here. Lookups
 * pass through two layers: a memo over the caller's formulas, which the workers share, and a layer
 * per worker that compiles a private copy of what the memo returns. PrepareFirst must finish
 * before another worker's Prepare begins, because it fills the memo and then freezes it; from then
 * on the workers read that map together. Evaluator answers after the binding, by worker and
 * request position.
 */
#include "lmr/analysis/selection_workers.h"

#include "common/formula/formula_definition.h"

#include <algorithm>

// Each formula the conditions name is looked up once, however many workers bind it; once frozen,
// lookups only read.
class SelectionWorkers::LookedUpOnce : public SelectionFormulas {
public:
    explicit LookedUpOnce(SelectionFormulas& formulas) : m_formulas(formulas) {}
    CExpression* FindFormula(const CString& name) override {
        const std::string key(name.GetString());
        if (m_frozen) {
            const auto found = m_found.find(key);
            return found != m_found.end() ? found->second : nullptr;
        }
        auto [found, added] = m_found.try_emplace(key, nullptr);
        // A name the source does not know stays in the map as null, so it is not asked for again
        // either.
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

// One worker's formulas: a compiled copy of each shared one.
class SelectionWorkers::Copies : public SelectionFormulas {
public:
    explicit Copies(SelectionFormulas& shared) : m_shared(shared) {}
    CExpression* FindFormula(const CString& name) override {
        CExpression* shared = m_shared.FindFormula(name);
        if (shared == nullptr)
            return nullptr;
        auto copy = std::make_unique<CExpression>();
        if (copy->CompileCopyOf(shared) != 0)
            return nullptr;
        // A further call makes a further copy, even for the same name; the unique_ptr keeps the
        // returned address valid as the vector grows.
        m_copies.push_back(std::move(copy));
        return m_copies.back().get();
    }

private:
    SelectionFormulas& m_shared;
    std::vector<std::unique_ptr<CExpression>> m_copies;
};

// The evaluators go before the formulas they read.
struct SelectionWorkers::Worker {
    explicit Worker(SelectionFormulas& shared) : formulas(shared) {}
    Copies formulas;
    std::vector<std::unique_ptr<SelectionEvaluator>> evaluators;
};

SelectionWorkers::SelectionWorkers(SelectionFormulas& formulas, std::vector<const StockPickRequest*> requests,
                                   int workers)
    : m_lookups(std::make_unique<LookedUpOnce>(formulas)), m_requests(std::move(requests)) {
    // At least one worker, since PrepareFirst binds m_workers[0].
    for (int w = 0; w < std::max(workers, 1); ++w)
        m_workers.push_back(std::make_unique<Worker>(*m_lookups));
}

SelectionWorkers::~SelectionWorkers() = default;

bool SelectionWorkers::PrepareFirst() {
    m_firstBound = Bind(*m_workers[0]);
    m_lookups->Freeze();
    return m_firstBound;
}

bool SelectionWorkers::Prepare(int worker) {
    return worker == 0 ? m_firstBound : Bind(*m_workers[static_cast<size_t>(worker)]);
}

bool SelectionWorkers::Bind(Worker& own) {
    bool any = false;
    for (const StockPickRequest* request : m_requests) {
        auto evaluator = std::make_unique<SelectionEvaluator>();
        const bool bound = request != nullptr && evaluator->Prepare(*request, own.formulas);
        // A request that cannot be bound keeps its place as null: with the second of three
        // failing, the third is still at index 2.
        own.evaluators.push_back(bound ? std::move(evaluator) : nullptr);
        any = any || bound;
    }
    return any;
}

SelectionEvaluator* SelectionWorkers::Evaluator(int worker, size_t request) {
    const Worker& own = *m_workers[static_cast<size_t>(worker)];
    return request < own.evaluators.size() ? own.evaluators[request].get() : nullptr;
}
