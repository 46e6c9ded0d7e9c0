/*
 * Fills the pages of the hypertext bars from the status bar's data: ticker texts are copied out of
 * the shared draw index array into one bar's page, and news goes into the bottom bar's. Both paths
 * find the page through HyperBarView and do nothing when it yields null.
 */
#include "lmr/ui/status_hyper_bars.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/uo_status_wnd.h"

#include "common/formula/output_line.h"

CMoreHtmlView* HyperBarView(CWnd* bar) {
    const auto* strip = dynamic_cast<CMainFrmTopTitle*>(bar);
    return strip != nullptr ? strip->GetPanelView() : nullptr;
}

std::vector<IndexTickerItem> TickerItemsOf(const DrawIndexArray& texts) {
    std::vector<IndexTickerItem> items;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        const DrawIndexInfo* entry = texts.GetAt(i);
        if (entry == nullptr)
            continue;
        IndexTickerItem item;
        item.text = entry->text;
        // An entry without a colour leaves the item's own default.
        if (entry->textColour != nullptr)
            item.colour = entry->textColour->colour;
        items.push_back(item);
    }
    return items;
}

void ShowTickersInHyperBar(CWnd* bar) {
    CMoreHtmlView* view = HyperBarView(bar);
    if (view == nullptr)
        return;
    const std::vector<IndexTickerItem> items = TickerItemsOf(*GetDrawIndexArray());
    BuildIndexTicker(view, &items);
}

void CUOStatusWnd::RefreshBottomBar() {
    if (CMoreHtmlView* view = HyperBarView(m_bottomHyperBar))
        BuildNewsMarquee(view);
}
