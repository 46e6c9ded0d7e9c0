// The main window's close and the program's end. Closing either hides the program to the
// notification area or starts a short countdown that gives the quote server time to take the exit
// report; the shutdown then ends the helper programs, keeps the last page, the bars and the exit
// options and ends the process without the class library's own exit, which would wait on threads
// that never end.
#include "lmr/frame/api_compile.h"
#include "lmr/frame/app_start_services.h"
#include "lmr/frame/dialogs/dlg_close_note.h"
#include "lmr/frame/ext_control_bar_zov.h"
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/frame/started_processes.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/web_popup_hooks.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/close_callbacks.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/force_exit.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/formula/express_request.h"
#include "platform/window/notify_icon.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <cstdlib>

namespace {

// Options of the settings object that say what closing does.
constexpr int kHideToTrayOption = CDlgCloseNote::kMinimizeToTray;
constexpr int kMiniWindowOnHideOption = 26224;
constexpr int kFloatingWindowOnHideOption = 26225;
constexpr int kClosePromptOption = 26211;
// The prompt's own "不再提醒" in the application profile: "0" once the user asked not to be asked.
constexpr char kPromptSection[] = "关闭程序提示设置";
constexpr char kPromptKey[] = "Note";

// The folder of the user's formula sources, whose temporary files go at the end.
constexpr int kFormulaSourcesFolder = 46;

constexpr UINT kShutdownTickMillis = 100;
constexpr int kShutdownMostTicks = 30;

// The outside browser closes itself on this copy-data code.
constexpr ULONG_PTR kZundeBrowserCloseCode = 1;
// The chat program forgets the session and ends on this one, when the option lets it end with us.
constexpr ULONG_PTR kChatProgramExitCode = 1001;
// The formula library's own clean-up at the program's end.
constexpr int kFormulaExitRequest = 0x9D0;

CString UserSettingsPath() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}

bool OptionIsSet(int id) {
    const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(id);
    return option != nullptr && std::atoi(option->m_value) != 0;
}

void SendCopyDataCode(HWND window, ULONG_PTR code) {
    COPYDATASTRUCT data{};
    data.dwData = code;
    ::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

} // namespace

void CMainFrame::SaveWindowPlacement() {
    const CString file = UserSettingsPath();
    if (IsZoomed()) {
        WriteIniInt(kPlacementSection, "pos", 0, file);
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    WriteIniInt(kPlacementSection, "pos", 1, file);
    WriteIniInt(kPlacementSection, "top", rect.top, file);
    WriteIniInt(kPlacementSection, "bottom", rect.bottom, file);
    WriteIniInt(kPlacementSection, "left", rect.left, file);
    WriteIniInt(kPlacementSection, "right", rect.right, file);
}

void CMainFrame::HideToTray() {
    auto* pageFrame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (OptionIsSet(kMiniWindowOnHideOption) && pageFrame != nullptr)
        pageFrame->RunMenuCommand(kMiniWindowCommand, CommandSource{});
    if (OptionIsSet(kFloatingWindowOnHideOption) && HasNoFloatingWindows() && pageFrame != nullptr)
        pageFrame->RunMenuCommand(kFloatingWatchLayoutCommand, CommandSource{});
    // On a desktop without a tray a hidden window could not be found again: it goes to the task bar.
    ShowWindow(m_trayIconShown && platform::NotifyIconInTray(m_hWnd, kMainIconId) ? SW_HIDE : SW_MINIMIZE);
}

bool CMainFrame::ConfirmClose() {
    // A prompt that may not be asked leaves the stored choice to decide; without the option the
    // program closes as any window does.
    if (!OptionIsSet(kClosePromptOption) || m_directExit)
        return true;
    if (AfxGetApp()->GetProfileString(kPromptSection, kPromptKey, "1") == "0")
        return true;
    CDlgCloseNote prompt(this);
    return prompt.DoModal() == IDOK;
}

void CMainFrame::OnClose() {
    if (!IsProgramReady() || m_shutdownTicks >= 0)
        return;
    if (!m_directExit && OptionIsSet(kHideToTrayOption)) {
        HideToTray();
        return;
    }
    if (!ConfirmClose())
        return;
    // The prompt may just have chosen the notification area.
    if (!m_directExit && OptionIsSet(kHideToTrayOption)) {
        HideToTray();
        return;
    }
    SaveWindowPlacement();
    if (CPageFrameBase* pageFrame = GetActiveChildFrame(); pageFrame != nullptr && ExitReportSender)
        ExitReportSender(pageFrame);
    m_shutdownTicks = 0;
    SetTimer(reinterpret_cast<UINT_PTR>(this) + kShutdownTimerOffset, kShutdownTickMillis, nullptr);
}

bool CMainFrame::OnShutdownTick() {
    if (!IsLogoutAcknowledged() && ++m_shutdownTicks < kShutdownMostTicks)
        return false;
    KillTimer(reinterpret_cast<UINT_PTR>(this) + kShutdownTimerOffset);
    ShutDown();
    return true;
}

void CMainFrame::ShutDown() {
    EndStartedProcesses();
    ReleaseDataProviders();
    if (HWND browser = ::FindWindow(nullptr, kZundeBrowserTitle))
        SendCopyDataCode(browser, kZundeBrowserCloseCode);
    // The connection manager's timer carries the frame's own address.
    KillTimer(reinterpret_cast<UINT_PTR>(this));
    SaveLastPage();
    SaveDrawToolPosition();
    SetShuttingDown(true);
    SaveBarState();
    RunCloseCallbacks();
    ApplyExitOptions();
    if (auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp()))
        app->SaveExRightsMode();
    RemoveTrayIcon();
    if (GetWebPopupHooks().destroy)
        GetWebPopupHooks().destroy();
    // A browser helper started while the program ran would outlive it.
    EndBrowserHelpers();
    EndOwnProcess();
    // The process could not end itself: the window closes the ordinary way and the loop ends.
    ShowWindow(SW_HIDE);
    CMDIFrameWnd::OnClose();
}

void CMainFrame::EndOwnProcess() {
    ForceExitProcess();
}

void CMainFrame::ApplyExitOptions() {
    if (HWND chat = GetChatWindow();
        chat != nullptr && ReadIniIntDefault("QQ选项", "随客户端同步退出", 1, FilterMenuPath()) != 0)
        SendCopyDataCode(chat, kChatProgramExitCode);
    if (auto* trading = dynamic_cast<CExtControlBarZov*>(FindControlBar(&m_controlBars, kTradingDockBarId)))
        trading->CloseTradingProgram();
    if (GetApiCompile().IsLoaded()) {
        ExpressRequest request;
        request.Init(kFormulaExitRequest);
        request.owner = this;
        GetApiCompile().OpenExpress(kFormulaExitRequest, &request);
    }
    CUOTools::DeleteFilesMatching(GetUserPath(kFormulaSourcesFolder, 0), ".tmp");
    CUOTools::DeleteFilesMatching(GetAppPath(), ".klg");
}
