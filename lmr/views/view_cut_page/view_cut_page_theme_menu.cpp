// The theme pop-up of a K-line pane's theme button: the frame hears of it, the user picks one of
// the ten event themes, and the page draws again with the chosen one.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/event_theme.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"

namespace {
// Sub-code of the page frames' request message: the theme pop-up opens.
constexpr UINT kThemeMenuNotice = 137;
} // namespace

LRESULT CViewCutPage::OnThemeMenuMessage(WPARAM x, LPARAM y) {
    ShowThemeMenu(static_cast<int>(x), static_cast<int>(y));
    return 0;
}

void CViewCutPage::ShowThemeMenu(int x, int y) {
    if (CPageFrameBase* active = GetActiveChildFrame()) {
        const UINT message = messages::GetMainWindowMessage();
        active->SendMessage(message, message + kThemeMenuNotice, reinterpret_cast<LPARAM>("0&0"));
    }
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return;
    for (int i = 0; i < kEventThemeCount; ++i)
        popup.AppendMenu(MF_STRING, kFirstThemeCommand + i, CCutTechAnalysis::GetEventThemeName(i));
    popup.CheckMenuRadioItem(kFirstThemeCommand, kFirstThemeCommand + kEventThemeCount - 1,
                             kFirstThemeCommand + GetEventTheme(), MF_BYCOMMAND);
    const UINT chosen = TrackSkinnedPopupMenu(this, &popup, x, y, TPM_LEFTALIGN | TPM_RETURNCMD, 0);
    if (chosen < kFirstThemeCommand || chosen >= kFirstThemeCommand + kEventThemeCount)
        return;
    SetEventTheme(static_cast<int>(chosen - kFirstThemeCommand));
    RedrawAll(0, nullptr);
}
