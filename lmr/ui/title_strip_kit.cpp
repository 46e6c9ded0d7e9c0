#include "lmr/ui/title_strip_kit.h"

#include "lmr/ui/main_frm_top_title.h"

#include <memory>

ButtonStripKit TitleStripKit() {
    ButtonStripKit kit;
    kit.make = [](CWnd* parent, const ButtonStripSpec& spec, UINT templateId, UINT style, UINT id) -> CWnd* {
        auto strip = std::make_unique<CMainFrmTopTitle>(spec.group, spec.layout, spec.source, spec.panelX,
                                                        spec.panelY, spec.noLeftWidth);
        if (parent == nullptr || !strip->Create(parent, templateId, style | WS_VISIBLE, id))
            return nullptr;
        // The holder destroys its strips' windows; each strip then goes with its window.
        strip->m_bAutoDelete = TRUE;
        return strip.release();
    };
    kit.preferredRect = [](CWnd* strip) {
        const auto* title = dynamic_cast<CMainFrmTopTitle*>(strip);
        return title != nullptr ? title->GetPreferredRect() : CRect(0, 0, 0, 0);
    };
    kit.updateLinkedGroup = [](CWnd* strip, int number, UINT command, CWnd* owner) {
        if (auto* title = dynamic_cast<CMainFrmTopTitle*>(strip))
            title->UpdateLinkedGroup(owner, number, command);
    };
    kit.reload = [](CWnd* strip) {
        if (dynamic_cast<CMainFrmTopTitle*>(strip) != nullptr)
            strip->SendMessage(CMainFrmTopTitle::kReloadButtonsMessage, 0, 0);
    };
    return kit;
}
