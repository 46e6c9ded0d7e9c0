#pragma once
// The list of the instruments a stock selection picked, with ordinary quote columns, and how many it
// picked; the picks are saved as a user block when the selection names one.
#include "common/formula/selection_conditions.h"
#include "lmr/analysis/grid_report_analysis_base.h"

class CGridSelStockResult : public CGridReportAnalysisBase {
public:
    // Condition, custom, indicator, smart and plug-in selections.

    // The default columns: the fixed ones, then the quote columns.
    void ResetColumnIndexMap(const CString& name) override;
    LRESULT OnCompileData(WPARAM code, LPARAM data) override;
    // Asks the page frame for a selection; the rows are cleared when a job is handed over.
    void StartCalc() override;
    void OnCalcFinished() override;
    void UpdateStatusText() override;
    // Ordered by the server by the column clicked; 序 and 雷 included.
    BOOL OnFixedRowClick(CCellID cell, int direction) override;
    // The rows become these instruments, in list order, without values; their quotes are asked for.
    void ShowStocks(const CArray<StockUserInfo*, StockUserInfo*>& stocks);
    // The number of instruments the selection's ranges hold; a test may set it.
    virtual int CountRangeStocks();

    const CString& GetBlockName() const { return m_blockName; }
    SingleSelCondition& Condition() { return m_condition; }
    UnionSelCondition& CombinedCondition() { return m_combinedCondition; }

private:
    CString m_blockName;
    SingleSelCondition m_condition;
    UnionSelCondition m_combinedCondition;
};
