#pragma once
// The analysis page's report host: one analysis report at a time (indicator ranking, strength
// report, interval reports, hot blocks), whose grid comes from the report-grid registry by the
// report's type. Its tab strip carries no standard market tabs; it warns that the calculation needs
// complete history and starts the calculation.
#include "lmr/grid/report_grid_types.h"
#include "lmr/grid/table_base_wnd.h"

// Analysis report types.
constexpr int kAnalysisIndicatorRanking = 134;
constexpr int kAnalysisStrength = 135;
constexpr int kAnalysisInterval = 136;
constexpr int kAnalysisSelectionResult = 137;
constexpr int kAnalysisHotBlocks = 144;

// The title of an analysis report; empty for a type that is none.
CString AnalysisReportTitle(const StockLinkParam& param);

class CTableBaseWndReportAnalysis : public CTableBaseWnd {
    DECLARE_DYNCREATE(CTableBaseWndReportAnalysis)
public:
    // The message that starts an analysis grid's calculation; passed on to the grid.
    static constexpr UINT kStartCalcMessage = WM_USER + 10;
    static constexpr int kInitialTabMask = 97;

    CTableBaseWndReportAnalysis();

    int RefreshLayout(int a, int b) override;
    CUOGridTable* CreateReportGrid(const CString& name, StockLinkParam* param, TabItemData* item, UINT id) override;
    void GetReportTitle(CString& title, const StockLinkParam* param, CString& marketName) override;
    // The page's caption names the analysis shown, not the grid's export title.
    CString GetTitle() override;
    // An analysis ordered by another measure (the interval reports) is named by it from now on: the
    // grid takes the record, and the caption follows. The strip shows no tabs to retitle.
    void UpdateTabCaption(const StockLinkParam* param, int index) override;
    // Shows the analysis report the record names; 0 for a record of another kind.
    int ShowRecord(const StockLinkParam* record) override;
    // Drops the standard market tabs for analysis reports and lays the strip out again.
    void OnReportOpened(const StockLinkParam* param, int flag) override;
    // Removes every report tab, keeping the grid, then finds or adds the tab of the report.
    TabItemData* ShowSingleTab(const CString& name, const StockLinkParam* param, int* index, TabItemData* key);

    int GetMarketTabMask() const { return m_marketTabMask; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Closes the grid shown now; false when its running calculation keeps it.
    bool ReleaseGrid();
    void WarnOfHistory(const char* key);
    void StartReport(const ReportGridKind& kind, CUOGridTable* grid, int type);
};
