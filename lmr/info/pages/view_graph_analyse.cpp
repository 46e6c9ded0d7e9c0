/*
 * Draws the daily chart of an instrument and puts the last financial formula on it as the
 * indicator. Opening the analysis and a change in the formula library both end in the same step,
 * which takes the shared formula name, looks the formula up and drops it on the chart's analysis
 * pane.
 */
#include "lmr/info/pages/view_graph_analyse.h"

#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/process_texts.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

IMPLEMENT_DYNCREATE(CViewGraphAnalyse, CInfoQuote)

namespace {
constexpr BYTE kGraphFormulaKind = 1;
} // namespace

int CViewGraphAnalyse::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    ShowChart(record, kDailyPeriod);
    if (CUODrawObj* pane = GetCurrentCut())
        pane->SetHelpText("[图形分析]");
    return 0;
}

int CViewGraphAnalyse::OpenTechAnalysis(StockUserInfo* stock, int) {
    CViewQuote::OpenTechAnalysis(stock, kGraphTechMode);
    ApplyLastFinancialFormula();
    return 0;
}

void CViewGraphAnalyse::ApplyLastFinancialFormula() {
    if (LastFinFormula().IsEmpty())
        LoadLastFinFormula();
    // Cleared before the early returns, so the list does not keep an old name when there is no
    // last formula.
    m_indicators.RemoveAll();
    if (LastFinFormula().IsEmpty())
        return;
    // Added before the lookup: IndicatorNames() lists the name even if the library has no such
    // formula.
    m_indicators.Add(LastFinFormula());
    CExpression* formula = GetPublicData()->FindFormula(LastFinFormula(), kGraphFormulaKind);
    if (formula == nullptr)
        return;
    // The pane rebuilds the view's objects when it takes the formula, so it is found first.
    CCutTechAnalysis* pane = nullptr;
    for (POSITION pos = GetObjectList()->GetHeadPosition(); pos != nullptr && pane == nullptr;)
        pane = dynamic_cast<CCutTechAnalysis*>(GetObjectList()->GetNext(pos));
    if (pane == nullptr)
        return;
    // The record lives on the stack, so its address is good only during the OnPaneCommand call.
    PaneNotifyRecord record;
    record.kind = PaneNotifyRecord::kFormulaData;
    record.data = formula;
    pane->OnPaneCommand(CCutTechAnalysis::kFormulaDropCode, reinterpret_cast<LPARAM>(&record));
    Invalidate();
}

void CViewGraphAnalyse::OnFormulaUpdate(WPARAM notice, LPARAM formula) {
    CInfoQuote::OnFormulaUpdate(notice, formula);
    ApplyLastFinancialFormula();
}

LRESULT CViewGraphAnalyse::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Answered here, so CInfoQuote does not see this message.
    if (message == messages::InfoModuleOperateMessage())
        return info_operation::NotTaken;
    return CInfoQuote::WindowProc(message, wParam, lParam);
}
