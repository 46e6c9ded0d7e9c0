#pragma once
// The evaluators of a selection batch spread over workers: each worker binds the batch's picking
// requests to compiled copies of the formulas of its own, so that evaluating touches nothing another
// worker or the shared formula table holds. The first worker binds on the calling thread, looking
// each formula up once; the others bind on their own threads and only read what it found.
#include "lmr/analysis/selection_evaluator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SelectionWorkers {
public:
    // workers of them for the requests, which stay as they are while the workers are kept.
    SelectionWorkers(SelectionFormulas& formulas, std::vector<const StockPickRequest*> requests, int workers);
    SelectionWorkers(const SelectionWorkers&) = delete;
    SelectionWorkers& operator=(const SelectionWorkers&) = delete;
    ~SelectionWorkers();

    // Binds the first worker here: a compile may compile the shared formulas a formula refers to,
    // which the other workers' compiles then only read. Whether any request could be bound.
    bool PrepareFirst();
    // Binds another worker, on its own thread; whether any request could be bound. The first is
    // bound already and answers as PrepareFirst did.
    bool Prepare(int worker);
    // The worker's evaluator of the request; null when its condition could not be bound.
    SelectionEvaluator* Evaluator(int worker, size_t request);
    int Count() const { return static_cast<int>(m_workers.size()); }

private:
    class LookedUpOnce;
    class Copies;
    struct Worker;

    bool Bind(Worker& worker);

    std::unique_ptr<LookedUpOnce> m_lookups;
    std::vector<const StockPickRequest*> m_requests;
    std::vector<std::unique_ptr<Worker>> m_workers;
    bool m_firstBound = false;
};
