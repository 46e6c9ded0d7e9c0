#include "lmr/frame/keyboard_wizard.h"

#include "lmr/frame/api_compile.h"

#include "common/formula/express_request.h"
#include "platform/window/input_api.h"
#include "platform/window/wnd.h"

namespace {

constexpr int kKeyboardWizardRequest = 0x600;
constexpr int kOpenShown = 5;
// The function keys F1 to F24.
constexpr WPARAM kLastFunctionKey = VK_F1 + 23;

bool HeldDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Keys of a key-down message that are not typed text: navigation and editing keys, Enter, Backspace,
// Esc, Tab, the modifier and Windows keys, the multiply and divide keys and the function keys.
bool IsWindowKey(WPARAM key) {
    return (key >= 33 && key <= 47) || (key >= 12 && key <= 20) || key == 13 || key == 8 || key == 27 ||
           key == 9 || key == 16 || key == 42 || key == 91 || key == 92 ||
           (key >= VK_F1 && key <= kLastFunctionKey);
}

// A character message is screened as the character it is, not as a key: control characters and the
// characters the pages take as keys ('*', '+', '-', '/') open nothing; 0 asks for an empty wizard.
bool IsRefusedCharacter(WPARAM character) {
    return (character >= 1 && character < 0x20) || character == 0x7F || character == '*' ||
           character == '+' || character == '-' || character == '/';
}

} // namespace

INT_PTR CallFormulaExpress(int code, ExpressRequest* request) {
    return GetApiCompile().IsLoaded() ? GetApiCompile().OpenExpress(code, request) : 0;
}

INT_PTR OpenKeyboardWizardUnder(CWnd* window, char key, int mode) {
    return OpenKeyboardWizardFor(window, window, ExpressWindowPos::KeepRight | ExpressWindowPos::KeepBottom,
                                 key, mode);
}

INT_PTR OpenKeyboardWizardFor(CWnd* under, CWnd* owner, DWORD keepEdges, char key, int mode) {
    if (under == nullptr || !GetApiCompile().IsLoaded())
        return 0;
    ExpressWindowPos placement;
    placement.Init();
    under->GetWindowRect(&placement.rect);
    placement.rect.top = placement.rect.bottom;
    placement.window = owner;
    placement.flags |= keepEdges;
    const char typed[2] = {key, 0};
    const char* text = typed;
    ExpressRequest request;
    request.Init(kKeyboardWizardRequest);
    request.data = &text;
    request.owner = &placement;
    request.args[0] = mode;
    return CallFormulaExpress(kOpenShown, &request);
}

INT_PTR StartKeyboardWizardOnChar(HWND window, MSG* message) {
    if (window == nullptr || message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_CHAR))
        return 0;
    if (HeldDown(VK_MENU) || HeldDown(VK_SHIFT) || HeldDown(VK_CONTROL) || !GetApiCompile().IsLoaded())
        return 0;
    if (message->message == WM_KEYDOWN) {
        if (IsWindowKey(message->wParam))
            return 0;
        if (message->wParam >= VK_NUMPAD0 && message->wParam <= VK_NUMPAD9)
            message->wParam -= VK_NUMPAD0 - '0';
    } else if (IsRefusedCharacter(message->wParam)) {
        return 0;
    }
    return OpenKeyboardWizardUnder(CWnd::FromHandle(window), static_cast<char>(message->wParam), 0);
}
