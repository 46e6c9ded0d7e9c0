// The main window's periodic work, all on the user-interface thread: the delayed start of the
// formula library's timed alarms and stock selection, the poll of a second start's show request,
// the advert pop-ups, the pre-open and device checks, the tray icon's blink, the hiding behind the
// outside browser and the shutdown countdown. Timer ids are the frame's address plus a small number, so two
// frames never share one.
#include "lmr/frame/api_compile.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_workers.h"
#include "lmr/frame/web_popup_hooks.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/formula/express_request.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <string>

namespace {

constexpr UINT_PTR kDelayedStartOffset = 102;
constexpr UINT kDelayedStartMillis = 60000;
constexpr UINT kShowRequestMillis = 1000;
constexpr UINT_PTR kAdvertOffset = 10;
constexpr UINT_PTR kFixedLinkOffset = 11;
constexpr UINT kMillisPerSecond = 1000;
constexpr UINT kDeviceCheckMillis = 600000;
constexpr UINT kMillisPerMinute = 60000;
constexpr int kAdvertDefaultSeconds = 180;
constexpr int kFixedLinkDefaultMinutes = 60;
// The fixed links shown at most: 地址1 and 地址2.
constexpr int kFixedLinksShown = 2;

// The formula library's timed alarms and stock selection, started a minute after the program.
constexpr int kTimedAlarmsRequest = 0x990;
constexpr int kTimedSelectionRequest = 0x9B0;
constexpr int kTimedStartMark = 3;

CString AdvertFile() {
    return GetUserPath(kUserPathUserSettings, 0) + "Adinfo.ini";
}

// A downloaded address opens only as a web page: anything else could name a program or a file.
void OpenAdvert(CWnd* owner, const CString& address, const CString& key) {
    if (!CMainFrame::AdvertOpener || (!address.IsEmpty() && !IsOpenableWebAddress(address)))
        return;
    CMainFrame::AdvertOpener(owner, address, key);
}

void SendTimedStart(CWnd* owner, const char* key, int requestType) {
    if (ReadIniIntDefault("选项", key, 0, GetAdvanceFileCfgPath()) == 0 || !GetApiCompile().IsLoaded())
        return;
    ExpressRequest request;
    request.Init(requestType);
    request.owner = owner;
    request.further[2] = kTimedStartMark;
    GetApiCompile().OpenExpress(requestType, &request);
}

} // namespace

void CMainFrame::StartFrameTimers() {
    const UINT_PTR self = reinterpret_cast<UINT_PTR>(this);
    SetTimer(self + kShowRequestOffset, kShowRequestMillis, nullptr);
    const int advertSeconds = ReadIniIntDefault("弹窗连接", "时间", kAdvertDefaultSeconds, AdvertFile());
    SetTimer(self + kAdvertOffset, static_cast<UINT>(advertSeconds) * kMillisPerSecond, nullptr);
    SetTimer(self + kDeviceCheckOffset, kDeviceCheckMillis, nullptr);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    const UINT_PTR self = reinterpret_cast<UINT_PTR>(this);
    if (nIDEvent == self + kStartTimerOffset) {
        KillTimer(nIDEvent);
        SetTimer(self + kDelayedStartOffset, kDelayedStartMillis, nullptr);
        return;
    }
    if (nIDEvent == self + kDelayedStartOffset) {
        KillTimer(nIDEvent);
        SendTimedStart(this, "自动启动预警", kTimedAlarmsRequest);
        SendTimedStart(this, "自动启动选股", kTimedSelectionRequest);
        return;
    }
    if (nIDEvent == kHideBehindBrowserTimer) {
        HWND browser = ::FindWindow(nullptr, kZundeBrowserTitle);
        if (browser != nullptr && ::IsWindowVisible(browser)) {
            KillTimer(nIDEvent);
            if (CWnd* main = AfxGetMainWnd())
                main->ShowWindow(SW_HIDE);
        }
        return;
    }
    // A shutdown that could not end the process has closed the frame: nothing of it is left to run.
    if (nIDEvent == self + kShutdownTimerOffset && OnShutdownTick())
        return;
    if (nIDEvent == self + kShowRequestOffset)
        PollShowRequest();
    else if (nIDEvent == self + kAdvertOffset)
        OnAdvertTimer();
    else if (nIDEvent == self + kFixedLinkOffset)
        OnFixedLinkTimer();
    else if (nIDEvent == self + kTrayBlinkOffset)
        ToggleTrayIcon();
    else if (nIDEvent == self + kPreOpenOffset)
        OnPreOpenTimer();
    else if (nIDEvent == self + kDeviceCheckOffset)
        CheckSessionDevice();
    CMDIFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnAdvertTimer() {
    const CString file = AdvertFile();
    if (!ReadIniStringDefault("弹窗连接", "个数", "", file).IsEmpty())
        OpenAdvert(this, CString(), CString());
    const UINT_PTR self = reinterpret_cast<UINT_PTR>(this);
    KillTimer(self + kAdvertOffset);
    const int minutes = ReadIniIntDefault("固定链接", "时间", kFixedLinkDefaultMinutes, file);
    SetTimer(self + kFixedLinkOffset, static_cast<UINT>(minutes) * kMillisPerMinute, nullptr);
}

LRESULT CMainFrame::OnShowHotSpot(WPARAM, LPARAM lParam) {
    CString key;
    key.Format("%d", static_cast<int>(lParam));
    const CString address = ReadIniStringDefault("热点", key, "", AdvertFile());
    if (!address.IsEmpty())
        OpenAdvert(this, address, key);
    if (m_workers)
        m_workers->HotSpotAnswered();
    return 1;
}

LRESULT CMainFrame::OnShowWebPopup(WPARAM wParam, LPARAM) {
    const WebPopupHooks& hooks = GetWebPopupHooks();
    if (wParam != 0 && hooks.showIfMade)
        hooks.showIfMade(reinterpret_cast<LPCSTR>(wParam));
    return 0;
}

void CMainFrame::OnFixedLinkTimer() {
    if (m_fixedLinksShown >= kFixedLinksShown) {
        KillTimer(reinterpret_cast<UINT_PTR>(this) + kFixedLinkOffset);
        return;
    }
    ++m_fixedLinksShown;
    CString key;
    key.Format("地址%d", m_fixedLinksShown);
    const CString address = ReadIniStringDefault("固定链接", key, "", AdvertFile());
    if (!address.IsEmpty())
        OpenAdvert(this, address, key);
}
