#pragma once
// The keys of the main menu's commands: each key written once, with the text its menu item shows at
// its right. The frame's accelerator table is made from the keys the frame translates itself; the
// others are the pages' own keys (F10, Esc, Del) or chords the frame's key filter handles (Ctrl+X),
// which the menu names all the same.
#include "platform/base/cstring.h"
#include "platform/window/accelerators.h"

#include <span>

struct MenuKey {
    UINT command;
    // The accelerator entry's key flags and key; 0 flags for a key the menu only names.
    BYTE fVirt;
    WORD key;
    // The text behind the tab of the menu item; null for a second key of the same command.
    const char* text;
};

std::span<const MenuKey> MainMenuKeys();
// The text the item of the command shows at its right, "" when it has no key.
const char* MainMenuKeyText(UINT command);
// The caption with its key behind a tab, as the main menu shows the command.
CString MainMenuItemText(UINT command, const char* caption);
// A new accelerator table of the keys the frame translates; the caller destroys it.
HACCEL CreateMainMenuAccelerators();
