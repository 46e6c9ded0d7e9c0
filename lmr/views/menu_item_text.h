#pragma once
// Finding a menu item by the text it shows: menus built from resources and completed from files
// find their anchors by caption, not by command id, because the filled items carry ids of their own.
#include "platform/base/cstring.h"

class CMenu;

// An item's text before the shortcut part, trimmed, its "&" marks kept.
CString MenuItemText(const CMenu* menu, int position);
// The caption an item shows: its text before the shortcut part, without "&" marks, trimmed.
CString MenuItemCaption(const CMenu* menu, int position);
// The position of the first item whose caption equals the text ignoring case (exact) or contains
// it; with recurse, a pop-up's own items are searched before the pop-up itself and the position
// found inside it is answered. -1 when none.
int FindMenuItemText(const CMenu* menu, const CString& text, bool exact, bool recurse);
// The pop-up among the menu's items whose caption equals the text ignoring case; null when none.
CMenu* FindSubMenuByText(const CMenu* menu, const CString& text);
