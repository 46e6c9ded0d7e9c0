#pragma once
// "设置更改": an analysis report's calculation date or date range, its exact ex-rights option and its
// instrument ranges. The dialog works on a copy of the ranges, which the range chooser reads and
// replaces through "Compile Data" 3 and 1; OK hands the copy to the report and ends with OK only
// when something changed.
#include "common/controls/zov_base_dialog.h"
#include "common/formula/calc_job_param.h"
#include "common/formula/stock_area.h"
#include "platform/base/coll_types.h"
#include "platform/controls/date_time.h"

// The report's parameters the dialog edits: the flags word first, then the end and the start date
// (YYYYMMDD; a start of 0 is a single date).
struct AnalysisRangeParams {
    WORD flags = 0;
    int endDate = 0;
    int startDate = 0;
};

class CDlgSelDatetime : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 10088;
    static constexpr int kEndPicker = 1020;
    static constexpr int kStartPicker = 1021;
    static constexpr int kFromLabel = 10302;
    static constexpr int kToLabel = 10304;
    static constexpr int kRangeText = 1364;
    static constexpr int kChooseRange = 1654;
    static constexpr int kExactExRightsBox = 7106;
    static constexpr int kAllMatchesBox = 7048;
    static constexpr int kTogetherBox = 7049;
    static constexpr WORD kExactExRights = 0x20;
    static constexpr WORD kConditionsTogether = 0x800;
    static constexpr WORD kAllMatches = 0x1000;

    using Areas = CArray<StockArea*, StockArea*>;

    // Copies the report's ranges (may be null); the report keeps its own until OK.
    CDlgSelDatetime(CWnd* parent, AnalysisRangeParams* params, Areas* targetAreas);
    ~CDlgSelDatetime() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnChooseRange();
    afx_msg void OnAllMatches() { ToggleFlag(kAllMatches); }
    afx_msg void OnTogether() { ToggleFlag(kConditionsTogether); }
    DECLARE_MESSAGE_MAP()

private:
    void CopyAreas(const Areas* from);
    void FreeAreas();
    void ShowAreas();
    void ToggleFlag(WORD bit);

    CDateTimeCtrl m_endPicker;
    CDateTimeCtrl m_startPicker;
    Areas* m_targetAreas;
    Areas m_areas;
    AnalysisRangeParams* m_params;
    int m_exactExRights = 0;
    int m_changed = 0;
};

// The analysis report's "日期": the dialog with no parent over the report's job and ranges, which it
// edits in place; true when it ended with OK (something changed).
bool EditAnalysisJobDates(CalcJobParam& job, CArray<StockArea*, StockArea*>& ranges);
