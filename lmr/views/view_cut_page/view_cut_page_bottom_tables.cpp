// The right-bottom panel's tables as commands of a page: the page's right-side page (its linked
// side page, its right panel or its frame's) switches its panel to the table; the moving-cost
// table also turns the moving costs on for the K-line.
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "platform/window/cmd_ui.h"

namespace {
// A page that shows a past day offers no tables.
constexpr DWORD kPastDayState = 2;
} // namespace

void CViewCutPage::OnBottomTableCommand(UINT id) {
    CViewCutPage* side = GetRightPanelView();
    if (side == nullptr || side == this)
        return;
    if (id != kBottomMoveCostCommand) {
        side->SendMessage(WM_COMMAND, id, 0);
        return;
    }
    // With the costs drawn inside the K-line the panel's own cost table is not needed.
    if (!GetPublicData()->TestOptionBits(kMoveCostInsideFigure, 0)) {
        CZovCoolTab* bar = side->GetAnalysisBar();
        if (bar != nullptr && bar->FindItemByParam(kBottomMoveCostCommand) >= 0)
            side->SendMessage(WM_COMMAND, kBottomMoveCostCommand, 0);
    }
    GetPublicData()->SetOptionBits(kMoveCostShown, 0);
    RedrawAll(0, nullptr);
}

void CViewCutPage::OnUpdateBottomTableCommand(CCmdUI* ui) {
    if (TestState(kPastDayState))
        return;
    CViewCutPage* side = GetRightPanelView();
    CZovCoolTab* bar = side != nullptr ? side->GetAnalysisBar() : nullptr;
    if (bar != nullptr)
        ui->Enable(bar->FindItemByParam(static_cast<LPARAM>(ui->m_nID)) >= 0);
}
