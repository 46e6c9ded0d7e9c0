// What the main window puts up around its pages when it is created: the hot keys, its icons, the
// status bar at its foot, the strip of button groups along its top and the icon in the notification
// area.
#include "lmr/chart/framework/his_main_wnd_slot.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_workers.h"
#include "lmr/frame/main_title_strip.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/page_tab_manager.h"

#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/program_utilities.h"
#include "common/controls/status_message_params.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/frame_ids.h"
#include "platform/window/hot_keys.h"
#include "platform/window/input_api.h"
#include "platform/window/notify_icon.h"
#include "platform/window/win_thread.h"

#include <cstdlib>
#include <cstring>

namespace {

// The program's own name, the main window's resource string.
constexpr UINT kProgramNameString = 128;
constexpr char kTrayTip[] = "Lumora财经";
// The page of the hypertext title.
constexpr char kHypertextTitlePage[] = "title.htm";
constexpr char kCaptionPrefixSection[] = "CLIENT_TITLE";
constexpr char kCaptionPrefixKey[] = "PREFIX_TITLE";
constexpr UINT kEveryModifier = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
// The quick-hide option: the key in the low 16 bits, Shift, Ctrl and Alt in bits 16, 17 and 18.
constexpr int kQuickHideOption = 26228;
constexpr UINT kQuickHideShiftBit = 1u << 16;
constexpr UINT kQuickHideCtrlBit = 1u << 17;
constexpr UINT kQuickHideAltBit = 1u << 18;
// The options of the status-bar message: its most lines, and its scroll interval (0 keeps the one
// in force).
constexpr int kStatusMessageLinesOption = 26175;
constexpr int kStatusMessageIntervalOption = 26176;
// The period of automatic page turning; a turning page starts over to take a changed period.
constexpr int kAutoPageTurnOption = 26165;

struct HotKeyChord {
    UINT modifiers;
    UINT key;
};

// The quick-hide chord of the option's value; a bare F11 would take the key from every window, so it
// needs Ctrl.
HotKeyChord QuickHideChord(const ZovSettingProperty* option) {
    if (option == nullptr)
        return {MOD_CONTROL, VK_F11};
    const auto value = static_cast<UINT>(std::strtoul(option->m_value, nullptr, 10));
    HotKeyChord chord{0, value & 0xFFFF};
    if (value & kQuickHideShiftBit)
        chord.modifiers |= MOD_SHIFT;
    if (value & kQuickHideCtrlBit)
        chord.modifiers |= MOD_CONTROL;
    if (value & kQuickHideAltBit)
        chord.modifiers |= MOD_ALT;
    if (chord.modifiers == 0 && chord.key == VK_F11)
        chord.modifiers = MOD_CONTROL;
    return chord;
}

// The notification-area record as the system of old knew it.
constexpr DWORD kTrayRecordSize = 508;

// The record that names the window's icon in the notification area, with the flags of what else it
// carries.
NOTIFYICONDATA TrayRecord(HWND window, UINT flags) {
    NOTIFYICONDATA data{};
    data.cbSize = kTrayRecordSize;
    data.hWnd = window;
    data.uID = CMainFrame::kMainIconId;
    data.uFlags = flags;
    return data;
}

} // namespace

void UpdateTrayState(float state) {
    CMainFrame* frame = GetMainFrameObject();
    if (frame != nullptr && frame->GetStatusBar() != nullptr && TrayStateSink)
        TrayStateSink(state);
}

CString CMainFrame::GetVersionName() {
    CString programName;
    programName.LoadString(kProgramNameString);
    return ReadIniStringDefault("主程序版本名称", "版本名称", programName, GetAdvanceFileCfgPath());
}

void CMainFrame::ApplyVersionName(BOOL setCaption) {
    m_titleText = GetVersionName();
    if (setCaption)
        ShowCaption(TRUE);
}

void CMainFrame::SetPrefixTitle(const CString& prefix) {
    if (prefix.IsEmpty() || prefix == m_prefixTitle)
        return;
    m_prefixTitle = prefix;
    WriteIniString(kCaptionPrefixSection, kCaptionPrefixKey, prefix, ProgramProfileFile());
    ShowCaption(TRUE);
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    SetTitle(m_titleText);
    ShowCaption(bAddToTitle);
}

void CMainFrame::ShowCaption(BOOL withSubTitle) {
    CString caption = m_prefixTitle + m_titleText;
    // Only the program's main window, once it is one, shows a page frame's subtitle.
    const CPageFrameBase* frame = withSubTitle && AfxGetMainWnd() == this ? GetActiveChildFrame() : nullptr;
    if (frame != nullptr && !frame->GetSubTitle().IsEmpty())
        caption += " - " + frame->GetSubTitle();
    CString shown;
    GetWindowText(shown);
    if (shown == caption)
        return;
    SendMessage(WM_SETTEXT, kOwnCaptionText, reinterpret_cast<LPARAM>(caption.GetString()));
    // The skinned title row draws the caption inside the menu bar, which paints only when told.
    if (m_menuControlBar != nullptr && m_menuControlBar->m_hWnd != nullptr)
        m_menuControlBar->InvalidateRect(nullptr, FALSE);
}

