// The period commands at the page frame: a chart period (1 minute to year, multi-day) applied to what
// the frame shows. The arbitrage page switches its own K-line pane; a split page hands the period to
// the K-line pane of every unit, the others through their F8 key; any other page switches its K-line
// pane, opening its technical analysis first when it shows none.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/period_commands.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"
#include "platform/window/input_api.h"

namespace {

constexpr int kMultiDayPeriod = 9;
constexpr int kTechAnalysisView = 4;
// The periods past the menu's first ten go to the panes themselves, not through F8.
constexpr int kFirstPaneOnlyPeriod = 11;

CCutTechAnalysis* KLinePaneOf(CViewCutPage* page) {
    return page != nullptr ? dynamic_cast<CCutTechAnalysis*>(page->GetMainCut(kTechAnalysisView)) : nullptr;
}

int PeriodOf(const CCutTechAnalysis* pane) {
    SHORT periodAndCount[2] = {};
    pane->GetPeriodAndCount(periodAndCount);
    return periodAndCount[1];
}

// Pages whose periods are their own business.
bool KeepsItsOwnPeriod(CViewCutPage* page) {
    for (const char* name : {"CViewUserDefIndex", "CViewMutiInfo", "CViewQuickInfoIndex"})
        if (IsWindowOfClassNamed(page, name))
            return true;
    return false;
}

} // namespace

int PeriodOfCommand(UINT id) {
    if (id >= kOneMinuteCommand && id <= kTenthPeriodCommand)
        return static_cast<int>(id - kOneMinuteCommand + 1);
    if (id >= kTwoHoursCommand && id <= kTenMinutesCommand)
        return static_cast<int>(id - kTwoHoursCommand + kFirstPaneOnlyPeriod);
    return 0;
}

int CUOChildFrame::SetPeriodCommand(UINT command) {
    const int period = PeriodOfCommand(command);
    if (period == 0)
        return 0;
    const bool multi = period == kMultiDayPeriod;
    if (m_nPageId == static_cast<int>(kArbitrageCommand))
        return SetArbitragePeriod(period, multi);
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr || KeepsItsOwnPeriod(page))
        return 0;
    if (const int cells = page->SetCellsPeriod(period); cells != 0)
        return cells;
    if (IsSplitPage() && !m_splitViews.empty()) {
        SetSplitViewsPeriod(period, multi);
        return period;
    }
    return SetPagePeriod(page, period, multi);
}

int CUOChildFrame::SetArbitragePeriod(int period, bool multi) {
    CViewCutPage* page = GetCurrentPage();
    CCutTechAnalysis* pane = KLinePaneOf(page);
    if (pane == nullptr)
        return 0;
    if (PeriodOf(pane) == period && !multi)
        return period;
    pane->ChangePeriod(period, page->GetCurrentStock(0), page, 1);
    RequestPageData();
    return period;
}

int CUOChildFrame::SetPagePeriod(CViewCutPage* page, int period, bool multi) {
    bool opened = false;
    if (KLinePaneOf(page) == nullptr) {
        page->ShowTechPage(page->GetCurrentStock(0), 1);
        opened = true;
    }
    // Opening the technical analysis may have moved the page into another frame.
    CPageFrameBase* active = GetActiveChildFrame();
    CViewCutPage* shown = active != nullptr ? active->GetCurrentPage() : nullptr;
    CCutTechAnalysis* pane = KLinePaneOf(shown);
    if (pane == nullptr)
        return 0;
    if (PeriodOf(pane) == period && !opened && !multi)
        return period;
    pane->ChangePeriod(period, shown->GetCurrentStock(0), shown, 1);
    pane->SendAsk();
    // The period chosen is kept for the charts that open on the user's last period.
    int chosen = period;
    pane->RememberPeriod(&chosen, 1);
    return period;
}

void CUOChildFrame::SetSplitViewsPeriod(int period, bool multi) {
    const UINT parentMessage = messages::ParentMessage();
    for (CUOSplitViewBase* unit : std::vector<CUOSplitViewBase*>(m_splitViews)) {
        if (unit == nullptr || !::IsWindow(unit->m_hWnd))
            continue;
        CViewCutPage* shown = unit->GetShownView();
        CCutTechAnalysis* pane = KLinePaneOf(shown);
        if (pane == nullptr)
            continue;
        if (shown != GetCurrentPage())
            ActivatePage(shown);
        if (multi)
            pane->OnCommand(parentMessage, period);
        if (period >= kFirstPaneOnlyPeriod) {
            pane->ChangePeriod(period, shown->GetCurrentStock(0), shown, 1);
            shown->SendRequests();
            return;
        }
        shown->SendMessage(WM_KEYDOWN, VK_F8, (static_cast<LPARAM>(period) << 16) | (parentMessage & 0xFFFF));
    }
}
