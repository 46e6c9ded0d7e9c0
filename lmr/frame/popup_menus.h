#pragma once
// The pop-up lists that the indicator tool buttons and the Hong Kong ranking command share: the
// indicators "TechList.ini" lists for a button's group, numbered from 1 over the items added, and
// the Hong Kong market kinds under their page-switch commands.
#include "platform/base/win_types.h"

class CMenu;

// 1 after filling; for the Hong Kong ranking command what BuildHongKongMarketMenu answers.
int BuildIndicatorMenu(CMenu* menu, UINT command);
// 1 after filling (also with nothing to add), 0 when a Hong Kong market descriptor is missing.
int BuildHongKongMarketMenu(CMenu* menu);
