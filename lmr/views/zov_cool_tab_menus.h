#pragma once
// The tab bar's fixed menus, each built in one place: the bar pops them, and the walk over the
// program's commands reads them from here too, so the two cannot drift apart.
#include "platform/window/menu.h"

// The layout button's menu: with a page frame design, new, save, save as, open or delete and the
// empty layout; without one only new and open.
void AppendLayoutMenu(CMenu* menu, bool withFrame);
// The layout-design menu of one tab: start or end the design, save, save as and the settings.
void AppendTabLayoutMenu(CMenu* menu, bool designing);
// The "更多" menu of a bar led by the my-blocks item: delete, add, move left or right.
void AppendReportTabsMoreMenu(CMenu* menu);
