#include "tools/walk/walk_plant.h"

#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/win_styles.h"

#include <string>

namespace {

constexpr const char* kPlantedClass = "LmrWalkPlanted";
constexpr int kFaultyButton = 3;
// Above everything and over most of the screen, with buttons that fill it: nearly every click meant
// for the windows below lands on it, so a walk of any seed meets its fault soon, whatever else the
// program shows.
constexpr RECT kPlace{60, 60, 1860, 1020};
constexpr int kButtonGap = 10;
constexpr int kButtonWidth = 580;
constexpr int kButtonHeight = 880;

// Read through a pointer the compiler cannot see freed, so that it keeps the read.
int ReadFreed() {
    auto* values = new int[4]{1, 2, 3, 4};
    int* volatile freed = values;
    delete[] values;
    return freed[2];
}

LRESULT CALLBACK PlantedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kFaultyButton && HIWORD(wParam) == BN_CLICKED) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, ReadFreed());
        return 0;
    }
    // It stays up for the walk to find.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND ShowPlantedWindow() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &PlantedProc;
    windowClass.lpszClassName = kPlantedClass;
    RegisterClass(&windowClass);
    const HWND window = CreateWindowEx(
        WS_EX_TOPMOST, kPlantedClass, "planted", WS_POPUP | WS_CAPTION | WS_VISIBLE, kPlace.left, kPlace.top,
        kPlace.right - kPlace.left, kPlace.bottom - kPlace.top, nullptr, nullptr, nullptr, nullptr);
    for (int id = 1; id <= kFaultyButton; ++id)
        CreateWindowEx(0, "Button", std::to_string(id).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       kButtonGap + (id - 1) * (kButtonWidth + kButtonGap), kButtonGap, kButtonWidth,
                       kButtonHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                       nullptr);
    return window;
}
