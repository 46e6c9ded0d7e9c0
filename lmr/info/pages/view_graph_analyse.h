#pragma once
// "图形分析" of the information frame: the daily K-line chart of the frame's instrument whose
// indicator is the last financial formula used, so a formula picked in the "财务" tree shows here
// as a chart as it shows in "图表分析" as a table.
#include "lmr/info/pages/info_quote.h"

class CViewGraphAnalyse : public CInfoQuote {
    DECLARE_DYNCREATE(CViewGraphAnalyse)
public:
    static constexpr int kGraphTechMode = 1;

    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    int OpenTechAnalysis(StockUserInfo* stock, int flag) override;
    // A formula changed in the library: the chart takes the last financial formula again.
    void OnFormulaUpdate(WPARAM notice, LPARAM formula) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const CStringArray& IndicatorNames() const { return m_indicators; }

private:
    void ApplyLastFinancialFormula();

    CStringArray m_indicators;
};
