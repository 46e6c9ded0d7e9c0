// The host's tab list as its tab bar's tab-set commands edit it: the list is replaced as a whole and
// the tabs are made anew from it.
#include "lmr/grid/table_base_wnd.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

BOOL CTableBaseWnd::HasReportTabs() {
    const StockLinkParam* param = GetGridTableParam();
    return param != nullptr && IsReportTabType(param->type);
}

void CTableBaseWnd::ReloadReportTabs(const CStringArray& lines, int current) {
    CViewCutPage* page = GetParentPage();
    if (page == nullptr)
        return;
    if (current >= 0)
        m_pageTabRecord.currentTab = static_cast<WORD>(current);
    // A page record of another kind (a fresh page's) takes no part: the lines say the report.
    StockLinkParam* record = page->GetPageRecord();
    LoadTabs(record != nullptr && IsReportTabType(record->type) ? record : nullptr, 2, CString(), &lines,
             &m_pageTabRecord);
    RecalcLayout();
}

void CTableBaseWnd::ReloadReportTabsFor(const CString& codeText) {
    LoadTabs(nullptr, 1, codeText, nullptr, nullptr);
    RecalcLayout();
}

PageDefineItem* CTableBaseWnd::GetHostPageDefinition() {
    auto* frame = dynamic_cast<CPageFrameBase*>(GetParentChildFrame());
    return frame != nullptr ? &frame->GetPageDefinition() : nullptr;
}
