#pragma once
// Why a menu item shows greyed, as the command routing tells it: the update handler that greys it
// (and the class it belongs to), the update pass that greys a command no handler takes, or the code
// that built the menu with the item greyed.
#include "platform/window/window_api.h"

#include <string>

// The reason for the item of the command id in a menu the owner window shows.
std::string GreyedReason(HWND owner, UINT id);
