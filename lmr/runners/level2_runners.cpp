#include "lmr/runners/level2_runners.h"

#include "lmr/ui/lvl2_panels.h"

#include "lmr/frame/control_bar_registry.h"

#include <memory>

namespace {

constexpr UINT kSideStyle =
    CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_HIDE_INPLACE | CDlgToolBarBase::kResizable;
constexpr UINT kBottomStyle =
    CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_HIDE_INPLACE | CDlgToolBarBase::kResizable;

template <typename Panel> ControlBarKindMaker PanelMaker(UINT style) {
    return [style](CFrameWnd* frame, CView*, WORD id) -> CControlBar* {
        auto* panel = new Panel;
        if (!panel->Create(frame, CDlgToolBarBase::kBarTemplateId, style, id)) {
            if (panel->m_hWnd == nullptr)
                delete panel;
            return nullptr;
        }
        return panel;
    };
}

} // namespace

void RegisterLevel2Runners(CommandRunnerSet& runners) {
    auto kinds = std::make_shared<std::vector<ControlBarKindRegistration>>();
    kinds->push_back(RegisterControlBarKind(kLevel2RightBarId, PanelMaker<CLvl2Right>(kSideStyle)));
    kinds->push_back(RegisterControlBarKind(kLevel2SimpleBarId, PanelMaker<CLvl2Simple>(kSideStyle)));
    kinds->push_back(RegisterControlBarKind(kLevel2BottomBarId, PanelMaker<CLvl2Bottom>(kBottomStyle)));
    runners.Keep([kinds] { kinds->clear(); });
}
