// The technical-analysis and trend switches of a page in a split page that shows several units:
// the unit that already charts that kind of page is selected again, with the code the units share,
// rather than a page frame of its own being opened.
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

namespace {
constexpr int kTrendUnitType = 3;
constexpr int kTechUnitType = 4;

// The right side of a page shows while its partner or right column has room.
BOOL IsRightColumnShown(CViewCutPage* page) {
    BOOL shown = TRUE;
    CRect rect;
    for (CViewCutPage* side : {page->GetLinkedPage(), page->m_pRightView})
        if (side != nullptr && ::IsWindow(side->m_hWnd)) {
            side->GetDrawRect(&rect);
            shown = !rect.IsRectEmpty();
        }
    return shown;
}
} // namespace

CViewCutPage* CViewCutPage::FindSplitPageOfType(int viewType) {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return nullptr;
    for (CUOBaseView* view : *active->GetViewList())
        if (auto* split = dynamic_cast<CUOSplitViewBase*>(view))
            if (CViewCutPage* shown = split->GetShownView();
                shown != nullptr && shown->GetViewType(nullptr) == viewType)
                return shown;
    return nullptr;
}

int CViewCutPage::ShowPageInSplit(int viewType) {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return 0;
    CViewCutPage* unit = FindSplitPageOfType(viewType);
    if (unit == nullptr) {
        if (viewType == kTechUnitType)
            return ShowTechPage(nullptr, 1);
        if (GetCurrentStock(0) == nullptr)
            return 0;
        return OpenCommandPage(kTrendPageCommand, OpenPageFrame(-1, 1, nullptr, 0));
    }
    CViewCutPage* chosen = unit->m_pMainView != nullptr ? unit->m_pMainView : unit;
    // A comprehensive page keeps its kind while its chart may have been switched in place (to the
    // days of a trend): the chart comes back to the view asked for, or the command would do nothing.
    if (chosen != unit)
        chosen->SwitchInPlaceTo(viewType);
    if (CountVisibleSplitPages() > 1)
        return active->SelectPageView(chosen);
    // One unit fills the page: the chart's unit comes forward for the selection and the page
    // goes back to the unit that was enlarged.
    active->SendMessage(WM_COMMAND, kZoomCellCommand, 0);
    if (unit->GetCurrentStock(0) == nullptr)
        return 0;
    const BOOL rightShown = IsRightColumnShown(unit);
    const int result = active->SelectPageView(chosen);
    active->SendMessage(WM_COMMAND, kZoomCellCommand, 0);
    if (unit->IsComprehensivePage())
        unit->LayoutComprehensiveColumns(rightShown);
    return result;
}
