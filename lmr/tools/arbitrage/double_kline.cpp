/*
 * Puts two instruments on one page as K-lines: the first comes from the active chart, the second
 * from a modal picker, and a field still null after that ends the run before a page is opened. The
 * arbitrage page is then filled in a fixed order: period, first instrument, compared instrument,
 * stock list and groups, saved layout. The period and the optional list are inputs to set before
 * Run, while the two instrument fields carry the choice through it.
 */
#include "lmr/tools/arbitrage/double_kline.h"

#include "lmr/tools/arbitrage/arbitrage_page.h"
#include "lmr/tools/arbitrage/spread_pair_form.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "common/stock/stock_user_info.h"

#include <cstring>

namespace {

constexpr const char* kCombination = "双K线对比";
constexpr UINT kComparisonUsageReport = 128;

// The period sits in the low byte of the record's flags, so the other bits are masked off before
// comparing.
int PagePeriod(CViewCutPage* page) {
    return page->GetPageRecord()->flags & 0xFF;
}

} // namespace

// Copies the pointers, not the records, so the instruments must outlive their use in Run.
void CDoubleKLine::SetStockList(const std::vector<StockUserInfo*>* list) {
    if (list == nullptr || list->empty())
        return;
    stockList = *list;
}

void CDoubleKLine::Run() {
    CPageFrameBase* source = GetActiveChildFrame();
    CViewCutPage* sourcePage = source != nullptr ? source->GetCurrentPage() : nullptr;
    const StockUserInfo* shown = sourcePage != nullptr ? sourcePage->GetCurrentStock(0) : nullptr;
    if (shown != nullptr)
        firstStock = GetStockByCodeInfo(&shown->code, TRUE);
    StockLinkParam answer;
    std::memset(&answer, 0, sizeof(answer));
    CDlgSelStock picker(nullptr);
    picker.selectMode = CSpreadPairForm::kPickerMode;
    picker.linkParam = &answer;
    picker.marketWord = CSpreadPairForm::kFuturesMarkets;
    // The active frame is asked for again because the modal loop dispatches messages, and the
    // frame seen before it may be gone.
    if (picker.DoModal() == IDOK && GetActiveChildFrame() != nullptr)
        secondStock = GetStockByCodeInfo(&answer.code, TRUE);
    if (firstStock == nullptr || secondStock == nullptr)
        return;
    int failure = 0;
    CViewCutPage* page = arbitrage_page::Open(&failure);
    if (page == nullptr)
        return;
    arbitrage_page::ResetPane(page);
    if (PagePeriod(page) != period)
        page->SetPeriod(static_cast<SHORT>(period));
    arbitrage_page::ShowStock(page, firstStock, period);
    // If the page is in another period once the instrument is shown, the period is set again and
    // the instrument shown again under it.
    if (PagePeriod(page) != period) {
        page->SetPeriod(static_cast<SHORT>(period));
        arbitrage_page::ShowStock(page, firstStock, period);
    }
    if (page->IsViewType(arbitrage_page::kTechAnalysisView))
        if (CCutTechAnalysis* pane = arbitrage_page::PaneOf(page)) {
            pane->LoadCompareStock(secondStock, CCutTechAnalysis::kSecondStockCommand);
            // Loading the instrument asks for nothing, and the page asked before it was there: the
            // page asks again, for both instruments.
            pane->ChangePeriod(period, pane->GetStock(), page, 1);
            page->SendRequests();
        }
    std::vector<ZovWizardData*> groups = arbitrage_page::Groups(kCombination, "KLINE", true);
    if (!stockList.empty()) {
        // Passes a copy, so the page is not handed a pointer into its own record while it takes
        // the list.
        const StockLinkParam record = *page->GetPageRecord();
        page->SetStockList(&record, &stockList, -1);
    }
    arbitrage_page::ApplyGroups(page, &groups);
    if (page->IsViewType(arbitrage_page::kTechAnalysisView))
        if (CCutTechAnalysis* pane = arbitrage_page::PaneOf(page)) {
            pane->Relayout();
            pane->ReadGridLineSetting();
            pane->ReadTimeLineSetting();
            // Restoring again after the step down and up makes the saved layout the one that
            // AlignSubFigures works on.
            if (pane->HasSavedLayout()) {
                pane->RestoreSavedLayout();
                arbitrage_page::StepDownAndUp(page);
                pane->RestoreSavedLayout();
                pane->AlignSubFigures();
            }
        }
    arbitrage_page::ReportPair(firstStock, secondStock, kComparisonUsageReport);
}
