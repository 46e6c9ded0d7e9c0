#include "lmr/frame/keyboard_wizard.h"

#include "lmr/frame/api_compile.h"

#include "common/formula/express_request.h"
#include "platform/window/input_api.h"
#include "platform/window/wnd.h"

namespace {

constexpr int kKeyboardWizardRequest = 0x600;
constexpr int kOpenShown = 5;
constexpr DWORD kAtLowerEdge = ExpressWindowPos::KeepRight | ExpressWindowPos::KeepBottom;
constexpr DWORD kOwnRectangle = ExpressWindowPos::KeepLeft | ExpressWindowPos::KeepTop;
// The function keys F1 to F24.
constexpr WPARAM kLastFunctionKey = VK_F1 + 23;

bool HeldDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Keys the windows use themselves: arrows and the editing block, Enter, Backspace, Esc, Tab, Shift,
// the Windows keys and the function keys.
bool IsWindowKey(WPARAM key) {
    return (key >= 33 && key <= 47) || (key >= 12 && key <= 20) || key == 13 || key == 8 || key == 27 ||
           key == 9 || key == 16 || key == 42 || key == 91 || key == 92 ||
           (key >= VK_F1 && key <= kLastFunctionKey);
}

// Characters the pages take as keys, and control characters; 0 asks for an empty wizard.
bool IsRefusedCharacter(WPARAM character) {
    return (character >= 1 && character < 0x20) || character == 0x7F || character == '*' ||
           character == '+' || character == '-' || character == '/';
}

// The typed character of the message, or false when it opens no wizard; a number-pad key is its
// digit from here on.
bool TypedCharacter(MSG* message, char* typed) {
    if (message->message == WM_KEYDOWN) {
        if (IsWindowKey(message->wParam))
            return false;
        if (message->wParam >= VK_NUMPAD0 && message->wParam <= VK_NUMPAD9)
            message->wParam -= VK_NUMPAD0 - '0';
    } else if (IsRefusedCharacter(message->wParam)) {
        return false;
    }
    *typed = static_cast<char>(message->wParam);
    return true;
}

// The checks every variant makes, then the wizard with the placement the variant filled.
template <typename Place> INT_PTR StartWizard(CWnd* window, MSG* message, int value, Place place) {
    if (window == nullptr || message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_CHAR))
        return 0;
    if (HeldDown(VK_MENU) || HeldDown(VK_SHIFT) || HeldDown(VK_CONTROL) || !GetApiCompile().IsLoaded())
        return 0;
    char text[2] = {};
    if (!TypedCharacter(message, &text[0]))
        return 0;
    return OpenKeyboardWizard(text, place(), value);
}

} // namespace

ExpressWindowPos* PlaceWizardAtLowerEdge(CWnd* window, ExpressWindowPos* placement) {
    window->GetWindowRect(&placement->rect);
    placement->rect.top = placement->rect.bottom;
    placement->window = window;
    placement->flags |= kAtLowerEdge;
    return placement;
}

INT_PTR OpenKeyboardWizard(const char* text, ExpressWindowPos* placement, int value) {
    ExpressRequest request;
    request.Init(kKeyboardWizardRequest);
    request.data = &text;
    request.owner = placement;
    request.args[0] = value;
    return CallFormulaExpress(kOpenShown, &request);
}

INT_PTR CallFormulaExpress(int code, ExpressRequest* request) {
    return GetApiCompile().IsLoaded() ? GetApiCompile().OpenExpress(code, request) : 0;
}

INT_PTR StartKeyboardWizardWithValue(CWnd* window, MSG* message, int value) {
    ExpressWindowPos placement;
    placement.Init();
    return StartWizard(window, message, value, [&] { return PlaceWizardAtLowerEdge(window, &placement); });
}

INT_PTR StartKeyboardWizardOnChar(CWnd* window, MSG* message) {
    return StartKeyboardWizardWithValue(window, message, 0);
}

INT_PTR StartKeyboardWizardAt(CWnd* window, MSG* message, ExpressWindowPos* placement) {
    if (placement == nullptr)
        return 0;
    return StartWizard(window, message, 0, [&] {
        window->GetWindowRect(&placement->rect);
        if (placement->flags & (kAtLowerEdge | kOwnRectangle))
            placement->rect.top = placement->rect.bottom;
        placement->window = window;
        return placement;
    });
}
