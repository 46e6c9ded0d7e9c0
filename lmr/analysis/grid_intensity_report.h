#pragma once
// The strength report: each instrument's strength, price change and turnover over a list of day
// counts and for the current day, all as percentages.
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/services/service_slot.h"

class CGridIntensityReport : public CGridReportAnalysisBase {
public:
    // The job kind and the command that opens the report.

    // The parameter dialog: edits the day counts, true when they changed.
    inline static ServiceSlot<bool(CArray<int, int>& dayCounts)> DayCountEditor{
        "CGridIntensityReport::DayCountEditor"};

    CGridIntensityReport();

    // A stored count below 1 stands for the default of its position.
    int DayCount(int position) const;
    CArray<int, int>& DayCounts() { return m_dayCounts; }

    void InitOtherColData() override;
    LRESULT OnCompileData(WPARAM code, LPARAM data) override;
    void StartCalc() override;
    int EditSettings(int command) override;
    void AddResultMenuItems(CMenu* menu) override;
    int GetValueKind(WORD /*id*/) override { return kPercentage; }
    DWORD GetCaptionMask(CString caption) override;
    int GetCaptionFormat(CString caption) override;
    BOOL OnFixedRowClick(CCellID cell, int direction) override;
    // Orders the row list by the stored texts of the column; equal texts are never exchanged.
    BOOL SortTextItems(int col, BOOL ascending, int low, int high) override;

protected:
    int FirstExtraColumnId() const override { return kFirstExtraColumnId + 20; }

private:
    void AddPercentColumn(const CString& caption, const char* formulaName, int parameter);
    CString SortText(WORD columnId, int position);

    CArray<int, int> m_dayCounts;
};
