// The ways back to a hidden or minimised main window: a click on its tray icon, the tray icon's menu
// and a second start's show request, polled every second. Around them the tray icon's blink and the
// task-bar flashing with which other windows ask for the user's attention.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"
#include "platform/backend/sound_api.h"
#include "platform/base/resting_state.h"
#include "platform/window/flash_window.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_table.h"
#include "platform/window/notify_icon.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr UINT kTrayBlinkMillis = 300;
constexpr UINT kDefaultFlashCount = 10;

// The blink shows the icon every other step.
std::atomic<bool> g_trayIconLit{false};

const platform::RestingState kTrayBlinkState(
    "tray blink", [] { return g_trayIconLit ? std::string("icon lit") : std::string(); },
    [] { g_trayIconLit = false; });

platform::MenuTableItem TrayCommand(UINT id) {
    return platform::MenuTableItem(id, CommandCaption(id));
}

struct TrayMenuRegistrar {
    TrayMenuRegistrar() {
        using platform::MenuTableItem;
        platform::RegisterMenuTable(
            CMainFrame::kTrayMenuResource,
            {MenuTableItem("POPOPEN", {TrayCommand(kAvatarFlashingCommand), MenuTableItem::Separator(),
                                       TrayCommand(kMiniWindowCommand),
                                       TrayCommand(kRestoreMainWindowCommand), MenuTableItem::Separator(),
                                       TrayCommand(kCloseSettingsCommand), TrayCommand(kTrayExitCommand)})});
    }
};
const TrayMenuRegistrar kTrayMenuRegistrar;

// The application's main window back on screen: restored when minimised, else shown.
void ShowApplicationWindow() {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    main->ShowWindow(main->IsIconic() ? SW_RESTORE : SW_SHOW);
}

void FlashMainWindow(DWORD flags, UINT count, DWORD interval) {
    CWnd* main = AfxGetMainWnd();
    if (dynamic_cast<CMainFrame*>(main) == nullptr || main->m_hWnd == nullptr)
        return;
    FLASHWINFO flash{sizeof(FLASHWINFO), main->m_hWnd, flags, count, interval};
    ::FlashWindowEx(&flash);
}

} // namespace

LRESULT CMainFrame::OnTrayNotify(WPARAM, LPARAM lParam) {
    const auto mouse = static_cast<UINT>(lParam);
    if (mouse == WM_LBUTTONUP || mouse == WM_LBUTTONDBLCLK) {
        ShowApplicationWindow();
        StopFlashing();
        SetTrayBlink(FALSE);
        ::PlaySound(nullptr, nullptr, 0);
    } else if (mouse == WM_RBUTTONDOWN) {
        CMenu menu;
        if (!menu.LoadMenu(kTrayMenuResource))
            return 0;
        CMenu* popup = menu.GetSubMenu(0);
        if (GetPublicData()->m_iconFlashingOff != 0)
            popup->CheckMenuItem(kAvatarFlashingCommand, MF_BYCOMMAND | MF_CHECKED);
        SetForegroundWindow();
        POINT at{};
        ::GetCursorPos(&at);
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, AfxGetMainWnd());
    }
    return 0;
}

void CMainFrame::SetTrayBlink(BOOL on) {
    const UINT_PTR timer = reinterpret_cast<UINT_PTR>(this) + kTrayBlinkOffset;
    KillTimer(timer);
    if (on) {
        SetTimer(timer, kTrayBlinkMillis, nullptr);
        return;
    }
    g_trayIconLit = false;
    ShowTrayIconPicture(TRUE);
}

void CMainFrame::ToggleTrayIcon() {
    g_trayIconLit = !g_trayIconLit;
    ShowTrayIconPicture(g_trayIconLit ? TRUE : FALSE);
}

void CMainFrame::PollShowRequest() {
    CPublicData* settings = GetPublicData();
    const CString file = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
    CString value;
    if (!settings->ReadSetting("lmrshow", "show", &value, file, CString()) || std::atoi(value) == 0)
        return;
    settings->WriteSetting("lmrshow", "show", "0", file, CString());
    ShowApplicationWindow();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
    if (IsShuttingDown())
        return;
    CMDIFrameWnd::OnSize(nType, cx, cy);
    // The system of old told a minimised window by a width of 0.
    if (nType != SIZE_MINIMIZED && cx != 0)
        return;
    if (ReshowFloatingWindows)
        ReshowFloatingWindows();
    if (CWnd* mini = GetMiniWindow(); mini != nullptr && IsMiniWindowShown())
        mini->ShowWindow(SW_SHOW);
    if (ReshowVideoPlayer)
        ReshowVideoPlayer();
}

void CMainFrame::FlashTaskbarButton(UINT total, UINT interval) {
    const UINT count = total == 0 || interval == 0 ? kDefaultFlashCount : total / interval;
    FlashMainWindow(FLASHW_TRAY, count, interval);
}

void CMainFrame::StopFlashing() {
    FlashMainWindow(FLASHW_STOP, 0, 0);
}
