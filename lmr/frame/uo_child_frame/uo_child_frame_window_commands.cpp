// Commands that change what the main window shows around the pages: the tool bar, the status and
// news bars, the page tabs, the right information bar, full screen, and the tray menu's restore,
// exit, exit settings and avatar flashing. The favourites bar, the tray menu's mini window and the
// tip of the day belong to higher folders: their commands are the runners registered for them. A
// command that finds none of the bars it acts on does nothing.
#include "lmr/frame/dialogs/dlg_change_icon.h"
#include "lmr/frame/dialogs/dlg_close_note.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/zov_message_box.h"
#include "common/messages/main_window_text.h"
#include "common/messages/registered_messages.h"
#include "platform/window/control_bar.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

namespace {
// The profile value of the news bar: the show command it was left with.
constexpr char kNewsBarSection[] = "system";
constexpr char kNewsBarKey[] = "滚动条是否显示";
constexpr DWORD kFullScreenStyle = 0x80880000;
constexpr DWORD kWindowedStyle = 0x00CF0000;
// The library's flag that offers not to ask again.
constexpr UINT kOfferNotToAskAgain = 0x2000000;

// The frame's own bits of the low style word (the caption that names the page among them), which
// the full screen's window styles would otherwise wipe.
DWORD FrameOwnStyle(CWnd* main) {
    return main->GetStyle() & 0xFFFF;
}

CommandResult ToggleFullScreen(const CommandContext& context) {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr)
        return CommandResult::Taken;
    CPublicData* settings = GetPublicData();
    if (settings->TestOptionBits(kFullScreenOption, 0) == 0) {
        ZovMessageBox(context.frame != nullptr ? context.frame->m_hWnd : nullptr,
                      "将切换到全屏状态。\n可用Alt+Enter组合键或是单击左下角的“菜单”返回到非全屏状态!",
                      "提示", MB_ICONWARNING | kOfferNotToAskAgain, 0, FALSE, "切换到全屏状态");
        settings->SetOptionBits(kFullScreenOption, 0);
        ::SetWindowLong(main->m_hWnd, GWL_STYLE, static_cast<LONG>(kFullScreenStyle | FrameOwnStyle(main)));
        main->ShowWindow(SW_SHOWMAXIMIZED);
    } else {
        settings->ClearOptionBits(kFullScreenOption, 0);
        // A frame that draws its own caption comes back without the system's, as it was made.
        DWORD windowed = kWindowedStyle;
        if (const auto* frame = dynamic_cast<CMainFrame*>(main); frame != nullptr && frame->DrawsOwnCaption())
            windowed &= ~static_cast<DWORD>(WS_CAPTION);
        ::SetWindowLong(main->m_hWnd, GWL_STYLE, static_cast<LONG>(windowed | FrameOwnStyle(main)));
        main->ShowWindow(SW_SHOWNORMAL);
        main->ShowWindow(SW_SHOWMAXIMIZED);
    }
    if (CMainFrame* frame = GetMainFrameObject(); frame != nullptr && frame->GetStatusBar() != nullptr)
        frame->GetStatusBar()->RelayoutStatusWindow();
    return CommandResult::Taken;
}

// The status bar of the main frame, null without either.
CDlgToolBarStatus* WindowCommandStatusBar() {
    CMainFrame* main = GetMainFrameObject();
    return main != nullptr ? main->GetStatusBar() : nullptr;
}

CommandResult ToggleMainToolBar(const CommandContext&) {
    CMainFrame* main = GetMainFrameObject();
    if (main != nullptr && main->m_hWnd != nullptr)
        // The main tool bar is the docking bar that carries its command's id.
        if (CControlBar* bar = main->GetControlBar(kMainToolBarCommand))
            main->ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
    return CommandResult::Taken;
}

// The news bar shows or hides; when it sits in the status bar, that lays out again. The profile
// keeps the show command.
CommandResult ToggleNewsBar(const CommandContext&) {
    CWnd* news = GetScrollNewsBar();
    if (news == nullptr)
        return CommandResult::Taken;
    const int show = news->IsWindowVisible() ? SW_HIDE : SW_SHOW;
    news->ShowWindow(show);
    if (CDlgToolBarStatus* status = WindowCommandStatusBar();
        status != nullptr && status->GetContent() != nullptr)
        status->RelayoutStatusWindow();
    AfxGetApp()->WriteProfileInt(kNewsBarSection, kNewsBarKey, show);
    return CommandResult::Taken;
}

CommandResult ToggleStatusBar(const CommandContext&) {
    if (CDlgToolBarStatus* status = WindowCommandStatusBar())
        status->ShowOrHide(-1);
    return CommandResult::Taken;
}

