#include "lmr/frame/button_xp_menus.h"
#include "lmr/frame/popup_menus.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/uo_tools.h"
#include "common/controls/button_xp.h"
#include "common/controls/menu_xp.h"
#include "common/controls/zov_menu.h"
#include "common/messages/registered_messages.h"

namespace {

// The formula kind of the indicators.
constexpr BYTE kIndicatorFormula = 1;
constexpr WPARAM kDroppedIndicator = 4098;

void DropChosenIndicator(CWnd* frame, CMenu& menu, UINT chosen) {
    // The flat look keeps the item texts itself: the menu's own strings are empty by now.
    const CString text = CMenuItemInfoXP(menu.m_hMenu, chosen, false).text;
    CStringArray parts;
    if (CUOTools::SplitString(text, "\t", parts) < 2 || parts.GetSize() < 2)
        return;
    if (CExpression* formula = GetPublicData()->FindFormula(parts[1], kIndicatorFormula))
        frame->SendMessage(messages::CompileDragDataMessage(), kDroppedIndicator,
                           reinterpret_cast<LPARAM>(formula));
}

} // namespace

void RunButtonXPMenu(CButtonXP& button, int commandId) {
    CWnd* frame = GetActiveChildFrame();
    CRect below;
    button.GetWindowRect(&below);
    CZovMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildIndicatorMenu(&menu, static_cast<UINT>(commandId));
    if (commandId == CButtonXP::kMarketKindsMenu) {
        // The frame's own pop-up handling gives the menu its look; the choice is its command.
        menu.TrackPopupMenu(TPM_RIGHTBUTTON, below.left, below.bottom, frame);
        return;
    }
    if (frame == nullptr)
        return;
    CMenuXP::OnInitMenuPopup(menu.m_hMenu, true);
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, below.left, below.bottom, frame));
    if (chosen != 0)
        DropChosenIndicator(frame, menu, chosen);
}

void InstallButtonXPMenus() {
    CButtonXP::Menus() = &RunButtonXPMenu;
}
