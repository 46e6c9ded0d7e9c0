// Commands that change what the main window shows around the pages: the status bar, the page-tab
// switch, full screen, and the tray menu's restore, exit and avatar flashing. The tool bars, the
// news and favourites bars, the right information bar, the mini window and the dialogs the other
// commands of this family act on are not part of the program yet; their commands end without effect
// until they are.
#include "lmr/frame/frame_option_bits.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"

#include "lmr/frame/status_dialog_bar.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/zov_message_box.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

namespace {
constexpr UINT kStatusBarCommand = 29799;
constexpr UINT kPageTabsCommand = 29802;
constexpr UINT kFullScreenCommand = 29996;
constexpr UINT kRestoreMainWindowCommand = 30081;
constexpr UINT kExitCommand = 30082;
constexpr UINT kAvatarFlashingCommand = 30098;
constexpr DWORD kFullScreenStyle = 0x80880000;
constexpr DWORD kWindowedStyle = 0x00CF0000;
// The library's flag that offers not to ask again.
constexpr UINT kOfferNotToAskAgain = 0x2000000;

void ToggleFullScreen(CWnd* owner) {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    CPublicData* settings = GetPublicData();
    if (settings->TestOptionBits(kFullScreenOption, 0) == 0) {
        ZovMessageBox(owner->m_hWnd,
                      "将切换到全屏状态。\n可用Alt+Enter组合键或是单击左下角的“菜单”返回到非全屏状态!",
                      "提示", MB_ICONWARNING | kOfferNotToAskAgain, 0, FALSE, "切换到全屏状态");
        settings->SetOptionBits(kFullScreenOption, 0);
        ::SetWindowLong(main->m_hWnd, GWL_STYLE, static_cast<LONG>(kFullScreenStyle));
        main->ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    settings->ClearOptionBits(kFullScreenOption, 0);
    ::SetWindowLong(main->m_hWnd, GWL_STYLE, static_cast<LONG>(kWindowedStyle));
    main->ShowWindow(SW_SHOWNORMAL);
    main->ShowWindow(SW_SHOWMAXIMIZED);
}
// The avatar-flashing switch: 1 turns flashing off. The main window flashes only for its chat
// view, which is not part of the program yet, so there is no flashing to stop.
void ToggleAvatarFlashing() {
    CPublicData* settings = GetPublicData();
    settings->m_iconFlashingOff = settings->m_iconFlashingOff == 1 ? 0 : 1;
    // The user settings folder is made when it is missing, so the choice is kept in a fresh folder too.
    WriteIniInt("FLASHING", "FLASHING", settings->m_iconFlashingOff,
                GetUserPath(kUserPathUserSettings, 0) + "FLASHING.ini");
}

// The tray menu's exit: the main window closes as it does for the user, told that the exit is
// direct.
void ExitDirectly() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    main->SetDirectExit(TRUE);
    main->SendMessage(WM_CLOSE);
    if (GetMainFrameObject() == main)
        main->SetDirectExit(FALSE);
}
} // namespace

bool CUOChildFrame::RunWindowCommand(UINT id) {
    if (id == kStatusBarCommand) {
        if (CMainFrame* main = GetMainFrameObject(); main != nullptr && main->GetStatusBar() != nullptr)
            main->GetStatusBar()->ShowOrHide(-1);
        return true;
    }
    if (id == kPageTabsCommand) {
        // The tab-group window that follows the switch comes with the workspace tabs.
        if (GetMainFrameObject() != nullptr)
            GetPublicData()->m_windowStyle.SetShowWindowTab(-1);
        return true;
    }
    if (id == kExitCommand) {
        ExitDirectly();
        return true;
    }
    if (id == kAvatarFlashingCommand) {
        ToggleAvatarFlashing();
        return true;
    }
    if (id == kFullScreenCommand) {
        ToggleFullScreen(this);
        return true;
    }
    if (id == kRestoreMainWindowCommand) {
        if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr)
            main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOWNA);
        return true;
    }
    return false;
}
