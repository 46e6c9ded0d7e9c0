#pragma once
// Input as a user gives it, queued for the program's loop to take: clicks at points of the screen,
// keys to the window that has the keyboard, text typed through the input method. On the headless
// display it is injected into the window system as the display reports input; the tour at a desktop
// sends it through the desktop (X events), and takes its pictures there too.
#include "platform/window/window_api.h"

#include <string>

class TourDisplay;

// The desktop the input goes to from now on; null, as at first, for the headless display.
void DriveThrough(TourDisplay* display);
TourDisplay* DrivenDisplay();

void ClickAt(POINT screen);
void DoubleClickAt(POINT screen);
void RightClickAt(POINT screen);
// The left button pressed at from, moved to to, released there.
void DragFromTo(POINT from, POINT to);
// The wheel turned over the point, WHEEL_DELTA a notch, positive away from the user.
void WheelAt(POINT screen, int delta);
void PressKey(UINT vk);
// The key pressed with the modifier (VK_CONTROL, VK_MENU, VK_SHIFT) held.
void PressChord(UINT modifier, UINT vk);
void TypeText(const std::string& gbk);
// The name a key goes by in the report ("F5", "PageDown").
std::string KeyName(UINT vk);
