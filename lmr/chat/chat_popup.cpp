/*
 * Builds skinned windows from layout files and gives the pop-ups their showing, hiding and message
 * handling. CreatePopup leads to WM_CREATE, where the controls are built and OnBuilt runs; later
 * messages go to OnMessage first and to the skin when it returns false.
 */
#include "lmr/chat/chat_popup.h"

#include "platform/skin/dialog_builder.h"
#include "platform/skin/skin_log.h"
#include "platform/window/window_api.h"

void UseChatSkinFolder() {
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + "skin");
}

bool BuildChatSkin(DuiLib::CPaintManagerUI& manager, HWND hwnd, LPCSTR layout, DuiLib::INotifyUI* receiver) {
    UseChatSkinFolder();
    manager.Init(hwnd);
    DuiLib::CDialogBuilder builder;
    if (!manager.AttachDialog(builder.Create(layout, nullptr, &manager))) {
        DuiLib::SkinLog("%s: %s", layout, builder.GetLastErrorMessage().GetString());
        return false;
    }
    // Registered only after a successful build, so a failed one leaves no receiver behind.
    manager.AddNotifier(receiver);
    return true;
}

bool CChatPopup::CreatePopup(HWND chatWindow) {
    // Stored before Create, because WM_CREATE and with it OnBuilt run inside that call.
    m_chatWindow = chatWindow;
    return Create(chatWindow, "", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0) != nullptr;
}

bool CChatPopup::IsShown() const {
    return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd);
}

void CChatPopup::Toggle(const RECT& place) {
    if (IsShown()) {
        Hide();
        return;
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CChatPopup::Hide() {
    if (m_hWnd != nullptr)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT CChatPopup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Answering WM_CREATE with -1 makes Windows give up the window, so CreatePopup returns
        // false when the layout fails.
        if (!BuildChatSkin(m_pm, m_hWnd, LayoutFile(), this))
            return -1;
        OnBuilt();
        return 0;
    }
    if (OnMessage(message, wParam, lParam))
        return 0;
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}
