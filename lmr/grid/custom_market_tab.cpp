// The "自定" item of the tab bars a report host serves: the user chooses a market in the stock-type
// dialog and the host shows it (in my-blocks mode also recording it in its second row); a cancelled
// choice leaves the bar as it was before the click.
#include "lmr/grid/table_base_wnd.h"

#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

namespace {

// The host a bar serves: its owner, or the table host of the page that owns it.
CTableBaseWnd* HostServedBy(CZovCoolTab* bar) {
    CWnd* owner = bar != nullptr ? bar->GetParent() : nullptr;
    if (auto* host = dynamic_cast<CTableBaseWnd*>(owner))
        return host;
    if (dynamic_cast<CViewCutPage*>(owner) == nullptr)
        return nullptr;
    return dynamic_cast<CTableBaseWnd*>(owner->GetDlgItem(CViewReport::kTableHostId));
}

} // namespace

void CTableBaseWnd::ChooseCustomMarket(CZovCoolTab* bar, int remembered) {
    CTableBaseWnd* host = HostServedBy(bar);
    const TableHostHooks& hooks = GetTableHostHooks();
    WORD market = 0;
    if (host == nullptr || !hooks.selectStockType || !hooks.selectStockType(host, &market)) {
        if (bar != nullptr)
            bar->SetCurSel(remembered, TRUE);
        return;
    }
    host->ShowChosenMarket(market);
    host->RecalcLayout();
}
