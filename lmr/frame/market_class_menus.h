#pragma once
// The market classifications of the frame range: a sub-menu whose first item carries one of their
// ids is emptied and refilled with the market items of its class or exchange when its parent menu
// opens. While no market of it is there the sub-menu holds its greyed placeholder, so that it fills
// once the server has sent the markets.
#include "platform/base/win_types.h"

class CCmdUI;

// Whether the id is a market classification's.
bool IsMarketClassMenuCommand(UINT id);
// Refills the sub-menu of the update's entry; nothing for an update of an item itself.
void RefillMarketClassMenu(CCmdUI* pCmdUI);
