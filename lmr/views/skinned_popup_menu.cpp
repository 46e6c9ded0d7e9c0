#include "lmr/views/skinned_popup_menu.h"

#include "platform/window/message_api.h"

namespace {
// The command of the last tracked menu; a menu tracked from inside another one overwrites it.
UINT g_skinnedMenuResult = 0;
} // namespace

UINT TrackSkinnedPopupMenu(CWnd* owner, CMenu* menu, int x, int y, UINT trackFlags, int /*menuStyle*/) {
    if (owner == nullptr || menu == nullptr || menu->GetSafeHmenu() == nullptr)
        return 0;
    // Bits of the skinned look the plain menu does not know (its animations) are ignored by it.
    g_skinnedMenuResult = static_cast<UINT>(
        ::TrackPopupMenu(menu->GetSafeHmenu(), trackFlags | TPM_RETURNCMD, x, y, 0, owner->GetSafeHwnd(), nullptr));
    if (g_skinnedMenuResult != 0 && (trackFlags & (TPM_RETURNCMD | TPM_NONOTIFY)) == 0)
        owner->PostMessage(WM_COMMAND, g_skinnedMenuResult, 0);
    return g_skinnedMenuResult;
}
