// The status bar's connection menu: the channels of the main connection manager and the commands
// over all of them.
#include "lmr/ui/uo_status_wnd.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"

namespace {
constexpr int kAllChannels = -1;
} // namespace

void CUOStatusWnd::ShowConnectionMenu(CPoint point, CWnd* owner) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    CCommDataManager& manager = GetCommDataManager();
    CMenu menu;
    manager.BuildConnectionMenu(&menu, 0, TRUE);
    const UINT chosen = TrackSkinnedPopupMenu(owner != nullptr ? owner : frame, &menu, point.x, point.y,
                                              TPM_LEFTALIGN | TPM_RETURNCMD, 0);
    switch (chosen) {
    case 0:
        return;
    case kConnectionMenuDisconnectAll:
        manager.SetChannelTimer(FALSE, kAllChannels, TRUE);
        manager.ConnectOrDisconnect(kAllChannels);
        return;
    case kConnectionMenuSettings:
        frame->SendMessage(WM_COMMAND, kCommSettingsCommand);
        return;
    case kConnectionMenuReconnectAll:
        frame->SendMessage(WM_COMMAND, kReconnectCommand);
        return;
    default:
        break;
    }
    // A channel or one of its servers; the operator may keep the user on the servers given.
    if (ReadIniIntDefault("选项", "是否允许切换地址", 1, FilterMenuPath()) == 0)
        return;
    CString server;
    menu.GetMenuString(chosen, server, MF_BYCOMMAND);
    manager.SetChannelTimer(FALSE, static_cast<int>(chosen & 0x0F), FALSE);
    manager.ConnectOrDisconnect(static_cast<int>(chosen), server);
}
