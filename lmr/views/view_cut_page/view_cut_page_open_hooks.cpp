// The page-kind hooks that open a record in the multi-chart page and in the information page, the
// two pages the keyboard wizard's codes and the page-switch commands send records to.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

int CViewCutPage::OpenRecordInMultiChart(const StockLinkParam* record) {
    CPageFrameBase* frame = OpenPageFrame(kMultiStockCommand, 1, nullptr, 0);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return 0;
    return page->GetHostView()->BuildMultiChartLayout(CRuntimeClass::FromName("CZovGridTableSpe"),
                                                      static_cast<int>(kContractSelectionCommand), record);
}

CViewCutPage* CViewCutPage::OpenInInfoPage(const StockLinkParam* record) {
    CPageFrameBase* frame = OpenPageFrame(kInformationPageId, 1, nullptr, 0);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    // The information frame the user works in already: this page shows the record.
    if (frame != nullptr && frame == GetActiveChildFrame())
        page = this;
    if (page != nullptr)
        page->SetPageRecord(record);
    return page;
}
