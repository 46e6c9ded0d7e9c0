#pragma once
// The base of the chat window's pop-ups: a skinned tool window owned by the chat window, built from
// its layout file when it is created, which sends its results to the chat window and is only
// hidden between uses.
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

class CChatPopup : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    // A hidden tool window owned by the chat window, which receives the pop-up's messages.
    bool CreatePopup(HWND chatWindow);
    void SetChatWindow(HWND chatWindow) { m_chatWindow = chatWindow; }
    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }
    bool IsShown() const;
    // Hidden while shown, else shown at the rectangle (screen coordinates) without taking the focus.
    void Toggle(const RECT& place);
    void Hide();

protected:
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual LPCSTR LayoutFile() const = 0;
    // After the controls are built.
    virtual void OnBuilt() {}
    // A message the pop-up handles itself before its controls; true when done.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        (void)message;
        (void)wParam;
        (void)lParam;
        return false;
    }

    DuiLib::CPaintManagerUI m_pm;
    HWND m_chatWindow = nullptr;
};

// The skin folder under the program folder, as every chat window uses it.
void UseChatSkinFolder();
// Builds a window's controls from its layout file and registers the receiver; false (and one log
// line) when the layout cannot be built.
bool BuildChatSkin(DuiLib::CPaintManagerUI& manager, HWND hwnd, LPCSTR layout, DuiLib::INotifyUI* receiver);
