// Commands that change what the main window shows around the pages: the tool bar, the status and
// news bars, the page tabs, the favourites bar, the right information bar, full screen, and the
// tray menu's restore, mini window, exit, exit settings and avatar flashing. The bars and windows
// of higher folders are reached through what the program installs; a command that finds none of
// them does nothing.
#include "lmr/frame/dlg_change_icon.h"
#include "lmr/frame/dlg_close_note.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/frame_option_bits.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/status_dialog_bar.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/zov_message_box.h"
#include "common/messages/registered_messages.h"
#include "platform/window/control_bar.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

namespace {
constexpr UINT kMainToolBarCommand = 29796;
constexpr UINT kNewsBarCommand = 29798;
constexpr UINT kStatusBarCommand = 29799;
constexpr UINT kFavouritesBarCommand = 29884;
constexpr UINT kProgramIconCommand = 29934;
constexpr UINT kRightInfoCommand = 29974;
constexpr UINT kTipOfTheDayCommand = 30020;
constexpr UINT kMiniWindowCommand = 30083;
constexpr UINT kCloseSettingsCommand = 30096;
// The main tool bar is the docking bar that carries its command's id.
constexpr UINT kMainToolBarId = kMainToolBarCommand;
// The profile value of the news bar: the show command it was left with.
constexpr char kNewsBarSection[] = "system";
constexpr char kNewsBarKey[] = "滚动条是否显示";
// The feature-use report of the mini window.
constexpr UINT kMiniWindowUseReport = 123;
constexpr char kMiniWindowUseText[] = "3&0";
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

// The status bar of the main frame, null without either.
CStatusDialogBar* WindowCommandStatusBar() {
    CMainFrame* main = GetMainFrameObject();
    return main != nullptr ? main->GetStatusBar() : nullptr;
}

void ToggleMainToolBar() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    if (CControlBar* bar = main->GetControlBar(kMainToolBarId))
        main->ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
}

// The news bar lives in the status bar: both must be there. The profile keeps the show command.
void ToggleNewsBar() {
    CWnd* news = GetScrollNewsBar();
    CStatusDialogBar* status = WindowCommandStatusBar();
    if (news == nullptr || status == nullptr || status->GetContent() == nullptr)
        return;
    const int show = news->IsWindowVisible() ? SW_HIDE : SW_SHOW;
    news->ShowWindow(show);
    status->RelayoutStatusWindow();
    AfxGetApp()->WriteProfileInt(kNewsBarSection, kNewsBarKey, show);
}

// A favourites bar that already showed is hidden; a hidden or new one is shown.
void ToggleFavouritesBar() {
    CWnd* existing = GetFavoritesToolBar(FALSE);
    CWnd* bar = existing != nullptr ? existing : GetFavoritesToolBar(TRUE);
    if (bar == nullptr)
        return;
    const bool hide = existing != nullptr && existing->IsWindowVisible();
    ShowFavoritesToolBar(-1, hide ? SW_HIDE : SW_SHOW, 1);
}

// The wish for the right information bar follows whether it shows.
void ToggleRightInfo(CViewCutPage* page) {
    if (page == nullptr)
        return;
    CPublicData* settings = GetPublicData();
    const bool show = settings->TestOptionBits(kRightInfoShownOption, 0) == 0;
    if (show)
        settings->SetOptionBits(kRightInfoShownOption | kRightInfoWantedOption, 0);
    else
        settings->ClearOptionBits(kRightInfoShownOption | kRightInfoWantedOption, 0);
    page->ShowRightInfoPanel(show ? 1 : 0, 1, 0);
}

void ShowMiniWindowFromMenu() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    main->ShowMiniWindow();
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr || active->m_hWnd == nullptr)
        return;
    const UINT message = messages::GetMainWindowMessage();
    active->SendMessage(message, message + kMiniWindowUseReport,
                        reinterpret_cast<LPARAM>(kMiniWindowUseText));
}

void RunTipOfTheDay() {
    if (auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp()))
        app->ShowTipOfTheDay();
}

// The close settings as the tray menu opens them; false when the user cancelled.
bool EditCloseSettings(CWnd* parent) {
    CDlgCloseNote dialog(parent);
    dialog.m_settingsForm = 1;
    return dialog.DoModal() != IDCANCEL;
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

int CUOChildFrame::RunWindowCommand(UINT id) {
    switch (id) {
    case kMainToolBarCommand:
        ToggleMainToolBar();
        return 1;
    case kNewsBarCommand:
        ToggleNewsBar();
        return 1;
    case kFavouritesBarCommand:
        ToggleFavouritesBar();
        return 1;
    case kProgramIconCommand: {
        CDlgChangeIcon dialog(this);
        dialog.DoModal();
        return 1;
    }
    case kRightInfoCommand:
        ToggleRightInfo(GetCurrentPage());
        return 1;
    case kTipOfTheDayCommand:
        RunTipOfTheDay();
        return 1;
    case kMiniWindowCommand:
        ShowMiniWindowFromMenu();
        return 1;
    case kCloseSettingsCommand:
        return EditCloseSettings(this) ? 1 : -1;
    default:
        break;
    }
    if (id == kStatusBarCommand) {
        if (CMainFrame* main = GetMainFrameObject(); main != nullptr && main->GetStatusBar() != nullptr)
            main->GetStatusBar()->ShowOrHide(-1);
        return 1;
    }
    if (id == kPageTabsCommand) {
        // The tab-group window that follows the switch comes with the workspace tabs.
        if (GetMainFrameObject() != nullptr)
            GetPublicData()->m_windowStyle.SetShowWindowTab(-1);
        return 1;
    }
    if (id == kExitCommand) {
        ExitDirectly();
        return 1;
    }
    if (id == kAvatarFlashingCommand) {
        ToggleAvatarFlashing();
        return 1;
    }
    if (id == kFullScreenCommand) {
        ToggleFullScreen(this);
        if (CStatusDialogBar* status = WindowCommandStatusBar())
            status->RelayoutStatusWindow();
        return 1;
    }
    if (id == kRestoreMainWindowCommand) {
        if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr)
            main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOWNA);
        return 1;
    }
    return 0;
}
