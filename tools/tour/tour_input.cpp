#include "tools/tour/tour_input.h"

#include "platform/window/input_injection.h"

void ClickAt(POINT screen) {
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    platform::InjectMouse(WM_LBUTTONUP, screen);
}

void DoubleClickAt(POINT screen) {
    ClickAt(screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    platform::InjectMouse(WM_LBUTTONUP, screen);
}

void RightClickAt(POINT screen) {
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    platform::InjectMouse(WM_RBUTTONDOWN, screen);
    platform::InjectMouse(WM_RBUTTONUP, screen);
}

void PressKey(UINT vk) {
    platform::InjectKey(vk, true);
    platform::InjectKey(vk, false);
}

void TypeText(const std::string& gbk) {
    platform::InjectText(gbk);
}

std::string KeyName(UINT vk) {
    if (vk >= VK_F1 && vk <= VK_F12)
        return std::string("F").append(std::to_string(vk - VK_F1 + 1));
    switch (vk) {
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Esc";
    case VK_PRIOR:
        return "PageUp";
    case VK_NEXT:
        return "PageDown";
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    default:
        return std::string("key ").append(std::to_string(vk));
    }
}
