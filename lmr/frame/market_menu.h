#pragma once
// The market menus: the items that open a market class's, an exchange's or a group's reports, one per
// kind of the descriptors collected, named by the kinds and carrying the kinds' command ids. The
// main menu's market pop-ups and the report pages' market buttons share them.
#include "platform/base/win_types.h"

class CMenu;

// Appends the items of market word market, its descriptors collected by mode (BourseCollectMode).
// False when no descriptor matches, or an exchange item's command id is 0.
BOOL BuildMarketMenu(CMenu* menu, WORD market, int mode);
