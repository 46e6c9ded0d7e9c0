/*
 * Registers four kinds of control bar, so that asking for one of their ids builds the matching
 * docked panel on a frame. Each registration pairs an id with a maker that holds a dock style and
 * goes through one shared creation helper. Two of the makers also link the new bar to the page
 * view they receive. The registrations sit in a shared vector that the runner set keeps alive
 * through its callback and empties when that callback runs.
 */
#include "lmr/runners/level2_runners.h"

#include "lmr/ui/dlg_tool_bar_right.h"
#include "lmr/ui/lvl2_panels.h"

#include "lmr/frame/control_bar_registry.h"

#include <memory>

namespace {

constexpr UINT kRightBarStyle = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CDlgToolBarBase::kResizable;
constexpr UINT kSideStyle =
    CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_HIDE_INPLACE | CDlgToolBarBase::kResizable;
constexpr UINT kBottomStyle =
    CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_HIDE_INPLACE | CDlgToolBarBase::kResizable;

template <typename Panel> Panel* MakePanel(CFrameWnd* frame, UINT style, WORD id) {
    auto* panel = new Panel;
    if (!panel->Create(frame, CDlgToolBarBase::kBarTemplateId, style, id)) {
        // After a failed Create the object is deleted here only if it never got a window; the
        // caller receives null either way.
        if (panel->m_hWnd == nullptr)
            delete panel;
        return nullptr;
    }
    return panel;
}

template <typename Panel> ControlBarKindMaker PanelMaker(UINT style) {
    return [style](CFrameWnd* frame, CView*, WORD id) -> CControlBar* {
        return MakePanel<Panel>(frame, style, id);
    };
}

// The page the frame made takes the bar's view as its right-hand page.
template <typename Panel> ControlBarKindMaker LinkedPanelMaker(UINT style) {
    return [style](CFrameWnd* frame, CView* view, WORD id) -> CControlBar* {
        Panel* bar = MakePanel<Panel>(frame, style, id);
        // Without a page view the bar is still made and returned, just not linked.
        if (bar != nullptr && view != nullptr)
            bar->LinkToPage(view);
        return bar;
    };
}

} // namespace

void RegisterLevel2Runners(CommandRunnerSet& runners) {
    auto kinds = std::make_shared<std::vector<ControlBarKindRegistration>>();
    kinds->push_back(RegisterControlBarKind(kRightBarId, LinkedPanelMaker<CDlgToolBarRight>(kRightBarStyle)));
    kinds->push_back(RegisterControlBarKind(kLevel2RightBarId, PanelMaker<CLvl2Right>(kSideStyle)));
    // The level-2 page's instrument reaches the simple panel, whose page shows the extended quote.
    kinds->push_back(RegisterControlBarKind(kLevel2SimpleBarId, LinkedPanelMaker<CLvl2Simple>(kSideStyle)));
    kinds->push_back(RegisterControlBarKind(kLevel2BottomBarId, PanelMaker<CLvl2Bottom>(kBottomStyle)));
    runners.Keep([kinds] { kinds->clear(); });
}
