/*
 * Runs the selected formulas one after another, each as a full test of the base driver. StartBatch
 * enters RunNext with -1; after that the end notification of one run, passed to OnCalcNotify,
 * calls RunNext for the following one. m_batchState is what RunNext reads to tell a running batch
 * from a stopped one.
 */
#include "formix/systest/exch_batch_calc.h"

#include "common/formula/formula_definition.h"
#include "platform/controls/progress.h"

#include <algorithm>

void CExchBatchCalc::StartBatch() {
    if (m_batchState == 1) {
        StopWorker();
        m_batchState = 0;
    }
    m_batchState = 1;
    m_accumulated = 0;
    // Each formula gets an equal part of the progress bar: four formulas get 25 each. The lower
    // bound of 1 avoids a division by zero on an empty selection.
    m_share = 100.0 / std::max<INT_PTR>(selectedFormulas.GetSize(), 1);
    RunNext(-1);
}

void CExchBatchCalc::StopBatch() {
    if (m_batchState != 1)
        return;
    // Marked first: the end of the stopped run, served while waiting, must not start the next formula.
    m_batchState = 0;
    StopWorker();
}

// The index is that of the run just ended, so with two formulas index 1 gives next 2 and the batch
// is finished.
void CExchBatchCalc::RunNext(int index) {
    const int next = index + 1;
    const int selected = static_cast<int>(selectedFormulas.GetSize());
    if ((index == -1 && selected == 0) || next >= selected) {
        Notify(kExchNotifyBatchFinished, 0);
        return;
    }
    if (index == -1)
        Notify(kExchNotifyBatchStarted, 0);
    if (m_batchState != 1) {
        m_batchState = -1;
        Notify(kExchNotifyBatchStopped, 0);
        return;
    }
    running = next;
    CExpression* formula = selectedFormulas[next];
    SetFormula(formula);
    SetOptimizeFromFormula(formula, 1);
    TExchModel& model = Model();
    // The instrument list is rebuilt for each run, with extraStock last.
    model.stocks.RemoveAll();
    for (INT_PTR i = 0; i < batchStocks.GetSize(); ++i)
        model.stocks.Add(batchStocks[i]);
    if (extraStock)
        model.stocks.Add(extraStock);
    Start();
}

void CExchBatchCalc::OnCalcNotify(WPARAM code, LPARAM value) {
    switch (code) {
    case kExchNotifyProgress:
        if (progress)
            progress->SetPos(static_cast<int>(m_accumulated + value * m_share / 100));
        break;
    case kExchNotifyStoppedByOwner:
    case kExchNotifyBatchStopped:
        ClearData();
        break;
    case kExchNotifyFailed:
        ClearData();
        RunNext(running);
        break;
    case kExchNotifyFinished: {
        CExpression* formula =
            running >= 0 && running < selectedFormulas.GetSize() ? selectedFormulas[running] : nullptr;
        // A formula run again replaces its stored run, so its row never shows an older batch.
        if (const TExchCaclResult* best = GetBestResult(criterion); best && formula) {
            // ClearData below frees the result that best points to, so the run is copied first.
            auto stored = std::make_unique<TExchCaclResult>();
            stored->Assign(*best);
            m_best[formula->GetName()] = std::move(stored);
        }
        ClearData();
        OnFormulaDone(running);
        m_accumulated += m_share;
        RunNext(running);
        break;
    }
    default:
        break;
    }
}

const TExchCaclResult* CExchBatchCalc::BestResultOf(const CString& formulaName) const {
    auto found = m_best.find(formulaName);
    return found == m_best.end() ? nullptr : found->second.get();
}
