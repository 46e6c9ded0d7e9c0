#pragma once
// Tests several trading-system formulas in a row: each selected formula is optimised over all its
// parameters on the batch's instruments, and the best run of each is kept under the formula's name.
// The owner hands every notification of the driver to OnCalcNotify; the next formula starts from
// the notification that ends the last one.
#include "formix/systest/exch_calc_main.h"

#include <map>
#include <memory>

class CProgressCtrl;

// Notifications of the batch.
constexpr WPARAM kExchNotifyBatchStarted = 7775;
constexpr WPARAM kExchNotifyBatchStopped = 7776;
constexpr WPARAM kExchNotifyStoppedByOwner = 7772;
constexpr WPARAM kExchNotifyBatchFinished = 7778;

class CExchBatchCalc : public CExchCalcMain {
public:
    CExchBatchCalc(ExchHost& host, LPCSTR settingsPath) : CExchCalcMain(host, settingsPath) {}

    void StartBatch();
    void StopBatch();
    void OnCalcNotify(WPARAM code, LPARAM value);
    // The best stored run of a formula, or null.
    const TExchCaclResult* BestResultOf(const CString& formulaName) const;

    CArray<CExpression*, CExpression*> allFormulas;
    CArray<CExpression*, CExpression*> selectedFormulas;
    CArray<StockUserInfo*, StockUserInfo*> batchStocks;
    // Tested after the batch's instruments when set.
    StockUserInfo* extraStock = nullptr;
    int criterion = kCriterionId;
    CListCtrl* list = nullptr;
    CProgressCtrl* progress = nullptr;
    int running = -1;

protected:
    // The formula at index has its best run stored: the selection dialog refreshes its row.
    virtual void OnFormulaDone(int) {}

private:
    void RunNext(int index);

    std::map<CString, std::unique_ptr<TExchCaclResult>> m_best;
    double m_accumulated = 0;
    double m_share = 100;
    // 1 while a batch runs, 0 after a stop request, -1 once the stop was seen.
    int m_batchState = -1;
};