// The tab-group window that follows the switch comes with the workspace tabs.
CommandResult TogglePageTabs(const CommandContext&) {
    if (GetMainFrameObject() != nullptr)
        GetPublicData()->m_windowStyle.SetShowWindowTab(-1);
    return CommandResult::Taken;
}

CommandResult ChangeProgramIcon(const CommandContext& context) {
    CDlgChangeIcon dialog(context.frame);
    dialog.DoModal();
    return CommandResult::Taken;
}

// The wish for the right information bar follows whether it shows.
CommandResult ToggleRightInfo(const CommandContext& context) {
    if (context.page == nullptr)
        return CommandResult::Taken;
    CPublicData* settings = GetPublicData();
    const bool show = settings->TestOptionBits(kRightInfoShownOption, 0) == 0;
    if (show)
        settings->SetOptionBits(kRightInfoShownOption | kRightInfoWantedOption, 0);
    else
        settings->ClearOptionBits(kRightInfoShownOption | kRightInfoWantedOption, 0);
    context.page->ShowRightInfoPanel(show ? 1 : 0, 1, 0);
    return CommandResult::Taken;
}

CommandResult ToggleInfoTree(const CommandContext&) {
    ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, -1, InfoTreeShowing::OpenSelectedItem);
    return CommandResult::Taken;
}

// The tab strip's tree toggle reads the tree file again as it shows or hides the bar.
CommandResult ToggleInfoTreeRefreshed(const CommandContext&) {
    if (CDlgToolBarInfoTree* bar =
            ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, -1, InfoTreeShowing::OpenSelectedItem))
        bar->LoadTreeFromIni(bar->GetInfoTree(), kInfoTreeFileName, nullptr);
    return CommandResult::Taken;
}

CommandResult RestoreMainWindow(const CommandContext&) {
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr)
        main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOWNA);
    return CommandResult::Taken;
}

// The tray menu's exit: the main window closes as it does for the user, told that the exit is
// direct.
CommandResult ExitDirectly(const CommandContext&) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return CommandResult::Taken;
    main->SetDirectExit(TRUE);
    main->SendMessage(WM_CLOSE);
    if (GetMainFrameObject() == main)
        main->SetDirectExit(FALSE);
    return CommandResult::Taken;
}

// The close settings as the tray menu opens them.
CommandResult EditCloseSettings(const CommandContext& context) {
    CDlgCloseNote dialog(context.frame);
    dialog.m_settingsForm = 1;
    return dialog.DoModal() != IDCANCEL ? CommandResult::Taken : CommandResult::Cancelled;
}

// The avatar-flashing switch: 1 turns flashing off. The main window flashes only for its chat
// view, which is not part of the program yet, so there is no flashing to stop.
CommandResult ToggleAvatarFlashing(const CommandContext&) {
    CPublicData* settings = GetPublicData();
    settings->m_iconFlashingOff = settings->m_iconFlashingOff == 1 ? 0 : 1;
    // The user settings folder is made when it is missing, so the choice is kept in a fresh folder too.
    WriteIniInt("FLASHING", "FLASHING", settings->m_iconFlashingOff,
                GetUserPath(kUserPathUserSettings, 0) + "FLASHING.ini");
    return CommandResult::Taken;
}

constexpr FrameCommand kWindowCommands[] = {
    {kMainToolBarCommand, kMainToolBarCommand, &ToggleMainToolBar},
    {kNewsBarCommand, kNewsBarCommand, &ToggleNewsBar},
    {kStatusBarCommand, kStatusBarCommand, &ToggleStatusBar},
    {kPageTabsCommand, kPageTabsCommand, &TogglePageTabs},
    {kProgramIconCommand, kProgramIconCommand, &ChangeProgramIcon},
    {kRightInfoCommand, kRightInfoCommand, &ToggleRightInfo},
    {kInfoTreeCommand, kInfoTreeCommand, &ToggleInfoTree},
    {kInfoTreeBarCommand, kInfoTreeBarCommand, &ToggleInfoTreeRefreshed},
    {kFullScreenCommand, kFullScreenCommand, &ToggleFullScreen},
    {kRestoreMainWindowCommand, kRestoreMainWindowCommand, &RestoreMainWindow},
    {kTrayExitCommand, kTrayExitCommand, &ExitDirectly},
    {kCloseSettingsCommand, kCloseSettingsCommand, &EditCloseSettings},
    {kAvatarFlashingCommand, kAvatarFlashingCommand, &ToggleAvatarFlashing},
};
} // namespace

std::span<const FrameCommand> WindowCommands() {
    return kWindowCommands;
}

void ReportFeatureUse(UINT subCode, const char* text) {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr || active->m_hWnd == nullptr)
        return;
    messages::SendMainWindowText(active->m_hWnd, subCode, text);
}
