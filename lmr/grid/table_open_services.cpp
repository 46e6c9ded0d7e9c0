// What the program gives the report tables to open their instruments with: the page frames' views
// and chart units, the pages' own code changes and the settings' page-open flag.
#include "lmr/grid/uo_grid/uo_grid_table_open.h"

#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/linked_window_notice.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_frame_of.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

namespace {

CViewCutPage* AsPage(CWnd* window) {
    return dynamic_cast<CViewCutPage*>(window);
}

// The page gets the instrument under the link type its own type calls for.
constexpr int kShowCodeFlags = 1;

// The unit of the active frame that charts the intraday trend shows the instrument; false when the
// frame has no such unit.
bool ShowInTrendUnit(CWnd*, StockUserInfo* stock) {
    CViewCutPage* unit = CViewCutPage::FindSplitPageOfType(CUOView::kViewTypeTrend);
    if (unit == nullptr)
        return false;
    unit->ShowCode(stock, kShowCodeFlags, nullptr);
    return true;
}

// A unit whose last page follows the quote list shows the instrument on that page; false when the
// table's page is the unit's last page itself or the unit holds none.
bool OpenInUnitsLastPage(CWnd* window, int, StockUserInfo* stock) {
    CViewCutPage* page = AsPage(window);
    CUOSplitViewBase* unit = page != nullptr ? page->FindParentSplitView() : nullptr;
    const int count = unit != nullptr ? unit->GetViewCount() : 0;
    CViewCutPage* last = count > 0 ? AsPage(unit->GetViewAt(count - 1)) : nullptr;
    if (last == nullptr || last == page)
        return false;
    unit->ShowTab(count - 1);
    last->ShowCode(stock, kShowCodeFlags, nullptr);
    return true;
}

// A report table opens its rows' instruments through the page frames: the frame's view count decides
// whether a linked window takes the row, else the instrument opens in the frame's page, with the
// table's instruments as the page's list.
CWnd* OpenInstrumentPage(CWnd* frameWindow, StockUserInfo* stock, const std::vector<StockUserInfo*>* list,
                         bool defaultPage) {
    auto* frame = dynamic_cast<CPageFrameBase*>(frameWindow);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr || stock == nullptr)
        return nullptr;
    if (!(defaultPage ? page->ShowTechPage(stock, 1) : page->OpenCode(stock, kTrendPageCommand, nullptr)))
        return nullptr;
    auto* target = dynamic_cast<CPageFrameBase*>(GetActiveChildFrame());
    CViewCutPage* shown = target != nullptr ? target->GetCurrentPage() : nullptr;
    if (shown != nullptr && list != nullptr && !list->empty())
        shown->SetStockList(shown->GetPageRecord(), list, -1);
    return target;
}

} // namespace

void InstallTableOpening(ServiceSet& services) {
    TableOpenHooks& hooks = GetTableOpenHooks();
    services.Fill(hooks.frameViewCount, [](CWnd* page) {
        CPageFrameBase* frame = PageFrameOf(page);
        return frame != nullptr ? static_cast<int>(frame->GetViewList()->size()) : 0;
    });
    services.Fill(hooks.visibleChartViews, [](CWnd*) { return CViewCutPage::CountVisibleSplitPages(); });
    services.Fill(hooks.showTrendPage, [](CWnd* page) {
        if (CViewCutPage* cutPage = AsPage(page))
            cutPage->ShowPageInSplit(CUOView::kViewTypeTrend);
    });
    services.Fill(hooks.chartShowsInstrument, [](CWnd* page) {
        CUODrawObj* chart = AsPage(page) != nullptr ? AsPage(page)->GetCurrentCut() : nullptr;
        return chart != nullptr && chart->GetStock() != nullptr;
    });
    services.Fill(hooks.linkPage, [](CWnd* page, int, StockUserInfo* stock) {
        if (CViewCutPage* cutPage = AsPage(page))
            cutPage->ShowCode(stock, kShowCodeFlags, nullptr);
    });
    services.Fill(hooks.notifyLinkedWindow, [](CWnd* page, int code, StockUserInfo* stock) {
        return NotifyLinkedWindow(page, code, stock) != 0;
    });
    services.Fill(hooks.showInLinkedChartView, &ShowInTrendUnit);
    services.Fill(hooks.openInContainer, &OpenInUnitsLastPage);
    services.Fill(hooks.opensChartPagesFirst,
                  [] { return (GetPublicData()->m_pageOpenFlags & CPublicData::kPageOpenChartsFirst) != 0; });
    services.Fill(hooks.openInstrumentPage, &OpenInstrumentPage);
}
