#include "lmr/tools/trading/trading_bar_key.h"

#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "platform/window/message_box.h"

CDlgToolBarInfoXiaDan* FindTradingBar() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return nullptr;
    auto* bar = dynamic_cast<CDlgToolBarInfoXiaDan*>(FindControlBar(main->GetBarMap(), kTradingDockBarId));
    return HasLiveWindow(bar) ? bar : nullptr;
}

CControlBar* MakeTradingBarOnFrame(CFrameWnd* main, UINT barId) {
    auto* frame = dynamic_cast<CMainFrame*>(main);
    return frame != nullptr ? CreateControlBar(frame->GetBarMap(), frame, nullptr, static_cast<WORD>(barId))
                            : nullptr;
}

bool CheckTradingLogin(HWND questionOwner, CWnd* loginTarget) {
    if (IsTradingAccountLoggedIn())
        return true;
    if (::MessageBox(questionOwner, "您还未登录账号,是否先行登录", "提示", MB_YESNO | MB_ICONQUESTION) ==
            IDYES &&
        loginTarget != nullptr)
        loginTarget->SendMessage(WM_COMMAND, kUserLoginCommand, 0);
    return false;
}

void ToggleTradingBarByKey() {
    CDlgToolBarInfoXiaDan* shown = FindTradingBar();
    const bool hiding = shown != nullptr && shown->IsWindowVisible();
    if (ToggleTradingBar(&MakeTradingBarOnFrame) != CommandResult::Taken || hiding)
        return;
    CDlgToolBarInfoXiaDan* bar = FindTradingBar();
    if (bar == nullptr)
        return;
    CheckTradingLogin(bar->m_hWnd, GetActiveChildFrame());
    bar->ShowTradingProgram();
}
