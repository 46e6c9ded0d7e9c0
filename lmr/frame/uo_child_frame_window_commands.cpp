// Commands that change what the main window shows around the pages: full screen and the tray
// menu's restore. The bars, tabs and tray entries the other commands of this family act on are not
// part of the program yet; their commands end without effect until they are.
#include "lmr/frame/frame_option_bits.h"
#include "lmr/frame/main_frame.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"

#include "common/controls/zov_message_box.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

namespace {
constexpr UINT kFullScreenCommand = 29996;
constexpr UINT kRestoreMainWindowCommand = 30081;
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
} // namespace

bool CUOChildFrame::RunWindowCommand(UINT id) {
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
