/*
 * Sorts virtual key codes into those withheld from the browser and the rest; the message form adds
 * the key-down test and the live Ctrl state.
 */
#include "lmr/info/web/browser_keys.h"

#include "lmr/views/frame_ctrl_letters.h"

#include "platform/window/input_api.h"

bool IsBrowserWithheldKey(UINT key, bool ctrlDown) {
    // VK_PRIOR to VK_DOWN is 0x21 to 0x28: paging, End, Home and the arrows.
    if ((key >= VK_F1 && key <= VK_F12) || (key >= VK_PRIOR && key <= VK_DOWN))
        return true;
    switch (key) {
    case VK_RETURN:
    case VK_DELETE:
    case VK_TAB:
    case VK_SPACE:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
        return true;
    default:
        return ctrlDown && IsFrameCtrlLetter(key);
    }
}

bool IsBrowserWithheldKeyDown(const MSG* msg) {
    return msg != nullptr && msg->message == WM_KEYDOWN &&
           IsBrowserWithheldKey(static_cast<UINT>(msg->wParam), ::GetKeyState(VK_CONTROL) < 0);
}
