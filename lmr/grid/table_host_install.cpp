// How report pages come by their table host: the page asks the factory installed here, which lives
// as long as the program; and the grids the host makes for its own report types.
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/table_base_wnd_report_analysis.h"

#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/grid_table_special_fen_shi_report.h"
#include "lmr/grid/report_grid_types.h"

#include "lmr/views/view_cut_page/view_cut_page.h"

CTableBaseWnd* CreatePageTableHost(CViewCutPage* page) {
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return nullptr;
    // A page record of another kind (a fresh page's) lets the host take its tabs from the files.
    const StockLinkParam* record = page->GetPageRecord();
    if (record != nullptr && !IsReportTabType(record->type))
        record = nullptr;
    CRect rect;
    page->GetClientRect(&rect);
    auto host = std::make_unique<CTableBaseWnd>();
    if (!host->Create(record, rect, page, CViewReport::kTableHostId))
        return nullptr;
    if (TabItemData* first = host->GetCurrentTabItem()) {
        StockLinkParam param = first->param;
        host->OpenReport(&param, nullptr, 1);
    }
    host->RecalcLayout();
    return host.release();
}

namespace {

CTableBaseWnd* CreateAnalysisTableHost(CViewCutPage* page) {
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return nullptr;
    CRect rect;
    page->GetClientRect(&rect);
    auto host = std::make_unique<CTableBaseWndReportAnalysis>();
    return host->Create(nullptr, rect, page, CViewReport::kTableHostId) ? host.release() : nullptr;
}

} // namespace

void InstallTableHosts(ServiceSet& services) {
    services.Fill(ReportTableHostFactory,
                  [](CViewCutPage* page) -> CPageLinkedWnd* { return CreatePageTableHost(page); });
    services.Fill(AnalysisTableHostFactory,
                  [](CViewCutPage* page) -> CPageLinkedWnd* { return CreateAnalysisTableHost(page); });
    services.Fill(LinkedWindowFactory, [] { return std::make_unique<CTableBaseWnd>(); });
}

namespace {

const bool kReportGridKindsRegistered = [] {
    RegisterReportGridKind(kReportSpecialIntraday, {[] { return new CGridTableSpecialFenShiReport; }, {}});
    for (int type : {kReportQuote, 132, 133, kReportRanking})
        RegisterReportGridKind(type, {[] { return new CGridTableReport; }, {}});
    return true;
}();

} // namespace
