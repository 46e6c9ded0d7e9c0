#pragma once
// A menu handed to an outside caller as a flat list of fixed records, one per item, depth first: a
// popup's record comes before those of its items, which name the popup's position.
#include "platform/base/win_types.h"

#include <vector>

class CMenu;

#pragma pack(push, 1)
struct OutMenuInfo {
    // At most 64 bytes of the text, not terminated when that long; "-" for a separator.
    char text[64] = {};
    // -1 for a popup, 0 for a separator.
    LONG id = -1;
    // 0 for the flattened menu's own items, -1 for a popup, else its popup's position plus 1.
    SHORT parent = 0;
    // The item's MF_ state; 0 for popups and separators.
    ULONG state = 0;
};
#pragma pack(pop)
static_assert(sizeof(OutMenuInfo) == 74);

// Appends a record per item of the menu and its sub-menus to the list, counting each; with
// skipDisabled, greyed and disabled commands are left out (never a sub-menu's). 0 without a menu.
int FlattenMenuToOutMenuInfo(std::vector<OutMenuInfo>& list, int& count, CMenu* menu, SHORT parent,
                             BOOL skipDisabled);