BOOL CMainFrame::InitFrameDecorations() {
    ApplyVersionName(TRUE);
    SetPrefixTitle(ReadIniText(kCaptionPrefixSection, kCaptionPrefixKey, "", ProgramProfileFile()));
    RegisterHotKeys();
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kMainIconId))) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    if (!CreateFrameBars())
        return FALSE;
    // The hypertext title bar is an installation's choice; without it the tool bar row alone
    // carries the button groups.
    if (ReadIniIntDefault("选项", "是否使用超文本标题条", 0, FilterMenuPath()) != 0)
        m_titleStrip.reset(MakeMainTitleStrip(this));
    RecalcLayout();
    return TRUE;
}

void CMainFrame::ReloadHypertextTitle() {
    if (m_titleStrip != nullptr && ::IsWindow(m_titleStrip->m_hWnd))
        m_titleStrip->SendMessage(kNavigateTitlePanelMessage, 0,
                                  reinterpret_cast<LPARAM>(kHypertextTitlePage));
}

void CMainFrame::RegisterHotKeys() {
    ::RegisterHotKey(m_hWnd, kHotKeyAlwaysOnTop, kEveryModifier, VK_F9);
    ::RegisterHotKey(m_hWnd, kHotKeyReservedA, kEveryModifier, VK_F10);
    ::RegisterHotKey(m_hWnd, kHotKeyReservedB, kEveryModifier, VK_HOME);
    ::UnregisterHotKey(m_hWnd, kHotKeyQuickHide);
    const HotKeyChord quickHide = QuickHideChord(GetPublicData()->FindSettingProperty(kQuickHideOption));
    ::RegisterHotKey(m_hWnd, kHotKeyQuickHide, quickHide.modifiers, quickHide.key);
    ApplyStatusMessageOptions();
    RestartAutoPageTurn();
}

void CMainFrame::RestartAutoPageTurn() {
    const ZovSettingProperty* period = GetPublicData()->FindSettingProperty(kAutoPageTurnOption);
    if (period == nullptr || std::atoi(period->m_value) == 0)
        return;
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    // A page that does not turn stays still: the option is only the period.
    if (page == nullptr || !::IsWindow(page->m_hWnd) || !page->IsAutoPageChanging())
        return;
    page->SetAutoPageChange(0);
    page->SetAutoPageChange(1);
}

void CMainFrame::ApplyStatusMessageOptions() {
    CPublicData* settings = GetPublicData();
    if (const ZovSettingProperty* lines = settings->FindSettingProperty(kStatusMessageLinesOption))
        SetStatusMessageLines(static_cast<WORD>(std::atoi(lines->m_value)));
    if (const ZovSettingProperty* interval = settings->FindSettingProperty(kStatusMessageIntervalOption))
        if (const int milliseconds = std::atoi(interval->m_value); milliseconds != 0)
            SetStatusMessageInterval(static_cast<WORD>(milliseconds));
}

void CMainFrame::AddTrayIcon() {
    NOTIFYICONDATA data = TrayRecord(m_hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    data.uCallbackMessage = CMainFrame::kTrayCallbackMessage;
    data.hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kMainIconId));
    std::strncpy(data.szTip, kTrayTip, sizeof(data.szTip) - 1);
    m_trayIconShown = Shell_NotifyIcon(NIM_ADD, &data);
    if (data.hIcon != nullptr)
        DestroyIcon(data.hIcon);
}

void CMainFrame::ShowTrayIconPicture(BOOL withIcon) {
    if (!m_trayIconShown)
        return;
    NOTIFYICONDATA data = TrayRecord(m_hWnd, NIF_ICON);
    data.hIcon = withIcon ? ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kMainIconId)) : nullptr;
    Shell_NotifyIcon(NIM_MODIFY, &data);
    if (data.hIcon != nullptr)
        DestroyIcon(data.hIcon);
}

void CMainFrame::RemoveTrayIcon() {
    if (!m_trayIconShown)
        return;
    NOTIFYICONDATA data = TrayRecord(m_hWnd, 0);
    Shell_NotifyIcon(NIM_DELETE, &data);
    m_trayIconShown = FALSE;
}

void CMainFrame::OnDestroy() {
    // The workers post to this window: they end before it goes.
    m_workers.reset();
    if (PageTabManager* tabs = PageTabs.Get())
        tabs->DetachFromMainFrame();
    RemoveTrayIcon();
    // The history-day window is owned by this one and keeps its place as it goes.
    DestroyHisMainWnd();
    ReleaseAllControlBars(&m_controlBars, TRUE);
    CMDIFrameWnd::OnDestroy();
}
