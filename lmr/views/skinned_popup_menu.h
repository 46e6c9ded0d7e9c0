#pragma once
// Every context and drop-down menu of the program opens through one call: the menu is tracked at a
// screen point for its owner and the chosen command comes back to the caller; unless the flags ask
// for the command only (TPM_RETURNCMD) or for silence (TPM_NONOTIFY), the owner also receives it as
// a WM_COMMAND, as a tracked menu's owner does.
#include "platform/window/menu.h"
#include "platform/window/wnd.h"

// The chosen command id, 0 when the menu is dismissed or cannot be shown (no owner, no menu).
UINT TrackSkinnedPopupMenu(CWnd* owner, CMenu* menu, int x, int y, UINT trackFlags, int menuStyle);
