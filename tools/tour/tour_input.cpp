/*
 * Each gesture takes one of two routes: while a display is set, the whole gesture is handed to it;
 * otherwise it is split into mouse and key events injected in the order a hand makes them. The
 * route is looked up at each call, so a change through DriveThrough applies from the next gesture.
 */
#include "tools/tour/tour_input.h"

#include "tools/tour/tour_display.h"

#include "platform/window/input_injection.h"

namespace {

constexpr int kDragMoves = 4;

// Borrowed, not owned: the display must outlive its use here, or be replaced through DriveThrough
// before it goes.
TourDisplay* g_display = nullptr;

} // namespace

void DriveThrough(TourDisplay* display) {
    g_display = display;
}

TourDisplay* DrivenDisplay() {
    return g_display;
}

void ClickAt(POINT screen) {
    if (g_display != nullptr)
        return g_display->Click(screen);
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    platform::InjectMouse(WM_LBUTTONUP, screen);
}

void DoubleClickAt(POINT screen) {
    if (g_display != nullptr)
        return g_display->DoubleClick(screen);
    // The first click brings the pointer to the point, so the second press needs no move of its
    // own.
    ClickAt(screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    platform::InjectMouse(WM_LBUTTONUP, screen);
}

void RightClickAt(POINT screen) {
    if (g_display != nullptr)
        return g_display->RightClick(screen);
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    platform::InjectMouse(WM_RBUTTONDOWN, screen);
    platform::InjectMouse(WM_RBUTTONUP, screen);
}

void DragFromTo(POINT from, POINT to) {
    if (g_display != nullptr)
        return g_display->Drag(from, to);
    platform::InjectMouse(WM_MOUSEMOVE, from);
    platform::InjectMouse(WM_LBUTTONDOWN, from);
    // Multiplying before dividing makes the last move land exactly on the end point: x from 10 to
    // 20 goes 12, 15, 17, 20.
    for (int move = 1; move <= kDragMoves; ++move)
        platform::InjectMouse(WM_MOUSEMOVE, {from.x + (to.x - from.x) * move / kDragMoves,
                                             from.y + (to.y - from.y) * move / kDragMoves});
    platform::InjectMouse(WM_LBUTTONUP, to);
}

void WheelAt(POINT screen, int delta) {
    if (g_display != nullptr)
        return g_display->Wheel(screen, delta);
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    platform::InjectMouse(WM_MOUSEWHEEL, screen, delta);
}

void PressKey(UINT vk) {
    if (g_display != nullptr)
        return g_display->Key(vk);
    platform::InjectKey(vk, true);
    platform::InjectKey(vk, false);
}

void PressChord(UINT modifier, UINT vk) {
    if (g_display != nullptr)
        return g_display->Chord(modifier, vk);
    platform::InjectKey(modifier, true);
    // No display is set by now, so PressKey injects too, and its press and release fall while the
    // modifier is down.
    PressKey(vk);
    platform::InjectKey(modifier, false);
}

void TypeText(const std::string& gbk) {
    if (g_display != nullptr)
        return g_display->Type(gbk);
    platform::InjectText(gbk);
}

std::string KeyName(UINT vk) {
    // The function key codes are consecutive: VK_F5 - VK_F1 + 1 gives "F5".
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
        // Other keys show their decimal code: 65 gives "key 65".
        return std::string("key ").append(std::to_string(vk));
    }
}
