#pragma once
// Context menus of windows that are not frames are greyed and enabled by the same update handlers
// the frame runs for its own menus: UpdateMenuItemsState asks the chosen window's handlers for the
// items of a menu before it is shown, through the command-state object CCmdUIEx.
#include "platform/window/cmd_ui.h"

class CMenu;
class CWnd;

class CCmdUIEx : public CCmdUI {
public:
    // A menu item (not a sub-menu, within the item count) by its position, or a control, which
    // hands the focus on to the next control of its dialog before it is disabled.
    void Enable(BOOL bOn = TRUE) override;
};

// With allItems every item with a command is updated (an item whose command nobody handles is
// greyed) and every sub-menu likewise; without it only the last item. Nothing without a target or
// a menu.
void UpdateMenuItemsState(CMenu* menu, CWnd* target, BOOL allItems);
