#pragma once
// The interval report: prices, volume, amount, change, turnover and the other interval measures of
// every instrument over a date interval, ordered by the measure its report kind names.
#include "lmr/analysis/grid_report_analysis_base.h"

#include "common/formula/selection_conditions.h"

#include <memory>

class CGridPhaseReport : public CGridReportAnalysisBase {
public:
    // Change, turnover, volume ratio, amplitude, and the first output of a selection condition.

    CGridPhaseReport();

    void InitOtherColData() override;
    void InitPriceColumns() override;
    DWORD GetCaptionMask(CString caption) override;
    int GetCaptionFormat(CString caption) override;
    LRESULT OnCompileData(WPARAM code, LPARAM data) override;
    // Takes the kind, dates, ranges, ex-rights flag and condition of the request and starts; -1
    // without a request.
    int ApplyRequest(const PhaseSortRequest* request);
    void StartCalc() override;
    int EditSettings(int command) override;
    void AddResultMenuItems(CMenu* menu) override;
    // Moves the column of the report kind to the front and orders the rows by it.
    void SortDefault(int hint) override;
    using CGridReportAnalysisBase::SortByColumnId;
    void SortByColumnId(WORD id) override;
    // The column the report kind orders by; -1 when it names none.
    int GetKindColumnId();
    // A condition formula of that name is listed once.
    void AddCondition(CExpression* formula);

protected:
    int FirstExtraColumnId() const override { return kFirstExtraColumnId + 40; }

private:
    // Gives a grid column the caption, id and display settings of an extra column.
    void LayColumn(int col, const AnalysisExtraColumn& column, bool save);
    bool IsTextOrderColumn(WORD id);

    // The condition formulas by name and kind, handed out as the job's condition list.
    std::vector<std::unique_ptr<SingleSelCondition>> m_conditions;
    CArray<SingleSelCondition*, SingleSelCondition*> m_handedConditions;
};
