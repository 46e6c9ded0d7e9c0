#pragma once
// The keys a walk presses, by the names its step list gives them.
#include "platform/window/window_api.h"

#include <string>
#include <vector>

struct WalkKey {
    const char* name;
    UINT vk;
};

// F1-F12, Enter, Esc, the arrows, PageUp/PageDown, Home/End, +/- (keypad and main keys), Tab and
// the editing keys.
const std::vector<WalkKey>& WalkKeys();
// 0 for a name the list does not hold.
UINT WalkKeyCode(const std::string& name);
