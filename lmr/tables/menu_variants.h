#pragma once
// The menus of the program come in a plain and a market variant; the market variant of the main
// menu and of the page menus is the one the program shows.
#include "platform/base/win_types.h"

// The market variant of a menu: 24100, 24200, 24300, 24310, 24400, 24410, 24500, 24600 and 24610
// become the id plus 5; any other id stays as it is.
int GetMarketVariantId(int menuId);
