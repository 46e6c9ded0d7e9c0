#include "lmr/frame/keyboard_wizard.h"

#include "lmr/frame/api_compile.h"

#include "common/formula/express_request.h"
#include "platform/window/input_api.h"
#include "platform/window/wnd.h"

#include <cstdio>

namespace {

constexpr int kKeyboardWizardRequest = 0x600;
constexpr int kOpenShown = 5;

bool HeldDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Keys of a key-down message that are not typed text: navigation and editing keys, the modifier and
// Windows keys, the multiply and divide keys and the function keys.
bool IsWizardKeyDown(UINT key) {
    if ((key >= 33 && key <= 47) || (key >= 12 && key <= 20) || (key >= 112 && key <= 135))
        return false;
    for (UINT control : {13u, 8u, 27u, 9u, 16u, 42u, 47u, 91u, 92u})
        if (key == control)
            return false;
    return true;
}

} // namespace

INT_PTR OpenKeyboardWizardUnder(CWnd* window, char key, int mode) {
    CApiCompile& library = GetApiCompile();
    if (!library.IsLoaded())
        return 0;
    ExpressWindowPos placement;
    placement.Init();
    window->GetWindowRect(&placement.rect);
    placement.rect.top = placement.rect.bottom;
    placement.window = window;
    placement.flags |= ExpressWindowPos::KeepRight | ExpressWindowPos::KeepBottom;
    const char typed[2] = {key, 0};
    const char* text = typed;
    ExpressRequest request;
    request.Init(kKeyboardWizardRequest);
    request.data = &text;
    request.owner = &placement;
    request.args[0] = mode;
    return library.OpenExpress(kOpenShown, &request);
}

INT_PTR StartKeyboardWizardOnChar(HWND window, MSG* message) {
    if (window == nullptr || message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_CHAR))
        return 0;
    if (HeldDown(VK_MENU) || HeldDown(VK_SHIFT) || HeldDown(VK_CONTROL) || !GetApiCompile().IsLoaded())
        return 0;
    if (message->message == WM_KEYDOWN) {
        if (!IsWizardKeyDown(static_cast<UINT>(message->wParam)))
            return 0;
        // The number pad's digits are typed as the digits themselves.
        if (message->wParam >= 96 && message->wParam <= 105)
            message->wParam -= 48;
    }
    CWnd* owner = CWnd::FromHandle(window);
    if (owner == nullptr)
        return 0;
    return OpenKeyboardWizardUnder(owner, static_cast<char>(message->wParam), 0);
}
