#include "lmr/info/web/browser_keys.h"

#include "platform/window/input_api.h"

bool IsBrowserWithheldKey(UINT key, bool ctrlDown) {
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
    case 'F':
    case 'S':
    case 'Z':
    case 'R':
    case 'M':
    case 'G':
    case 'P':
    case 'Y':
        return ctrlDown;
    default:
        return false;
    }
}

bool IsBrowserWithheldKeyDown(const MSG* msg) {
    return msg != nullptr && msg->message == WM_KEYDOWN &&
           IsBrowserWithheldKey(static_cast<UINT>(msg->wParam), ::GetKeyState(VK_CONTROL) < 0);
}
