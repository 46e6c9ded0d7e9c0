#pragma once
// The caption help button that dialogs and property sheets share: the column left of the caption
// buttons counts as the button, and a press shows the window's help text from "HelpID.cfg" in a
// pinned data tip.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Whether a screen point lies in the 16-pixel column that ends 58 pixels left of the window's
// right edge, over the window's full height.
bool InCaptionHelpColumn(HWND hWnd, int x, int y);
// Looks the key ("[...]") up in "HelpID.cfg" of the settings folder ("这是什么?" when it has no
// text) and shows the text pinned at the screen point.
void ShowCaptionHelp(const CString& key, const CString& title, int x, int y);
