#pragma once
// Input as a user gives it, queued for the program's loop to take: clicks at points of the screen,
// keys to the window that has the keyboard, text typed through the input method.
#include "platform/window/window_api.h"

#include <string>

void ClickAt(POINT screen);
void DoubleClickAt(POINT screen);
void RightClickAt(POINT screen);
void PressKey(UINT vk);
void TypeText(const std::string& gbk);
// The name a key goes by in the report ("F5", "PageDown").
std::string KeyName(UINT vk);
