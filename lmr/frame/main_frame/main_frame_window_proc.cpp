// What the main window's own procedure decides before the class library sees a message: the caption
// text changes only when the program itself sets it, the caption's activation is painted once per
// change, the caption style follows the maximised state, and the end of the desktop session (or a
// request to end the program) runs the shutdown.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/settings/public_data.h"

#include "common/controls/menu_xp.h"
#include "common/messages/registered_messages.h"
#include "platform/window/window_api.h"

namespace {

// The first option word's bit that keeps the caption whatever the window's state.
constexpr DWORD kKeepCaptionOption = 0x100;
constexpr UINT kQuietNoticeMessage = 30167;
constexpr UINT kDrawToolPlacedMessage = 30225;

} // namespace

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::ActiveTabChangedMessage() || message == messages::ActiveTabRightUpMessage()) {
        PageTabManager* tabs = PageTabs.Get();
        return tabs != nullptr ? tabs->OnTabNotice(message, wParam, lParam) : 0;
    }
    switch (message) {
    case WM_SETTEXT:
        if (wParam != kOwnCaptionText)
            return 0;
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        ShutDown();
        return 1;
    case WM_GETMINMAXINFO:
        return OnGetMinMaxInfoMessage(wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        return 0;
    // Notices of other windows that need nothing here: the drawing-tool place they announce is the
    // docking bar's to keep, and the frame carries none.
    case kQuietNoticeMessage:
    case kDrawToolPlacedMessage:
        return 0;
    case WM_NCACTIVATE:
        return OnNcActivateMessage(wParam);
    case WM_NCCALCSIZE:
        return OnNcCalcSizeMessage(wParam, lParam);
    default:
        break;
    }
    if (!CMenuXP::IsMenuMessage(message))
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    return CMenuXP::RouteMenuMessage(m_hWnd, message, wParam, lParam,
                                     [&] { return CMDIFrameWnd::WindowProc(message, wParam, lParam); });
}

LRESULT CMainFrame::OnGetMinMaxInfoMessage(WPARAM wParam, LPARAM lParam) {
    if (IsShuttingDown())
        return 0;
    CMDIFrameWnd::WindowProc(WM_GETMINMAXINFO, wParam, lParam);
    if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam))
        info->ptMinTrackSize.y = 0;
    // The skinned title row is the caption whatever the window's size.
    if (GetPublicData()->TestOptionBits(kKeepCaptionOption, 0) == 0 && !HasSkinnedTitleRow()) {
        const DWORD style = GetStyle();
        if (IsZoomed() && (style & WS_CAPTION) != WS_CAPTION)
            ModifyStyle(0, WS_CAPTION);
        else if (!IsZoomed() && !IsIconic() && (style & WS_CAPTION) == WS_CAPTION)
            ModifyStyle(WS_CAPTION, 0);
    }
    return 0;
}

LRESULT CMainFrame::OnNcActivateMessage(WPARAM wParam) {
    const BOOL active = IsWindowEnabled() && wParam != 0 ? TRUE : FALSE;
    if (active == m_lastActivation)
        return 1;
    if (CMDIChildWnd* child = MDIGetActive(); child != nullptr && child != static_cast<CWnd*>(this)) {
        child->SendMessage(WM_NCACTIVATE, active, 0);
        child->SendMessage(WM_NCPAINT, 0, 0);
    }
    m_lastActivation = active;
    SendMessage(WM_NCPAINT, 0, 0);
    return 1;
}
